#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/ActivitiesElectronicOff.h"
#include "core/EventScheduleTable.h"
#include "core/GameClock.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/support/GameTest.h"

namespace {

using Types = std::set<int>;

class SchedulerTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The tournament's and the journey's starts draw names, stars and a task.
        engine::platform::useRandGenerator(7);
    }

    static Types running() {
        return Types(ActivitiesElectronicOff::actives.begin(), ActivitiesElectronicOff::actives.end());
    }
    std::string counters() { return store().getString(ActivitiesElectronicOff::kCountersKey, ""); }
    // Stores an end time that makes type t run with `left` seconds to go.
    void setRunning(EActivitiesType t, int left) {
        store().setDouble(eventScheduleRow(t)->endKey, static_cast<double>(getLoopSecs() + left));
    }
};

TEST_F(SchedulerTest, LevelGatesAndTheRotationStartSlot) {
    struct Case {
        int level, second;
        Types started;
    };
    const Case cases[] = {
        // A new player: only the jackpot from 26, the monopoly too from 29.
        {26, 0, {kActivityJackpot}},
        {29, 0, {kActivityMonopoly, kActivityJackpot}},
        // From 31: the slot tried first is the clock's second mod 15; four events at
        // most, the tournament not held to the limit; never the monkey run.
        {31, 0, {kActivityTournament, kActivityTreasureWheelSale, kActivityMagicPair, kActivityShell}},
        {31, 2, {kActivityMagicPair, kActivityShell, kActivityMonopoly, kActivityJackpot, kActivityTournament}},
        {31,
         8,
         {kActivityWishWheel, kActivityTreasureExpress, kActivityMagicalSale, kActivityFlowerSale,
          kActivityTournament}},
        {31,
         23,
         {kActivityWishWheel, kActivityTreasureExpress, kActivityMagicalSale, kActivityFlowerSale,
          kActivityTournament}},
        {31, 59, {kActivityWonderDeals, kActivityTournament, kActivityTreasureWheelSale, kActivityMagicPair}},
        {LevelPennypenceCorner::kLastLevel,
         2,
         {kActivityMagicPair, kActivityShell, kActivityMonopoly, kActivityJackpot, kActivityTournament}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " second " + std::to_string(c.second));
        restartEngine();  // a new process on an empty store (nothing was flushed)
        engine::platform::useRandGenerator(7);
        setDate(2026, 3, 1, 10, 0, c.second);
        LevelPennypenceCorner::CladssicalLevel(c.level);
        ActivitiesElectronicOff::init();
        EXPECT_EQ(running(), c.started);
        EXPECT_FALSE(store().hasKey("monkey_run_endtime"));
        for (int t : c.started) {
            if (t == kActivityTournament) continue;
            const EventScheduleRow* row = eventScheduleRow(static_cast<EActivitiesType>(t));
            EXPECT_EQ(row->leftTime(), row->duration) << "type " << t;
        }
    }
}

TEST_F(SchedulerTest, ASecondInitInTheSameSecondStartsNothingNew) {
    setDate(2026, 3, 1, 10, 0, 8);
    LevelPennypenceCorner::CladssicalLevel(40);
    ActivitiesElectronicOff::init();
    const Types first = running();
    const std::string afterFirst = counters();
    ActivitiesElectronicOff::init();
    EXPECT_EQ(running(), first);
    EXPECT_EQ(counters(), afterFirst);
    EXPECT_EQ(afterFirst, "1*0*0*0*0*0*0*0*1*1*1*1*0*0*0");
}

TEST_F(SchedulerTest, FourRunningEventsRefuseMoreButTheTournamentComesFifth) {
    LevelPennypenceCorner::CladssicalLevel(31);
    setRunning(kActivityMagicPair, 1000);
    setRunning(kActivityShell, 1000);
    setRunning(kActivityMonopoly, 1000);
    setRunning(kActivityDreamDash, 1000);
    ActivitiesElectronicOff::init();
    EXPECT_EQ(running(),
              (Types{kActivityTournament, kActivityMagicPair, kActivityShell, kActivityMonopoly, kActivityDreamDash}));
    EXPECT_EQ(counters(), "1*0*0*0*0*0*0*0*0*0*0*0*0*0*0");
    EXPECT_FALSE(ActivitiesElectronicOff::checkSax(kActivityWishWheel, 31, 86400, 432000));
}

