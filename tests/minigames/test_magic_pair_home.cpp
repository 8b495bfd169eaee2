// Magic pair and the monkey run on the home scene: their icons on the layout's
// anchors and their checks in the popup queue (1: the monkey run panel again,
// 19: the magic pair start popup, 20: the monkey run panel).
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/LevelPennypenceCorner.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/MagicPairBoardPopups.h"
#include "minigames/magicpair/PairEventIcon.h"
#include "minigames/magicpair/SockTurningGameStart.h"
#include "sales/HandlerPiggyBank.h"
#include "tests/home/QuietHomeQueue.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class MagicPairHomeTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Expression_18_9(0);
        InitInitializationString();
        platform::useRandGenerator(1);
        scriptRandomDevice(boardtest::deviceValues(400));
        // The villa's and the rotating sale's offers stay quiet.
        mjtest::quietEverydayPopups();
        // The home guides were seen on an earlier visit.
        for (const char* key : {"level_quest", "merge_guide", "monthly_guide", "te_guide"}) store().setInt(key, 1);
        mjtest::rotatingSaleOffered();
        // The shell tower, which the scheduler may start here, was just offered.
        store().setInt("last_shell_showtime", getLoopSecs());
    }
    void TearDown() override {
        SockTurningGameStart::isRestart = false;
        GameTest::TearDown();
    }
    InteroperabilityLevelCard* openHome(int from) {
        LevelPennypenceCorner::CladssicalLevel(40);
        InteroperabilityLevelCard::fromType = from;
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        // The tournament its scheduler may have started had its intro already.
        store().setInt("tournament_showed", 1);
        director()->replaceScene(home);
        step();
        advance(0.6);
        return home;
    }
    static bool has(Node* home, int entry) { return home->getChildByName(getEncEnterBothId(entry)) != nullptr; }
};

}  // namespace

TEST_F(MagicPairHomeTest, QueueOffersMagicPairOnAVisitOnly) {
    timed_event::writeEndTime(Built_inOverflowPairStart::kEndKey, timed_event::now() + 172795);
    Built_inOverflowPairStart::endTime = -1;
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_START);
    EXPECT_FALSE(has(home, Built_inOverflowPairStart::kNameEntry)) << "not at the start of the app";
    home = openHome(ENTER_FROM_LEFT);
    // The treasure wheel sale (check 9) and the piggy bank (12) come first; each
    // close lets the queue go on.
    for (const std::string& name :
         {std::string("LayerSaleSurferImplicit"), getEncEnterBothId(HandlerPiggyBank::kNameEntry)}) {
        EXPECT_FALSE(has(home, Built_inOverflowPairStart::kNameEntry));
        home->removeChildByName(name);
        NotificationCenter::instance().postNotification("check_show_layer");
    }
    EXPECT_TRUE(has(home, Built_inOverflowPairStart::kNameEntry));
    EXPECT_EQ(store().getInt(Built_inOverflowPairStart::kShowTimeKey, 0), getLoopSecs());
    EXPECT_NE(home->getChildByName("MagicPairIcon"), nullptr);
}

// The monkey run's quit confirmation, over the scene of its game: stay and close
// only close it; quit, a third of a second later, brings a new home scene whose
// queue shows the panel before any other popup.
TEST_F(MagicPairHomeTest, QuittingTheMonkeyRunGameShowsItsPanelFirstOnANewHome) {
    Scene* game = director()->getRunningScene();
    ASSERT_NE(game, nullptr);
    auto tapOn = [&](const char* name, bool byEntry, int entry) {
        LayerHonoluluGameSon* quit = LayerHonoluluGameSon::create();
        game->addChild(quit, 0, "quit");
        advance(0.6);
        Node* panel = popupPanel(quit->getRoot());
        Node* button = byEntry ? childByEntry(panel, entry) : (panel ? panel->getChildByName(name) : nullptr);
        return tapNode(button);
    };
    struct Case {
        const char* name;
        int entry;
    };
    for (const Case& c : {Case{"stay_button", -1}, Case{"close", kPopupCloseButton}}) {
        ASSERT_TRUE(tapOn(c.name, c.entry >= 0, c.entry)) << c.name;
        advance(0.4);
        EXPECT_EQ(game->getChildByName("quit"), nullptr) << c.name;
        EXPECT_EQ(director()->getRunningScene(), game) << c.name;
        EXPECT_FALSE(SockTurningGameStart::isRestart) << c.name;
    }

    LevelPennypenceCorner::CladssicalLevel(40);
    store().setInt("tournament_showed", 1);
    ASSERT_TRUE(tapOn("quit", true, 319));
    advance(0.3);
    EXPECT_EQ(director()->getRunningScene(), game);
    EXPECT_FALSE(SockTurningGameStart::isRestart);
    advance(1.0);
    auto* home = dynamic_cast<InteroperabilityLevelCard*>(director()->getRunningScene());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(InteroperabilityLevelCard::fromType, ENTER_FROM_MINIGAME);
    EXPECT_TRUE(has(home, SockTurningGameStart::kNameEntry));
    EXPECT_FALSE(SockTurningGameStart::isRestart);
    auto* icon = dynamic_cast<MonkeyRunModule*>(home->getChildByName("MonkeyRunIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(SockTurningGameStart::TriangulationLeftTime(), -1) << "the scheduler never starts it";
}
