// The home scene: creation, play button, stars fly-in, the popup queue, requested
// popups and the icon columns, driven through the scene as a player meets it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CryptographyMilk.h"
#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemThird_partyQuest.h"
#include "journey/LayerAsiaPick.h"
#include "level/ItemStarScared.h"
#include "level/LevelPennypenceCorner.h"
#include "level/SavedBoard.h"
#include "sales/HandlerPiggyBank.h"
#include "tests/home/QuietHomeQueue.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class HomeTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Expression_18_9(setup.tallScreen ? 1 : 0);
        InitInitializationString();
        scriptRand(std::vector<int>(256, 0));
        scriptRandomDevice(boardtest::deviceValues(400));
        // Keep the villa's own offers out of the queue unless a test wants them.
        mjtest::quietEverydayPopups();
        mjtest::rotatingSaleOffered();
    }
    void TearDown() override {
        ItemStarScared::starsCount = 0;
        ItemThird_partyQuest::willReward = false;
        GameTest::TearDown();
    }

    // A home scene entered the given way, at the given stored level, with the
    // stars of the finished level pending.
    InteroperabilityLevelCard* openHome(int level, int from, int stars = 0) {
        LevelPennypenceCorner::CladssicalLevel(level);
        InteroperabilityLevelCard::fromType = from;
        ItemStarScared::starsCount = stars;
        // The home guides were seen on an earlier visit; the queue's other checks are tested here.
        store().setInt("level_quest", 1);
        store().setInt("merge_guide", 1);
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        EXPECT_NE(home, nullptr);
        director()->replaceScene(home);
        step();
        return home;
    }
    int childrenNamed(Node* parent, int entry) const {
        int n = 0;
        const std::string name = getEncEnterBothId(entry);
        for (Node* c : parent->getChildren())
            if (c->getName() == name) ++n;
        return n;
    }
    std::string playLabel(InteroperabilityLevelCard* home) const {
        auto* label = dynamic_cast<ui::Text*>(home->getPlayButton()->getChildByName("Text"));
        return label ? label->getString() : "<none>";
    }
    Node* star(InteroperabilityLevelCard* home, int i) const {
        Node* right = childByEntry(childByEntry(childByEntry(home->getRoot(), InteroperabilityLevelCard::kPanelEntry),
                                                InteroperabilityLevelCard::kGroupEntry),
                                   InteroperabilityLevelCard::kRightColumnEntry);
        return right ? right->getChildByName(getEncEnterBothId(InteroperabilityLevelCard::kStarNameEntry) +
                                             std::to_string(i))
                     : nullptr;
    }
};

TEST_F(HomeTest, AfterALostLevelTheQueueRunsHalfASecondLater) {
    InteroperabilityLevelCard* home = openHome(10, ENTER_FROM_LEFT);
    EXPECT_EQ(InteroperabilityLevelCard::instance, home);
    EXPECT_FALSE(home->SilentlyTouchable()) << "the shield is up while the scene starts";
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(star(home, i)->isVisible());
    advance(0.45);
    EXPECT_FALSE(home->SilentlyTouchable());
    advance(0.1);
    EXPECT_TRUE(home->SilentlyTouchable());
    EXPECT_FALSE(home->isQueueBusy()) << "nothing to offer";
    EXPECT_EQ(childrenNamed(home, InteroperabilityLevelCard::kStartPopupEntry), 0) << "not after a lost level";
    EXPECT_EQ(playLabel(home), "Level 10");
}

