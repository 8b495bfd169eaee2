#pragma once
// Random-number helpers over the platform seams.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// The output sequence of a std::mt19937 seeded with one value, computed on demand:
// its first 227 outputs need only the seeding recurrence up to the word they read,
// not the whole 624-word state and twist, so a generator that gives one or two draws
// costs a fraction of a full one. Past that it hands over to a real std::mt19937.
// It is a uniform random bit generator, so standard distributions draw from it
// exactly as they would from std::mt19937 with the same seed.
class Mt19937Head {
public:
    using result_type = uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }
    explicit Mt19937Head(uint32_t seed);
    result_type operator()();

private:
    static constexpr int kN = 624, kM = 397, kHead = kN - kM;
    uint32_t seed_;
    uint32_t words_[kN];
    int computed_ = 1;  // seeding words computed so far
    int next_ = 0;      // outputs given so far
    std::optional<std::mt19937> full_;
};

// A fresh random device seeds a fresh mt19937 on every call; one draw of a uniform
// integer distribution over 0..2147483647.
int randFormal();
// n values of randFormal() in a row: the same device reads in the same order and
// the same values, with the n generators seeded side by side (each one's first
// output needs 397 steps of a serial recurrence; interleaved they overlap).
std::vector<int> randFormalValues(size_t n);
// Seeds rand() from the time of day, then fills out[0..n-1] with n distinct
// non-zero values rand() % mod. The caller keeps n below mod.
void HungryArray(int* out, int n, int mod);
