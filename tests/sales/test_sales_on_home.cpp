// The treasure wheel, the wonder deals, the flower sale and the magical sale on
// the home scene: their icons on the home layout's anchors and their automatic
// popups in the home queue (the magical sale, then the flower sale, first; wonder
// deals before the rotating sale, the treasure wheel after it), driven through the
// scene as a player returns to it after a level.
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/Particles.h"
#include "engine/Platform.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/LevelPennypenceCorner.h"
#include "sales/DoormatSaleIcon.h"
#include "sales/FlowerSaleBreathe.h"
#include "sales/HandlerPiggyBank.h"
#include "sales/LayerMagicalPractise.h"
#include "sales/LayerSaleSurferImplicit.h"
#include "sales/LayerThoseDeals.h"
#include "sales/PiggyBankYoung.h"
#include "sales/TouristFlowerSale.h"
#include "tests/home/QuietHomeQueue.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;
using FS = TouristFlowerSale;
using MS = LayerMagicalPractise;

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
        mjtest::quietEverydayPopups();
        store().setInt(HandlerPiggyBank::kShowKey, 1);
        mjtest::rotatingSaleOffered();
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
    template <class I>
    static I* icon(Node* home) {
        for (Node* c : home->getChildren())
            if (auto* i = dynamic_cast<I*>(c)) return i;
        return nullptr;
    }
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

// The flower sale and the magical sale: their icons (the magical sale's with its
// sparkle), the layers they open, and their two checks at the head of the queue.
TEST_F(SalesOnHomeTest, IconsShowTheTimeLeftAndOpenTheirLayers) {
    FS::startWindow(timed_event::now() + 7200);
    FS::reset();
    FS::setSelectHmn(0, 0, 0);
    MS::startWindow(timed_event::now() + 172800);
    MS::reset();
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    auto* flower = icon<FlowerSaleBreathe>(home);
    auto* magical = icon<DoormatSaleIcon>(home);
    ASSERT_NE(flower, nullptr);
    ASSERT_NE(magical, nullptr);
    EXPECT_EQ(flower->getName(), "FlowerSaleIcon");
    EXPECT_EQ(flower->iconNode(), home->rowAnchor(16));
    EXPECT_EQ(magical->iconNode(), home->rowAnchor(15));
    EXPECT_TRUE(home->rowAnchor(16)->isVisible());
    EXPECT_TRUE(home->rowAnchor(15)->isVisible());
    EXPECT_EQ(magical->countdownText()->getString(), RankTimeString(172800));
    EXPECT_EQ(flower->countdownText()->getString(), RankTimeString(7200));
    advance(0.6);
    EXPECT_FALSE(has(home, FS::kNodeNameEntry)) << "started from the app, the queue offers neither";
    EXPECT_FALSE(has(home, MS::kNodeNameEntry));

    ASSERT_TRUE(tapNode(flower->iconButton()));
    EXPECT_TRUE(has(home, FS::kNodeNameEntry));
    home->removeChildByName(getEncEnterBothId(FS::kNodeNameEntry));
    ASSERT_TRUE(tapNode(magical->iconButton()));
    EXPECT_TRUE(has(home, MS::kNodeNameEntry));

    // A window too far ahead, or over, hides the icons.
    MS::startWindow(timed_event::now() + 172801);
    FS::startWindow(timed_event::now() - 1);
    advance(1.1);
    EXPECT_FALSE(home->rowAnchor(15)->isVisible());
    EXPECT_FALSE(home->rowAnchor(16)->isVisible());
}

