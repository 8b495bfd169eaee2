// The pre-level boosters' target choice on the largest generated level: every
// visit of a tile in a pass may draw from the random device (a fresh generator
// per draw), and a choice whose anchor face has no partner runs all 200 passes.
// range(0): 0 the dealt board (a partner is found after a few passes), 1 every
// tile of its own face (all 200 passes, one draw per blocked tile each).
// Goals (medians, 144 tiles): the dealt board under 2 ms; the 200 passes under
// 50 ms, so a start step never stalls for long. Every benchmark runs by itself
// under --benchmark_filter.
//
// The random device is the system's, as on the phone. The asset tree is
// <folder of this program>/assets, or $MJ_ASSETS.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchEngine.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelPennypenceCorner.h"
#include "level/NodePlanPaddle.h"
#include "level/deskPack.h"

namespace {

using namespace engine;
using benchsupport::freshEngine;

int largestLevel() {
    static int found = 0;
    if (found) return found;
    freshEngine();
    size_t most = 0;
    for (int level = LevelPennypenceCorner::kLastJsonLevel + 1; level <= LevelPennypenceCorner::kLastLevel; ++level) {
        LevelPennypenceCorner::readMahjongMuseumLevel(level);
        size_t n = 0;
        for (const auto& layer : LevelPennypenceCorner::mahjongDatas) n += layer.size();
        if (n > most) {
            most = n;
            found = level;
        }
    }
    resetEngine({});
    return found;
}

void BM_AwayTiles(benchmark::State& state) {
    const int level = largestLevel();
    freshEngine();
    LevelPennypenceCorner::CladssicalLevel(level);
    DirtyMahjongSerialize::saveData.clear();
    DirtyMahjongSerialize* board = DirtyMahjongSerialize::create();
    Director::getInstance()->getRunningScene()->addChild(board);
    if (state.range(0) == 1) {
        // Faces no tile shares: only the look's refresh needs faces 0..41, and
        // nothing refreshes here.
        int face = 1000;
        for (NodePlanPaddle* t : board->tiles)
            if (auto* normal = dynamic_cast<deskPack*>(t)) normal->face = face++;
    }
    size_t found = 0;
    for (auto _ : state) {
        const std::vector<NodePlanPaddle*> targets = board->tableAwayTiles(2);
        found = targets.size();
        benchmark::DoNotOptimize(targets.data());
    }
    state.counters["tiles"] = double(board->tiles.size());
    state.counters["targets"] = double(found);
    resetEngine({});
}

}  // namespace

BENCHMARK(BM_AwayTiles)->ArgNames({"loneFaces"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
