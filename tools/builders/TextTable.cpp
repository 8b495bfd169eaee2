/*
 * Turns the readable text source into rows of cells and those rows into the scrambled file.
 * parseTextTable takes the content lines one at a time, reports at most one error for each and
 * goes on, so a single run shows every faulty line. Good rows are collected by id and laid out by
 * position at the end. encodeTextTable relies on that layout, because the file stores no ids.
 */
#include "builders/TextTable.h"

#include <cstddef>
#include <map>

#include "builders/SourceText.h"

namespace assetbuild {

namespace {

// Keeps empty cells: n TABs give n + 1 cells, so "5", a TAB and nothing more is a line with an
// empty English text.
std::vector<std::string> splitCells(const std::string& s) {
    std::vector<std::string> cells;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t tab = s.find('\t', pos);
        if (tab == std::string::npos) {
            cells.push_back(s.substr(pos));
            return cells;
        }
        cells.push_back(s.substr(pos, tab - pos));
        pos = tab + 1;
    }
}

}  // namespace

TextTableParse parseTextTable(const std::string& source, const std::string& fileName, int maxRows) {
    using namespace assetfmt;
    TextTableParse result;
    std::map<int, int> firstLine;  // text id -> line that listed it
    std::map<int, TextRow> rows;

    for (const SourceLine& line : contentLines(source)) {
        const auto fail = [&](const std::string& message) {
            result.errors.push_back(located(fileName, line.number, message));
        };
        std::vector<std::string> cells = splitCells(line.text);
        if (cells.size() < 2) {
            fail("expected a text id, a TAB and the English text");
            continue;
        }
        const std::string field = cells.front();
        cells.erase(cells.begin());
        int id = 0;
        if (!parseIndex(field, maxRows, id)) {
            fail("bad text id \"" + field + "\": expected 0 to " + std::to_string(maxRows - 1));
            continue;
        }
        // Recorded before the cells are checked, so an id whose first line is faulty still counts
        // as listed, and a second line with it is reported as a duplicate.
        const auto [it, inserted] = firstLine.emplace(id, line.number);
        if (!inserted) {
            fail("text " + std::to_string(id) + " is listed twice (first on line " + std::to_string(it->second) + ")");
            continue;
        }
        if (cells.size() > static_cast<std::size_t>(kLanguageCount)) {
            fail("text " + std::to_string(id) + " has " + std::to_string(cells.size()) + " language cells; at most " +
                 std::to_string(kLanguageCount));
            continue;
        }
        bool ok = true;
        for (std::size_t lang = 0; lang < cells.size() && ok; ++lang) {
            const std::string problem = textProblem(cells[lang]);
            if (!problem.empty()) {
                fail("text " + std::to_string(id) + ", language " + std::to_string(lang) + ": " + problem);
                ok = false;
            }
        }
        if (!ok) continue;
        TextRow row;
        for (std::size_t lang = 0; lang < row.size(); ++lang)
            row[lang] = (lang < cells.size() && !cells[lang].empty()) ? cells[lang] : cells[0];
        rows.emplace(id, std::move(row));
    }

    // The map is ordered, so its last key is the highest id. Ids 0 and 3 give four rows, with 1
    // and 2 left as empty cells.
    if (!rows.empty()) result.rows.resize(static_cast<std::size_t>(rows.rbegin()->first) + 1);
    for (auto& [id, row] : rows) result.rows[static_cast<std::size_t>(id)] = std::move(row);
    return result;
}

std::string encodeTextTable(const std::vector<TextRow>& rows) {
    using namespace assetfmt;
    std::string out(reinterpret_cast<const char*>(kTextLeadingBytes), kTextLeadingByteCount);
    for (const TextRow& row : rows) {
        // Empty rows are written too, as 29 TABs and a newline; leaving one out would shift every
        // later text to a wrong id.
        for (std::size_t lang = 0; lang < row.size(); ++lang) {
            if (lang > 0) out += kTextCellEnd;
            out += row[lang];
        }
        out += kTextRowEnd;
    }
    // Done last, so the leading bytes and the separators are scrambled as well: the first byte is
    // 0xEF ^ 0xA7 = 0x48.
    for (char& c : out) c = static_cast<char>(scrambleTextByte(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace assetbuild
