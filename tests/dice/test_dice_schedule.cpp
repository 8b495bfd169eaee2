/*
 * Checks when the monopoly and dream dash events may open by themselves, and what resetting each
 * one keeps or clears. The tests write store keys, with times counted from getLoopSecs(), then
 * call static functions of the two board classes and read back the result or the keys; no board is
 * created. In the gate tests each row restarts the engine before it sets its end time, points and
 * last showing.
 */
#include <string>

#include "core/GameClock.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/KeyValueStore.h"
#include "tests/support/GameTest.h"

namespace {

class DiceScheduleTest : public mjtest::GameTest {
protected:
    void endIn(const char* key, int seconds) { store().setDouble(key, static_cast<double>(getLoopSecs() + seconds)); }
};

TEST_F(DiceScheduleTest, MonopolyOpensByItselfEarlyOrWithExactly12Points) {
    struct Case {
        int left, points, shownAgo;  // shownAgo 0: never shown
        bool gate;
    };
    // With 0 points the round needs more than 259185 s left. With 12 points 1000 s is enough, but
    // 14 points do not count, and a round that ended 5 s ago stays shut. The last two rows fix the
    // pause between showings: 720 s ago is too recent, 721 s is not.
    const Case cases[] = {
        {432000, 0, 0, true}, {259186, 0, 0, true}, {259185, 0, 0, false},   {1000, 12, 0, true},
        {1000, 14, 0, false}, {-5, 12, 0, false},   {432000, 0, 720, false}, {432000, 0, 721, true},
    };
    for (const Case& c : cases) {
        restartEngine();
        endIn("monopoly_endTime", c.left);
        store().setInt("monopoly_ticket", c.points);
        if (c.shownAgo) store().setInt("monopoly_showtime", getLoopSecs() - c.shownAgo);
        EXPECT_EQ(LayerAvenueBeginning::canGate(), c.gate) << c.left << " left, " << c.points << " points";
    }
    // The last row stored a showing 721 s in the past, so reading the present time proves that
    // this call wrote it.
    LayerAvenueBeginning::StickShowed();
    EXPECT_EQ(store().getInt("monopoly_showtime"), getLoopSecs());
}

TEST_F(DiceScheduleTest, MonopolyResetKeepsPointsAndAtLeastThreeDice) {
    for (int dice : {7, 1}) {
        store().setInt("monopoly_dice_count", dice);
        store().setInt("monopoly_ticket", 11);
        store().setInt("monopoly_user_pos", 5);
        store().setInt("monopoly_cash_count", 900);
        store().setInt("monopoly_finish_count", 4);
        store().setInt("monopoly_extra_coin", 30);
        LayerAvenueBeginning::reset();
        EXPECT_EQ(LayerAvenueBeginning::HometownCount(), dice < 3 ? 3 : dice);
        EXPECT_EQ(store().getInt("monopoly_ticket"), 11);
        for (const char* key :
             {"monopoly_user_pos", "monopoly_cash_count", "monopoly_finish_count", "monopoly_extra_coin"}) {
            // The default of -1 makes a key that was removed, and not set to 0, fail here.
            EXPECT_EQ(store().getInt(key, -1), 0) << key;
        }
    }
}

TEST_F(DiceScheduleTest, DreamDashResetAndItsAutomaticOpening) {
    store().setInt("dice_count", 9);
    store().setInt("dream_ticket", 5);
    store().setInt("dice_index", 3);
    store().setInt("m_arrowIndex", 17);
    store().setInt("gold_star_0", 4500);
    store().setInt("gold_star_2", 3000);
    store().setBool("showDiceLevelAni", true);
    GameDreamHat::resetThanksgiving();
    const int now = getLoopSecs();
    // Unlike the monopoly reset, this one does not keep a larger stock: 9 dice become 3.
    EXPECT_EQ(GameDreamHat::getInfiniteCount(), 3);
    EXPECT_EQ(store().getInt("dream_ticket", -1), 0);
    EXPECT_EQ(store().getInt("dice_index"), 1);
    EXPECT_EQ(store().getInt("dice_level_1", -1), 0);
    EXPECT_EQ(store().getInt("m_arrowIndex", -1), 0);
    EXPECT_EQ(store().getInt("gold_star_0", -1), 0);
    EXPECT_EQ(store().getInt("gold_star_2"), 3000);
    EXPECT_FALSE(store().getBool("showDiceLevelAni", true));
    EXPECT_EQ(store().getDouble("dream_endTime"), static_cast<double>(now + 432000));
    EXPECT_EQ(store().getDouble("giftTime_endTime"), static_cast<double>(now + 600));

    struct Case {
        int left, points, shownAgo;
        bool gate;
    };
    // The limit for 0 points lies between 431985 and 431990 s, so only the first seconds of a
    // 432000 s window pass. Exactly 12 points lift it, 13 do not, and a showing must be more than
    // 1020 s old.
    const Case cases[] = {
        {431990, 0, 0, true}, {431985, 0, 0, false},    {431985, 12, 0, true},
        {1000, 13, 0, false}, {431990, 0, 1020, false}, {431990, 0, 1021, true},
    };
    for (const Case& c : cases) {
        restartEngine();
        endIn("dream_endTime", c.left);
        store().setInt("dream_ticket", c.points);
        if (c.shownAgo) store().setInt("dream_showtime", getLoopSecs() - c.shownAgo);
        EXPECT_EQ(GameDreamHat::canGate(), c.gate) << c.left << " left, " << c.points << " points";
    }
}

}  // namespace
