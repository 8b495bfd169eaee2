#pragma once
// Integer arithmetic that stops at the ends of a range instead of overflowing:
// counts, balances and clock sums stay within int whatever is added.
#include <climits>
#include <cstdint>

namespace engine {

// v clamped to lo..hi (default: the whole int range).
constexpr int clampToInt(int64_t v, int lo = INT_MIN, int hi = INT_MAX) {
    return v < lo ? lo : (v > hi ? hi : static_cast<int>(v));
}

// a + b clamped to lo..hi, computed without overflow. Counts that never go below
// zero use saturatingAdd(count, n, 0).
constexpr int saturatingAdd(int a, int b, int lo = INT_MIN, int hi = INT_MAX) {
    return clampToInt(static_cast<int64_t>(a) + b, lo, hi);
}

// d truncated toward zero, clamped to the int range; NaN gives 0.
constexpr int truncateToInt(double d) {
    if (d != d) return 0;
    if (d >= 2147483647.0) return INT_MAX;
    if (d <= -2147483648.0) return INT_MIN;
    return static_cast<int>(d);
}

}  // namespace engine
