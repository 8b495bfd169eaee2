#pragma once
// Formats of the game's own scrambled assets. The builders in tools/ write them
// with these values and the game reads them back with the same values, so this
// header is the one place where the formats are fixed.
#include <cstddef>

namespace assetfmt {

// ---- Built-in string table -------------------------------------------------
// A block of fixed-size, zero-terminated entries compiled into the program.
// Entry n is the text from byte n * kBuiltinEntrySize up to its first zero byte.
inline constexpr int kBuiltinEntryCount = 3800;
inline constexpr int kBuiltinEntrySize = 64;  // bytes, the terminating zero included
inline constexpr std::size_t kBuiltinTableSize =
    static_cast<std::size_t>(kBuiltinEntryCount) * static_cast<std::size_t>(kBuiltinEntrySize);

// Every byte of the table is stored as (plain + kBuiltinScrambleAdd) mod 256;
// start-up subtracts it again from every byte, once.
inline constexpr unsigned char kBuiltinScrambleAdd = 0x5B;

constexpr unsigned char scrambleBuiltinByte(unsigned char plain) {
    return static_cast<unsigned char>(plain + kBuiltinScrambleAdd);
}
constexpr unsigned char unscrambleBuiltinByte(unsigned char stored) {
    return static_cast<unsigned char>(stored - kBuiltinScrambleAdd);
}

// ---- Text tables -------------------------------------------------------------
// The language table "integer/tavix.csv" and the per-feature tables next to it
// ("integer/tavix_sales.csv", ...). Every byte of a file is stored XOR
// kTextScrambleXor. Unscrambled, a file starts with kTextLeadingByteCount bytes
// that the reader skips (we write a UTF-8 byte order mark); then each row is one
// line: kLanguageCount cells separated by TAB, ended by a newline (the last row
// too). Row r holds text id r. Inside a cell "#" stands for a line break.
inline constexpr unsigned char kTextScrambleXor = 0xA7;

constexpr unsigned char scrambleTextByte(unsigned char b) { return static_cast<unsigned char>(b ^ kTextScrambleXor); }
constexpr unsigned char unscrambleTextByte(unsigned char b) { return static_cast<unsigned char>(b ^ kTextScrambleXor); }

inline constexpr std::size_t kTextLeadingByteCount = 3;
inline constexpr unsigned char kTextLeadingBytes[kTextLeadingByteCount] = {0xEF, 0xBB, 0xBF};

inline constexpr char kTextCellEnd = '\t';
inline constexpr char kTextRowEnd = '\n';
inline constexpr char kTextLineBreak = '#';

inline constexpr int kLanguageCount = 30;  // cell c of a row is language c
inline constexpr int kMainTextRows = 620;  // text ids 0 to 619 of the language table

inline constexpr const char* kTextFolder = "integer/";
inline constexpr const char* kMainTextFile = "integer/tavix.csv";

}  // namespace assetfmt
