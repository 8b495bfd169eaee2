#pragma once
// The one seam between the game and the C/C++ runtime's clock and random numbers:
// local time, time of day, clock(), rand()/srand(), the random device and the
// Mersenne Twister seeded from it. Game code calls these, never the C library.
//
// System mode (the default, and after reset()) forwards to the C library:
// time + localtime_r, gettimeofday, clock, rand/srand (never seeded here) and
// std::random_device("/dev/urandom"). Its random sources may be seeded
// (seedSystemRandom) and its clock started at a set local date-time
// (startSystemClock), each apart from the other.
//
// Test mode (useTest(), or any of the test setters below) runs one test clock that
// local time and time of day both read, so they always agree. The clock holds the
// local date-time as given: its calendar fields are computed here, independently
// of the machine's time zone, and now() counts seconds as if local time were UTC.
// rand() answers from a scripted queue (default) or from a seeded deterministic
// generator; the random device answers from its own scripted queue. A draw from an
// empty queue throws std::logic_error, so a test sees extra or missing draws at once.
// Every draw and seed is recorded in test mode.
#include <cstdint>
#include <ctime>
#include <random>
#include <vector>

namespace engine {
namespace platform {

// Largest rand() value; equal to RAND_MAX of the C library the game targets.
constexpr int kRandMax = 2147483647;

struct TimeOfDay {
    int64_t sec = 0;   // seconds since the epoch
    int64_t usec = 0;  // 0 .. 999999
};

// ---- calls for game code
std::time_t now();
// Calendar fields of t in local time (tm_year since 1900, tm_mon 0..11, tm_mday,
// tm_hour, tm_min, tm_sec, tm_wday, tm_yday 0..365).
std::tm localTime(std::time_t t);
// localTime(now()).
std::tm localNow();
TimeOfDay timeOfDay();
std::clock_t clockTicks();
int rand();
void srand(unsigned seed);
// One 32-bit value of a new random device.
uint32_t randomDevice();
// A standard mt19937 with the given seed (the seed is recorded in test mode).
std::mt19937 makeMt19937(uint32_t seed);
// makeMt19937(randomDevice()).
std::mt19937 makeMt19937FromDevice();
// One random-device value, recorded as an mt19937 seed, for callers that seed a
// generator of the same kind themselves.
uint32_t mt19937SeedFromDevice();

// Called by the director at the start of every step: moves the test clock by dt
// when it follows the director, and a clock set by startSystemClock always;
// otherwise does nothing.
void advanceIfFollowing(double dt);

// ---- modes
// Back to a new process: system mode, all scripted state and records dropped.
void reset();
// System mode whose random sources repeat: rand() and the random device draw
// from generators started from seed (and so every mt19937 seeded from the
// device), while the clocks stay as they are (the system's, or one set by
// startSystemClock). srand() from the game is ignored then, since the game
// seeds it from the clock, which would undo the seed. reset() ends it.
void seedSystemRandom(unsigned seed);
bool isSystemRandomSeeded();
// System mode whose local time and time of day start at the given local
// date-time and move only with the director's steps, so a run reads the same
// dates and times on any day and in any time zone (calendar fields as in test
// mode: independent of the machine's zone). The random sources stay as they
// are (seeded or the system's), and clock() stays the system's. Throws
// std::invalid_argument for a date or time that does not exist, changing
// nothing. reset() ends it.
void startSystemClock(int year, int month, int day, int hour, int minute, int second);
bool isSystemClockSet();
// A date (month 1..12, day of that month, Gregorian leap years) and time
// (hour 0..23, minute 0..59, second 0..59) that exist.
bool isLocalDateTime(int year, int month, int day, int hour, int minute, int second);
void useSystem();
// Test mode with a fresh test state: 2024-01-01 00:00:00.000000, not following the
// director, empty rand and device queues (rand in queue mode), clock() 0, no records.
void useTest();
bool isTest();

// ---- test controls (each one switches to test mode, keeping the rest of the test state)
// Throws std::invalid_argument for a date or time that does not exist.
void setLocalDateTime(int year, int month, int day, int hour, int minute, int second, int microsecond = 0);
// Moves the test clock by seconds (may be negative), to the microsecond.
void advanceClock(double seconds);
void setFollowDirector(bool follow);
bool isFollowingDirector();
// Appends values to the rand() queue and puts rand() in queue mode. Values outside
// 0..kRandMax throw std::invalid_argument.
void scriptRand(const std::vector<int>& values);
size_t pendingRand();
// rand() from a deterministic generator (the same sequence as the GNU C library's
// rand() for the same seed); srand() reseeds it.
void useRandGenerator(unsigned seed);
void scriptRandomDevice(const std::vector<uint32_t>& values);
size_t pendingRandomDevice();
void setClockTicks(std::clock_t ticks);

enum class DrawKind { Rand, Srand, RandomDevice, MtSeed };
struct Draw {
    DrawKind kind;
    int64_t value;
    bool operator==(const Draw& o) const { return kind == o.kind && value == o.value; }
};
// Every rand() result, srand() seed, random-device value and mt19937 seed since
// useTest() or clearDraws(), in order (test mode only).
const std::vector<Draw>& draws();
void clearDraws();

}  // namespace platform
}  // namespace engine
