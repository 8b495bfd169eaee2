#pragma once
// A test that builds boards of level 5 from a layout of its own choosing. The
// board's statics (saved board, guide flags) start empty with every fresh engine.
#include <vector>

#include "core/Texts.h"
#include "engine/Scene.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/MahjongData.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

class BoardTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
    }

    // A board of `level` (5 unless given) dealt from `layers`, added to the running scene.
    DirtyMahjongSerialize* makeBoard(const std::vector<std::vector<MahjongData>>& layers, int level = 5) {
        boardtest::useLayout(level, layers);
        scriptRandomDevice(boardtest::deviceValues(400));
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::create();
        EXPECT_NE(board, nullptr);
        if (board) scene()->addChild(board);
        return board;
    }
};
