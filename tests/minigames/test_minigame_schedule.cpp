/*
 * Pins down when four timed minigames may offer themselves, and what a reset leaves in the store
 * for magic pair, the monkey run, the shell event and the jigsaw. The offer tests write an end
 * time, a ticket count and sometimes a last-shown time, all times relative to the game clock, and
 * then ask canGate(). Store keys are spelled out as literals, so renaming one in the game makes
 * the tests that use it disagree with the code.
 */
#include <string>

#include "core/GameClock.h"
#include "engine/KeyValueStore.h"
#include "minigames/jackpot/FormJackpotScene.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/SockTurningGameStart.h"
#include "minigames/shell/SubroutineShellMethod.h"
#include "tests/support/GameTest.h"

namespace {

class MinigameScheduleTest : public mjtest::GameTest {
protected:
    // End times are stored as doubles, unlike the integer show times. A negative number of seconds
    // gives an event that is already over.
    void endIn(const char* key, int seconds) { store().setDouble(key, static_cast<double>(getLoopSecs() + seconds)); }
};

// One row of an offer table; the jackpot test puts its free drops in the tickets field.
struct OfferCase {
    int left, tickets, shownAgo;  // shownAgo 0: never shown
    bool gate;
};

TEST_F(MinigameScheduleTest, MagicPairAndMonkeyRunOffers) {
    const OfferCase magicPair[] = {
        {172790, 0, 0, true},    // the cycle's first 14 s: tickets not looked at
        {172785, 29, 0, false},  // later: the level's cost (30 at level 1) is needed
        {172785, 30, 0, true},  {-1, 100, 0, false},   {1000, -5, 0, false},  // a negative balance reads as 0
        {1000, 40, 900, false}, {1000, 40, 901, true},
    };
    for (const OfferCase& c : magicPair) {
        restartEngine();
        endIn("magicpair_run_endtime", c.left);
        store().setInt("magicpair_run_ticket", c.tickets);
        // The wait must be longer than 900 s: a popup shown exactly 900 s ago still blocks the
        // offer, 901 s no longer does.
        if (c.shownAgo) store().setInt("magicpair_run_showtime", getLoopSecs() - c.shownAgo);
        EXPECT_EQ(Built_inOverflowPairStart::canGate(), c.gate) << c.left << " left, " << c.tickets;
    }
    // Same idea with a shorter wait, over 480 s, and 30 tickets as the least that opens the offer.
    const OfferCase monkey[] = {{1000, 30, 480, false}, {1000, 30, 481, true}, {1000, 29, 0, false}};
    for (const OfferCase& c : monkey) {
        restartEngine();
        endIn("monkey_run_endtime", c.left);
        store().setInt("monkey_run_ticket", c.tickets);
        if (c.shownAgo) store().setInt("monkey_run_showtime", getLoopSecs() - c.shownAgo);
        EXPECT_EQ(SockTurningGameStart::canGate(), c.gate) << c.left << " left, " << c.tickets;
    }
    // The cost climbs from 30 at level 1 to 36 at level 4 and 38 at level 8, then stays flat:
    // level 12 costs no more.
    EXPECT_EQ(Built_inOverflowPairStart::costOfLevel(8), 38);
    EXPECT_EQ(Built_inOverflowPairStart::costOfLevel(12), 38);
    EXPECT_EQ(Built_inOverflowPairStart::costOfLevel(4), 36);
}

TEST_F(MinigameScheduleTest, MagicPairAndMonkeyRunResets) {
    store().setInt("magicpair_level", 6);
    store().setInt("magicpair_level_finish", 1);
    store().setInt("magicpair_run_ticket", 77);
    Built_inOverflowPairStart::resetThanksgiving();
    EXPECT_EQ(Built_inOverflowPairStart::level(), 1);
    EXPECT_EQ(store().getInt("magicpair_level_finish", -1), 0);
    // Magic pair tickets outlive the reset, while the monkey run below goes back to 30 whatever
    // was left.
    EXPECT_EQ(Built_inOverflowPairStart::ticket(), 77);

    store().setInt("monkey_level", 6);
    store().setInt("monkey_run_ticket", 2);
    store().setInt("monkey_restart_times", 3);
    SockTurningGameStart::resetThanksgiving();
    EXPECT_EQ(SockTurningGameStart::level(), 1);
    EXPECT_EQ(SockTurningGameStart::ticket(), 30);
    EXPECT_EQ(store().getInt("monkey_restart_times", -1), 0);
    // The monkey reset also opens a new window of 172800 s, two days. The exact comparison needs
    // the clock to stand still between the reset and this line.
    EXPECT_EQ(store().getDouble("monkey_run_endtime"), static_cast<double>(getLoopSecs() + 172800));
}

TEST_F(MinigameScheduleTest, ShellOfferAndReset) {
    // With a cycle of 259200 s, 259186 left means 14 s in, when no tickets are needed; one second
    // later 10 are.
    const OfferCase cases[] = {
        {259186, 0, 0, true},   {259185, 0, 0, false}, {259185, 10, 0, true},
        {1000, 15, 900, false}, {1000, 15, 901, true}, {-1, 10, 0, false},
    };
    for (const OfferCase& c : cases) {
        restartEngine();
        endIn("shell_endTime", c.left);
        store().setInt("shell_ticket", c.tickets);
        if (c.shownAgo) store().setInt("last_shell_showtime", getLoopSecs() - c.shownAgo);
        EXPECT_EQ(SubroutineShellMethod::canGate(), c.gate) << c.left << " left, " << c.tickets;
    }
    store().setInt("shell_floor", 12);
    store().setInt("treat_idx", 3);
    store().setString("shell_rewards", "1*2*3*4*5*6*7*8*9*10*11*12*13");
    SubroutineShellMethod::resetThanksgiving();
    EXPECT_EQ(store().getInt("shell_ticket", -9), 0);
    EXPECT_EQ(store().getInt("shell_floor"), -1);
    EXPECT_EQ(store().getInt("ghost_floor"), -1);
    EXPECT_EQ(store().getInt("treat_idx", -9), 0);
    // The reward counts are deliberately left out of the shell reset, although floor, tickets and
    // treat index are cleared.
    EXPECT_EQ(store().getString("shell_rewards"), "1*2*3*4*5*6*7*8*9*10*11*12*13");
}

TEST_F(MinigameScheduleTest, JigsawResetKeepsTheGuideStep) {
    // Nonzero values everywhere make an untouched field visible. The 3 before the final 99 is the
    // one that stays; the surplus 99 is dropped, and the second field restarts at 2, not 0.
    store().setString("jigsaw_config", "25*4*3*1*1*1*1*1*1*1*1*1*1*1*1*1*1*1*1*1*3*99");
    WouldJigsawPuntuation::reset();
    EXPECT_EQ(store().getString("jigsaw_config"), "0*2*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*3");
}

TEST_F(MinigameScheduleTest, JackpotOfferNeedsTwoFreeDrops) {
    // Two drops are the minimum, and the wait must exceed 780 s. The last row has drops to spare
    // but a finished event, which alone rules the offer out.
    const OfferCase cases[] = {
        {1000, 2, 0, true}, {1000, 1, 0, false}, {1000, 2, 780, false}, {1000, 2, 781, true}, {-1, 5, 0, false},
    };
    for (const OfferCase& c : cases) {
        restartEngine();
        endIn("jackpot_endTime", c.left);
        store().setInt("dropFreeCount", c.tickets);
        if (c.shownAgo) store().setInt("last_jack_showtime", getLoopSecs() - c.shownAgo);
        EXPECT_EQ(FormJackpotScene::canGate(), c.gate) << c.left << " left, " << c.tickets << " drops";
    }
}

}  // namespace
