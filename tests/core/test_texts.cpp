#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetFormat.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/UIText.h"
#include "tests/support/GameTest.h"

using engine::FileUtils;
using engine::ui::Text;

namespace {

// A text table file as the game stores it: the leading bytes, then the rows,
// every byte scrambled.
std::string scrambledTable(const std::string& plain) {
    std::string bytes(reinterpret_cast<const char*>(assetfmt::kTextLeadingBytes), assetfmt::kTextLeadingByteCount);
    bytes += plain;
    for (char& c : bytes) c = static_cast<char>(assetfmt::scrambleTextByte(static_cast<unsigned char>(c)));
    return bytes;
}

class TextsTest : public mjtest::GameTest {
protected:
    void TearDown() override {
        // Leave the tables as a real start-up would have them for later tests.
        FileUtils::instance().clearOverlay();
        InitInitializationString();
        GameTest::TearDown();
    }

    void setLanguage(int lang) { RubbishSelectLang(lang); }

    void loadMainTable(const std::string& plain) {
        FileUtils::instance().setOverlayFile(assetfmt::kMainTextFile, scrambledTable(plain));
        InitInitializationString();
    }

    // A label on the running scene; box is its "ComExtensionData" text (none when empty).
    Text* label(const std::string& box, float scale = 0.7f) {
        Text* t = Text::create();
        if (!box.empty()) t->addComponent(engine::Component::create("ComExtensionData", box));
        t->setScale(scale);
        scene()->addChild(t);
        return t;
    }

