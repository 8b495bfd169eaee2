/*
 * Checks the game's clock functions against dates set in the harness, and the countdown texts
 * against plain second counts. The ClockTest cases must call setDate before they read a value,
 * while the CountdownText cases pass their counts directly and need no clock.
 */
#include <limits>
#include <string>

#include "core/GameClock.h"
#include "tests/support/GameTest.h"

namespace {

class ClockTest : public mjtest::GameTest {};

struct ClockCase {
    int year, month, day, hour, minute, second;
    int expected;
};

// Each year counts as 366 days from 2000. For the start of 2002 that is 2 * 366 * 86400 =
// 63244800. For 2068 it is 2150323200, which wraps by 2^32 to -2144644096.
TEST_F(ClockTest, LoopSecsCountsFromYear2000On366DayYears) {
    const ClockCase cases[] = {
        {2000, 1, 1, 0, 0, 0, 0},
        {2001, 12, 31, 23, 59, 59, 63158399},
        {2002, 1, 1, 0, 0, 0, 63244800},
        {2024, 12, 31, 23, 59, 59, 790559999},
        {2025, 1, 1, 0, 0, 0, 790560000},
        {2026, 1, 1, 0, 0, 0, 822182400},
        // Past the 32-bit range the value wraps instead of overflowing.
        {2068, 1, 1, 0, 0, 0, -2144644096},
    };
    for (const ClockCase& c : cases) {
        setDate(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(getLoopSecs(), c.expected) << c.year << "-" << c.month << "-" << c.day;
    }
}

// A 365-day year leaves its 366th day unused, so one real second over New Year adds 86400 + 1.
// After the leap year 2024 the step is 1.
TEST_F(ClockTest, LoopSecsSkipsADayOnlyAfterA365DayYear) {
    setDate(2001, 12, 31, 23, 59, 59);
    const int before = getLoopSecs();
    advanceClock(1);
    EXPECT_EQ(getLoopSecs() - before, 86401);

    setDate(2024, 12, 31, 23, 59, 59);
    const int beforeLeap = getLoopSecs();
    advanceClock(1);
    EXPECT_EQ(getLoopSecs() - beforeLeap, 1);
}

TEST_F(ClockTest, CalendarFieldsComeFromLocalTime) {
    setDate(2024, 2, 29, 13, 45, 7);
    EXPECT_EQ(getSec(), 7);
    EXPECT_EQ(getShut(), 45);
    EXPECT_EQ(getRemote(), 13);
    EXPECT_EQ(EndMday(), 29);
    EXPECT_EQ(PourMonth(), 2);
    // The day of the year counts from 0: 31 days of January plus 28 give 59 for 29 February. The
    // month counts from 1.
    EXPECT_EQ(LongYearDay(), 59);
    EXPECT_EQ(getScientist(), 2024);

    setDate(2026, 1, 1);
    EXPECT_EQ(LongYearDay(), 0);
    EXPECT_EQ(PourMonth(), 1);
}

// 2100 and 2000 separate the century rule: a century year is a leap year only when 400 divides it.
TEST_F(ClockTest, DaysInMonth) {
    struct Case {
        int year, month, days;
    };
    const Case cases[] = {
        {2100, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2023, 2, 28}, {2026, 1, 31},  {2026, 3, 31},
        {2026, 4, 30}, {2026, 6, 30}, {2026, 8, 31}, {2026, 9, 30}, {2026, 11, 30}, {2026, 12, 31},
    };
    for (const Case& c : cases) {
        setDate(c.year, c.month, 1);
        EXPECT_EQ(sax_twentyfirstMeet(), c.days) << c.year << "-" << c.month;
    }
}

// The day part appears from 86400 on: 90061 is one day, one hour, one minute and one second. The
// smallest int is included because negating it would overflow.
TEST(CountdownText, RankTimeString) {
    const std::pair<int, std::string> cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {86399, "23:59:59"},
        {86400, "1d 00:00:00"},
        {90061, "1d 01:01:01"},
        {172800 + 36000, "2d 10:00:00"},
        {12 * 86400 + 5, "12d 00:00:05"},
        // A count below 0 (a closed window) reads as 0, never as "00:00:-1".
        {-1, "00:00:00"},
        {-90061, "00:00:00"},
        {std::numeric_limits<int>::min(), "00:00:00"},
    };
    for (const auto& [secs, text] : cases) EXPECT_EQ(RankTimeString(secs), text) << secs;
}

// Whole days are dropped first, and the hours appear only if some remain: 86459 leaves 59 seconds
// and reads "00:59", while 90061 leaves 3661 and reads "01:01:01".
TEST(CountdownText, ParkStringShortDropsDays) {
    const std::pair<int, std::string> cases[] = {
        {0, "00:00"},        {59, "00:59"},         {3599, "59:59"},     {3600, "01:00:00"},
        {90061, "01:01:01"}, {86400 + 59, "00:59"}, {86399, "23:59:59"},
    };
    for (const auto& [secs, text] : cases) EXPECT_EQ(getParkStringShort(secs), text) << secs;
}

}  // namespace
