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

// The bytes of w equal to b, each as its top bit; the lowest one set is exact
// (bits above a true match may be set by its borrow).
inline uint64_t bytesEqual(uint64_t w, unsigned char b) {
    const uint64_t x = w ^ (kEveryByte * b);
    return (x - kEveryByte) & ~x & (kEveryByte << 7);
}

// The end of the cell that starts at p (its TAB or newline, or end); lineBreak
// tells whether the cell holds a "#". Eight bytes are looked at a time.
const char* cellEnd(const char* p, const char* end, bool& lineBreak) {
    using namespace assetfmt;
    lineBreak = false;
    for (; end - p >= 8; p += 8) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        const uint64_t stops = bytesEqual(w, kTextCellEnd) | bytesEqual(w, kTextRowEnd);
        const uint64_t breaks = bytesEqual(w, kTextLineBreak);
        if (stops) {
            const int at = __builtin_ctzll(stops);
            if (breaks && __builtin_ctzll(breaks) < at) lineBreak = true;
            return p + at / 8;
        }
        if (breaks) lineBreak = true;
    }
    for (; p < end && *p != kTextCellEnd && *p != kTextRowEnd; ++p) {
        if (*p == kTextLineBreak) lineBreak = true;
    }
    return p;
}

}  // namespace

void forEachTextTableCell(
    const std::string& name, std::string& bytes,
    const std::function<void(std::size_t row, std::size_t column, std::size_t offset, std::size_t length)>& cell) {
    using namespace assetfmt;
    bytes = engine::FileUtils::instance().getStringFromFile(name);
    if (bytes.size() <= kTextLeadingByteCount) return;
    // Unscrambled eight bytes at a time (every byte is turned the same way).
    char* const data = &bytes[0];
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, sizeof w);
        w ^= kEveryByte * kTextScrambleXor;
        std::memcpy(data + i, &w, sizeof w);
    }
    for (; i < size; ++i) data[i] = static_cast<char>(unscrambleTextByte(static_cast<unsigned char>(data[i])));
    std::size_t row = 0, column = 0;
    char* p = data + kTextLeadingByteCount;
    const char* const end = data + size;
    while (p < end) {
        // One cell: up to its TAB or newline, or to the end of a file cut short.
        bool lineBreak = false;
        char* const stop = const_cast<char*>(cellEnd(p, end, lineBreak));
        if (lineBreak) std::replace(p, stop, kTextLineBreak, '\n');
        cell(row, column, std::size_t(p - data), std::size_t(stop - p));
        if (stop == end) return;
        if (*stop == kTextCellEnd) {
            ++column;
            // A TAB that ends the file still leaves an empty last cell.
            if (stop + 1 == end) cell(row, column, size, 0);
        } else {
            ++row;
            column = 0;
        }
        p = stop + 1;
    }
}

std::vector<std::vector<std::string>> readTextTableFile(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::string bytes;
    forEachTextTableCell(name, bytes, [&](std::size_t row, std::size_t, std::size_t offset, std::size_t length) {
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
