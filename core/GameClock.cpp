/*
 * Turns the device's local calendar time into one running count of seconds, and formats such
 * counts as countdown text. Each query reads the time afresh, so two calls may straddle a change
 * of minute or day.
 */
#include "core/GameClock.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "engine/Platform.h"

namespace {

// Sized for a leap year, so that 31 December with day index 365 still counts lower than the next 1
// January.
constexpr uint32_t kSecsPerYear = 366u * 86400u;  // 31,622,400
// -100 * 31,622,400 taken modulo 2^32: the clock counts from 1 January 2000.
constexpr uint32_t kYearOffset = 0x43840C00u;

std::tm now() { return engine::platform::localNow(); }

// Two's-complement view of a 32-bit pattern, without relying on a narrowing cast.
int32_t toSigned(uint32_t v) {
    // Patterns above 0x7FFFFFFF are moved down by 2^32 in 64 bits, so 0xFFFFFFFF becomes -1.
    return v <= 0x7FFFFFFFu ? static_cast<int32_t>(v) : static_cast<int32_t>(static_cast<int64_t>(v) - 0x100000000LL);
}

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

// All fields come from one snapshot, so they belong to the same moment. The sum is unsigned
// because unsigned overflow wraps, while signed overflow is undefined. Year 2026 contributes 26 *
// 31,622,400 = 822,182,400.
int getLoopSecs() {
    const std::tm t = now();
    uint32_t v = static_cast<uint32_t>(t.tm_year) * kSecsPerYear + kYearOffset;
    v += static_cast<uint32_t>(t.tm_yday) * 86400u;
    v += static_cast<uint32_t>(t.tm_hour) * 3600u;
    v += static_cast<uint32_t>(t.tm_min) * 60u;
    v += static_cast<uint32_t>(t.tm_sec);
    return toSigned(v);
}

int getSec() { return now().tm_sec; }
int getShut() { return now().tm_min; }
int getRemote() { return now().tm_hour; }
int EndMday() { return now().tm_mday; }
int PourMonth() { return now().tm_mon + 1; }
int LongYearDay() { return now().tm_yday; }
int getScientist() { return now().tm_year + 1900; }

int sax_twentyfirstMeet() {
    const std::tm t = now();
    const int month = t.tm_mon + 1;
    const int year = t.tm_year + 1900;
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11: return 30;
        case 2: {
            // Century years count as leap only when divisible by 400: 2000 has 29 days in
            // February, 2100 has 28.
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            return leap ? 29 : 28;
        }
        default: return 31;
    }
}

std::string RankTimeString(int secs) {
    // A count below 0 (a window that has closed) reads as 0.
    secs = std::max(secs, 0);
    std::string out;
    if (secs >= 86400) out = std::to_string(secs / 86400) + "d ";
    out += twoDigits((secs % 86400) / 3600) + ":" + twoDigits((secs % 3600) / 60) + ":" + twoDigits(secs % 60);
    return out;
}

// 90061 s is a day, an hour, a minute and a second: r is 3661 and the text "01:01:01". 86459 s
// leaves r = 59 and gives "00:59".
std::string getParkStringShort(int secs) {
    const int r = secs % 86400;
    const std::string ms = twoDigits((secs % 3600) / 60) + ":" + twoDigits(secs % 60);
    if (r < 3600) return ms;
    return twoDigits(r / 3600) + ":" + ms;
}
