#include "core/RandomHelpers.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/Log.h"
#include "engine/Platform.h"

Mt19937Head::Mt19937Head(uint32_t seed) : seed_(seed) { words_[0] = seed; }

Mt19937Head::result_type Mt19937Head::operator()() {
    if (next_ >= kHead) {
        if (!full_) {
            full_.emplace(seed_);
            full_->discard(kHead);
        }
        ++next_;
        return (*full_)();
    }
    const int k = next_++;
    // Output k (k < 227) twists word k from words k, k + 1 and k + 397, none of
    // which the twist has changed yet.
    for (; computed_ <= k + kM; ++computed_) {
        const uint32_t prev = words_[computed_ - 1];
        words_[computed_] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(computed_);
    }
    const uint32_t y = (words_[k] & 0x80000000u) | (words_[k + 1] & 0x7fffffffu);
    uint32_t v = words_[k + kM] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    v ^= v >> 11;
    v ^= (v << 7) & 0x9d2c5680u;
    v ^= (v << 15) & 0xefc60000u;
    v ^= v >> 18;
    return v;
}

int randFormal() {
    Mt19937Head gen(engine::platform::mt19937SeedFromDevice());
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
