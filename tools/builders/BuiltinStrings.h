#pragma once
// Builder of the built-in string table: reads the readable source (one entry
// per line: entry number, TAB, text) and writes the scrambled table as a C++
// source file that is compiled into the program.
#include <string>
#include <vector>

namespace assetbuild {

struct BuiltinStringsParse {
    // assetfmt::kBuiltinTableSize plain bytes; entries the source does not list
    // are all zero.
    std::vector<unsigned char> table;
    // One "file:line: error: ..." message per faulty line; the table is only
    // meaningful when this is empty.
    std::vector<std::string> errors;
};

BuiltinStringsParse parseBuiltinStrings(const std::string& source, const std::string& fileName);

// The table with assetfmt::scrambleBuiltinByte applied to every byte.
std::vector<unsigned char> scrambleBuiltinTable(std::vector<unsigned char> plain);

// C++ source defining assetfmt::builtinStringTable with the given (scrambled)
// bytes. sourceName only goes into the header comment.
std::string builtinTableCpp(const std::vector<unsigned char>& scrambled, const std::string& sourceName);

}  // namespace assetbuild
