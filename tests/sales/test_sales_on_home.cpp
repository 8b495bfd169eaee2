// The treasure wheel and the wonder deals on the home scene: their icons on the
// home layout's anchors and their automatic popups in the home queue (wonder
// deals before the rotating sale, the treasure wheel after it), driven through the
// scene as a player returns to it after a level.
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/LevelPennypenceCorner.h"
#include "sales/HandlerPiggyBank.h"
#include "sales/LayerSaleSurferImplicit.h"
#include "sales/LayerThoseDeals.h"
#include "sales/SalesMagicWsdl.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"
#include "villa/ItemContainerView.h"

using namespace engine;

namespace {

class SalesOnHomeTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        // The scheduler may start the tournament, which draws its players' names.
        platform::useRandGenerator(7);
        scriptRandomDevice(boardtest::deviceValues(400));
        // Keep the villa's and the other sales' offers out of the queue.
        store().setBool("firstClearHouse", true);
        // Today's daily reward is claimed and the game is rated: the queue's other
        // checks are tested here.
        store().setInt("daily_time_day", LongYearDay());
        store().setInt("good_time", 2);
        ItemContainerView::selectHasShowed = true;
        store().setInt(HandlerPiggyBank::kShowKey, 1);
        // A rotating sale runs and was offered already.
        timed_event::writeEndTime(SalesMagicWsdl::kEndKey, timed_event::now() + 600);
        store().setInt(SalesMagicWsdl::kShownKey, 1);
        LayerSaleSurferImplicit::startWindow(timed_event::now() + 86400);
        LayerSaleSurferImplicit::reset();
        LayerThoseDeals::startWindow(timed_event::now() + 172800);
        LayerThoseDeals::reset();
    }
    InteroperabilityLevelCard* openHome(int from) {
        LevelPennypenceCorner::CladssicalLevel(40);
        // The home guides were seen on an earlier visit; the queue's other checks are tested here.
        store().setInt("level_quest", 1);
        store().setInt("merge_guide", 1);
        InteroperabilityLevelCard::fromType = from;
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        director()->replaceScene(home);
        step();
        return home;
    }
    static bool has(Node* home, int entry) { return home->getChildByName(getEncEnterBothId(entry)) != nullptr; }
};

TEST_F(SalesOnHomeTest, IconsShowWhileTheirEventsRun) {
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    ASSERT_NE(home->rowAnchor(6), nullptr);
    EXPECT_TRUE(home->rowAnchor(6)->isVisible());
    EXPECT_TRUE(home->rowAnchor(19)->isVisible());
    EXPECT_NE(home->getChildByName("TreasureWheelIcon"), nullptr);
    EXPECT_NE(home->getChildByName("WonderDealsIcon"), nullptr);
    // Started from the app, the queue offers neither.
    advance(0.6);
    EXPECT_FALSE(has(home, LayerThoseDeals::kNodeNameEntry));
    EXPECT_FALSE(has(home, LayerSaleSurferImplicit::kNodeNameEntry));
}

TEST_F(SalesOnHomeTest, AfterALevelTheQueueOffersTheDealsThenTheWheel) {
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_LEFT);
    advance(0.6);
    EXPECT_TRUE(has(home, LayerThoseDeals::kNodeNameEntry));
    EXPECT_FALSE(has(home, LayerSaleSurferImplicit::kNodeNameEntry));
    EXPECT_FALSE(LayerThoseDeals::canGate());
    NotificationCenter::instance().postNotification("check_show_layer");
    EXPECT_TRUE(has(home, LayerSaleSurferImplicit::kNodeNameEntry));
    EXPECT_EQ(store().getInt(LayerSaleSurferImplicit::kCanShowKey, 0), 1);
    // Asked for again, neither opens twice.
    InteroperabilityLevelCard::showHoliday(ELAYER_TREASURE_WHEEL);
    InteroperabilityLevelCard::showHoliday(ELAYER_WONDER_DEALS);
    int wheels = 0, deals = 0;
    for (Node* c : home->getChildren()) {
        if (c->getName() == getEncEnterBothId(LayerSaleSurferImplicit::kNodeNameEntry)) ++wheels;
        if (c->getName() == getEncEnterBothId(LayerThoseDeals::kNodeNameEntry)) ++deals;
    }
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(deals, 1);
}

}  // namespace