// The piggy bank's icon opens the bank once, and the bank's buy button is reached
// from it as well as from the queue.
TEST_F(SalesOnHomeTest, ThePiggyIconOpensTheBankOnceAndItsBuyButtonSells) {
    timed_event::writeEndTime(HandlerPiggyBank::kEndTimeKey, timed_event::now() + 200000);
    store().setInt(HandlerPiggyBank::kCoinsKey, 40000);
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    advance(0.6);
    auto* piggy = icon<PiggyBankYoung>(home);
    ASSERT_NE(piggy, nullptr);
    ASSERT_TRUE(tapNode(piggy->iconButton()));
    const std::vector<std::string> played = playedPaths();
    EXPECT_NE(std::find(played.begin(), played.end(), "scientist/aab_oth_follow.ogg"), played.end());
    const std::string bankName = getEncEnterBothId(HandlerPiggyBank::kNameEntry);
    auto* bank = home->getChildByName<HandlerPiggyBank>(bankName);
    ASSERT_NE(bank, nullptr);
    // Asked again while it is open (the icon's handler, as a second release would), still one.
    piggy->onButtonHeight(piggy->iconButton(), ui::Widget::TouchEventType::ENDED);
    int banks = 0;
    for (Node* c : home->getChildren()) banks += c->getName() == bankName;
    EXPECT_EQ(banks, 1);
    advance(1.0);
    ASSERT_TRUE(tapNode(bank->buyButton));
    ASSERT_FALSE(java().messages().empty());
    EXPECT_EQ(java().messages().back(), 68) << "the bank's product, 18";
}

TEST_F(SalesOnHomeTest, SparkleFollowsItsAnimatedAnchorInTheSameFrame) {
    MS::startWindow(timed_event::now() + 5000);
    MS::reset();
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    auto* magical = icon<DoormatSaleIcon>(home);
    ASSERT_NE(magical, nullptr);
    ASSERT_NE(magical->sparkle(), nullptr);
    ASSERT_NE(magical->sparkleAnchor(), nullptr);
    bool sawHidden = false, sawMoved = false;
    for (int frame = 0; frame < 200; ++frame) {
        step();
        Node* anchor = magical->sparkleAnchor();
        ASSERT_EQ(magical->sparkle()->isVisible(), anchor->isVisible()) << "frame " << frame;
        ASSERT_EQ(magical->sparkle()->getPosition(), anchor->getPosition()) << "frame " << frame;
        sawHidden = sawHidden || !anchor->isVisible();
        sawMoved = sawMoved || anchor->getPosition().x > 21;
    }
    EXPECT_TRUE(sawHidden);
    EXPECT_TRUE(sawMoved);
}

TEST_F(SalesOnHomeTest, AfterALevelTheMagicalSaleThenTheFlowerSale) {
    FS::startWindow(timed_event::now() + 86000);  // first hour bucket
    FS::reset();
    FS::setSelectHmn(0, 0, 0);
    MS::startWindow(timed_event::now() + 100000);
    store().setString("magical_sale_config", "0*1*2*0");
    MS::configs.clear();
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_LEFT);
    advance(0.6);
    ASSERT_TRUE(has(home, MS::kNodeNameEntry));
    EXPECT_FALSE(has(home, FS::kNodeNameEntry));
    EXPECT_EQ(MS::configs[3], 1) << "offered once";
    auto* magical = home->getChildByName<MS>(getEncEnterBothId(MS::kNodeNameEntry));
    advance(7);
    ASSERT_TRUE(tapNode(childByEntry(childByEntry(magical->getRoot(), 6), 8)));
    advance(0.5);
    EXPECT_FALSE(has(home, MS::kNodeNameEntry));
    EXPECT_TRUE(has(home, FS::kNodeNameEntry)) << "closing takes the queue to the flower sale";
    EXPECT_EQ(FS::configs[12], 1);
}

// A flower sale that was offered in 23 hour buckets is offered once more after its
// end: the queue counts that time as the sale's last hour.
TEST_F(SalesOnHomeTest, AnEndedFlowerSaleShownIn23BucketsIsOfferedOnceMore) {
    FS::startWindow(timed_event::now() - 10);
    FS::reset();
    FS::setSelectHmn(0, 0, 0);
    FS::configs[12] = 23;
    FS::SecretConfigs();
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_LEFT);
    advance(0.6);
    EXPECT_TRUE(has(home, FS::kNodeNameEntry));
    EXPECT_EQ(FS::configs[12], 24);
    EXPECT_FALSE(FS::canGate()) << "and never again";
}

}  // namespace
