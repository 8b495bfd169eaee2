#pragma once
// Format of the level files. The level generator (tools/make_levels) writes them
// with these values and the game's level loader reads them back with the same
// values, so this header is the one place where the format is fixed.
//
// One file per level, holding only tile positions:
//   levels 1..kLastJsonLevel             "polyester/throughout_<level>.json"
//   levels kLastJsonLevel+1..kLevelCount  "guess/console_<level>.txt"
// JSON: {"layers":[{"index":0,"stones":[{"x":"3.5","y":"1"},...]},...]}, layers in
//   ascending order from 0, coordinates as strings.
// Text: fields separated by "*" (no "*" after the last field):
//   field 0 level number, 1 tile count n, 2 layer count, 3 zero; then for every
//   tile j: 4+4j layer, 5+4j x, 6+4j y, 7+4j zero. The loader reads only n and
//   the tile fields; a line break may follow a field.
// Every byte i of a file is stored XOR byte (i mod kLevelKeyLength) of the key.
#include <cstddef>
#include <string>

namespace assetfmt {

inline constexpr int kLevelCount = 1760;
inline constexpr int kLastJsonLevel = 80;

inline constexpr const char* kJsonLevelPrefix = "polyester/throughout_";
inline constexpr const char* kJsonLevelSuffix = ".json";
inline constexpr const char* kTextLevelPrefix = "guess/console_";
inline constexpr const char* kTextLevelSuffix = ".txt";

// 30 ASCII letters. It only keeps the files from being read at a glance; it
// protects nothing.
inline constexpr char kLevelFileKey[] = "QhTrWmzKpVbEaNcYxLdUfJgSoiRkHt";
inline constexpr std::size_t kLevelKeyLength = sizeof(kLevelFileKey) - 1;
static_assert(kLevelKeyLength == 30, "the level-file key has 30 letters");

// Scrambling and unscrambling are the same operation.
inline void scrambleLevelBytes(char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(bytes[i] ^ kLevelFileKey[i % kLevelKeyLength]);
}
inline void scrambleLevelBytes(std::string& bytes) { scrambleLevelBytes(bytes.data(), bytes.size()); }

// The file names of a level in either format, the number in plain decimal.
inline std::string jsonLevelPath(int level) { return kJsonLevelPrefix + std::to_string(level) + kJsonLevelSuffix; }
inline std::string textLevelPath(int level) { return kTextLevelPrefix + std::to_string(level) + kTextLevelSuffix; }
// The file the game opens for a level.
inline std::string levelFilePath(int level) {
    return level <= kLastJsonLevel ? jsonLevelPath(level) : textLevelPath(level);
}

}  // namespace assetfmt
