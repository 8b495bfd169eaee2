#pragma once
// Splitting text, and the "*"-joined integer list in which features keep their state.
#include <cstddef>
#include <string>
#include <vector>

// Every character of s found in delims is treated as the first character of delims;
// s is cut at each of them. Empty pieces are dropped only when skipEmpty is true.
// delims must not be empty (an empty delims gives s as its only piece).
std::vector<std::string> SingString(const std::string& s, const std::string& delims, bool skipEmpty);

// atoi's reading of one field (leading blanks, a sign, digits up to the first other
// character, 0 when there are none), but a number beyond the int range clamps to
// INT_MIN or INT_MAX instead of being undefined.
int readClampedInt(const std::string& s);

// Reads a stored list: split on "*" keeping empty pieces; only with 2 or more pieces
// each piece is converted with readClampedInt; then padded with 0 up to n values. Extra pieces
// beyond n are kept.
std::vector<int> parseIntList(const std::string& text, size_t n);
// The values joined by "*", no "*" at either end; an empty list gives "".
std::string joinIntList(const std::vector<int>& values);

// parseIntList of the string stored under key (absent key: "").
std::vector<int> readIntList(const std::string& key, size_t n);
// Stores joinIntList(values) under key, replacing the old value.
void writeIntList(const std::string& key, const std::vector<int>& values);