TEST_F(HomeTest, AfterAWinTheStarsFlyInThenTheStartPopupOpens) {
    InteroperabilityLevelCard* home = openHome(8, ENTER_FROM_WIN, 3);
    EXPECT_EQ(playLabel(home), "Level 7") << "the stored level was already advanced";
    // Star 3 starts after 0.2 s, star 2 after 0.4 s, star 1 after 0.6 s.
    const double starts[3] = {0.6, 0.4, 0.2};
    double t = 1.0 / 60;
    for (double at : {0.18, 0.22, 0.38, 0.42, 0.58, 0.62}) {
        advance(at - t);
        t = at;
        for (int i = 0; i < 3; ++i) {
            const bool started = star(home, i + 1)->getScale() > 0.0f;
            EXPECT_EQ(started, at > starts[i] + 1.0 / 60) << "star " << i + 1 << " at " << at;
        }
    }
    EXPECT_EQ(childrenNamed(home, InteroperabilityLevelCard::kStartPopupEntry), 0);
    advance(3.0);
    EXPECT_EQ(playLabel(home), "Level 8");
    EXPECT_EQ(ItemStarScared::starsCount, 0);
    EXPECT_EQ(store().getInt("star_chest_star", -1), 3) << "every star lands in the star chest";
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(star(home, i)->isVisible());
    EXPECT_EQ(childrenNamed(home, InteroperabilityLevelCard::kStartPopupEntry), 1);
    EXPECT_FALSE(home->isQueueBusy());
    EXPECT_TRUE(home->SilentlyTouchable());
}

TEST_F(HomeTest, PlayOpensOneStartPopupOrTheSavedBoard) {
    InteroperabilityLevelCard* home = openHome(12, ENTER_FROM_LEFT);
    advance(0.6);
    ASSERT_TRUE(tapNode(home->getPlayButton()));
    ASSERT_TRUE(home->getPlayButton()->getScale() == 1.0f);
    home->showPlayLevelIde();  // a second tap while the popup is open
    EXPECT_EQ(childrenNamed(home, InteroperabilityLevelCard::kStartPopupEntry), 1);

    // A board of the level in progress: straight to the level scene.
    InteroperabilityLevelCard* again = openHome(12, ENTER_FROM_LEFT);
    advance(0.6);
    store().setString(kSavedBoardKey, "12*2*40*0*1*3*4*17*1*5*4*17");
    ASSERT_TRUE(tapNode(again->getPlayButton()));
    EXPECT_EQ(childrenNamed(again, InteroperabilityLevelCard::kStartPopupEntry), 0);
    advance(0.7);
    EXPECT_STREQ(director()->getRunningScene()->typeName(), "PreferBubbleGame");
    EXPECT_EQ(InteroperabilityLevelCard::instance, nullptr) << "the home scene is gone";
}

class TallHomeTest : public HomeTest {
protected:
    TallHomeTest() { setup.tallScreen = true; }
};

TEST_F(HomeTest, OrdinaryScreenKeepsTheBackgroundAndTheGroupAtZero) {
    InteroperabilityLevelCard* home = openHome(10, ENTER_FROM_LEFT);
    Node* bg = childByEntry(home->getRoot(), InteroperabilityLevelCard::kBackgroundEntry);
    EXPECT_EQ(bg->getScale(), 1.0f);
    EXPECT_FALSE(bg->isVisible()) << "hidden behind the villa or build view";
    Node* group = childByEntry(childByEntry(home->getRoot(), InteroperabilityLevelCard::kPanelEntry),
                               InteroperabilityLevelCard::kGroupEntry);
    EXPECT_EQ(group->getPositionY(), 0.0f);
}

TEST_F(TallHomeTest, TallScreenScalesTheBackgroundAndRaisesTheGroup) {
    InteroperabilityLevelCard* home = openHome(10, ENTER_FROM_LEFT);
    Node* bg = childByEntry(home->getRoot(), InteroperabilityLevelCard::kBackgroundEntry);
    EXPECT_FLOAT_EQ(bg->getScale(), 1440.0f / 1386.0f);
    Node* group = childByEntry(childByEntry(home->getRoot(), InteroperabilityLevelCard::kPanelEntry),
                               InteroperabilityLevelCard::kGroupEntry);
    EXPECT_EQ(group->getPositionY(), 160.0f);
}

