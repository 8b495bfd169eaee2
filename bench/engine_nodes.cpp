// The life of a tree of plain engine nodes, shaped like a level board: one
// container of n tiles, each a node holding a container node that holds a
// sprite. One round makes the tree, adds it to the running scene, removes it
// and drains the pool (every node is destroyed there). The phases are also
// timed alone (create, enter, exit with cleanup, destroy).
// "allocs" counts the calls of the global operator new per round (engine
// objects come from the engine's own free lists and are not among them).
#include <benchmark/benchmark.h>

#include <chrono>

#include "CountAllocations.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

Node* makeBoard(int tiles) {
    Node* board = Node::create();
    for (int i = 0; i < tiles; ++i) {
        Node* tile = Node::create();
        Node* container = Node::create();
        tile->addChild(container);
        Sprite* face = Sprite::create();
        face->setAnchorPoint(Vec2(0.5f, 0.4f));
        container->addChild(face);
        board->addChild(tile, i % 7);
    }
    return board;
}

Scene* runningScene() {
    resetEngine({});
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    drainPool();
    return scene;
}

// range(0): tiles.
void BM_NodeTreeLife(benchmark::State& state) {
    const int tiles = int(state.range(0));
    Scene* scene = runningScene();
    const unsigned long before = benchsupport::allocations();
    for (auto _ : state) {
        Node* board = makeBoard(tiles);
        scene->addChild(board);
        board->removeFromParent();
        drainPool();
    }
    state.counters["allocs"] = double(benchsupport::allocations() - before) / double(state.iterations());
    state.counters["nodes"] = double(1 + 3 * tiles);
    resetEngine({});
}

enum Phase { kCreate = 0, kEnter = 1, kExitCleanup = 2, kDestroy = 3 };

// range(0): the phase timed; range(1): tiles.
void BM_NodeTreePhase(benchmark::State& state) {
    const int phase = int(state.range(0));
    const int tiles = int(state.range(1));
    Scene* scene = runningScene();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Node* board = makeBoard(tiles);
        const auto t1 = Clock::now();
        scene->addChild(board);
        const auto t2 = Clock::now();
        board->removeFromParent();
        const auto t3 = Clock::now();
        drainPool();
        const auto t4 = Clock::now();
        const Clock::time_point marks[] = {t0, t1, t2, t3, t4};
        state.SetIterationTime(std::chrono::duration<double>(marks[phase + 1] - marks[phase]).count());
    }
    resetEngine({});
}

// 191 tiles: about as many nodes as the largest level's board with its HUD
// (bench_level_board's "nodes").
BENCHMARK(BM_NodeTreeLife)->ArgNames({"tiles"})->Arg(144)->Arg(191)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NodeTreePhase)
    ->ArgNames({"phase", "tiles"})
    ->ArgsProduct({{kCreate, kEnter, kExitCleanup, kDestroy}, {144}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
