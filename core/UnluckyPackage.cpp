#include "core/UnluckyPackage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "AssetFormat.h"
#include "core/Texts.h"
#include "engine/FileUtils.h"

std::string UnluckyPackage::lastLangFile;
std::vector<std::vector<std::string>> UnluckyPackage::allLines;

void forEachTextTableCell(const std::string& name,
                          const std::function<void(std::size_t row, std::size_t column, std::string&& text)>& cell) {
    using namespace assetfmt;
    std::string bytes = engine::FileUtils::instance().getStringFromFile(name);
    if (bytes.size() <= kTextLeadingByteCount) return;
    for (char& c : bytes) c = static_cast<char>(unscrambleTextByte(static_cast<unsigned char>(c)));
    std::size_t row = 0, column = 0;
    const char* p = bytes.data() + kTextLeadingByteCount;
    const char* const end = bytes.data() + bytes.size();
    while (p < end) {
        // One cell: up to its TAB or newline, or to the end of a file cut short.
        const char* stop = p;
        while (stop < end && *stop != kTextCellEnd && *stop != kTextRowEnd) ++stop;
        std::string text(p, stop);
        std::replace(text.begin(), text.end(), kTextLineBreak, '\n');
        cell(row, column, std::move(text));
        if (stop == end) return;
        if (*stop == kTextCellEnd) {
            ++column;
            // A TAB that ends the file still leaves an empty last cell.
            if (stop + 1 == end) cell(row, column, std::string());
        } else {
            ++row;
            column = 0;
        }
        p = stop + 1;
    }
}

std::vector<std::vector<std::string>> readTextTableFile(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    forEachTextTableCell(name, [&](std::size_t row, std::size_t, std::string&& text) {
        if (rows.size() <= row) rows.resize(row + 1);
        rows[row].push_back(std::move(text));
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