TEST_F(HomeTest, QueueCapQuestBlockAndMiniGameReturn) {
    // The cap: the fourth run opens nothing; after a win it opens the start popup.
    InteroperabilityLevelCard* home = openHome(30, ENTER_FROM_WIN);
    InteroperabilityLevelCard::showLayerTimes = 3;
    advance(0.6);
    EXPECT_EQ(childrenNamed(home, HandlerPiggyBank::kNameEntry), 0) << "the piggy bank would be due";
    EXPECT_EQ(childrenNamed(home, InteroperabilityLevelCard::kStartPopupEntry), 1);
    EXPECT_EQ(InteroperabilityLevelCard::showLayerTimes, 3);

    // A pending quest reward: the shield stays up, nothing is counted; its close
    // runs the queue again.
    home = openHome(30, ENTER_FROM_LEFT);
    ItemThird_partyQuest::willReward = true;
    advance(0.6);
    EXPECT_FALSE(home->SilentlyTouchable());
    EXPECT_TRUE(home->isQueueBusy());
    EXPECT_EQ(InteroperabilityLevelCard::showLayerTimes, 0);
    ItemThird_partyQuest::willReward = false;
    NotificationCenter::instance().postNotification("check_show_layer");
    EXPECT_TRUE(home->SilentlyTouchable());
    EXPECT_EQ(childrenNamed(home, HandlerPiggyBank::kNameEntry), 1);
    EXPECT_EQ(InteroperabilityLevelCard::showLayerTimes, 1);

    // Back from a mini-game: one popup, then the queue stops.
    store().setInt(HandlerPiggyBank::kShowKey, 0);
    InteroperabilityLevelCard::changeToCardMarshal(ENTER_FROM_MINIGAME);
    advance(1.3);
    ASSERT_NE(InteroperabilityLevelCard::instance, home);
    home = InteroperabilityLevelCard::instance;
    ASSERT_EQ(director()->getRunningScene(), home);
    EXPECT_EQ(childrenNamed(home, HandlerPiggyBank::kNameEntry), 1);
    EXPECT_FALSE(home->isQueueBusy());
    EXPECT_EQ(InteroperabilityLevelCard::showLayerTimes, 0);
}

TEST_F(HomeTest, StartOfTheAppSkipsTheVisitChecks) {
    InteroperabilityLevelCard* home = openHome(30, ENTER_FROM_START);
    advance(0.6);
    EXPECT_EQ(childrenNamed(home, HandlerPiggyBank::kNameEntry), 0) << "the piggy bank waits for a visit";
    EXPECT_FALSE(home->isQueueBusy());
}

TEST_F(HomeTest, RequestedPopupsOpenOnce) {
    InteroperabilityLevelCard* home = openHome(30, ENTER_FROM_START);
    const int before = int(home->getChildrenCount());
    InteroperabilityLevelCard::showHoliday(static_cast<ELayers>(18));
    EXPECT_EQ(int(home->getChildrenCount()), before) << "above 17: nothing";
    InteroperabilityLevelCard::showHoliday(ELAYER_PIGGY_BANK);
    InteroperabilityLevelCard::showHoliday(ELAYER_PIGGY_BANK);
    EXPECT_EQ(childrenNamed(home, HandlerPiggyBank::kNameEntry), 1);
    InteroperabilityLevelCard::showHoliday(ELAYER_LEVEL);
    EXPECT_EQ(childrenNamed(home, InteroperabilityLevelCard::kStartPopupEntry), 1) << "5 opens the level";

    // A video for another purpose leaves the home scene as it is.
    const int now = int(home->getChildrenCount());
    CryptographyMilk::type = VIDEO_START_BOOSTER;
    NotificationCenter::instance().postNotification("msg_video_watched");
    EXPECT_EQ(int(home->getChildrenCount()), now);
    CryptographyMilk::type = VIDEO_REQUEST_NONE;
}

