// A new profile through the host, as a player goes: the first levels one after
// another, then the home scene.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/HostTest.h"

namespace {

TEST_F(HostTest, NewProfilePlaysTheFirstLevelsThenLandsAtHome) {
    std::string script;
    for (int level = 1; level <= 5; ++level) {
        script += "autoplay\nwait 3\n";
        script += "tap #2/LayerFamilyPolymorphism/LevelWin/LevelWinPanel/content/panel/continue_button\nwait 2\n";
    }
    script += "wait 4\ndump\n";
    HostRun r = run({"--script", "-"}, script);
    ASSERT_EQ(r.status, host::kExitOk) << r.err;
    int cleared = 0;
    for (size_t at = r.out.find(", level end"); at != std::string::npos; at = r.out.find(", level end", at + 1))
        ++cleared;
    EXPECT_EQ(cleared, 5) << "levels 1 to 5 cleared";
    const size_t dump = r.out.find("InteroperabilityLevelCard \"\"");
    ASSERT_NE(dump, std::string::npos) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("text=\"Level 6\"", dump), std::string::npos) << "the play button offers level 6";
    EXPECT_EQ(r.out.find("board: level"), std::string::npos) << "no level runs any more";
}

}  // namespace
