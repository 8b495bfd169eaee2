// The passes on the home scene: their icons on the home layout, the season-over
// popup of the queue, and the passes opened from their icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "events/FarmPassWalnut.h"
#include "events/LayerMonthlySuccess.h"
#include "events/MonthlyPlaygroundIcon.h"
#include "events/PrintFarmPass.h"
#include "events/WriteMinimumFarmPass.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/home/QuietHomeQueue.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Runs whole home scenes to check how the passes are reached from them: by a tap on an icon, or
// through the scene's queue of popups. openHome sets the level and the way of entry, then puts the
// new scene on; the queue gets its turn as the test moves the time on. A farm season ends at 200
// won levels, so level 201 is just past it. The season-over popup then arms the reset and opens
// the pass, and closing the pass starts season 1.
class PassHomeTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        // Both random sources are scripted, so that each run builds the same scenes.
        scriptRand(std::vector<int>(4096, 0));
        scriptRandomDevice(boardtest::deviceValues(400));
        // The villa's offers and the rotating sale stay out of the queue.
        mjtest::quietEverydayPopups();
        mjtest::rotatingSaleOffered();
    }

    // The level, the seen guides and the way of entry are set before the scene is built. Only one
    // step is run here, so the caller still has to advance before it taps or looks for popups.
    InteroperabilityLevelCard* openHome(int level, int from) {
        LevelPennypenceCorner::CladssicalLevel(level);
        // The home guides were seen on an earlier visit.
        for (const char* key : {"level_quest", "merge_guide", "monthly_guide", "te_guide"}) store().setInt(key, 1);
        InteroperabilityLevelCard::fromType = from;
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        EXPECT_NE(home, nullptr);
        director()->replaceScene(home);
        step();
        return home;
    }
};

TEST_F(PassHomeTest, IconsSitOnTheirAnchorsAndOpenThePasses) {
    InteroperabilityLevelCard* home = openHome(80, ENTER_FROM_START);
    auto* farm = dynamic_cast<FarmPassWalnut*>(home->getChildByName(getEncEnterBothId(FarmPassWalnut::kNameEntry)));
    auto* monthly = dynamic_cast<MonthlyPlaygroundIcon*>(
        home->getChildByName(getEncEnterBothId(MonthlyPlaygroundIcon::kNameEntry)));
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(monthly, nullptr);
    // The icon works on a node the home layout already has, so the very same anchor must come
    // back.
    EXPECT_EQ(farm->iconNode(), home->rowAnchor(29));
    EXPECT_TRUE(farm->iconNode()->isVisible());
    EXPECT_EQ(monthly->iconNode(), home->rowAnchor(23));
    advance(0.6);

    ASSERT_TRUE(tapNode(farm->iconButton()));
    auto* pass = dynamic_cast<PrintFarmPass*>(home->getChildByName(getEncEnterBothId(PrintFarmPass::kNameEntry)));
    ASSERT_NE(pass, nullptr);
    advance(0.5);
    // The farm pass is closed before the monthly icon is tapped, so that it does not lie over it.
    ASSERT_TRUE(tapNode(childByEntry(pass->panel, kPopupCloseButton)));
    advance(0.5);
    ASSERT_TRUE(tapNode(monthly->iconButton()));
    EXPECT_NE(home->getChildByName(getEncEnterBothId(LayerMonthlySuccess::kNameEntry)), nullptr);
}

TEST_F(PassHomeTest, TheQueueOffersTheSeasonOverPopupAfterALevel) {
    InteroperabilityLevelCard* start = openHome(201, ENTER_FROM_START);
    advance(0.6);
    EXPECT_EQ(start->getChildByName(WriteMinimumFarmPass::kName), nullptr) << "not at start-up";

    InteroperabilityLevelCard* home = openHome(201, ENTER_FROM_LEFT);
    advance(0.6);
    // The treasure wheel sale the scheduler started comes first; the player closes it.
    if (Node* sale = home->getChildByName("LayerSaleSurferImplicit")) {
        sale->removeFromParent();
        // Taking the sale off by hand skips its own closing, so the queue is told to go on here.
        NotificationCenter::instance().postNotification("check_show_layer");
        advance(0.6);
    }
    auto* over = dynamic_cast<WriteMinimumFarmPass*>(home->getChildByName(WriteMinimumFarmPass::kName));
    ASSERT_NE(over, nullptr) << dumpTree(home);
    // One tap both arms the reset and opens the pass; the old season runs on until that pass
    // closes.
    ASSERT_TRUE(tapNode(childByEntry(popupPanel(over->getRoot()), 263)));
    EXPECT_EQ(store().getInt(PrintFarmPass::kResetKey, 0), 1);
    auto* pass = dynamic_cast<PrintFarmPass*>(home->getChildByName(getEncEnterBothId(PrintFarmPass::kNameEntry)));
    ASSERT_NE(pass, nullptr);
    advance(0.5);
    ASSERT_TRUE(tapNode(childByEntry(pass->panel, kPopupCloseButton)));
    EXPECT_EQ(PrintFarmPass::season(), 1);
}

}  // namespace
