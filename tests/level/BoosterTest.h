#pragma once
// Boards for the booster tests: dealt from a layout of the test's choosing, with
// faces set by hand, rand() from a seeded generator, and helpers to script the
// random device draw by draw, to put special tiles on the board and to see
// whether the level has ended.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "engine/Platform.h"
#include "level/BoyMahjongRocket.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/NodeCommandTips.h"
#include "level/NodePlanPaddle.h"
#include "level/NodeTellBucket.h"
#include "level/deskPack.h"
#include "tests/level/BoardTest.h"

class BoosterTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        engine::platform::useRandGenerator(1);
    }

    // A board whose start step has run (it takes taps), with the given faces in
    // tile-list order. The random device is left with nothing scripted.
    DirtyMahjongSerialize* playable(const std::vector<std::vector<MahjongData>>& layers, const std::vector<int>& faces,
                                    int level = 5) {
        DirtyMahjongSerialize* board = makeBoard(layers, level);
        setFaces(board, faces);
        advance(0.9);
        drainDevice();
        return board;
    }
    static void setFaces(DirtyMahjongSerialize* board, const std::vector<int>& faces) {
        for (size_t i = 0; i < faces.size() && i < board->tiles.size(); ++i) {
            if (auto* tile = dynamic_cast<deskPack*>(board->tiles[i])) {
                tile->face = faces[i];
                tile->DeskDisplay();
            }
        }
    }
    static std::vector<int> facesOf(DirtyMahjongSerialize* board) {
        std::vector<int> f;
        for (NodePlanPaddle* t : board->tiles) f.push_back(t->RichmondNormal() ? t->PassValue() : -t->type);
        return f;
    }
    // Puts a special tile of `kind` in the place of tile i; answers it.
    static NodePlanPaddle* makeSpecial(DirtyMahjongSerialize* board, size_t i, int kind) {
        NodePlanPaddle* tile = nullptr;
        if (kind == MahjongHint) tile = NodeCommandTips::create();
        if (kind == MahjongRocket) tile = BoyMahjongRocket::create();
        if (kind == MahjongBucket) tile = NodeTellBucket::create();
        board->tableReplaceDialog(board->tiles[i], tile);
        return tile;
    }
    ::testing::AssertionResult tapTile(DirtyMahjongSerialize* board, NodePlanPaddle* tile) {
        return tapAt(board->tileContainer->convertToWorldSpace(tile->getPosition()));
    }
    int countPlayed(const std::string& sound) const {
        int n = 0;
        for (const std::string& p : playedPaths()) n += p == "scientist/" + sound + ".ogg";
        return n;
    }
    // Levels from 25 on open the piggy bank's deposit popup at their end.
    bool levelEnded() const {
        return scene()->getChildByName(getEncEnterBothId(DirtyMahjongSerialize::kPiggyPopupNameEntry)) != nullptr;
    }
    static int highlighted(DirtyMahjongSerialize* board) {
        int n = 0;
        for (NodePlanPaddle* t : board->tiles) n += t->hintGlow != nullptr;
        return n;
    }

    // ---- the random device
    static void drainDevice() {
        while (engine::platform::pendingRandomDevice() > 0) engine::platform::randomDevice();
    }
    // A device value whose board draw (randFormal) gives `mod`-remainder in
    // [lo, hi]; distinct values from `from` on.
    static uint32_t deviceFor(int mod, int lo, int hi, uint32_t from = 1) {
        for (uint32_t seed = from;; ++seed) {
            std::mt19937 gen(seed);
            std::uniform_int_distribution<int> dist(0, 2147483647);
            const int r = dist(gen) % mod;
            if (r >= lo && r <= hi) return seed;
        }
    }
};

inline std::vector<std::vector<MahjongData>> spacedRow(int count) {
    std::vector<MahjongData> r;
    for (int i = 0; i < count; ++i) r.push_back(boardtest::at(float(2 * i), 0, 0));
    return {r};
}
