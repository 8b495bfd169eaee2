// Magic pair's state and start popup: the window, the ticket balance, the
// playable levels, play handing over to the board, and the path's advance with
// its chests and the all-done popup.
#include <string>

#include "core/TimedEvent.h"
#include "engine/NotificationCenter.h"
#include "engine/UILoadingBar.h"
#include "inventory/RewardPopups.h"
#include "level/LevelPennypenceCorner.h"
#include "minigames/magicpair/MagicPairPathPopups.h"
#include "minigames/magicpair/MiniTicketShops.h"
#include "minigames/magicpair/SockTurningGameStart.h"
#include "tests/minigames/MagicPairTest.h"

using namespace engine;

namespace {

// Puts level, tickets and the finished flag in the store, opens the start popup and steps the
// clock through its timed stages. With the flag set, the popup locks play, moves the level on,
// clears the flag and grows the bar, then unlocks play; clearing level 2 or 8 puts a chest reward
// in between, and level 8 ends in the all-done popup. The waits follow that order, and random
// draws are scripted just before the stage that takes them.
class MagicPairStateTest : public MagicPairTest {
protected:
    static float bar(Built_inOverflowPairStart* p) { return p->bar()->getPercent(); }
    static int chestFrame(Built_inOverflowPairStart* p, int j) { return p->chestTimeline(j)->getCurrentFrame(); }
    static int levelFrame(Built_inOverflowPairStart* p, int i) { return p->levelTimeline(i)->getCurrentFrame(); }
    // Looks at direct children only; the cast accepts derived types too, so asking for a base
    // popup class counts its subclasses.
    template <class T>
    int countOf() const {
        int n = 0;
        for (Node* c : base->getChildren()) n += dynamic_cast<T*>(c) != nullptr;
        return n;
    }
};

// One path position and balance with the expected Vec3: playable levels, tickets left over and the
// price of the level after them. The floats are small whole numbers, so exact comparison holds.
struct PlayableCase {
    int level, balance;
    float levels, rest, next;
};

}  // namespace

TEST_F(MagicPairStateTest, PlayableLevelsWalkThePathAndRoundAgain) {
    const PlayableCase cases[] = {
        {7, 100, 2, 24, 30}, {8, 38, 1, 0, 30},   {1, 29, 0, 29, 30}, {1, -5, 0, 0, 30},
        {1, 282, 8, 0, 30},  {1, 600, 17, 6, 32}, {9, 38, 1, 8, 32},
    };
    for (const PlayableCase& c : cases) {
        // 600 from level 1 pays two rounds of 282 and then 30, 17 levels in all, leaving 6 against
        // level 2's 32. Level 9 counts as level 1 again: 38 pays 30 and leaves 8.
        const Vec3 v = Built_inOverflowPairStart::playableLevels(c.level, c.balance);
        EXPECT_EQ(v.x, c.levels) << c.level << "/" << c.balance;
        EXPECT_EQ(v.y, c.rest) << c.level << "/" << c.balance;
        EXPECT_EQ(v.z, c.next) << c.level << "/" << c.balance;
    }
}

TEST_F(MagicPairStateTest, WindowEdgesAndNegativeBalances) {
    const std::pair<int, int> windows[] = {{172800, 172800}, {172801, -1}, {0, -1}};
    for (const auto& [left, expected] : windows) {
        openWindow(left);
        EXPECT_EQ(Built_inOverflowPairStart::TriangulationLeftTime(), expected) << left;
    }
    store().setInt("magicpair_run_ticket", -5);
    EXPECT_EQ(Built_inOverflowPairStart::ticket(), 0);
    EXPECT_FALSE(Built_inOverflowPairStart::payLevel());
    // The addition starts from the balance as read, 0, not from the stored -5, which would give 5.
    Built_inOverflowPairStart::DifficultyTicket(10);
    EXPECT_EQ(tickets(), 10);
    Built_inOverflowPairStart::DifficultyTicket(25);
    EXPECT_EQ(tickets(), 35);
}

// The tests nothing calls: above the event's lowest level (30, and 2,999 for the
// monkey run, which the last level 1,760 never passes), with the stored end in
// now..now + 172,800.
TEST_F(MagicPairStateTest, EventTestsNeedTheLevelAndTheStoredEndInTheWindow) {
    struct Case {
        int level, left;
        bool pair, monkey;
    };
    for (const Case& c : {Case{31, 0, true, false}, Case{31, 172800, true, false}, Case{31, 172801, false, false},
                          Case{31, -1, false, false}, Case{30, 100, false, false}, Case{1760, 100, true, false}}) {
        LevelPennypenceCorner::CladssicalLevel(c.level);
        timed_event::writeEndTime(Built_inOverflowPairStart::kEndKey, timed_event::now() + c.left);
        timed_event::writeEndTime(SockTurningGameStart::kEndKey, timed_event::now() + c.left);
        // An end exactly now still passes here, though TriangulationLeftTime gives -1 for 0
        // seconds left.
        EXPECT_EQ(Built_inOverflowPairStart::isRollerskating(), c.pair) << c.level << " " << c.left;
        EXPECT_EQ(SockTurningGameStart::isRollerskating(), c.monkey) << c.level << " " << c.left;
    }
}

