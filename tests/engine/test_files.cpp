// File access: search-path order, missing files, the in-memory overlay, and the log.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct FilesTest : ::testing::Test {
    std::string root;
    FileUtils& fu = FileUtils::instance();

    void SetUp() override {
        char tmpl[] = "/tmp/mj_files_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        fu.reset(root);
        clearLog();
    }
    void TearDown() override {
        fu.reset();
        setLogSink(nullptr);
        clearLog();
        fs::remove_all(root);
    }
    void write(const std::string& rel, const std::string& bytes) {
        fs::path p = fs::path(root) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
};

}  // namespace

TEST_F(FilesTest, SearchPathsInOrderThenTheRoot) {
    write("backward_list/x.txt", "from a");
    write("barn_open/x.txt", "from b");
    write("barn_open/y.txt", "only b");
    write("x.txt", "root");
    write("z.txt", "root z");

    EXPECT_EQ(fu.getStringFromFile("x.txt"), "root");  // no search paths yet
    fu.addSearchPath("backward_list");
    fu.addSearchPath("barn_open");
    EXPECT_EQ(fu.fullPathForFilename("x.txt"), root + "/backward_list/x.txt");
    EXPECT_EQ(fu.getStringFromFile("x.txt"), "from a");
    EXPECT_EQ(fu.getStringFromFile("y.txt"), "only b");
    EXPECT_EQ(fu.getStringFromFile("z.txt"), "root z");

    // Absolute names and absolute search paths are used as given.
    EXPECT_EQ(fu.getStringFromFile(root + "/barn_open/x.txt"), "from b");
    FileUtils::instance().reset("/nonexistent-root");
    fu.addSearchPath(root + "/barn_open");
    EXPECT_EQ(fu.getStringFromFile("x.txt"), "from b");
}

TEST_F(FilesTest, MissingOrNonFileGivesEmptyResults) {
    write("dir/inside.txt", "x");
    for (const std::string name : {"nope.txt", "dir", "", "/no/such/file"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fu.isFileExist(name));
        EXPECT_EQ(fu.fullPathForFilename(name), "");
        EXPECT_TRUE(fu.getDataFromFile(name).empty());
        EXPECT_EQ(fu.getStringFromFile(name), "");
    }
}

TEST_F(FilesTest, BinaryBytesComeBackWhole) {
    std::string bytes("a\0b\xff\n", 5);
    bytes += std::string(200000, 'q');
    write("level/1.bin", bytes);
    std::vector<uint8_t> data = fu.getDataFromFile("level/1.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST_F(FilesTest, OverlayComesBeforeTheDiskAndCanHideFiles) {
    write("t.json", "disk");
    fu.setOverlayFile("t.json", std::string("mem\0ory", 7));
    fu.setOverlayFile("only/in/memory.bin", std::vector<uint8_t>{1, 2, 3});
    EXPECT_EQ(fu.getStringFromFile("t.json"), std::string("mem\0ory", 7));
    EXPECT_EQ(fu.getDataFromFile("only/in/memory.bin"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(fu.isFileExist("only/in/memory.bin"));
    // A full path of an overlay name reads the overlay again.
    EXPECT_EQ(fu.getStringFromFile(fu.fullPathForFilename("t.json")), std::string("mem\0ory", 7));

    fu.markMissing("t.json");
    EXPECT_FALSE(fu.isFileExist("t.json"));
    EXPECT_EQ(fu.getStringFromFile("t.json"), "");

    fu.removeOverlay("t.json");
    EXPECT_EQ(fu.getStringFromFile("t.json"), "disk");
}

TEST_F(FilesTest, WritablePathEndsWithSlash) {
    EXPECT_EQ(fu.getWritablePath(), "");
    fu.setWritablePath("/tmp/profile");
    EXPECT_EQ(fu.getWritablePath(), "/tmp/profile/");
    fu.setWritablePath("/tmp/profile2/");
    EXPECT_EQ(fu.getWritablePath(), "/tmp/profile2/");
}

TEST_F(FilesTest, LogFormatsRecordsAndEchoes) {
    std::vector<std::string> echoed;
    setLogSink([&](const std::string& line) { echoed.push_back(line); });
    log("%f, %f", 1.5, 2.0);
    log("tap %d at %s", 7, "board");
    const std::string big(100000, 'x');
    log("%s", big.c_str());
    const std::vector<std::string> expected = {"1.500000, 2.000000", "tap 7 at board", big};
    EXPECT_EQ(logLines(), expected);
    EXPECT_EQ(echoed, expected);
    clearLog();
    EXPECT_TRUE(logLines().empty());
}

// A long session keeps only its latest lines: past either bound the oldest go,
// down to half of it, and the lines left are the newest, whole and in order. The
// echo sees every line.
TEST_F(FilesTest, LogKeepsTheLatestLinesWithinItsBounds) {
    size_t echoed = 0;
    setLogSink([&](const std::string&) { ++echoed; });
    const size_t total = kKeptLogLines * 2 + 3;
    for (size_t i = 0; i < total; ++i) log("line %zu", i);
    std::vector<std::string> kept = logLines();
    EXPECT_EQ(echoed, total);
    ASSERT_GT(kept.size(), kKeptLogLines / 2 - 1);
    ASSERT_LE(kept.size(), kKeptLogLines);
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], "line " + std::to_string(total - kept.size() + i));

    // The byte bound: long lines; one line longer than the bound is kept alone.
    clearLog();
    const std::string quarter(kKeptLogBytes / 4, 'q');
    for (int i = 0; i < 10; ++i) log("%d%s", i, quarter.c_str());
    kept = logLines();
    size_t bytes = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        bytes += kept[i].size();
        EXPECT_EQ(kept[i], std::to_string(10 - kept.size() + i) + quarter);
    }
    EXPECT_LE(bytes, kKeptLogBytes);
    EXPECT_LT(kept.size(), 10u);
    const std::string huge(kKeptLogBytes * 2, 'h');
    log("%s", huge.c_str());
    log("%s", huge.c_str());
    kept = logLines();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], huge);
    log("short");
    EXPECT_EQ(logLines(), std::vector<std::string>{"short"});
}

