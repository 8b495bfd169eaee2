#include "core/RandomHelpers.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/FileUtils.h"
#include "engine/Platform.h"

int randFormal() {
    std::mt19937 gen = engine::platform::makeMt19937FromDevice();
    std::uniform_int_distribution<int> dist(0, 2147483647);
    return dist(gen);
}

void HungryArray(int* out, int n, int mod) {
    if (!out || n <= 0) return;
    // n distinct values in 1..mod-1 exist only when n < mod; anything else would
    // draw for ever. Refuse it and leave a defined (all zero) result.
    if (mod <= n) {
        engine::log("HungryArray: cannot draw %d distinct values below %d", n, mod);
        std::fill(out, out + n, 0);
        return;
    }
    const engine::platform::TimeOfDay tv = engine::platform::timeOfDay();
    const uint64_t seed = static_cast<uint64_t>(tv.sec) * 1000u + static_cast<uint64_t>(tv.usec) / 1000u;
    engine::platform::srand(static_cast<unsigned>(seed));
    for (int i = 0; i < n; ++i) {
        int v;
        do {
            v = engine::platform::rand() % mod;
        } while (v == 0 || std::find(out, out + i, v) != out + i);
        out[i] = v;
    }
}
