// Level play as the player drives it, headless:
// - one idle frame of a level scene with the largest board (144 tiles) and the
//   HUD, once its start sequence has run;
// - a tap on a free tile of that board, from the touch to the tile selected (or
//   unselected: the taps alternate), through the touch dispatch;
// - every level, 1 to 1760, played from its start to its level end through taps
//   on free matching pairs (the host's autoplay: tap a pair, then step frames of
//   1/60 s until the next pair can be tapped), one core.
// Goals (medians): the idle frame under 100 us; the tap under 10 us; all 1,760
// levels under 10 s.
//
// The random device and rand() are the system's, as on the phone. The asset tree
// is <folder of this program>/assets, or $MJ_ASSETS.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "host/Autoplay.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelPennypenceCorner.h"
#include "level/NodePlanPaddle.h"
#include "level/PreferBubbleGame.h"

namespace {

using namespace engine;
using benchsupport::freshEngine;

constexpr double kFrame = 1.0 / 60;

// Runs level n's scene from a fresh start (no saved board).
void startLevel(int n) {
    LevelPennypenceCorner::CladssicalLevel(n);
    DirtyMahjongSerialize::saveData.clear();
    Director::getInstance()->replaceScene(PreferBubbleGame::createScene());
}

int levelWithTiles(size_t tiles) {
    for (int level = 81; level <= LevelPennypenceCorner::kLastLevel; ++level) {
        LevelPennypenceCorner::readMahjongMuseumLevel(level);
        size_t n = 0;
        for (const auto& layer : LevelPennypenceCorner::mahjongDatas) n += layer.size();
        if (n == tiles) return level;
    }
    return 0;
}

// A fresh engine running a 144-tile level past its start sequence; false (the
// benchmark skipped) when no level has 144 tiles.
bool startBoardOf144(benchmark::State& state) {
    freshEngine();
    const int level = levelWithTiles(144);
    if (!level) {
        state.SkipWithError("no level of 144 tiles");
        return false;
    }
    startLevel(level);
    Director::getInstance()->advance(2.0);  // past the start sequence
    return true;
}

void BM_IdleFrameOfALevel(benchmark::State& state) {
    if (!startBoardOf144(state)) return;
    Director* dir = Director::getInstance();
    for (auto _ : state) dir->step(kFrame);
    state.counters["tiles"] = double(DirtyMahjongSerialize::instance->tiles.size());
    resetEngine({});
}
BENCHMARK(BM_IdleFrameOfALevel)->Unit(benchmark::kMicrosecond);

void BM_TapATileOfALevel(benchmark::State& state) {
    if (!startBoardOf144(state)) return;
    DirtyMahjongSerialize* board = DirtyMahjongSerialize::instance;
    const std::vector<NodePlanPaddle*> free = board ? board->tableGetMatchableLive() : std::vector<NodePlanPaddle*>{};
    if (free.empty()) {
        state.SkipWithError("no free tile");
        return;
    }
    NodePlanPaddle* tile = free[0];
    const Vec2 at = tile->getParent()->convertToWorldSpace(tile->getPosition());
    bool selected = false;
    for (auto _ : state) {
        tapAt(at);
        selected = !selected;
        if (selected != (board->selection.size() == 1)) {
            state.SkipWithError("the tap did not toggle the selection");
            break;
        }
    }
    state.counters["tiles"] = double(board->tiles.size());
    resetEngine({});
}
BENCHMARK(BM_TapATileOfALevel)->Unit(benchmark::kMicrosecond);

void BM_AutoplayAllLevels(benchmark::State& state) {
    freshEngine();
    Director* dir = Director::getInstance();
    long frames = 0;
    int pairs = 0;
    int unfinished = 0;
    for (auto _ : state) {
        for (int level = 1; level <= LevelPennypenceCorner::kLastLevel; ++level) {
            startLevel(level);
            const host::AutoplayResult r = host::autoplayLevel([dir] { dir->step(kFrame); });
            frames += r.frames;
            pairs += r.pairsTapped;
            if (!r.finished) ++unfinished;
            clearLog();
        }
    }
    state.counters["frames"] = double(frames);
    state.counters["pairs"] = double(pairs);
    state.counters["unfinished"] = double(unfinished);
    resetEngine({});
}
BENCHMARK(BM_AutoplayAllLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
