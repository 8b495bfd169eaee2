// The host's level steps: a level started by number, played to its end through
// taps, and the board summary of the dump.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "level/LevelPennypenceCorner.h"
#include "tests/host/HostTest.h"
#include "tests/support/GameTest.h"

namespace {

// Feeds short step scripts to the host and judges each run by its exit status, its error text and
// the board and autoplay lines picked from its output. A test goes through play for the run and
// boards for the lines, which stay in output order, so the order of the steps in a script fixes
// what each index holds. levelWithTiles supplies a level number by layout size.
class LevelStepsTest : public HostTest {
protected:
    HostRun play(const std::string& script) { return run({"--script", "-"}, script); }
    // The board summary lines of a run's dumps.
    static std::vector<std::string> boards(const std::string& out) {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            // rfind with position 0 can match only at the start of the line, so this is a prefix
            // test.
            if (line.rfind("board:", 0) == 0 || line.rfind("autoplay:", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
    // The first level with a layout of `tiles` tiles.
    static int levelWithTiles(size_t tiles) {
        for (int level = 81; level <= LevelPennypenceCorner::kLastLevel; ++level) {
            LevelPennypenceCorner::readMahjongMuseumLevel(level);
            // The count restarts for each level and sums its layers; the data of the last level
            // read stays in mahjongDatas afterwards.
            size_t n = 0;
            for (const auto& layer : LevelPennypenceCorner::mahjongDatas) n += layer.size();
            if (n == tiles) return level;
        }
        // 0 means no level matched; callers must check for it before building a script.
        return 0;
    }
};

TEST_F(LevelStepsTest, BadLevelStepsAreRefusedBeforeAnythingRuns) {
    for (const char* line : {"level", "level one", "level 2.5", "autoplay -1", "autoplay all", "autoplay 1 2"}) {
        HostRun r = play(std::string(line) + "\n");
        EXPECT_EQ(r.status, host::kExitUsage) << line;
    }
    // A well-formed step with a number one past the last level ends in kExitFailure, not the
    // kExitUsage of the malformed lines above.
    HostRun r = play("level 1761\n");
    EXPECT_EQ(r.status, host::kExitFailure);
    EXPECT_NE(r.err.find("1761 is not a level (1 to 1760)"), std::string::npos) << r.err;
}

TEST_F(LevelStepsTest, WholeLevelsArePlayedThroughTapsToTheirEnd) {
    const int big = levelWithTiles(144);
    ASSERT_NE(big, 0);
    for (int level : {1, 16, big}) {
        HostRun r = play("level " + std::to_string(level) + "\nwait 0.5\ndump\nautoplay\ndump\n");
        ASSERT_EQ(r.status, host::kExitOk) << "level " << level << ": " << r.err;
        const std::vector<std::string> lines = boards(r.out);
        // One line each from the first dump, autoplay and the second dump, in that order.
        ASSERT_EQ(lines.size(), 3u) << r.out;
        EXPECT_EQ(lines[0].rfind("board: level " + std::to_string(level) + ", tiles left ", 0), 0u) << lines[0];
        EXPECT_NE(lines[1].find(", level end"), std::string::npos) << lines[1];
        EXPECT_EQ(lines[2],
                  "board: level " + std::to_string(level) + ", tiles left 0, free tiles 0, free matching pairs 0");
    }
    HostRun r = play("level " + std::to_string(big) + "\nwait 0.5\ndump\n");
    EXPECT_NE(boards(r.out)[0].find("tiles left 144,"), std::string::npos) << r.out;
}

TEST_F(LevelStepsTest, ABoardPlayedPartWayResumesWhereItStopped) {
    HostRun first = play("level 30\nautoplay 5\nwait 1\ndump\n");
    ASSERT_EQ(first.status, host::kExitOk) << first.err;
    const std::vector<std::string> before = boards(first.out);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].rfind("autoplay: 5 pairs tapped", 0), 0u) << before[0];

    // No autoplay comes before this dump, so its count can match only if the first run's progress
    // was kept.
    HostRun second = play("level 30\nwait 0.1\ndump\nautoplay\n");
    ASSERT_EQ(second.status, host::kExitOk) << second.err;
    const std::vector<std::string> after = boards(second.out);
    ASSERT_EQ(after.size(), 2u);
    // The same tiles are left (their faces are dealt anew, so the pairs may differ).
    const std::string tilesLeft = before[1].substr(0, before[1].find(", free tiles"));
    // Here the dump precedes autoplay, so the board is after[0], while in the first run it was
    // before[1]. Cutting at the free tiles leaves the level and the tiles left to compare.
    EXPECT_EQ(after[0].substr(0, after[0].find(", free tiles")), tilesLeft);
    EXPECT_NE(after[1].find(", level end"), std::string::npos) << after[1];
}

}  // namespace
