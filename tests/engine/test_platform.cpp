// Clock and random-number seam: calendar fields of a set date, advancing the test
// clock, scripted and seeded draws, and the record of draws.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Platform.h"

using namespace engine;
namespace pf = engine::platform;

namespace {

struct PlatformTest : ::testing::Test {
    void SetUp() override { pf::useTest(); }
    void TearDown() override { pf::reset(); }
};

struct DateCase {
    int y, mo, d, h, mi, s;
    int tmYear, tmMon, tmYday, tmWday;
};

}  // namespace

TEST_F(PlatformTest, SetDateGivesCalendarFields) {
    const DateCase cases[] = {
        {2000, 1, 1, 0, 0, 0, 100, 0, 0, 6},                                                     // a Saturday
        {2001, 12, 31, 23, 59, 59, 101, 11, 364, 1}, {2000, 12, 31, 12, 0, 0, 100, 11, 365, 0},  // leap year: day 365
        {2024, 2, 29, 1, 2, 3, 124, 1, 59, 4},       {2100, 3, 1, 0, 0, 0, 200, 2, 59, 1},  // 2100 is not a leap year
        {1969, 12, 31, 23, 0, 0, 69, 11, 364, 3},                                           // before the epoch
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        pf::setLocalDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
        std::tm t = pf::localNow();
        EXPECT_EQ(t.tm_year, c.tmYear);
        EXPECT_EQ(t.tm_mon, c.tmMon);
        EXPECT_EQ(t.tm_mday, c.d);
        EXPECT_EQ(t.tm_yday, c.tmYday);
        EXPECT_EQ(t.tm_wday, c.tmWday);
        EXPECT_EQ(t.tm_hour, c.h);
        EXPECT_EQ(t.tm_min, c.mi);
        EXPECT_EQ(t.tm_sec, c.s);
    }
}