TEST_F(HomeTest, ColumnsCloseUpOverHiddenIcons) {
    // Left: eight to a column, the ninth at x 190 back at the first y.
    struct Case {
        int n;
        Vec2 left;
        Vec2 right;
    };
    for (const Case& c : {Case{0, {70, 1139}, {650, 1139}}, Case{7, {70, 383}, {650, 383}},
                          Case{8, {190, 1139}, {650, 275}}, Case{9, {190, 1031}, {650, 167}}}) {
        EXPECT_EQ(InteroperabilityLevelCard::leftColumnPosition(c.n, 1139), c.left) << c.n;
        EXPECT_EQ(InteroperabilityLevelCard::rightColumnPosition(c.n, 1139), c.right) << c.n;
    }
    LevelPennypenceCorner::CladssicalLevel(19);
    EXPECT_EQ(InteroperabilityLevelCard::columnFirstY(), 1139.0f);
    LevelPennypenceCorner::CladssicalLevel(20);
    EXPECT_EQ(InteroperabilityLevelCard::columnFirstY(), 1039.0f);

    // At level 30 the piggy bank runs: chests, the hidden farm pass (no gap), the bank.
    InteroperabilityLevelCard* home = openHome(30, ENTER_FROM_START);
    EXPECT_EQ(home->rowAnchor(26)->getPosition(), Vec2(650, 1039));
    EXPECT_EQ(home->rowAnchor(27)->getPosition(), Vec2(650, 931));
    EXPECT_FALSE(home->rowAnchor(29)->isVisible());
    EXPECT_EQ(home->rowAnchor(29)->getPosition(), Vec2(650, 823));
    ASSERT_TRUE(home->rowAnchor(30)->isVisible());
    EXPECT_EQ(home->rowAnchor(30)->getPosition(), Vec2(650, 823));
    // Of the left icons the jackpot's and the monopoly's show (the scheduler starts
    // their rounds from levels 26 and 29): they take the first places in column
    // order, the hidden ones sit after them.
    EXPECT_FALSE(home->rowAnchor(5)->isVisible());
    ASSERT_TRUE(home->rowAnchor(11)->isVisible());
    ASSERT_TRUE(home->rowAnchor(10)->isVisible());
    EXPECT_EQ(home->rowAnchor(11)->getPosition(), Vec2(70, 1039));
    EXPECT_EQ(home->rowAnchor(10)->getPosition(), Vec2(70, 931));
    EXPECT_EQ(home->rowAnchor(19)->getPosition(), Vec2(70, 823));
}

// The Asia journey's icon sits on its anchor while the journey runs, shows the
// dice available and opens the board.
TEST_F(HomeTest, JourneyIconOpensTheBoard) {
    timed_event::writeEndTime(LayerAsiaPick::kEndKey, timed_event::now() + 1000);
    LayerAsiaPick::endTime = -1;
    // The board's guides were seen on an earlier visit (first chain at its step 6).
    store().setString(LayerAsiaPick::kConfigKey, "13*1*0*6");
    LayerAsiaPick::AbstractConfigs();
    InteroperabilityLevelCard* home = openHome(30, ENTER_FROM_START);
    Node* anchor = home->rowAnchor(18);
    ASSERT_TRUE(anchor->isVisible());
    EXPECT_NE(home->getChildByName("AsiaJourneyIcon"), nullptr);
    auto* label = dynamic_cast<ui::Text*>(childByEntry(anchor, 186)->getChildByName("Text"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "4");
    advance(0.6);
    ASSERT_TRUE(tapNode(childByEntry(anchor, 56)));
    auto* board = dynamic_cast<LayerAsiaPick*>(home->getChildByName(getEncEnterBothId(941)));
    ASSERT_NE(board, nullptr);

    // A roll raises the home scene's touch shield until the pawn has landed.
    advance(1.0);
    Node* roll = board->getRoot();
    for (int e : {435, 797, 168, 802}) roll = childByEntry(roll, e);
    ASSERT_TRUE(tapNode(roll));
    EXPECT_FALSE(home->SilentlyTouchable());
    advance(8.0);
    EXPECT_TRUE(home->SilentlyTouchable());
    LayerAsiaPick::endTime = -1;
}

}  // namespace
