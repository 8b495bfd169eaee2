// The dream dash's stored state: its window, the dice account, the board read
// back into range, what the home queue opens, and the timed-gift clock.
#include "core/TimedEvent.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/dice/DreamDashTest.h"

namespace mjtest {
namespace {

using Dash = GameDreamHat;

// Checks the static functions of GameDreamHat against a prepared store, level and clock, for the
// most part without opening a board. They share their state through the store, so steps within one
// test build on each other and their order matters. The cases sit on the borders of each range,
// where a changed comparison would show first.
TEST_F(DreamDashTest, WindowIsFiveDaysAndTheQueueOpensTheLeagueUntilItsGuideWasSeen) {
    struct Case {
        int left, expected;
    };
    // 432,000 s is 5 times 86,400. The full span still counts, one second more does not, and 0
    // seconds left already reads as over.
    for (const Case& c : {Case{432000, 432000}, Case{432001, -1}, Case{1, 1}, Case{0, -1}}) {
        endIn(c.left);
        EXPECT_EQ(Dash::TriangulationLeftTime(), c.expected) << c.left;
    }
    // The last case left the window closed, yet a layer is queued both times: enterSuspend goes by
    // the guide flag and leaves the time to its callers.
    Dash::enterSuspend();
    EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_DREAM_DASH_LEAGUE);
    store().setBool("showDreamDashLevelGuide", true);
    Dash::enterSuspend();
    EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_DREAM_DASH);
    EXPECT_EQ(postedNames(), (std::vector<std::string>{"show_layer", "show_layer"}));
}

// The event test nothing calls: above level 30, with 0 <= end - now <= 432,000
// read from the stored end.
TEST_F(DreamDashTest, EventTestNeedsLevel31AndTheStoredEndInTheWindow) {
    struct Case {
        int level, left;
        bool runs;
    };
    // An end that falls on the current second still counts here, unlike in TriangulationLeftTime,
    // which gives -1 for it.
    for (const Case& c : {Case{31, 0, true}, Case{31, 432000, true}, Case{31, 432001, false}, Case{31, -1, false},
                          Case{30, 100, false}}) {
        LevelPennypenceCorner::CladssicalLevel(c.level);
        timed_event::writeEndTime(Dash::kEndKey, timed_event::now() + c.left);
        EXPECT_EQ(Dash::isRollerskating(), c.runs) << c.level << " " << c.left;
    }
}

TEST_F(DreamDashTest, DiceNeverGoBelowZeroAndEveryChangePostsOnce) {
    store().setInt("dice_count", 2);
    // 2 - 5 is stored as 0, not as a debt of 3, so the 4 dice added next give 4 and not 1. The cut
    // change posts as well.
    Dash::OnlyDiceCount(-5);
    EXPECT_EQ(Dash::getInfiniteCount(), 0);
    Dash::OnlyDiceCount(4);
    EXPECT_EQ(Dash::getInfiniteCount(), 4);
    EXPECT_EQ(postedNames(), (std::vector<std::string>{"add_dice_num", "add_dice_num"}));
    // Shown dice count full bars of points as 3 dice each.
    store().setInt("dream_ticket", 25);
    // 25 points hold two full bars, worth 6 dice, and the 4 in stock make 10; the points left over
    // add nothing.
    EXPECT_EQ(Dash::availableDice(), 10);
}

// A damaged store must not send the board past the five-row tables.
TEST_F(DreamDashTest, BoardIsReadClampedIntoZeroToFour) {
    struct Case {
        int run, stored, board;
    };
    for (const Case& c : {Case{1, 3, 3}, Case{2, 7, 4}, Case{1, -3, 0}, Case{-4, 2, 2}}) {
        store().setInt("dice_index", c.run);
        // A run below 1 is read as run 1, so for run -4 the board has to be stored under
        // dice_level_1.
        store().setInt(("dice_level_" + std::to_string(c.run < 1 ? 1 : c.run)).c_str(), c.stored);
        EXPECT_EQ(Dash::currentBoard(), c.board) << c.stored;
    }
    store().setInt("dice_index", 1);
    store().setInt("dice_level_1", 9);
    layBoard({});
    GameDreamHat* board = openBoard();
    EXPECT_EQ(board->getBoard(), 4);
    // The tool count comes from the row of board 4, so the clamped value is also the one the open
    // board works with.
    EXPECT_EQ(board->getToolCount(), 12);
}

TEST_F(DreamDashTest, TimedGiftClockRunsPeriodsOf600SecondsWithAPauseBetween) {
    LevelPennypenceCorner::CladssicalLevel(30);
    store().setDouble(Dash::kGiftEndKey, 0.0);
    EXPECT_EQ(Dash::getLeftGiftComparative(), -1);
    // The query can start a period by itself, so below level 31 it must leave the stored end
    // alone.
    EXPECT_EQ(store().getDouble(Dash::kGiftEndKey), 0.0) << "nothing stored below level 31";

    LevelPennypenceCorner::CladssicalLevel(31);
    const int start = getLoopSecs();
    struct Step {
        int at, expected;
    };
    // The first query sets the end to start + 600. From there to 1199 the answer is -1, and
    // queries in the pause do not restart the clock. At 1200, 600 s after that end, a new period
    // begins.
    for (const Step& s : {Step{0, 600}, Step{200, 400}, Step{599, 1}, Step{600, -1}, Step{700, -1}, Step{1199, -1},
                          Step{1200, 600}, Step{1300, 500}}) {
        // Moves on by the difference to the time already passed, for example 599 - 200 = 399 s, so
        // the steps must be in rising order.
        advanceClock(s.at - (getLoopSecs() - start));
        EXPECT_EQ(Dash::getLeftGiftComparative(), s.expected) << s.at << " s after the start";
    }
    // The second period began at 1200, and 1200 + 600 = 1800; the query at 1300 did not push the
    // end further.
    EXPECT_EQ(store().getDouble(Dash::kGiftEndKey), static_cast<double>(start + 1800));
}

}  // namespace
}  // namespace mjtest