TEST_F(MagicPairStateTest, PlayPaysTheLevelAndHandsOverToTheBoard) {
    store().setInt("magicpair_run_ticket", 29);
    Built_inOverflowPairStart* popup = Built_inOverflowPairStart::open(base);
    ASSERT_TRUE(tapNode(popup->playButton()));
    EXPECT_NE(named<LayerMagicHeapRecursive>(kMiniTicketShopName), nullptr);
    EXPECT_EQ(tickets(), 29) << "one ticket short spends nothing";
    base->removeChildByName(kMiniTicketShopName);

    store().setInt("magicpair_run_ticket", 31);
    ASSERT_TRUE(tapNode(popup->playButton()));
    EXPECT_EQ(tickets(), 1);
    // Locked as soon as the level is paid, so a second tap in the 3 seconds before the board opens
    // cannot pay again.
    EXPECT_FALSE(popup->playButton()->isEnabled());
    // The board deals its 8 cards when it opens, so the draws must be ready before the clock
    // moves.
    scriptRand(std::vector<int>(8, 0));
    advance(3.1);
    EXPECT_NE(board(), nullptr);
    advance(0.4);
    EXPECT_EQ(startPopup(), nullptr);
    // The close button posts this to let the next popup come; a hand-over must not, or one could
    // come over the board.
    for (const std::string& name : postedNames()) EXPECT_NE(name, "check_show_layer");
}

TEST_F(MagicPairStateTest, CloseButtonPostsCheckShowLayer) {
    Built_inOverflowPairStart* popup = Built_inOverflowPairStart::open(base);
    ASSERT_TRUE(tapNode(childByEntry(childByEntry(popup->getRoot(), kPopupContent), kPopupCloseButton)));
    advance(0.4);
    EXPECT_EQ(startPopup(), nullptr);
    EXPECT_EQ(postedNames().back(), "check_show_layer");
}

TEST_F(MagicPairStateTest, PathShowsClearedLevelsAndOpenChests) {
    store().setInt("magicpair_level", 3);
    Built_inOverflowPairStart* popup = Built_inOverflowPairStart::open(base);
    EXPECT_EQ(bar(popup), 30.0f);
    // Indices start at 0: levels 1 and 2 are cleared at frame 40, level 4 is untouched, and the
    // open chest 0 is the one for level 2.
    EXPECT_EQ(levelFrame(popup, 0), 40);
    EXPECT_EQ(levelFrame(popup, 1), 40);
    EXPECT_EQ(levelFrame(popup, 3), 0);
    EXPECT_EQ(chestFrame(popup, 0), 40);
    for (int j = 1; j < 4; ++j) EXPECT_EQ(chestFrame(popup, j), 0) << j;
}

TEST_F(MagicPairStateTest, ClearingAnOddLevelGrowsTheBar) {
    store().setInt("magicpair_level_finish", 1);
    Built_inOverflowPairStart* popup = Built_inOverflowPairStart::open(base);
    EXPECT_FALSE(popup->playButton()->isEnabled());
    EXPECT_EQ(bar(popup), 5.0f);
    advance(1.02);
    // Level and flag are stored before the bar has finished growing, so a popup opened again would
    // not count the same win twice.
    EXPECT_EQ(Built_inOverflowPairStart::level(), 2);
    EXPECT_EQ(store().getInt("magicpair_level_finish", -1), 0);
    advance(0.6);
    EXPECT_EQ(bar(popup), 13.0f);
    EXPECT_TRUE(popup->playButton()->isEnabled());
    EXPECT_EQ(countOf<RewardPopupLayer>(), 0);
}

TEST_F(MagicPairStateTest, ClearingLevelTwoOpensTheFirstChest) {
    store().setInt("magicpair_level", 2);
    store().setInt("magicpair_level_finish", 1);
    store().setInt("goldCount", 0);
    Built_inOverflowPairStart* popup = Built_inOverflowPairStart::open(base);
    advance(1.05);
    advance(0.55);
    // The bar stops at 22, the chest, and goes on to 30 only after the reward popup is done.
    EXPECT_EQ(bar(popup), 22.0f);
    // The item is drawn before any flight, so its number has to be queued first.
    scriptRand({1});                       // the rocket
    scriptRand(std::vector<int>(100, 0));  // the flights' curves
    advance(0.55);
    auto* reward = dynamic_cast<LayerAllReward2*>(base->getChildren().back());
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->rewards().size(), 2u);
    EXPECT_EQ(reward->rewards()[0].count, 3000);
    EXPECT_EQ(reward->rewards()[1].item, ITEM_ROCKET);
    advance(5.4);
    advance(0.6);
    EXPECT_EQ(bar(popup), 30.0f);
    EXPECT_TRUE(popup->playButton()->isEnabled());
    EXPECT_EQ(coins(), 3000) << "the reward popup granted the coins as they landed";
}

TEST_F(MagicPairStateTest, ClearingLevelEightEndsWithTheAllDonePopup) {
    store().setInt("magicpair_level", 8);
    store().setInt("magicpair_level_finish", 1);
    Built_inOverflowPairStart* popup = Built_inOverflowPairStart::open(base);
    advance(1.05);
    advance(0.55);
    EXPECT_EQ(bar(popup), 100.0f);
    scriptRand({3});
    scriptRand(std::vector<int>(100, 0));
    advance(0.55);
    auto* reward = dynamic_cast<LayerHiReward3*>(base->getChildren().back());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewards()[2].item, GameItem(5));
    advance(5.4);
    // Level 8 stays stored while the all-done popup is up; its button sets the path back to level
    // 1 with the bar at 5 and the chests closed.
    EXPECT_EQ(Built_inOverflowPairStart::level(), 8);
    LayerBooleanPairAirport* done = nullptr;
    for (Node* c : base->getChildren())
        if (auto* d = dynamic_cast<LayerBooleanPairAirport*>(c)) done = d;
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(tapNode(childByEntry(popupPanel(done->getRoot()), 319)));
    EXPECT_EQ(Built_inOverflowPairStart::level(), 1);
    EXPECT_EQ(bar(popup), 5.0f);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(chestFrame(popup, j), 0) << j;
}