// A line reads exactly as printf would write it, whether the log formats it
// itself (the common conversions) or hands it to vsnprintf (everything else).
TEST_F(FilesTest, LogLinesMatchPrintf) {
    std::vector<std::string> want;
    auto both = [&](auto... args) {
        char buffer[4096];
        std::snprintf(buffer, sizeof buffer, args...);
        want.push_back(buffer);
        log(args...);
    };
    // Halfway cases of %.1f round on the exact binary value.
    for (double v : {0.05, 0.15, 0.25, 0.35, -0.04, -0.05, 2.5, 1e20, 123.456, 9.95, 0.0, -0.0, 1e-300, 1.7e308})
        both("click %.1f, %.0f, %.3f, %f", v, v, v, v);
    both("%d %i %u %ld %lu %lld %llu %zu %zd", INT32_MIN, -1, 4000000000u, -5L, 7UL, -9LL, 11ULL, size_t(12),
         ssize_t(-13));
    both("%s|%c|100%%", "text", 'x');
    both("%s", "");
    both("no conversions at all");
    // Left to vsnprintf: flags, widths, precision on other conversions, other
    // conversions, values beyond the finite range.
    both("%5d|%-4s|%05.1f|%.2s|%x|%g|%e|%p", 42, "ab", 3.14159, "abc", 255u, 0.5, 1.25, static_cast<void*>(nullptr));
    both("%.1f %f", HUGE_VAL, -HUGE_VAL);
    both("%.1f", std::nan(""));
    both("%.12f", 1.0 / 3);
    EXPECT_EQ(logLines(), want);
}

// Answers are kept per name: a file that appears later is found only once the
// engine has noted a write (or the search paths changed), and one that went away
// reads as empty even while its path is still kept.
TEST_F(FilesTest, KeptAnswersFollowWritesAndSearchPaths) {
    EXPECT_FALSE(fu.isFileExist("late.txt"));
    write("late.txt", "here");
    EXPECT_FALSE(fu.isFileExist("late.txt")) << "the first answer is kept";
    fu.noteFileWritten();
    EXPECT_EQ(fu.getStringFromFile("late.txt"), "here");

    write("sp/late.txt", "from sp");
    fu.addSearchPath("sp");
    EXPECT_EQ(fu.fullPathForFilename("late.txt"), root + "/sp/late.txt");

    fs::remove(root + "/sp/late.txt");
    EXPECT_EQ(fu.getStringFromFile("late.txt"), "");
    fu.setOverlayFile("late.txt", "overlay");
    EXPECT_EQ(fu.getStringFromFile("late.txt"), "overlay");
}

// The store rewrites its file after every change. Once the file and its previous
// generation exist, a write only replaces the files behind those two names: what
// was kept for other names stays (and callers' generation() does not move), but a
// name that leads to one of the replaced files is looked up again.
TEST_F(FilesTest, StoreWritesKeepTheAnswersOfOtherNames) {
    KeyValueStore& kv = KeyValueStore::instance();
    fs::create_directories(root + "/profile");
    kv.reset(root + "/profile");
    write("a.json", "a");
    EXPECT_TRUE(fu.isFileExist("a.json"));
    EXPECT_FALSE(fu.isFileExist("late.json"));
    // The first writes make the file and its previous generation: names appear.
    for (int i = 1; i <= 2; ++i) {
        kv.setInt("k", i);
        ASSERT_TRUE(kv.flush());
    }
    write("late.json", "x");
    EXPECT_TRUE(fu.isFileExist("late.json")) << "names appeared, so every name was looked up again";

    EXPECT_FALSE(fu.isFileExist("later.json"));
    write("later.json", "x");
    const unsigned g = fu.generation();
    kv.setInt("k", 3);
    ASSERT_TRUE(kv.flush());
    EXPECT_EQ(fu.generation(), g);
    EXPECT_FALSE(fu.isFileExist("later.json")) << "kept across a write that only replaced files";
    EXPECT_TRUE(fu.isFileExist("a.json"));

    fs::create_symlink(root + "/profile/UserDefault.json", root + "/linked.json");
    fu.noteFileWritten();  // the link was made here, outside the engine
    EXPECT_TRUE(fu.isFileExist("linked.json"));
    const unsigned g2 = fu.generation();
    kv.setInt("k", 4);
    ASSERT_TRUE(kv.flush());
    EXPECT_NE(fu.generation(), g2) << "a kept name led to the replaced file";
    EXPECT_TRUE(fu.isFileExist("later.json"));
    kv.reset("");
}

// An answer found while a write is under way is not kept, and the write's end
// drops every kept answer even when it only replaced files.
TEST_F(FilesTest, AnswersFoundDuringAWriteAreNotKept) {
    write("a.json", "a");
    fu.beginWrite();
    EXPECT_TRUE(fu.isFileExist("a.json"));
    const unsigned g = fu.generation();
    fs::remove(root + "/a.json");
    EXPECT_FALSE(fu.isFileExist("a.json")) << "looked up again";
    write("a.json", "back");
    fu.endWriteReplacing({});
    EXPECT_NE(fu.generation(), g);
    EXPECT_EQ(fu.getStringFromFile("a.json"), "back");
    const unsigned g2 = fu.generation();
    fu.beginWrite();
    fu.endWriteReplacing({});
    EXPECT_EQ(fu.generation(), g2) << "nothing was looked up meanwhile";
}
