#pragma once
// The per-feature text tables ("integer/tavix_sales.csv" and its siblings), read
// on demand through a cache that holds one file, and the thousands separators
// used for coin amounts.
#include <cstddef>
#include <string>
#include <vector>

class UnluckyPackage {
public:
    // The file held by the cache ("" at start) and its rows, every language
    // column included.
    static std::string lastLangFile;
    static std::vector<std::vector<std::string>> allLines;

    // Row `row` of "integer/" + file in the current language; "" when the file,
    // the row or its cell does not exist. Asking for another file replaces the
    // one held.
    static std::string getString(const std::string& file, int row);

    // The digits with "," between groups of three, from the right:
    // "1234567" -> "1,234,567". A leading "-" stays in front.
    static std::string getSaveString(const std::string& digits);
    static std::string getSaveString(int n);
};

// Reads a scrambled text table file (through the search paths) into rows of
// cells: the whole file is unscrambled, its first 3 bytes are skipped, a TAB
// ends a cell, a newline ends a cell and its row, "#" stands for a newline
// inside a cell. A last row without its newline is kept. A missing file or one
// of 3 bytes or less gives no rows.
std::vector<std::vector<std::string>> readTextTableFile(const std::string& name);
// The place of a cell's text in the bytes of its file.
struct TextTableCell {
    std::size_t offset = 0;
    std::size_t length = 0;
};
// The same reading in one pass without the rows, straight into a table of rows x
// columns places (row r, column c at cells[r * columns + c]): bytes receives the
// file unscrambled (each cell's "#" turned into a newline there) and a place the
// offset and length of its cell's text in bytes. Cells outside the table are
// dropped; places without a cell keep what they held.
void readTextTableCells(const std::string& name, std::string& bytes, TextTableCell* cells, std::size_t rows,
                        std::size_t columns);
