// The jackpot's playfield on the physics world: 42 pegs, the paddle, the box, the
// bar, the block, two walls, nine pocket posts, the moving cup and one ball.
//   - one physics step (the node sync, the substeps of 1/60 s and the contacts) with
//     the ball falling through the pegs. Goal (median): under 50 µs.
//   - one whole frame of the jackpot scene during a drop (updates, actions moving
//     the obstacles, physics), for comparison.
// The ball goes back to the top every ten seconds, so every step has it in play.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "minigames/jackpot/FormJackpotScene.h"

namespace {

using namespace engine;

constexpr int kDropSteps = 600;

FormJackpotScene* openScene() {
    benchsupport::freshEngine();
    setLogSink([](const std::string&) {});
    InitInitializationString();
    Scene* scene = FormJackpotScene::createScene();
    Director* dir = Director::getInstance();
    dir->replaceScene(scene);
    dir->step(1.0 / 60);
    for (Node* c : scene->getChildren())
        if (auto* j = dynamic_cast<FormJackpotScene*>(c)) return j;
    return nullptr;
}

void startDrop(FormJackpotScene* j) {
    j->ball()->setPosition(Vec2(65, 121));
    PhysicsBody* ball = j->ball()->getPhysicsBody();
    ball->setVelocity(Vec2::ZERO);
    ball->setRotationEnable(true);
    ball->setGravityEnable(true);
}

void BM_JackpotPhysicsStep(benchmark::State& state) {
    FormJackpotScene* j = openScene();
    if (!j || !j->ball() || !j->world()) {
        state.SkipWithError("the jackpot scene has no playfield");
        return;
    }
    startDrop(j);
    PhysicsWorld* world = j->world();
    int n = 0;
    for (auto _ : state) {
        world->step(1.0 / 60);
        if (++n == kDropSteps) {
            n = 0;
            startDrop(j);
        }
    }
    state.counters["bodies"] = double(world->getAllBodies().size());
    resetEngine({});
}
BENCHMARK(BM_JackpotPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_JackpotDropFrame(benchmark::State& state) {
    FormJackpotScene* j = openScene();
    if (!j || !j->ball()) {
        state.SkipWithError("the jackpot scene has no playfield");
        return;
    }
    startDrop(j);
    Director* dir = Director::getInstance();
    int n = 0;
    for (auto _ : state) {
        dir->step(1.0 / 60);
        if (++n == kDropSteps) {
            n = 0;
            startDrop(j);
        }
    }
    resetEngine({});
}
BENCHMARK(BM_JackpotDropFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
