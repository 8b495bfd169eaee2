#include "engine/Platform.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace engine {
namespace platform {

namespace {

// The additive feedback generator of the GNU C library's rand() (its default
// state of 31 words), so a seeded test run draws what the system would.
class FeedbackGenerator {
public:
    void seed(unsigned s) {
        int32_t word = static_cast<int32_t>(s == 0 ? 1u : s);
        r_[0] = static_cast<uint32_t>(word);
        for (int i = 1; i < 31; ++i) {
            long hi = word / 127773;
            long lo = word % 127773;
            word = static_cast<int32_t>(16807 * lo - 2836 * hi);
            if (word < 0) word += 2147483647;
            r_[i] = static_cast<uint32_t>(word);
        }
        for (int i = 31; i < 34; ++i) r_[i] = r_[i - 31];
        pos_ = 34;
        for (int i = 0; i < 310; ++i) step();
    }
    int next() { return static_cast<int>(step() >> 1); }

private:
    uint32_t step() {
        uint32_t v = r_[(pos_ - 31) % 34] + r_[(pos_ - 3) % 34];
        r_[pos_ % 34] = v;
        ++pos_;
        return v;
    }
    uint32_t r_[34] = {};
    unsigned long pos_ = 0;
};

enum class RandMode { Queue, Generator };

// A clock that holds a local date-time and moves only when told to.
struct LocalClock {
    int64_t micros = 0;  // local date-time as microseconds since 1970-01-01 00:00:00
    double carry = 0;    // sub-microsecond rest of advance, so 1/60-s steps do not drift
    void advance(double seconds) {
        const double exact = seconds * 1e6 + carry;
        const double whole = std::round(exact);
        micros += static_cast<int64_t>(whole);
        carry = exact - whole;
    }
};

struct TestState {
    LocalClock clock;
    bool follow = false;
    RandMode randMode = RandMode::Queue;
    std::deque<int> randQueue;
    FeedbackGenerator generator;
    std::deque<uint32_t> deviceQueue;
    std::clock_t ticks = 0;
    std::vector<Draw> draws;
};

bool g_test = false;
TestState g_state;

// System mode with a fixed seed: rand() from the C library's generator, the
// random device from splitmix64, both started from the seed.
struct SeededSystem {
    bool on = false;
    FeedbackGenerator rand;
    uint64_t device = 0;
};
SeededSystem g_seeded;

// System mode with a clock started at a set local date-time (startSystemClock).
struct SetSystemClock {
    bool on = false;
    LocalClock clock;
};
SetSystemClock g_systemClock;

uint32_t nextSeededDevice() {
    uint64_t z = (g_seeded.device += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

constexpr int64_t kMicrosPerSecond = 1000000;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int64_t y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t localMicros(int year, int month, int day, int hour, int minute, int second) {
    const int64_t secs = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return secs * kMicrosPerSecond;
}

// The test clock in test mode, the set clock in system mode when there is one,
// else null (the system's clock).
const LocalClock* heldClock() {
    if (g_test) return &g_state.clock;
    return g_systemClock.on ? &g_systemClock.clock : nullptr;
}

void enterTest() {
    if (!g_test) {
        g_test = true;
        g_state = TestState();
        g_state.clock.micros = localMicros(2024, 1, 1, 0, 0, 0);
        g_systemClock = SetSystemClock();
    }
}

void record(DrawKind kind, int64_t value) {
    if (g_test) g_state.draws.push_back(Draw{kind, value});
}

// The system's local time of t. The game asks for it many times within one
// second (every HUD timer and timed event), and localtime_r costs hundreds of
// instructions, so the last conversion is kept while the second and the zone
// setting stay the same. The zone setting is TZ, compared by value: the C
// library itself loads the zone again only when TZ changes.
std::tm systemLocalTime(std::time_t t) {
    struct Memo {
        bool valid = false;
        std::time_t t = 0;
        bool zoneSet = false;
        std::string zone;
        std::tm out{};
    };
    thread_local Memo memo;
    const char* zone = std::getenv("TZ");
    const bool zoneSet = zone != nullptr;
    if (memo.valid && memo.t == t && memo.zoneSet == zoneSet && (!zoneSet || memo.zone == zone)) return memo.out;
    std::tm out{};
    if (!localtime_r(&t, &out)) out = std::tm{};
    memo.valid = true;
    memo.t = t;
    memo.zoneSet = zoneSet;
    memo.zone = zoneSet ? zone : "";
    memo.out = out;
    return out;
}

}  // namespace

// ---- calls for game code

std::time_t now() {
    const LocalClock* held = heldClock();
    if (!held) return std::time(nullptr);
    return static_cast<std::time_t>(floorDiv(held->micros, kMicrosPerSecond));
}

std::tm localTime(std::time_t t) {
    std::tm out{};
    if (!heldClock()) return systemLocalTime(t);
    const int64_t secs = static_cast<int64_t>(t);
    const int64_t days = floorDiv(secs, 86400);
    const int64_t rest = secs - days * 86400;
    int64_t y;
    int m, d;
    civilFromDays(days, y, m, d);
    out.tm_year = static_cast<int>(y - 1900);
    out.tm_mon = m - 1;
    out.tm_mday = d;
    out.tm_hour = static_cast<int>(rest / 3600);
    out.tm_min = static_cast<int>(rest % 3600 / 60);
    out.tm_sec = static_cast<int>(rest % 60);
    out.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    out.tm_yday = static_cast<int>(days - daysFromCivil(y, 1, 1));
    out.tm_isdst = 0;
    return out;
}

std::tm localNow() { return localTime(now()); }

TimeOfDay timeOfDay() {
    TimeOfDay out;
    const LocalClock* held = heldClock();
    if (!held) {
        timeval tv{};
        gettimeofday(&tv, nullptr);
        out.sec = tv.tv_sec;
        out.usec = tv.tv_usec;
        return out;
    }
    out.sec = floorDiv(held->micros, kMicrosPerSecond);
    out.usec = held->micros - out.sec * kMicrosPerSecond;
    return out;
}

std::clock_t clockTicks() { return g_test ? g_state.ticks : std::clock(); }

int rand() {
    if (!g_test) return g_seeded.on ? g_seeded.rand.next() : std::rand();
    int v;
    if (g_state.randMode == RandMode::Generator) {
        v = g_state.generator.next();
    } else {
        if (g_state.randQueue.empty())
            throw std::logic_error("platform::rand(): the scripted rand() queue is empty (an unexpected draw)");
        v = g_state.randQueue.front();
        g_state.randQueue.pop_front();
    }
    record(DrawKind::Rand, v);
    return v;
}

void srand(unsigned seed) {
    if (!g_test) {
        if (!g_seeded.on) std::srand(seed);
        return;
    }
    if (g_state.randMode == RandMode::Generator) g_state.generator.seed(seed);
    record(DrawKind::Srand, seed);
}

uint32_t randomDevice() {
    if (!g_test && g_seeded.on) return nextSeededDevice();
    if (!g_test) {
        // Every call takes a fresh value of "/dev/urandom". The device is opened once
        // and read a block at a time: a system call per 32-bit value would cost more
        // than the draw it seeds, and each value handed out is still fresh randomness
        // that nothing else has seen.
        static std::mutex deviceMutex;
        static int fd = -2;
        static uint32_t block[256];
        static size_t left = 0;
        std::lock_guard<std::mutex> lock(deviceMutex);
        if (fd == -2) fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
        if (left == 0 && fd >= 0) {
            ssize_t got = ::read(fd, block, sizeof block);
            if (got > 0) left = size_t(got) / sizeof(uint32_t);
        }
        if (left > 0) return block[--left];
        // No /dev/urandom: the library's default device, then the clocks.
        try {
            std::random_device rd;
            return rd();
        } catch (const std::exception&) {
        }
        timeval tv{};
        gettimeofday(&tv, nullptr);
        return static_cast<uint32_t>(tv.tv_sec * 1000003u + tv.tv_usec) ^ static_cast<uint32_t>(std::clock());
    }
    if (g_state.deviceQueue.empty())
        throw std::logic_error(
            "platform::randomDevice(): the scripted random-device queue is empty (an unexpected draw)");
    uint32_t v = g_state.deviceQueue.front();
    g_state.deviceQueue.pop_front();
    record(DrawKind::RandomDevice, v);
    return v;
}

std::mt19937 makeMt19937(uint32_t seed) {
    record(DrawKind::MtSeed, seed);
    return std::mt19937(seed);
}

std::mt19937 makeMt19937FromDevice() { return makeMt19937(randomDevice()); }

uint32_t mt19937SeedFromDevice() {
    uint32_t seed = randomDevice();
    record(DrawKind::MtSeed, seed);
    return seed;
}

void advanceIfFollowing(double dt) {
    if (g_test && g_state.follow) g_state.clock.advance(dt);
    if (!g_test && g_systemClock.on) g_systemClock.clock.advance(dt);
}

// ---- modes

void reset() {
    g_test = false;
    g_state = TestState();
    g_seeded = SeededSystem();
    g_systemClock = SetSystemClock();
}

void seedSystemRandom(unsigned seed) {
    g_test = false;
    g_state = TestState();
    g_seeded = SeededSystem();
    g_seeded.on = true;
    g_seeded.rand.seed(seed);
    g_seeded.device = seed;
}

bool isSystemRandomSeeded() { return g_seeded.on; }

void startSystemClock(int year, int month, int day, int hour, int minute, int second) {
    if (!isLocalDateTime(year, month, day, hour, minute, second))
        throw std::invalid_argument("platform::startSystemClock: no such date or time: " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day) + " " + std::to_string(hour) +
                                    ":" + std::to_string(minute) + ":" + std::to_string(second));
    g_test = false;
    g_state = TestState();
    g_systemClock = SetSystemClock();
    g_systemClock.on = true;
    g_systemClock.clock.micros = localMicros(year, month, day, hour, minute, second);
}

bool isSystemClockSet() { return !g_test && g_systemClock.on; }

bool isLocalDateTime(int year, int month, int day, int hour, int minute, int second) {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 &&
           minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

void useSystem() { reset(); }

void useTest() {
    g_test = false;
    enterTest();
}

bool isTest() { return g_test; }

// ---- test controls

void setLocalDateTime(int year, int month, int day, int hour, int minute, int second, int microsecond) {
    if (!isLocalDateTime(year, month, day, hour, minute, second) || microsecond < 0 || microsecond >= kMicrosPerSecond)
        throw std::invalid_argument("platform::setLocalDateTime: no such date or time: " + std::to_string(year) + "-" +
                                    std::to_string(month) + "-" + std::to_string(day) + " " + std::to_string(hour) +
                                    ":" + std::to_string(minute) + ":" + std::to_string(second));
    enterTest();
    g_state.clock.micros = localMicros(year, month, day, hour, minute, second) + microsecond;
    g_state.clock.carry = 0;
}

void advanceClock(double seconds) {
    enterTest();
    g_state.clock.advance(seconds);
}

void setFollowDirector(bool follow) {
    enterTest();
    g_state.follow = follow;
}

bool isFollowingDirector() { return g_test && g_state.follow; }

void scriptRand(const std::vector<int>& values) {
    for (int v : values)
        if (v < 0 || v > kRandMax)
            throw std::invalid_argument("platform::scriptRand: value out of 0..2147483647: " + std::to_string(v));
    enterTest();
    g_state.randMode = RandMode::Queue;
    g_state.randQueue.insert(g_state.randQueue.end(), values.begin(), values.end());
}

size_t pendingRand() { return g_test ? g_state.randQueue.size() : 0; }

void useRandGenerator(unsigned seed) {
    enterTest();
    g_state.randMode = RandMode::Generator;
    g_state.randQueue.clear();
    g_state.generator.seed(seed);
}

void scriptRandomDevice(const std::vector<uint32_t>& values) {
    enterTest();
    g_state.deviceQueue.insert(g_state.deviceQueue.end(), values.begin(), values.end());
}

size_t pendingRandomDevice() { return g_test ? g_state.deviceQueue.size() : 0; }

void setClockTicks(std::clock_t ticks) {
    enterTest();
    g_state.ticks = ticks;
}

const std::vector<Draw>& draws() { return g_state.draws; }

void clearDraws() { g_state.draws.clear(); }

}  // namespace platform
}  // namespace engine
