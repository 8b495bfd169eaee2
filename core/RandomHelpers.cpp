#include "core/RandomHelpers.h"

#include <algorithm>
#include <cstdint>
#include <optional>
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

namespace {

// A generator whose first output is already known: the rest of the sequence of
// std::mt19937(seed) comes from an on-demand generator when asked for.
class KnownFirstOutput {
public:
    using result_type = uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }
    KnownFirstOutput(uint32_t seed, uint32_t first) : seed_(seed), first_(first) {}
    result_type operator()() {
        if (!usedFirst_) {
            usedFirst_ = true;
            return first_;
        }
        if (!rest_) {
            rest_.emplace(seed_);
            (*rest_)();
        }
        return (*rest_)();
    }

private:
    uint32_t seed_;
    uint32_t first_;
    bool usedFirst_ = false;
    std::optional<Mt19937Head> rest_;
};

// Output 0 of std::mt19937 for each of `count` (at most Lanes) seeds: it twists
// words 0, 1 and 397 of the seeded state, which stay in registers (a single
// draw needs no table of words).
constexpr size_t kLanes = 8;
template <size_t Lanes>
void firstOutputs(const uint32_t* seeds, size_t count, uint32_t* out) {
    uint32_t w[Lanes] = {};
    uint32_t w1[Lanes] = {};
    for (size_t l = 0; l < count; ++l) w[l] = seeds[l];
    auto twist = [&w](uint32_t i) {
        for (size_t l = 0; l < Lanes; ++l) w[l] = 1812433253u * (w[l] ^ (w[l] >> 30)) + i;
    };
    twist(1);
    std::copy(w, w + Lanes, w1);
    for (uint32_t i = 2; i <= 397; ++i) twist(i);
    for (size_t l = 0; l < count; ++l) {
        const uint32_t y = (seeds[l] & 0x80000000u) | (w1[l] & 0x7fffffffu);
        uint32_t v = w[l] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        v ^= v >> 11;
        v ^= (v << 7) & 0x9d2c5680u;
        v ^= (v << 15) & 0xefc60000u;
        v ^= v >> 18;
        out[l] = v;
    }
}

}  // namespace

int randFormal() {
    const uint32_t seed = engine::platform::mt19937SeedFromDevice();
    uint32_t first;
    firstOutputs<1>(&seed, 1, &first);
    KnownFirstOutput gen(seed, first);
    std::uniform_int_distribution<int> dist(0, 2147483647);
    return dist(gen);
}

std::vector<int> randFormalValues(size_t n) {
    std::vector<uint32_t> seeds(n);
    for (size_t i = 0; i < n; ++i) seeds[i] = engine::platform::mt19937SeedFromDevice();
    std::vector<int> values(n);
    std::uniform_int_distribution<int> dist(0, 2147483647);
    for (size_t start = 0; start < n; start += kLanes) {
        const size_t count = std::min(kLanes, n - start);
        uint32_t first[kLanes];
        firstOutputs<kLanes>(seeds.data() + start, count, first);
        for (size_t l = 0; l < count; ++l) {
            KnownFirstOutput gen(seeds[start + l], first[l]);
            dist.reset();
            values[start + l] = dist(gen);
        }
    }
    return values;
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