TEST_F(SchedulerTest, MinIsTakenOverTheReachableTypesAmongTheFirstEight) {
    struct Case {
        const char* counters;
        int min;
    };
    const Case cases[] = {
        {"", 0},
        {"1*2", 1},
        {"5*5*5*5*5*5*5*5*9", 5},
        // The monkey run (type 1) never starts: its 0 does not hold the others back.
        {"5*0*5*5*5*5*5*5*9", 5},
        {"7*0", 7},
        {"4*0*6*3*9*9*9*9*0", 3},
        {"*3*4", 0},
    };
    // Below every minimum level nothing starts, so min is all that init changes.
    LevelPennypenceCorner::CladssicalLevel(1);
    for (const Case& c : cases) {
        store().setString(ActivitiesElectronicOff::kCountersKey, c.counters);
        ActivitiesElectronicOff::init();
        EXPECT_EQ(ActivitiesElectronicOff::min, c.min) << '"' << c.counters << '"';
    }
}

TEST_F(SchedulerTest, AnEventStartedThreeTimesMoreThanTheLeastIsHeldBack) {
    store().setString(ActivitiesElectronicOff::kCountersKey, "5*5*5*5*5*5*5*5*9");
    LevelPennypenceCorner::CladssicalLevel(31);
    setDate(2026, 3, 1, 10, 0, 8);  // slot 8 (the wish wheel, counter 9) first
    ActivitiesElectronicOff::init();
    EXPECT_EQ(ActivitiesElectronicOff::min, 5);
    EXPECT_EQ(running(), (Types{kActivityTreasureExpress, kActivityMagicalSale, kActivityFlowerSale, kActivityJigsaw,
                                kActivityTournament}));
    EXPECT_EQ(counters(), "6*5*5*5*5*5*5*5*9*1*1*1*1*0*0");
}

TEST_F(SchedulerTest, CooldownSinceTheLastEnd) {
    struct Case {
        int endFromNow;  // the stored end, relative to now
        bool starts;
    };
    const Case cases[] = {
        {-100, false},     // ended 100 s ago: cooldown not over
        {-431999, false},  // one second short
        {-432000, true},   // the cooldown has passed
        {1000, false},     // still running
        {432000, false},   // at most one cooldown ahead
        {432001, true},    // further ahead: the clock was turned back
        {2000000, true},
    };
    LevelPennypenceCorner::CladssicalLevel(31);
    for (const Case& c : cases) {
        SCOPED_TRACE("end " + std::to_string(c.endFromNow));
        ActivitiesElectronicOff::actives.clear();
        const int now = getLoopSecs();
        store().setDouble("treasure_express_endtime", static_cast<double>(now + c.endFromNow));
        store().setString("treasure_express_config", "3*0*1*4*1*2*3*4*6");
        EXPECT_EQ(ActivitiesElectronicOff::checkSax(kActivityTreasureExpress, 31, 86400, 432000), c.starts);
        if (c.starts) {
            // The new end replaces the old one, in the key and in the class; the
            // scheduler's caller runs the reset.
            EXPECT_EQ(store().getDouble("treasure_express_endtime"), static_cast<double>(now + 86400));
            EXPECT_EQ(eventScheduleRow(kActivityTreasureExpress)->leftTime(), 86400);
        } else {
            EXPECT_EQ(store().getDouble("treasure_express_endtime"), static_cast<double>(now + c.endFromNow));
        }
    }
}

TEST_F(SchedulerTest, StartCountersAreWrittenWholeWithFifteenFields) {
    struct Case {
        const char* before;
        EActivitiesType type;
        const char* after;
    };
    const Case cases[] = {
        {"1*2", kActivityShell, "1*2*0*1*0*0*0*0*0*0*0*0*0*0*0"},
        {"", kActivityTournament, "1*0*0*0*0*0*0*0*0*0*0*0*0*0*0"},
        {"4**x*2", kActivityWonderDeals, "4*0*x*2*0*0*0*0*0*0*0*0*0*0*1"},
        {"1*2*3*4*5*6*7*8*9*10*11*12*13*14*15*16", kActivityJigsaw, "1*2*3*4*5*6*7*8*9*10*11*12*14*14*15"},
    };
    for (const Case& c : cases) {
        store().setString(ActivitiesElectronicOff::kCountersKey, c.before);
        ActivitiesElectronicOff::ThickValidTimes(c.type);
        EXPECT_EQ(counters(), c.after) << '"' << c.before << '"';
    }
    EXPECT_EQ(ActivitiesElectronicOff::getBinTimes(kActivityWonderDeals), 15);
    store().setString(ActivitiesElectronicOff::kCountersKey, "1*2");
    EXPECT_EQ(ActivitiesElectronicOff::getBinTimes(kActivityJigsaw), 0);
}

