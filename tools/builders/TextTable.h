#pragma once
// Builder of the scrambled text tables ("integer/tavix.csv" and the per-feature
// tables next to it). The readable source has one text per line: the text id,
// a TAB, the English text, and optionally further TAB-separated cells for
// languages 1 to 29. A language whose cell is missing or empty gets the English
// text. Ids not listed become rows of empty cells. "#" in a text is a line break.
#include <array>
#include <string>
#include <vector>

#include "AssetFormat.h"

namespace assetbuild {

using TextRow = std::array<std::string, assetfmt::kLanguageCount>;

struct TextTableParse {
    std::vector<TextRow> rows;  // row r holds text id r, up to the highest id listed
    // One "file:line: error: ..." message per faulty line; the rows are only
    // meaningful when this is empty.
    std::vector<std::string> errors;
};

// Ids must lie below maxRows.
TextTableParse parseTextTable(const std::string& source, const std::string& fileName, int maxRows);

// The file as the game reads it: leading bytes, rows of TAB-separated cells
// ended by newlines, every byte XOR assetfmt::kTextScrambleXor.
std::string encodeTextTable(const std::vector<TextRow>& rows);

}  // namespace assetbuild
