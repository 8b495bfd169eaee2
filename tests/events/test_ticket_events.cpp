/*
 * Exercises the tournament, the inbox and the two ticket events through their static functions and
 * the key-value store, without building a scene. A test writes the state an earlier session would
 * have left, makes a few calls, then compares the store and the static fields with expected
 * values. End times are set relative to the game clock. State is kept between calls, so the tests
 * with case tables restart the engine for each case.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "events/LayerWearTerrible.h"
#include "home/ComponentInboxImprove.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/support/GameTest.h"

namespace {

class TicketEventsTest : public mjtest::GameTest {
protected:
    // A negative offset means a round that is already over. Only the store is written, not endTime
    // or vectorStars, so call this before the process has taken up an earlier round.
    void endIn(int seconds) { store().setDouble("tournament_endtime", static_cast<double>(getLoopSecs() + seconds)); }
    std::string mails() { return store().getString("inbox_mails", ""); }
};

TEST_F(TicketEventsTest, TournamentStartTest) {
    struct Case {
        int level;
        bool stored;
        int endFromNow;
        bool starts;
    };
    const Case cases[] = {
        {30, false, 0, false},      {31, false, 0, true},      // none stored yet
        {31, true, -172799, false},                            // ended less than 172,800 s ago
        {31, true, -172800, true},  {31, true, 1, false},      // running
        {31, true, 172800, false},  {31, true, 172801, true},  // the clock was set back
    };
    for (const Case& c : cases) {
        restartEngine();
        LevelPennypenceCorner::CladssicalLevel(c.level);
        if (c.stored) endIn(c.endFromNow);
        // A start is due from 172,800 s after the end, that second included. On the other side it
        // takes more than 172,800 s still to go, which no round started now could have.
        EXPECT_EQ(LayerWearTerrible::checkSax(), c.starts) << c.level << " " << c.endFromNow;
    }
}

TEST_F(TicketEventsTest, TournamentRoundEndsAtMidnightAndNamesAreNineCharacters) {
    engine::platform::useRandGenerator(3);
    setDate(2026, 3, 1, 18, 30, 15);
    LayerWearTerrible::reset();
    const int sinceMidnight = 18 * 3600 + 30 * 60 + 15;
    // The round ends at the second midnight ahead: 18:30:15 is 66,615 s into the day, so 106,185 s
    // are left.
    EXPECT_EQ(LayerWearTerrible::TriangulationLeftTime(), 172800 - sinceMidnight);
    EXPECT_EQ(store().getDouble("tournament_endtime"), static_cast<double>(LayerWearTerrible::endTime));
    EXPECT_EQ(store().getInt("tournament_idx"), 1);
    ASSERT_EQ(LayerWearTerrible::names.size(), 30u);
    for (const std::string& name : LayerWearTerrible::names) {
        EXPECT_EQ(name.size(), 9u);
        // The asterisk is missing from the allowed set because stored lists are joined with it;
        // inside a name it would split one player into two.
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_#"),
                  std::string::npos);
    }
    // The final stars lie within 0.90..1.09 of the base, descending.
    ASSERT_EQ(LayerWearTerrible::vectorStars.size(), 30u);
    EXPECT_GE(LayerWearTerrible::vectorStars[0], 156);
    EXPECT_LE(LayerWearTerrible::vectorStars[0], 189);
    // Read backwards the list must rise, so forwards it falls. Equal neighbours pass.
    EXPECT_TRUE(std::is_sorted(LayerWearTerrible::vectorStars.rbegin(), LayerWearTerrible::vectorStars.rend()));

    LevelPennypenceCorner::CladssicalLevel(30);
    EXPECT_FALSE(LayerWearTerrible::canGate());
    LevelPennypenceCorner::CladssicalLevel(31);
    EXPECT_TRUE(LayerWearTerrible::canGate());
    store().setInt("tournament_showed", 1);
    EXPECT_FALSE(LayerWearTerrible::canGate());
}

TEST_F(TicketEventsTest, TheFinishedRoundIsMailedOnceWithItsPlaceAndReward) {
    // Final stars fixed for the 30 players; the round ended two days ago.
    std::string stars = "174*90*80";
    for (int i = 3; i < 30; ++i) stars += "*1";
    // Taken once for the expected mails, while endIn below reads the clock again, so the game
    // clock has to stand still through the loop.
    const int end = getLoopSecs() - 172800;
    struct Case {
        int userStars, rounds;
        std::string mail;  // empty: no mail
    };
    // The mail holds place, coins, read mark and end time. With 85 stars only 174 and 90 lie above
    // the player, hence place 3.
    const Case cases[] = {
        {174, 1, "1*30000*0*" + std::to_string(end)},  // a tie goes to the player; odd rounds a third
        {174, 2, "1*90000*0*" + std::to_string(end)},
        {85, 2, "3*30000*0*" + std::to_string(end)},
        {0, 2, ""},  // no stars, no mail, even when simulated players have none
    };
    for (const Case& c : cases) {
        restartEngine();
        store().setString("tournament_end_stars", stars);
        endIn(-172800);
        store().setInt("tournament_user_star", c.userStars);
        store().setInt("tournament_idx", c.rounds);
        LevelPennypenceCorner::CladssicalLevel(40);
        engine::platform::useRandGenerator(1);
        // This check already sends the mail and uses up the stars. The reset after it tries the
        // same mail again, and only the emptied count keeps the inbox at one entry.
        ASSERT_TRUE(LayerWearTerrible::checkSax());
        LayerWearTerrible::reset();  // its own mail finds no stars left
        EXPECT_EQ(mails(), c.mail) << c.userStars << " stars";
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(store().getInt("tournament_user_star", -1), 0);
    }
}

TEST_F(TicketEventsTest, SimulatedStarsFollowTheElapsedShareOfTheRound) {
    store().setString("tournament_end_stars", "90*45*1");
    endIn(86400);
    LayerWearTerrible::TerribleEndStars(false);
    // 86,400 of 172,800 s are left, so half has elapsed: 90 gives 45, 45 gives 22.5 cut to 22, and
    // 1 gives 0.5 cut to 0.
    EXPECT_EQ(LayerWearTerrible::vectorStars, (std::vector<int>{45, 22, 0}));
    LayerWearTerrible::TerribleEndStars(true);
    EXPECT_EQ(LayerWearTerrible::vectorStars, (std::vector<int>{90, 45, 1}));
}

TEST_F(TicketEventsTest, InboxKeepsReadMailsFor31DaysLessASecond) {
    ComponentInboxImprove::JeepMail(2, 45000, 100);
    EXPECT_EQ(mails(), "2*45000*0*100");
    const int now = getLoopSecs();
    // 31 days are 2,678,400 s. The first read mail is one second younger and stays, the second has
    // reached that age and goes. The trailing 9*9 is too short for a four-field mail and is
    // ignored.
    store().setString("inbox_mails", "1*10*1*" + std::to_string(now - 2678399) + "*2*20*1*" +
                                         std::to_string(now - 2678400) + "*3*30*0*5*9*9");
    ComponentInboxImprove::readByte();
    ASSERT_EQ(ComponentInboxImprove::mails.size(), 2u);
    EXPECT_EQ(ComponentInboxImprove::mails[0].kind, 1);
    EXPECT_EQ(ComponentInboxImprove::mails[1].kind, 3);  // unread: kept however old
}

TEST_F(TicketEventsTest, TicketEventResets) {
    store().setString("treasure_express_config", "3*0*2*4*1*2*3*4*4");
    BenefitJumperTreasureExpress::reset();
    // The last field survives a reset and goes up by one, here from 4 to 5, while the others
    // return to their starting values. With nothing stored it begins at 1.
    EXPECT_EQ(store().getString("treasure_express_config"), "10*1*8*0*0*0*0*0*5");
    // Drops the parsed fields, so that the next reset starts from the emptied store and not from
    // the 5 just written.
    BenefitJumperTreasureExpress::configs.clear();
    store().setString("treasure_express_config", "");
    BenefitJumperTreasureExpress::reset();
    EXPECT_EQ(store().getString("treasure_express_config"), "10*1*8*0*0*0*0*0*1");

    store().setInt("wwt", -4);
    store().setInt("ww_spin_times", 12);
    store().setInt("wwreward", 200);
    LayerInnerWheel::reset();
    // The count is set, not added to: -4 becomes 10, not 6.
    EXPECT_EQ(store().getInt("wwt"), 10);
    EXPECT_EQ(store().getInt("ww_spin_times", -1), 0);
    EXPECT_EQ(store().getInt("wwreward"), 30);
}

}  // namespace
