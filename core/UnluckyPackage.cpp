#include "core/UnluckyPackage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "AssetFormat.h"
#include "core/Texts.h"
#include "engine/FileUtils.h"

std::string UnluckyPackage::lastLangFile;
std::vector<std::vector<std::string>> UnluckyPackage::allLines;

namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101ull;
constexpr uint64_t kLowBits = 0x7f7f7f7f7f7f7f7full;

// The text scramble turns every byte by one XOR, so eight bytes are turned at once.
constexpr bool unscrambleIsXor(int b = 0) {
    return b == 256 || (assetfmt::unscrambleTextByte(static_cast<unsigned char>(b)) ==
                            static_cast<unsigned char>(b ^ assetfmt::kTextScrambleXor) &&
                        unscrambleIsXor(b + 1));
}
static_assert(unscrambleIsXor(), "the text scramble is one XOR for every byte");

// The bytes of w equal to b, each as its top bit (0x80), the others 0.
inline uint64_t bytesEqual(uint64_t w, unsigned char b) {
    const uint64_t x = w ^ (kEveryByte * b);
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// Reads the file into bytes, unscrambles it, turns every "#" of its cells into
// a newline and calls cell(row, column, offset, length) for every cell in file
// order. The bytes are taken eight at a time: the ends of the cells in each
// eight are found at once and visited in order.
template <class Cell>
void splitTextTable(const std::string& name, std::string& bytes, Cell&& cell) {
    using namespace assetfmt;
    bytes = engine::FileUtils::instance().getStringFromFile(name);
    const std::size_t size = bytes.size();
    if (size <= kTextLeadingByteCount) return;
    char* const data = &bytes[0];
    for (std::size_t i = 0; i < kTextLeadingByteCount; ++i)
        data[i] = static_cast<char>(unscrambleTextByte(static_cast<unsigned char>(data[i])));
    std::size_t row = 0, column = 0;
    std::size_t start = kTextLeadingByteCount;  // where the current cell starts
    bool lastEndedByTab = false;
    auto cellEndsAt = [&](std::size_t at) {
        cell(row, column, start, at - start);
        lastEndedByTab = data[at] == kTextCellEnd;
        if (lastEndedByTab) {
            ++column;
        } else {
            ++row;
            column = 0;
        }
        start = at + 1;
    };
    // A "#" becomes a newline by the XOR of the two.
    constexpr uint64_t scramble = kEveryByte * kTextScrambleXor;
    constexpr uint64_t kBreakToNewline = uint64_t(kTextLineBreak ^ '\n');
    std::size_t i = kTextLeadingByteCount;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, sizeof w);
        w ^= scramble;
        uint64_t stops = bytesEqual(w, kTextCellEnd) | bytesEqual(w, kTextRowEnd);
        w ^= (bytesEqual(w, kTextLineBreak) >> 7) * kBreakToNewline;
        std::memcpy(data + i, &w, sizeof w);
        for (; stops; stops &= stops - 1) cellEndsAt(i + std::size_t(__builtin_ctzll(stops)) / 8);
    }
    for (; i < size; ++i) {
        const char c = static_cast<char>(unscrambleTextByte(static_cast<unsigned char>(data[i])));
        data[i] = c == kTextLineBreak ? '\n' : c;
        if (c == kTextCellEnd || c == kTextRowEnd) cellEndsAt(i);
    }
    // A last cell cut short by the end of the file; a TAB that ends the file
    // still leaves an empty last cell.
    if (start < size || lastEndedByTab) cell(row, column, start, size - start);
}

}  // namespace

void readTextTableCells(const std::string& name, std::string& bytes, TextTableCell* cells, std::size_t rows,
                        std::size_t columns) {
    splitTextTable(name, bytes, [&](std::size_t row, std::size_t column, std::size_t offset, std::size_t length) {
        if (row < rows && column < columns) cells[row * columns + column] = {offset, length};
    });
}

std::vector<std::vector<std::string>> readTextTableFile(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::string bytes;
    splitTextTable(name, bytes, [&](std::size_t row, std::size_t, std::size_t offset, std::size_t length) {
        if (rows.size() <= row) rows.resize(row + 1);
        rows[row].emplace_back(bytes, offset, length);
    });
    return rows;
}

std::string UnluckyPackage::getString(const std::string& file, int row) {
    const int lang = BoundsSelectLang();
    if (file != lastLangFile) {
        lastLangFile = file;
        allLines = readTextTableFile(assetfmt::kTextFolder + file);
    }
    if (row < 0 || static_cast<std::size_t>(row) >= allLines.size()) return "";
    const std::vector<std::string>& cells = allLines[static_cast<std::size_t>(row)];
    // A stored index outside the table's languages reads the first language.
    const std::size_t column = (lang >= 0 && lang < assetfmt::kLanguageCount) ? static_cast<std::size_t>(lang) : 0;
    if (column >= cells.size()) return "";
    return cells[column];
}

std::string UnluckyPackage::getSaveString(const std::string& digits) {
    std::string sign;
    std::string body = digits;
    if (!body.empty() && body[0] == '-') {
        sign = "-";
        body.erase(0, 1);
    }
    std::string out;
    const std::size_t n = body.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += body[i];
    }
    return sign + out;
}

std::string UnluckyPackage::getSaveString(int n) { return getSaveString(std::to_string(n)); }
