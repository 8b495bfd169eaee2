// The level board's hot paths on the largest generated level:
// - creating a board without the node work: the level file load, the fresh deal
//   and the solvable re-deal (neighbour lists, removal order, face sequence) and
//   the layout arithmetic; and the same with the tile nodes, for comparison;
// - the free-tile refresh after a match (the rule on the board's tile list, and
//   the whole PollUpdateLocked with the locked look), against the rule applied
//   tile by tile to the whole list;
// - the pair search;
// - writing and loading the saved board.
// Goals (medians, 144 tiles): creation with the tile nodes under 0.3 ms (and
// without them, too), the free-tile refresh after a match with the locked look
// under 10 us. Every benchmark runs by itself under --benchmark_filter.
// The creation with the tile nodes counts "allocs": calls of the global operator
// new per board (engine objects, which come from the engine's own free lists, are
// not among them).
//
// The random device and rand() are the system's, as on the phone. The asset tree
// is <folder of this program>/assets, or $MJ_ASSETS.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "CountAllocations.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "level/BoardLayout.h"
#include "level/BoardRules.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelPennypenceCorner.h"
#include "level/NodePlanPaddle.h"
#include "level/SavedBoard.h"

namespace {

using namespace engine;
using benchsupport::freshEngine;

void loadLevel(int level) {
    if (level <= LevelPennypenceCorner::kLastJsonLevel) {
        LevelPennypenceCorner::PrintMahjongLevelJson(level);
    } else {
        LevelPennypenceCorner::readMahjongMuseumLevel(level);
    }
}

size_t tileCount() {
    size_t n = 0;
    for (const auto& layer : LevelPennypenceCorner::mahjongDatas) n += layer.size();
    return n;
}

// The level with the most tiles (the first of them).
int largestLevel() {
    static int found = 0;
    if (found) return found;
    freshEngine();
    size_t most = 0;
    for (int level = 1; level <= LevelPennypenceCorner::kLastLevel; ++level) {
        loadLevel(level);
        if (tileCount() > most) {
            most = tileCount();
            found = level;
        }
    }
    resetEngine({});
    return found;
}

// range(0): the level whose faces and fraction are dealt; 0 the largest level
// itself (from level 17 every pair draws randFormal), 15 the faces of levels up
// to 15 (no draw per pair) on the same layout.
void BM_CreateBoardWithoutNodes(benchmark::State& state) {
    const int level = largestLevel();
    const int dealLevel = state.range(0) ? int(state.range(0)) : level;
    freshEngine();
    std::vector<TilePos> positions;
    std::vector<uint8_t> normal;
    std::vector<Vec2> placed;
    std::vector<int> zOrders;
    for (auto _ : state) {
        loadLevel(level);
        const size_t n = tileCount();
        const std::vector<int> faces = freshDealFaces(n, dealLevel);
        positions.clear();
        BoardBounds bounds;
        for (const auto& layer : LevelPennypenceCorner::mahjongDatas) {
            for (const MahjongData& d : layer) {
                TilePos p;
                p.x = d.x;
                p.y = d.y;
                p.z = d.z;
                positions.push_back(p);
                bounds.add(d.x, d.y);
            }
        }
        const int cols = bounds.cols();
        const int rows = bounds.rows();
        const int layers = int(LevelPennypenceCorner::mahjongDatas.size());
        const float scale = boardScale(720, 1280, cols, rows, layers);
        placed.clear();
        zOrders.clear();
        for (const TilePos& p : positions) {
            placed.push_back(boardTilePosition(720, 1280, scale, bounds.centerX(), bounds.centerY(), p.x, p.y, p.z));
            zOrders.push_back(boardTileZOrder(p.x, p.y, p.z, cols, rows));
        }
        std::vector<int> dealtFaces(faces);
        dealtFaces.resize(n, 0);
        normal.assign(n, 1);
        TileNeighbours neighbours;
        neighbours.build(positions.data(), n);
        std::vector<int> dealt = redealTileFaces(neighbours, dealtFaces, normal, redealFraction(dealLevel));
        benchmark::DoNotOptimize(dealt.data());
        benchmark::DoNotOptimize(placed.data());
    }
    state.counters["tiles"] = double(tileCount());
    state.counters["level"] = level;
    resetEngine({});
}

// The same steps split up: where the time of a board creation goes.
void BM_CreateBoardPart(benchmark::State& state) {
    const int level = largestLevel();
    freshEngine();
    loadLevel(level);
    const size_t n = tileCount();
    std::vector<TilePos> positions;
    for (const auto& layer : LevelPennypenceCorner::mahjongDatas)
        for (const MahjongData& d : layer) positions.push_back(TilePos{d.x, d.y, d.z});
    TileNeighbours neighbours;
    neighbours.build(positions.data(), n);
    const std::vector<int> faces = freshDealFaces(n, level);
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0: loadLevel(level); break;
            case 1: benchmark::DoNotOptimize(freshDealFaces(n, level).data()); break;
            case 2: {
                TileNeighbours nb;
                nb.build(positions.data(), n);
                benchmark::DoNotOptimize(&nb);
                break;
            }
            case 3: benchmark::DoNotOptimize(removalOrder(neighbours).data()); break;
            case 4: benchmark::DoNotOptimize(redealFaceSequence(faces, redealFraction(level)).data()); break;
        }
    }
    resetEngine({});
}

