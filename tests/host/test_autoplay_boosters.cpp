// Whole levels played through taps with every booster in use: the four pre-level
// boosters (and one won by video) fired by the start sequence, the special tiles
// they leave tapped, and the HUD's four buttons. Every level still ends.
#include <gtest/gtest.h>

#include <string>

#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "host/Autoplay.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LayerPlayYet.h"
#include "level/LevelPennypenceCorner.h"
#include "level/NodePlanPaddle.h"
#include "level/PreferBubbleGame.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

namespace {

class AutoplayBoostersTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        engine::platform::useRandGenerator(3);
        // The deal, the shuffles and the boosters' tile choices draw from the device.
        scriptRandomDevice(boardtest::deviceValues(400000, 11));
    }
    void startLevel(int level) {
        LevelPennypenceCorner::CladssicalLevel(level);
        DirtyMahjongSerialize::SemaphoreLevelData();
        director()->replaceScene(PreferBubbleGame::createScene());
        step();
    }
};

TEST_F(AutoplayBoostersTest, EveryLevelOfASampleEnds) {
    // Small and large boards, JSON and packed level files, below and above the
    // level where blocked tiles stop showing.
    const int levels[] = {2, 12, 18, 31, 64, 81, 250, 777, 1500};
    int video = 3;
    for (int level : levels) {
        LayerPlayYet::isSelect.fill(true);
        LayerPlayYet::videoFinalBooster = video;
        video = video == 6 ? 3 : video + 1;
        startLevel(level);
        const host::AutoplayResult r = host::autoplayWithBoosters([this] { step(); });
        ASSERT_TRUE(r.finished) << "level " << level << ": " << r.error;
        // Special tiles left when the last normal pair goes end with the level,
        // so not all six need a tap.
        EXPECT_GT(r.boostersUsed, 0) << "level " << level;
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->tiles.empty()) << "level " << level;
        EXPECT_FALSE(LayerPlayYet::isSelect[0] || LayerPlayYet::isSelect[1] || LayerPlayYet::isSelect[2] ||
                     LayerPlayYet::isSelect[3]);
        EXPECT_EQ(LayerPlayYet::videoFinalBooster, -1);
    }
}

}  // namespace
