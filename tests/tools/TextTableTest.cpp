/*
 * Checks the path from a tab-separated source of texts to the scrambled file: parseTextTable gives
 * rows or errors, encodeTextTable gives the file, and the helpers here decode it independently for
 * comparison. Tests with short written sources cover the filling of missing languages and the
 * error messages. The last test compares each built table in the asset tree with its source in the
 * project.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AssetFormat.h"
#include "builders/FileIo.h"
#include "builders/TextTable.h"

using namespace assetbuild;
using namespace assetfmt;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads a scrambled text file the way the game does: unscramble every byte, skip
// the leading bytes, a TAB ends a cell, a newline ends a cell and its row, "#"
// becomes a newline inside the cell.
Rows readTextFile(const std::string& file) {
    std::string bytes = file;
    for (char& c : bytes) c = static_cast<char>(unscrambleTextByte(static_cast<unsigned char>(c)));
    Rows rows;
    std::vector<std::string> row;
    std::string cell;
    for (std::size_t i = kTextLeadingByteCount; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\t') {
            row.push_back(cell);
            cell.clear();
        } else if (c == '\n') {
            row.push_back(cell);
            cell.clear();
            rows.push_back(row);
            row.clear();
        } else {
            cell += (c == '#') ? '\n' : c;
        }
    }
    // Anything left over means the file ended in the middle of a row. The check does not stop the
    // test, and the unfinished row is not part of the result.
    EXPECT_TRUE(row.empty() && cell.empty()) << "the last row does not end with a newline";
    return rows;
}

// Keeps the leading bytes, which readTextFile skips, so tests can check them too.
std::string unscrambled(const std::string& file) {
    std::string bytes = file;
    for (char& c : bytes) c = static_cast<char>(unscrambleTextByte(static_cast<unsigned char>(c)));
    return bytes;
}

// Makes the same change of # to a newline that readTextFile makes, so parsed rows and decoded rows
// can be compared directly.
Rows rowsOf(const std::vector<TextRow>& table) {
    Rows rows;
    for (const TextRow& r : table) {
        std::vector<std::string> row;
        for (const std::string& cell : r) {
            std::string text = cell;
            for (char& c : text)
                if (c == '#') c = '\n';
            row.push_back(text);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(TextTable, EncodedFileReadsBackAsTheSourceTexts) {
    // The ids are out of order and 2 is left out, so the rows must be placed by id and not by
    // line. The other lines bring a byte order mark, both line endings, an empty English text, a
    // space at the end of a cell and a last line without a newline.
    const std::string source =
        "\xEF\xBB\xBF# comment\r\n"
        "3\tOK\r\n"
        "0\tLine one#Line two\n"
        "\n"
        "1\tYes\tOui\t\tJa\n"
        "4\t\n"
        "5\tspace at end \tcarriage\xC3\xA9";
    const TextTableParse parsed = parseTextTable(source, "t.tsv", kMainTextRows);
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    const std::string file = encodeTextTable(parsed.rows);

    const std::string plain = unscrambled(file);
    EXPECT_EQ(plain.compare(0, kTextLeadingByteCount, reinterpret_cast<const char*>(kTextLeadingBytes),
                            kTextLeadingByteCount),
              0);
    // Scrambling must change the bytes, or the decoding above would prove nothing.
    EXPECT_NE(file, plain);

    const Rows rows = readTextFile(file);
    // The highest id is 5, so rows 0 to 5 exist, with the unlisted id 2 among them.
    ASSERT_EQ(rows.size(), 6u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), static_cast<std::size_t>(kLanguageCount));
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        EXPECT_EQ(rows[0][lang], "Line one\nLine two");
        EXPECT_EQ(rows[2][lang], "") << "an id not listed is an empty row";
        EXPECT_EQ(rows[3][lang], "OK");
        EXPECT_EQ(rows[4][lang], "");
    }
    // Given cells are used; missing and empty ones take the English text.
    EXPECT_EQ(rows[1][0], "Yes");
    // Row 1 gives Yes, Oui, an empty cell and Ja: language 2 is empty and language 29, the last,
    // is missing, so both read Yes.
    EXPECT_EQ(rows[1][1], "Oui");
    EXPECT_EQ(rows[1][2], "Yes");
    EXPECT_EQ(rows[1][3], "Ja");
    EXPECT_EQ(rows[1][29], "Yes");
    // The space at the end of the English cell is part of the text and is also copied into the
    // languages that fall back to it.
    EXPECT_EQ(rows[5][0], "space at end ");
    EXPECT_EQ(rows[5][1], "carriage\xC3\xA9");
    EXPECT_EQ(rows[5][2], "space at end ");
}

// A source with only a comment is valid and gives no rows, not one empty row.
TEST(TextTable, EmptySourceGivesOnlyTheLeadingBytes) {
    const TextTableParse parsed = parseTextTable("# nothing yet\n", "t.tsv", kMainTextRows);
    ASSERT_TRUE(parsed.errors.empty());
    const std::string plain = unscrambled(encodeTextTable(parsed.rows));
    EXPECT_EQ(plain, std::string(reinterpret_cast<const char*>(kTextLeadingBytes), kTextLeadingByteCount));
}

TEST(TextTable, FaultyLinesAreRefusedNamingTheLine) {
    struct Case {
        std::string line;
        std::string message;
    };
    std::string tooManyCells = "5";
    // The loop includes kLanguageCount itself, so it adds 31 cells, one more than the 30 allowed.
    for (int i = 0; i <= kLanguageCount; ++i) tooManyCells += "\tx";
    const std::vector<Case> cases = {
        {"5", "expected a text id, a TAB and the English text"},
        {"5 Hello", "expected a text id, a TAB and the English text"},
        {"x\tHello", "bad text id \"x\": expected 0 to 619"},
        {"620\tHello", "bad text id \"620\""},
        {"-3\tHello", "bad text id \"-3\""},
        {tooManyCells, "text 5 has 31 language cells; at most 30"},
        {"5\tHello\tBad \xFF", "text 5, language 1: the text is not valid UTF-8"},
        {"5\tcarriage\rreturn", "text 5, language 0: control character (byte 13)"},
    };
    for (const Case& c : cases) {
        const TextTableParse parsed = parseTextTable("2\tfine\n" + c.line + "\n", "t.tsv", kMainTextRows);
        ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
        EXPECT_EQ(parsed.errors[0].rfind("t.tsv:2: error: ", 0), 0u) << parsed.errors[0];
        EXPECT_NE(parsed.errors[0].find(c.message), std::string::npos) << parsed.errors[0];
    }
    const TextTableParse dup = parseTextTable("7\tA\n# c\n7\tB\n", "t.tsv", kMainTextRows);
    ASSERT_EQ(dup.errors.size(), 1u);
    EXPECT_EQ(dup.errors[0], "t.tsv:3: error: text 7 is listed twice (first on line 1)");
}

// Every table of the project is in the runtime tree at the path the game opens,
// and reads back as its source.
TEST(TextTable, BuiltTablesMatchTheProjectSources) {
    namespace fs = std::filesystem;
    // Counts the compared tables, because a folder without any .tsv file would otherwise pass with
    // nothing checked.
    int tables = 0;
    for (const auto& item : fs::directory_iterator(MJ_ASSET_SOURCE_DIR "/texts")) {
        if (item.path().extension() != ".tsv") continue;
        const std::string stem = item.path().stem().string();
        // Adds the table's name to any failure in this round of the loop.
        SCOPED_TRACE(stem);
        std::string source, file;
        ASSERT_TRUE(readWholeFile(item.path().string(), source));
        ASSERT_TRUE(readWholeFile(std::string(MJ_ASSET_DIR) + "/" + kTextFolder + stem + ".csv", file));
        // The main table is held to its fixed number of rows, ids 0 to 619; the others get a wider
        // limit of 10000.
        const TextTableParse parsed = parseTextTable(source, stem, stem == "tavix" ? kMainTextRows : 10000);
        ASSERT_TRUE(parsed.errors.empty());
        // Comparing whole rows also covers the fallback to English, which the parser has already
        // filled in on the source side.
        EXPECT_EQ(readTextFile(file), rowsOf(parsed.rows));
        ++tables;
    }
    EXPECT_GE(tables, 1);
    EXPECT_TRUE(fs::exists(std::string(MJ_ASSET_DIR) + "/" + kMainTextFile));
    EXPECT_TRUE(fs::is_directory(MJ_ASSET_DIR "/backward_list"));
    EXPECT_TRUE(fs::is_directory(MJ_ASSET_DIR "/barn_open"));
}
