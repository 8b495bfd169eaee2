/*
 * Runs the asset builder programs through the shell and checks their exit status and the files
 * they leave, then tests the atomic file writer directly. Every test works in a folder named after
 * itself: write places the inputs there, run starts a tool on them, and the outputs are read back
 * from disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "builders/FileIo.h"

namespace fs = std::filesystem;

namespace {

class BuilderRun : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) /
               ("mj_tools_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, so an old output cannot satisfy a
        // check.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // The tool path is quoted but args is not, so one string can carry several arguments and the
    // paths in it must contain no spaces. The result is the raw status from std::system, good only
    // for comparing with 0. Error output is dropped because several tests provoke it.
    static int run(const std::string& tool, const std::string& args) {
        return std::system(("\"" + tool + "\" " + args + " 2>/dev/null").c_str());
    }

    fs::path dir_;
};

}  // namespace

// A faulty source fails the build step and leaves an earlier output untouched.
TEST_F(BuilderRun, FaultySourceFailsAndWritesNothing) {
    // The fault in both sources is the same id on two lines.
    write("bad.tsv", "1\tA\n1\tB\n");
    write("bad.txt", "1\tA\n1\tB\n");
    write("out.csv", "earlier");
    write("out.cpp", "earlier");
    EXPECT_NE(run(MAKE_TEXT_TABLE, path("bad.tsv") + " " + path("out.csv")), 0);
    EXPECT_NE(run(MAKE_BUILTIN_STRINGS, path("bad.txt") + " " + path("out.cpp")), 0);
    EXPECT_NE(run(MAKE_TEXT_TABLE, path("missing.tsv") + " " + path("out.csv")), 0);
    std::string bytes;
    ASSERT_TRUE(assetbuild::readWholeFile(path("out.csv"), bytes));
    EXPECT_EQ(bytes, "earlier");
    ASSERT_TRUE(assetbuild::readWholeFile(path("out.cpp"), bytes));
    EXPECT_EQ(bytes, "earlier");
}

TEST_F(BuilderRun, GoodSourceWritesIntoNewFoldersAndIdIsCheckedForTheLanguageTable) {
    // 619 is the last id the language table takes, and the output folders a/integer do not exist
    // yet.
    write("t.tsv", "619\tlast\n");
    EXPECT_EQ(run(MAKE_TEXT_TABLE, "--language-table " + path("t.tsv") + " " + path("a/integer/t.csv")), 0);
    EXPECT_TRUE(fs::exists(path("a/integer/t.csv")));
    write("u.tsv", "620\tbeyond\n");
    EXPECT_NE(run(MAKE_TEXT_TABLE, "--language-table " + path("u.tsv") + " " + path("u.csv")), 0);
    // The same source passes without the flag, which shows that the limit belongs to the option.
    EXPECT_EQ(run(MAKE_TEXT_TABLE, path("u.tsv") + " " + path("u.csv")), 0) << "a per-feature table may be longer";
}

TEST_F(BuilderRun, FailedWriteLeavesTheTargetAlone) {
    // A plain file at this path makes creating a folder of that name impossible, which forces the
    // write to fail.
    write("blocker", "a file where a folder is needed");
    std::string error;
    EXPECT_FALSE(assetbuild::writeFileAtomically(path("blocker/out.csv"), "x", error));
    EXPECT_NE(error.find("cannot create folder"), std::string::npos) << error;

    ASSERT_TRUE(assetbuild::writeFileAtomically(path("out.csv"), "new", error)) << error;
    std::string bytes;
    ASSERT_TRUE(assetbuild::readWholeFile(path("out.csv"), bytes));
    EXPECT_EQ(bytes, "new");
    // No temporary file may stay beside the target after a successful write.
    EXPECT_FALSE(fs::exists(path("out.csv.tmp")));
}