TEST_F(SchedulerTest, EveryEventRunsForItsDurationFromItsOwnEndKey) {
    for (const EventScheduleRow& row : eventScheduleRows()) {
        SCOPED_TRACE(row.endKey);
        const int left[] = {row.duration, row.duration + 1, 1, 0, -5};
        const int expected[] = {row.duration, -1, 1, -1, -1};
        for (size_t i = 0; i < 5; ++i) {
            restartEngine();  // the cached end is loaded again
            store().setDouble(row.endKey, static_cast<double>(getLoopSecs() + left[i]));
            EXPECT_EQ(row.leftTime(), expected[i]) << left[i] << " s left";
        }
        // Absent, the end reads as 0: not running.
        restartEngine();
        EXPECT_EQ(row.leftTime(), -1);
        // The scheduler's start sets the cached end without a load.
        row.startWindow(getLoopSecs() + 60);
        EXPECT_EQ(row.leftTime(), 60);
    }
}

// Each row takes its window and end key from its event's class: this pins the
// table, slot by slot, so a class whose window drifts shows here.
TEST_F(SchedulerTest, TheRowsInSlotOrder) {
    struct Row {
        EActivitiesType type;
        const char* endKey;
        int minLevel, duration, cooldown;
        bool reset;
    };
    const Row expected[] = {
        {kActivityTournament, "tournament_endtime", 31, 172800, 172800, true},
        {kActivityTreasureWheelSale, "treasure_wheel_endtime", 31, 86400, 432000, true},
        {kActivityMonkeyRun, "monkey_run_endtime", 3000, 172800, 604800, true},
        {kActivityMagicPair, "magicpair_run_endtime", 31, 172800, 691200, true},
        {kActivityShell, "shell_endTime", 31, 259200, 604800, true},
        {kActivityMonopoly, "monopoly_endTime", 29, 432000, 691200, true},
        {kActivityJackpot, "jackpot_endTime", 26, 172800, 432000, false},
        {kActivityDreamDash, "dream_endTime", 31, 432000, 518400, true},
        {kActivityWishWheel, "wish_wheel_endtime", 31, 86400, 432000, true},
        {kActivityTreasureExpress, "treasure_express_endtime", 31, 86400, 432000, true},
        {kActivityMagicalSale, "magical_sale_endtime", 31, 172800, 432000, true},
        {kActivityFlowerSale, "flower_sale_endtime", 31, 86400, 432000, true},
        {kActivityJigsaw, "jigsaw_endtime", 31, 86400, 432000, true},
        {kActivityAsiaJourney, "asiajourney_endtime", 31, 432000, 432000, true},
        {kActivityWonderDeals, "wonder_deals_endtime", 31, 172800, 432000, true},
    };
    const std::vector<EventScheduleRow>& rows = eventScheduleRows();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& e = expected[i];
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(rows[i].type, e.type);
        EXPECT_STREQ(rows[i].endKey, e.endKey);
        EXPECT_EQ(rows[i].minLevel, e.minLevel);
        EXPECT_EQ(rows[i].duration, e.duration);
        EXPECT_EQ(rows[i].cooldown, e.cooldown);
        EXPECT_EQ(rows[i].reset != nullptr, e.reset);
        EXPECT_EQ(rows[i].ownStartTest != nullptr, e.type == kActivityTournament);
    }
}

TEST_F(SchedulerTest, EventsKeepRotatingOverAYearOfDays) {
    auto counts = [] {
        std::vector<int> v;
        for (int t = 0; t < kActivityTypeCount; ++t) {
            v.push_back(ActivitiesElectronicOff::getBinTimes(static_cast<EActivitiesType>(t)));
        }
        return v;
    };
    LevelPennypenceCorner::CladssicalLevel(120);
    std::vector<int> atLastQuarter;
    for (int day = 0; day < 366; ++day) {
        if (day == 275) atLastQuarter = counts();
        // One visit a day, at a different second of the minute each day.
        setDate(2026, 1, 1, 9, 0, (day * 7) % 60);
        advanceClock(day * 86400.0);
        ActivitiesElectronicOff::init();
    }
    const std::vector<int> total = counts();
    EXPECT_EQ(total[kActivityMonkeyRun], 0);
    for (int t = 0; t < kActivityTypeCount; ++t) {
        if (t == kActivityMonkeyRun) continue;
        // Every other event keeps coming back, into the last quarter of the year.
        EXPECT_GE(total[static_cast<size_t>(t)], 8) << "type " << t;
        EXPECT_GE(total[static_cast<size_t>(t)] - atLastQuarter[static_cast<size_t>(t)], 1) << "type " << t;
    }
}

}  // namespace
