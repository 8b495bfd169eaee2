/*
 * Checks the parser and scrambler that turn a source of numbered strings into a table of
 * fixed-size entries. Sources written in the tests go through parseBuiltinStrings, and either the
 * errors are compared or the table is scrambled, unscrambled and read entry by entry. The last
 * test applies the same path to the project's own source and compares it with the table compiled
 * into the program.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AssetFormat.h"
#include "BuiltinStringTable.h"
#include "builders/BuiltinStrings.h"
#include "builders/FileIo.h"

using namespace assetbuild;
using namespace assetfmt;

namespace {

// Entry n of a plain table, read the way the game reads it: up to the first zero byte.
std::string entry(const std::vector<unsigned char>& table, int n) {
    // Entries lie back to back, 64 bytes each, so entry 12 starts at byte 768. strnlen keeps the
    // read inside the entry even if it holds no zero byte.
    const char* p = reinterpret_cast<const char*>(table.data()) + static_cast<std::size_t>(n) * kBuiltinEntrySize;
    return std::string(p, strnlen(p, kBuiltinEntrySize));
}

// Takes the table by value, so the caller's scrambled copy stays as it was.
std::vector<unsigned char> unscramble(std::vector<unsigned char> table) {
    for (unsigned char& b : table) b = unscrambleBuiltinByte(b);
    return table;
}

}  // namespace

TEST(BuiltinStrings, ScrambledTableUnscramblesToTheSourceEntries) {
    // 63 bytes, the longest text that still leaves room for the closing zero byte.
    const std::string longest(kBuiltinEntrySize - 1, 'x');
    // One source mixes the accepted forms: a byte order mark, a comment, both line endings, a
    // blank line, entries out of order, the highest entry number, an empty text, and a # inside a
    // text, which does not start a comment.
    const std::string source =
        "\xEF\xBB\xBF# comment\r\n"
        "1\tdim_holder\r\n"
        "\n"
        "3799\t" +
        longest +
        "\n"
        "0\tpopup settings.csb\n"
        "7\t\n"
        "12\tna\xC3\xAFve #hash kept";  // no newline at the end
    const BuiltinStringsParse parsed = parseBuiltinStrings(source, "builtin.txt");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    ASSERT_EQ(parsed.table.size(), kBuiltinTableSize);

    const std::vector<unsigned char> scrambled = scrambleBuiltinTable(parsed.table);
    // Without this check, a scrambler that changed nothing would pass the round trip below.
    EXPECT_NE(scrambled, parsed.table);
    const std::vector<unsigned char> plain = unscramble(scrambled);
    EXPECT_EQ(plain, parsed.table);

    EXPECT_EQ(entry(plain, 0), "popup settings.csb");
    EXPECT_EQ(entry(plain, 1), "dim_holder");
    EXPECT_EQ(entry(plain, 12), "na\xC3\xAFve #hash kept");
    EXPECT_EQ(entry(plain, 3799), longest);
    EXPECT_EQ(entry(plain, 7), "");
    // Unlisted entries and the rest of every listed entry are zero bytes.
    for (int n : {2, 8, 100, 3798})
        for (int i = 0; i < kBuiltinEntrySize; ++i) ASSERT_EQ(plain[n * kBuiltinEntrySize + i], 0) << n;
    // "dim_holder" takes bytes 0 to 9, so the rest of entry 1 starts at 10.
    for (int i = 10; i < kBuiltinEntrySize; ++i) EXPECT_EQ(plain[1 * kBuiltinEntrySize + i], 0);
}

TEST(BuiltinStrings, FaultyLinesAreRefusedNamingTheLine) {
    struct Case {
        std::string line;
        std::string message;
    };
    // The cases include both sides of the range, a number too large for 64 bits, a leading space,
    // a missing number, a space in place of the TAB, and a text one byte over the limit.
    const std::vector<Case> cases = {
        {"abc\tname", "bad entry number \"abc\""},
        {"-1\tname", "bad entry number \"-1\""},
        {"3800\tname", "bad entry number \"3800\": expected 0 to 3799"},
        {"99999999999999999999\tname", "bad entry number"},
        {" 5\tname", "bad entry number \" 5\""},
        {"\tname", "bad entry number \"\""},
        {"5 name", "expected an entry number, a TAB and the text"},
        {"5\t" + std::string(kBuiltinEntrySize, 'x'), "entry 5 is 64 bytes long; at most 63 fit"},
        {"5\tbad \xC3 byte", "entry 5: the text is not valid UTF-8"},
        {"5\tnul\x01", "entry 5: control character (byte 1)"},
    };
    for (const Case& c : cases) {
        // The faulty line is always the third, after a comment and a valid entry, so the expected
        // position also proves that comment lines are counted. Exactly one error means the valid
        // line was accepted.
        const BuiltinStringsParse parsed = parseBuiltinStrings("# header\n2\tfine\n" + c.line + "\n", "src.txt");
        ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
        EXPECT_EQ(parsed.errors[0].rfind("src.txt:3: error: ", 0), 0u) << parsed.errors[0];
        EXPECT_NE(parsed.errors[0].find(c.message), std::string::npos) << parsed.errors[0];
    }
}

TEST(BuiltinStrings, DuplicateNamesBothLinesAndEveryFaultIsReported) {
    const BuiltinStringsParse parsed = parseBuiltinStrings("4\tfirst\nx\ty\n4\tsecond\n", "src.txt");
    ASSERT_EQ(parsed.errors.size(), 2u);
    EXPECT_NE(parsed.errors[0].find("src.txt:2:"), std::string::npos);
    EXPECT_EQ(parsed.errors[1], "src.txt:3: error: entry 4 is listed twice (first on line 1)");
}

// The table compiled into the program is the project's source, scrambled.
TEST(BuiltinStrings, CompiledTableMatchesTheProjectSource) {
    std::string source;
    ASSERT_TRUE(readWholeFile(MJ_ASSET_SOURCE_DIR "/strings/builtin.txt", source));
    const BuiltinStringsParse parsed = parseBuiltinStrings(source, "builtin.txt");
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();

    const std::vector<unsigned char> compiled(builtinStringTable, builtinStringTable + kBuiltinTableSize);
    // A difference here means the compiled table was not built from the source as it stands now.
    EXPECT_EQ(unscramble(compiled), parsed.table);
}