    static void measureAs(float w, float h) {
        Text::setMeasurer([w, h](const std::string&, const std::string&, float) { return engine::Size(w, h); });
    }
};

TEST_F(TextsTest, MainTableReadsTheColumnOfTheStoredLanguage) {
    std::string plain =
        "en0\tde0\tfr0\n"
        "Line one#Line two\n";
    for (int row = 2; row < 619; ++row) plain += "\n";
    plain += "last\r\n";  // a carriage return is kept as it is
    loadMainTable(plain);

    EXPECT_FALSE(store().hasKey("tavix_index"));
    EXPECT_EQ(BoundsSelectLang(), 0);
    EXPECT_EQ(getStringById(0), "en0");
    EXPECT_EQ(getStringById(1), "Line one\nLine two");
    EXPECT_EQ(getStringById(619), "last\r");
    EXPECT_EQ(getStringById(620), "");
    EXPECT_EQ(getStringById(-1), "");

    setLanguage(2);
    EXPECT_EQ(store().getInt("tavix_index"), 2);
    EXPECT_EQ(getStringById(0), "fr0");
    setLanguage(5);  // the row has no cell for it
    EXPECT_EQ(getStringById(0), "");
    setLanguage(77);  // not a language: the first column
    EXPECT_EQ(getStringById(0), "en0");
}

TEST_F(TextsTest, MissingMainTableLeavesEveryTextEmpty) {
    InitInitializationString();
    ASSERT_EQ(getStringById(29), "Settings");
    FileUtils::instance().markMissing(assetfmt::kMainTextFile);
    InitInitializationString();
    EXPECT_EQ(getStringById(29), "");
    EXPECT_EQ(getStringById(0), "");
}

TEST_F(TextsTest, PerFeatureFileIsReadOnceAndAgainAfterASwitch) {
    FileUtils& files = FileUtils::instance();
    files.setOverlayFile("integer/fixture_a.csv", scrambledTable("a0\tA0\na1\n"));
    files.setOverlayFile("integer/fixture_b.csv", scrambledTable("b0\n"));
    InitInitializationString();  // a fresh start holds no file
    EXPECT_EQ(UnluckyPackage::lastLangFile, "");

    EXPECT_EQ(UnluckyPackage::getString("fixture_a.csv", 0), "a0");
    EXPECT_EQ(UnluckyPackage::getString("fixture_a.csv", 2), "");  // beyond the last row
    EXPECT_EQ(UnluckyPackage::getString("fixture_a.csv", -1), "");
    setLanguage(1);
    EXPECT_EQ(UnluckyPackage::getString("fixture_a.csv", 0), "A0");
    EXPECT_EQ(UnluckyPackage::getString("fixture_a.csv", 1), "");  // the row has no such cell

    // The same file again comes from the cache, so a changed file is not seen...
    files.setOverlayFile("integer/fixture_a.csv", scrambledTable("x0\tX0\n"));
    EXPECT_EQ(UnluckyPackage::getString("fixture_a.csv", 0), "A0");
    // ...until another file has been asked for.
    EXPECT_EQ(UnluckyPackage::getString("fixture_b.csv", 0), "");
    setLanguage(0);
    EXPECT_EQ(UnluckyPackage::getString("fixture_b.csv", 0), "b0");
    EXPECT_EQ(UnluckyPackage::lastLangFile, "fixture_b.csv");
    files.setOverlayFile("integer/fixture_b.csv", scrambledTable("y0\n"));
    EXPECT_EQ(UnluckyPackage::getString("fixture_a.csv", 0), "x0");
    EXPECT_EQ(UnluckyPackage::getString("fixture_b.csv", 0), "y0");

    EXPECT_EQ(UnluckyPackage::getString("no_such_file.csv", 0), "");
    EXPECT_TRUE(UnluckyPackage::allLines.empty());
}

TEST_F(TextsTest, PerFeatureFileKeepsALastRowWithoutNewline) {
    FileUtils::instance().setOverlayFile("integer/fixture_cut.csv", scrambledTable("r0\nr1#two"));
    EXPECT_EQ(UnluckyPackage::getString("fixture_cut.csv", 1), "r1\ntwo");
}

// Cells of every length up to three words of eight bytes, with "#" before, at
// and after the places where a cell ends, next to bytes one off the TAB, the
// newline and "#", and files that end in a TAB, a newline or inside a cell.
TEST_F(TextsTest, TableCellsOfEveryLengthSplitAsWritten) {
    const std::string filler = "\x08\x0b\"$ab";  // one off TAB, newline and "#", and plain letters
    std::vector<std::vector<std::string>> rows;
    for (size_t length = 0; length <= 24; ++length) {
        std::vector<std::string> cells;
        for (size_t mark = 0; mark <= length + 1; mark += 3) {
            std::string cell;
            for (size_t k = 0; k < length; ++k) cell += (k == mark) ? '#' : filler[(k + length) % 6];
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    std::string plain;
    for (const auto& cells : rows) {
        for (size_t c = 0; c < cells.size(); ++c) plain += cells[c] + (c + 1 < cells.size() ? "\t" : "\n");
    }
    std::vector<std::vector<std::string>> expected = rows;
    for (auto& cells : expected)
        for (std::string& cell : cells) std::replace(cell.begin(), cell.end(), '#', '\n');
    struct Ending {
        const char* what;
        std::string tail;
        std::vector<std::string> lastRow;
    };
    const std::vector<Ending> endings = {
        {"a newline", "", {}},
        {"a TAB", "x#y\t", {"x\ny", ""}},
        {"inside a cell", "0123456789#", {"0123456789\n"}},
    };
    FileUtils& files = FileUtils::instance();
    for (size_t e = 0; e < endings.size(); ++e) {
        const std::string name = "fixture_lengths_" + std::to_string(e) + ".csv";
        files.setOverlayFile("integer/" + name, scrambledTable(plain + endings[e].tail));
        std::vector<std::vector<std::string>> want = expected;
        if (!endings[e].lastRow.empty()) want.push_back(endings[e].lastRow);
        EXPECT_EQ(readTextTableFile("integer/" + name), want) << endings[e].what;
    }
}

TEST_F(TextsTest, LabelFitsItsBox) {
    struct Case {
        int lang;
        const char* box;
        float w, h;
        float scale;  // expected; 0.7 is the scale the label had
    } cases[] = {
        {0, "300*60", 600, 30, 0.5f},    // too wide: shrunk
        {0, "300*60", 100, 20, 1.05f},   // fits: enlarged by at most 5 %
        {29, "300*60", 100, 20, 1.3f},   // language 29 may grow by 30 %
        {29, "300*60", 200, 60, 1.3f},   // hRatio 1 x 1.3, wRatio 1.5
        {0, "300*60", 300, 120, 0.5f},   // too high
        {0, "", 600, 30, 0.7f},          // no box
        {0, "3*", 600, 30, 0.7f},        // fewer than 3 characters
        {0, "300", 600, 30, 0.7f},       // one piece only
        {0, "300*60*9", 600, 30, 0.5f},  // pieces after the second are ignored
        {0, "300*6x0", 600, 60, 0.1f},   // a piece is read up to its first non-digit
        {0, "*300*60", 600, 30, 0.0f},   // an empty first piece reads as 0
        {0, "300*60", 0, 30, 0.7f},      // measures nothing: keeps its scale
        {0, "300*60", 600, 0, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("lang ") + std::to_string(c.lang) + " box \"" + c.box + "\" text " +
                     std::to_string(c.w) + " x " + std::to_string(c.h));
        setLanguage(c.lang);
        measureAs(c.w, c.h);
        Text* t = label(c.box);
        setDropString(t, "Hello");
        EXPECT_EQ(t->getString(), "Hello");
        EXPECT_FLOAT_EQ(t->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(t->getScaleY(), c.scale);
    }
}

TEST_F(TextsTest, TextIdFormsBreakThenFit) {
    loadMainTable("first\nLine one#Line two\nalpha beta gamma\n");
    measureAs(600, 30);
    Text* t = label("300*60");
    setDropString(t, 1);
    EXPECT_EQ(t->getString(), "Line one\nLine two");
    EXPECT_FLOAT_EQ(t->getScale(), 0.5f);
    setDropString(t, 2, 2);
    EXPECT_EQ(t->getString(), "alpha beta \ngamma");
    setDropString(t, std::string("a b c d e"), 2);
    EXPECT_EQ(t->getString(), "a b c \nd e");
    EXPECT_EQ(t->getFontName(), "guard/traditionalall_west.ttf");
    setDropString(t, 620);
    EXPECT_EQ(t->getString(), "");
}

TEST_F(TextsTest, ScaleToRectKeepsTheTextAndFits) {
    measureAs(300, 18);
    Text* t = label("");
    t->setString("Keep me");
    CarelessManifestScaleToRect(t, engine::Vec2(150, 36));
    EXPECT_EQ(t->getString(), "Keep me");
    EXPECT_FLOAT_EQ(t->getScale(), 0.5f);
    setLanguage(29);
    measureAs(100, 20);
    CarelessManifestScaleToRect(t, engine::Vec2(330, 75));
    EXPECT_FLOAT_EQ(t->getScale(), 1.3f);
    measureAs(0, 20);
    CarelessManifestScaleToRect(t, engine::Vec2(330, 75));
    EXPECT_FLOAT_EQ(t->getScale(), 1.3f);
}

TEST_F(TextsTest, FontFollowsLanguageForNonAsciiTexts) {
    struct Case {
        int lang;
        const char* text;
        const char* font;
    } cases[] = {
        {4, "12345", "guard/traditionalall_west.ttf"}, {4, "\xE4\xB8\xAD", "guard/traditional4.ttf"},
        {4, "Tab\there", "guard/traditional4.ttf"},  // byte 9 is not printable
        {4, "", "guard/traditionalall_west.ttf"},      {29, "\xE0\xB8\x81", "guard/traditional29.ttf"},
        {28, "\xC3\xA9", "guard/traditional28.ttf"},   {1, "\xC3\xA9t\xC3\xA9", "guard/traditionalall_west.ttf"},
        {0, "~", "guard/traditionalall_west.ttf"},
    };
    Text* t = label("");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("lang ") + std::to_string(c.lang) + " text \"" + c.text + "\"");
        setLanguage(c.lang);
        t->setString(c.text);
        PrinterTextRoosterByLang(t);
        EXPECT_EQ(t->getFontName(), c.font);
    }
}

TEST_F(TextsTest, LineBreakingByWordsAndByCharacters) {
    struct Case {
        int lang;
        const char* text;
        int lines;
        const char* expected;
    } cases[] = {
        {0, "a b c d e", 2, "a b c \nd e"},
        {0, "one two", 3, "one \ntwo"},  // the third part stays empty
        {0, "one two", 1, "one two"},
        {0, "one two", 0, "one two"},
        {0, "one two", -1, "one two"},
        {0, "a  b", 2, "a  \nb"},  // blanks stay with the word before them
        {0, "", 2, ""},
        {4, "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94", 2,
         "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\n\xE5\x9B\x9B\xE4\xBA\x94"},
        {9, "abcde", 2, "abc\nde"},
        {4, "a b", 3, "a\n \nb"},  // in character mode a blank is a unit
        {4, "ab\xFF", 2, ""},      // not UTF-8
        {4, "ab\xC3", 2, ""},      // cut short
        {4, "\xC0\xAF", 2, ""},    // overlong
        {4, "ab\xFF", -1, "ab\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("lang ") + std::to_string(c.lang) + " text \"" + c.text + "\" lines " +
                     std::to_string(c.lines));
        setLanguage(c.lang);
        EXPECT_EQ(DifficultLongStringToMainland(c.text, c.lines), c.expected);
    }
}

TEST_F(TextsTest, ThousandsSeparators) {
    EXPECT_EQ(UnluckyPackage::getSaveString(1000000), "1,000,000");
    EXPECT_EQ(UnluckyPackage::getSaveString(999), "999");
    EXPECT_EQ(UnluckyPackage::getSaveString(0), "0");
    EXPECT_EQ(UnluckyPackage::getSaveString(1234567), "1,234,567");
    EXPECT_EQ(UnluckyPackage::getSaveString(-1234), "-1,234");
    EXPECT_EQ(UnluckyPackage::getSaveString(std::string("1234")), "1,234");
    EXPECT_EQ(UnluckyPackage::getSaveString(std::string("123")), "123");
    EXPECT_EQ(UnluckyPackage::getSaveString(std::string("")), "");
}

TEST_F(TextsTest, LanguagePickerPosition) {
    const int position[30] = {0,  2,  1,  4,  3,  5,  6,  7,  8,  9,  10, 24, 22, 12, 20,
                              27, 21, 13, 23, 26, 16, 11, 14, 25, 17, 18, 15, 19, 28, 29};
    for (int lang = 0; lang < 30; ++lang) {
        setLanguage(lang);
        EXPECT_EQ(getLangSelectKite(), position[lang]) << "language " << lang;
    }
    setLanguage(-1);
    EXPECT_EQ(getLangSelectKite(), 0);
    setLanguage(30);
    EXPECT_EQ(getLangSelectKite(), 0);
}

TEST_F(TextsTest, BuiltinEntriesReadPlainOnceUnscrambled) {
    // Start-up may run many times in one process; the table is turned back once.
    InitInitializationString();
    InitInitializationString();
    EXPECT_EQ(getEncEnterBothId(2833), "LayerStoreWeb");
    EXPECT_EQ(getEncEnterBothId(3799), "");  // not listed
    EXPECT_EQ(getEncEnterBothId(-1), "");
    EXPECT_EQ(getEncEnterBothId(3800), "");
}

TEST_F(TextsTest, BuiltAssetTablesLoad) {
    InitInitializationString();
    EXPECT_EQ(getStringById(29), "Settings");
    EXPECT_EQ(getStringById(184), "Shuffle!");
    setLanguage(12);  // no translation yet: the English text stands in
    EXPECT_EQ(getStringById(17), "Purchase complete");
    // A trailing blank in a text survives the build.
    EXPECT_EQ(UnluckyPackage::getString("tavix_treasure_express.csv", 12), "Tickets: ");
    EXPECT_EQ(UnluckyPackage::getString("tavix_asia_journey.csv", 0), "Asia Journey");
    EXPECT_EQ(UnluckyPackage::getString("tavix_sales.csv", 13), "Wish Wheel");
    EXPECT_EQ(UnluckyPackage::getString("tavix_treasure_wheel.csv", 22), "Free");
    EXPECT_EQ(UnluckyPackage::getString("tavix_flower_sale.csv", 14), "How to play");
}

}  // namespace
