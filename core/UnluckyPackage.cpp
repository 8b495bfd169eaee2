#include "core/UnluckyPackage.h"

#include <cstddef>
#include <cstdint>

#include "AssetFormat.h"
#include "core/Texts.h"
#include "engine/FileUtils.h"

std::string UnluckyPackage::lastLangFile;
std::vector<std::vector<std::string>> UnluckyPackage::allLines;

std::vector<std::vector<std::string>> readTextTableFile(const std::string& name) {
    using namespace assetfmt;
    const std::vector<uint8_t> bytes = engine::FileUtils::instance().getDataFromFile(name);
    std::vector<std::vector<std::string>> rows;
    if (bytes.size() <= kTextLeadingByteCount) return rows;

    std::vector<std::string> row;
    std::string cell;
    bool pending = false;  // something read since the last newline
    for (std::size_t i = kTextLeadingByteCount; i < bytes.size(); ++i) {
        const char c = static_cast<char>(unscrambleTextByte(bytes[i]));
        if (c == kTextCellEnd) {
            row.push_back(std::move(cell));
            cell.clear();
            pending = true;
        } else if (c == kTextRowEnd) {
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            pending = false;
        } else {
            cell += (c == kTextLineBreak) ? '\n' : c;
            pending = true;
        }
    }
    // A file cut short before its last newline keeps what it has.
    if (pending) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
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