DirtyMahjongSerialize* makeLargestBoard() {
    // Finding the level resets the engine the first time: before the fresh one.
    const int level = largestLevel();
    freshEngine();
    LevelPennypenceCorner::CladssicalLevel(level);
    DirtyMahjongSerialize::saveData.clear();
    DirtyMahjongSerialize* board = DirtyMahjongSerialize::create();
    Director::getInstance()->getRunningScene()->addChild(board);
    return board;
}

size_t subtreeSize(const Node* node) {
    size_t n = 1;
    for (const Node* child : node->getChildren()) n += subtreeSize(child);
    return n;
}

void BM_CreateBoardWithNodes(benchmark::State& state) {
    const int level = largestLevel();
    freshEngine();
    LevelPennypenceCorner::CladssicalLevel(level);
    Scene* scene = Director::getInstance()->getRunningScene();
    {
        // The nodes of one board, its HUD and overlay among them: for comparison
        // with the plain node trees of bench_engine_nodes.
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::create();
        state.counters["nodes"] = double(subtreeSize(board));
        drainPool();
    }
    const unsigned long before = benchsupport::allocations();
    for (auto _ : state) {
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::create();
        scene->addChild(board);
        board->removeFromParent();
        drainPool();
    }
    state.counters["allocs"] = double(benchsupport::allocations() - before) / double(state.iterations());
    resetEngine({});
}

// A match: a free pair leaves the full list. The refresh then runs on the list
// without it, as after every match of a level (the neighbour lists built for
// the full list stay valid). range(0): 0 the board's free-tile count (the rule
// on the whole list), 1 PollUpdateLocked with the locked look shown.
void BM_FreeTileRefreshAfterMatch(benchmark::State& state) {
    DirtyMahjongSerialize* board = makeLargestBoard();
    const std::vector<NodePlanPaddle*> full = board->tiles;
    std::vector<NodePlanPaddle*> pairs = board->tableGetMatchableLive();
    if (pairs.size() < 2) {
        state.SkipWithError("no free pair");
        return;
    }
    if (state.range(0) == 1) board->level = 30;  // levels up to 30 show the locked look
    size_t k = 0;
    for (auto _ : state) {
        board->tiles = full;
        NodePlanPaddle* a = pairs[2 * k];
        NodePlanPaddle* b = pairs[2 * k + 1];
        k = (k + 1) % (pairs.size() / 2);
        board->tiles.erase(std::find(board->tiles.begin(), board->tiles.end(), a));
        board->tiles.erase(std::find(board->tiles.begin(), board->tiles.end(), b));
        const auto start = std::chrono::steady_clock::now();
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(board->tableCostTilesCount());
        } else {
            board->PollUpdateLocked(false);
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    board->tiles = full;
    resetEngine({});
}

// The rule applied tile by tile against the whole list, as the rule reads.
void BM_FreeTileRuleTileByTile(benchmark::State& state) {
    DirtyMahjongSerialize* board = makeLargestBoard();
    for (auto _ : state) {
        int free = 0;
        for (NodePlanPaddle* t : board->tiles) free += !DirtyMahjongSerialize::tableMahjongLocked(t, board->tiles);
        benchmark::DoNotOptimize(free);
    }
    resetEngine({});
}

// range(0): 0 tableGetMatchableLive, 1 DivideHasMatchableTiles.
void BM_PairSearch(benchmark::State& state) {
    DirtyMahjongSerialize* board = makeLargestBoard();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(board->tableGetMatchableLive().data());
        } else {
            benchmark::DoNotOptimize(board->DivideHasMatchableTiles());
        }
    }
    resetEngine({});
}

void BM_SavedBoardWrite(benchmark::State& state) {
    DirtyMahjongSerialize* board = makeLargestBoard();
    for (auto _ : state) board->writeStockingData();
    resetEngine({});
}

void BM_SavedBoardLoad(benchmark::State& state) {
    DirtyMahjongSerialize* board = makeLargestBoard();
    board->writeStockingData();
    bool ok = true;
    for (auto _ : state) ok = DirtyMahjongSerialize::SemaphoreLevelData() && ok;
    if (!ok || DirtyMahjongSerialize::saveData.size() != board->tiles.size()) state.SkipWithError("not restored");
    DirtyMahjongSerialize::saveData.clear();
    resetEngine({});
}

BENCHMARK(BM_CreateBoardWithoutNodes)->ArgNames({"dealLevel"})->Arg(0)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateBoardPart)->ArgNames({"step"})->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateBoardWithNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeTileRefreshAfterMatch)
    ->ArgNames({"withLook"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeTileRuleTileByTile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairSearch)->ArgNames({"anyPair"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedBoardWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedBoardLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
