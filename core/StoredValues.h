#pragma once
// Thin wrappers around the engine's key-value store. A missing key gives the default.
//
// Stored numbers the game computes with are read within the range of the states
// the game itself writes for them (a profile can be hand-edited, restored from an
// old backup or left at an extreme by a clock set far ahead). A value outside its
// range logs one line naming the key and reads as the key's default, which is
// stored back, so the line comes once; a feature whose state must start again
// then resets itself (checkStoredState below does it for plain keys).
#include <climits>
#include <initializer_list>

int getDefaultCall(const char* key, int def);
void setDefaultDumpling(const char* key, int value);
bool PleasedDefaultBool(const char* key, int def);
void setDefaultZero(const char* key, bool value);

// A stored number and the values the game writes for it: lo..hi, or def (what a
// missing key reads as, always accepted).
struct StoredRange {
    const char* key;
    int lo;
    int hi;
    int def;
};
// The upper end of a time on the game clock (the clock counts up from 0).
constexpr int kStoredTimeMax = INT_MAX;
// The upper end of a count that grows without a table (points, dice, tickets,
// runs): far beyond what play reaches, and small enough that a hundred times it,
// or two such counts added, stay within int.
constexpr int kStoredCountMax = 10000000;

// The value under r.key when it lies within r; else (after the log line) r.def,
// stored back under the key. *bad, when given, says which happened.
int readStoredCount(const StoredRange& r, bool* bad = nullptr);
// A time on the game clock stored under key: 0..bound, a missing key 0.
int readStoredTime(const char* key, int bound = kStoredTimeMax, bool* bad = nullptr);
// True when value lies within lo..hi; else logs the one line naming key.
bool storedValueFits(const char* key, int value, int lo, int hi);
// The keys of one feature checked together. When one holds a value outside its
// range, the line names it and every key is stored again as its default (the
// feature's first start), and the answer is false.
bool checkStoredState(std::initializer_list<StoredRange> keys);