TEST_F(PlatformTest, ImpossibleDatesAreRefused) {
    EXPECT_THROW(pf::setLocalDateTime(2001, 2, 29, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(pf::setLocalDateTime(2001, 13, 1, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(pf::setLocalDateTime(2001, 1, 1, 24, 0, 0), std::invalid_argument);
    EXPECT_THROW(pf::setLocalDateTime(2001, 1, 1, 0, 0, 0, 1000000), std::invalid_argument);
    EXPECT_NO_THROW(pf::setLocalDateTime(2000, 2, 29, 0, 0, 0));
}

TEST_F(PlatformTest, AdvanceCrossesMidnightAndYear) {
    pf::setLocalDateTime(2001, 12, 31, 23, 59, 59);
    const std::time_t before = pf::now();
    pf::advanceClock(1);
    EXPECT_EQ(pf::now(), before + 1);
    std::tm t = pf::localNow();
    EXPECT_EQ(t.tm_year, 102);
    EXPECT_EQ(t.tm_yday, 0);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 0);
    EXPECT_EQ(t.tm_sec, 0);

    pf::advanceClock(-2);
    t = pf::localNow();
    EXPECT_EQ(t.tm_year, 101);
    EXPECT_EQ(t.tm_sec, 58);
}

TEST_F(PlatformTest, TimeOfDayReadsTheSameClock) {
    pf::setLocalDateTime(2020, 6, 15, 10, 20, 30, 250000);
    pf::TimeOfDay tv = pf::timeOfDay();
    EXPECT_EQ(tv.sec, static_cast<int64_t>(pf::now()));
    EXPECT_EQ(tv.usec, 250000);
    pf::advanceClock(0.8);
    tv = pf::timeOfDay();
    EXPECT_EQ(tv.sec, static_cast<int64_t>(pf::now()));
    EXPECT_EQ(tv.usec, 50000);
    EXPECT_EQ(pf::localNow().tm_sec, 31);
}

TEST_F(PlatformTest, FollowsTheDirectorOnlyWhenAsked) {
    pf::setLocalDateTime(2020, 1, 1, 0, 0, 0);
    const std::time_t start = pf::now();
    pf::advanceIfFollowing(5.0);
    EXPECT_EQ(pf::now(), start);

    pf::setFollowDirector(true);
    // Ten minutes of 1/60-s steps land on the exact second, without drift.
    for (int i = 0; i < 600 * 60; ++i) pf::advanceIfFollowing(1.0 / 60);
    EXPECT_EQ(pf::now(), start + 600);
    EXPECT_EQ(pf::timeOfDay().usec, 0);
    for (int i = 0; i < 59; ++i) pf::advanceIfFollowing(1.0 / 60);
    EXPECT_EQ(pf::now(), start + 600);
    pf::advanceIfFollowing(1.0 / 60);
    EXPECT_EQ(pf::now(), start + 601);
}

TEST_F(PlatformTest, ScriptedRandAnswersInOrderAndFailsLoudlyWhenDry) {
    pf::scriptRand({5, 2147483647, 0});
    pf::srand(77);
    EXPECT_EQ(pf::rand(), 5);
    EXPECT_EQ(pf::rand(), 2147483647);
    EXPECT_EQ(pf::pendingRand(), 1u);
    EXPECT_EQ(pf::rand(), 0);
    EXPECT_THROW(pf::rand(), std::logic_error);

    const std::vector<pf::Draw> expected = {{pf::DrawKind::Srand, 77},
                                            {pf::DrawKind::Rand, 5},
                                            {pf::DrawKind::Rand, 2147483647},
                                            {pf::DrawKind::Rand, 0}};
    EXPECT_EQ(pf::draws(), expected);

    EXPECT_THROW(pf::scriptRand({-1}), std::invalid_argument);
    EXPECT_EQ(pf::pendingRand(), 0u);
}

TEST_F(PlatformTest, SeededGeneratorIsDeterministicAndFollowsSrand) {
    pf::useRandGenerator(1);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(pf::rand());
    pf::srand(1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(pf::rand(), first[i]);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, pf::kRandMax);
    }
#ifdef __GLIBC__
    // The generator draws what the C library draws for the same seed.
    for (unsigned seed : {1u, 12345u, 0u, 0x80000001u, 4294967295u}) {
        SCOPED_TRACE(seed);
        pf::srand(seed);
        std::srand(seed);
        for (int i = 0; i < 400; ++i) ASSERT_EQ(pf::rand(), std::rand());
    }
#endif
}

TEST_F(PlatformTest, RandomDeviceFeedsTheMersenneTwister) {
    pf::scriptRandomDevice({123456789u, 42u});
    std::mt19937 a = pf::makeMt19937FromDevice();
    std::mt19937 ref(123456789u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a(), ref());
    EXPECT_EQ(pf::randomDevice(), 42u);
    EXPECT_THROW(pf::randomDevice(), std::logic_error);
    const std::vector<pf::Draw> expected = {{pf::DrawKind::RandomDevice, 123456789},
                                            {pf::DrawKind::MtSeed, 123456789},
                                            {pf::DrawKind::RandomDevice, 42}};
    EXPECT_EQ(pf::draws(), expected);
}

TEST_F(PlatformTest, ScriptedClockAndReturnToSystem) {
    pf::setClockTicks(987654);
    EXPECT_EQ(pf::clockTicks(), 987654);

    pf::reset();
    EXPECT_FALSE(pf::isTest());
    const std::time_t sys = std::time(nullptr);
    EXPECT_LE(std::abs(static_cast<long>(pf::now() - sys)), 2L);
    std::tm mine = pf::localTime(sys);
    std::tm ref{};
    localtime_r(&sys, &ref);
    EXPECT_EQ(mine.tm_yday, ref.tm_yday);
    EXPECT_EQ(mine.tm_hour, ref.tm_hour);
    // System mode keeps no record.
    pf::srand(5);
    pf::rand();
    EXPECT_TRUE(pf::draws().empty());
}

// The system clock's local time is kept between calls in the same second; a
// change of zone within that second, and the next second, still give the
// C library's own answer.
TEST_F(PlatformTest, SystemLocalTimeFollowsTheZoneAndTheSecond) {
    pf::reset();
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    auto expectSame = [](std::time_t t) {
        const std::tm mine = pf::localTime(t);
        std::tm ref{};
        localtime_r(&t, &ref);
        EXPECT_EQ(mine.tm_yday, ref.tm_yday);
        EXPECT_EQ(mine.tm_hour, ref.tm_hour);
        EXPECT_EQ(mine.tm_min, ref.tm_min);
        EXPECT_EQ(mine.tm_sec, ref.tm_sec);
        return mine;
    };
    const std::time_t t = 1700000000;  // 2023-11-14 22:13:20 UTC
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(expectSame(t).tm_hour, 22);
    EXPECT_EQ(expectSame(t).tm_hour, 22);
    EXPECT_EQ(expectSame(t + 1).tm_sec, 21);
    setenv("TZ", "JST-9", 1);
    tzset();
    EXPECT_EQ(expectSame(t + 1).tm_hour, 7);
    unsetenv("TZ");
    tzset();
    expectSame(t + 1);
    if (old) setenv("TZ", saved.c_str(), 1);
    tzset();
}

// A fixed seed in system mode (the host's --seed): the same seed gives the same
// rand() and random-device draws, the game's own srand() (seeded from a clock)
// does not undo it, the clock stays the system's, and reset() ends it.
TEST_F(PlatformTest, ASystemSeedRepeatsEveryDrawAndKeepsTheSystemClock) {
    auto drawSome = [] {
        std::vector<int64_t> out;
        for (int i = 0; i < 20; ++i) out.push_back(pf::rand());
        pf::srand(static_cast<unsigned>(pf::clockTicks()));
        for (int i = 0; i < 20; ++i) out.push_back(pf::rand());
        for (int i = 0; i < 20; ++i) out.push_back(pf::randomDevice());
        out.push_back(pf::makeMt19937FromDevice()());
        return out;
    };
    pf::seedSystemRandom(7);
    EXPECT_FALSE(pf::isTest());
    EXPECT_TRUE(pf::isSystemRandomSeeded());
    EXPECT_LE(std::abs(static_cast<long>(pf::now() - std::time(nullptr))), 2L);
    const std::vector<int64_t> first = drawSome();
    pf::seedSystemRandom(7);
    EXPECT_EQ(drawSome(), first);
    pf::seedSystemRandom(8);
    EXPECT_NE(drawSome(), first);
    // The device does not answer one number over and over.
    EXPECT_NE(first[40], first[41]);

    pf::reset();
    EXPECT_FALSE(pf::isSystemRandomSeeded());
}

// A clock started at a set local date-time reads that date whatever the
// machine's day or zone, moves only with the director's steps, and leaves the
// random sources as they are, whichever of the two is set first.
TEST_F(PlatformTest, ASetSystemClockStartsAtItsDateAndFollowsTheDirector) {
    // year, month 1..12, day, hour, minute, second of local time now
    auto localFields = [] {
        const std::tm t = pf::localNow();
        return std::array<int, 6>{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    };
    pf::seedSystemRandom(7);
    const int firstDraw = pf::rand();
    pf::seedSystemRandom(7);
    pf::startSystemClock(2026, 2, 28, 23, 59, 59);
    EXPECT_FALSE(pf::isTest());
    EXPECT_TRUE(pf::isSystemClockSet());
    EXPECT_TRUE(pf::isSystemRandomSeeded());
    EXPECT_EQ(pf::rand(), firstDraw);
    EXPECT_EQ(localFields(), (std::array<int, 6>{2026, 2, 28, 23, 59, 59}));
    const std::time_t start = pf::now();
    EXPECT_EQ(pf::timeOfDay().sec, static_cast<int64_t>(start));
    for (int i = 0; i < 59; ++i) pf::advanceIfFollowing(1.0 / 60);
    EXPECT_EQ(pf::now(), start);
    pf::advanceIfFollowing(1.0 / 60);
    EXPECT_EQ(pf::now(), start + 1);
    EXPECT_EQ(localFields(), (std::array<int, 6>{2026, 3, 1, 0, 0, 0}));  // 2026 is not a leap year

    // Seeding afterwards keeps the clock where it is.
    pf::seedSystemRandom(7);
    EXPECT_TRUE(pf::isSystemClockSet());
    EXPECT_EQ(pf::now(), start + 1);

    // A date that does not exist changes nothing.
    EXPECT_THROW(pf::startSystemClock(2026, 2, 29, 10, 0, 0), std::invalid_argument);
    EXPECT_THROW(pf::startSystemClock(2026, 4, 1, 24, 0, 0), std::invalid_argument);
    EXPECT_EQ(pf::now(), start + 1);

    pf::reset();
    EXPECT_FALSE(pf::isSystemClockSet());
    EXPECT_LE(std::abs(static_cast<long>(pf::now() - std::time(nullptr))), 2L);
}
