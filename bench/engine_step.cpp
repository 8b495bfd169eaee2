// One director step of a scene of 150 sprites, each running a looping sequence
// of moves, scales, rotations, fades and a delay: the per-frame cost of a busy
// screen, without and with the recorded draw pass. A frame lasts 16.7 ms; the
// aim is under 0.1 ms per step (median).
#include <benchmark/benchmark.h>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

using namespace engine;

void buildScene(int sprites, bool draw) {
    resetEngine({});
    Renderer::instance().setRecordEveryStep(draw);
    Texture2D* texture = Texture2D::create("bench/tile.png", Size(40, 40));
    Scene* scene = Scene::create();
    for (int i = 0; i < sprites; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(Vec2(float(20 + (i % 15) * 45), float(100 + (i / 15) * 100)));
        // Different lengths per sprite, so actions end on different frames.
        double d = 0.2 + 0.01 * (i % 7);
        s->runAction(RepeatForever::create(Sequence::create(MoveBy::create(d, Vec2(30, 10)), ScaleTo::create(d, 1.2f),
                                                            RotateBy::create(d, 90), FadeTo::create(d, 128),
                                                            DelayTime::create(d / 2), MoveBy::create(d, Vec2(-30, -10)),
                                                            ScaleTo::create(d, 1.0f), FadeTo::create(d, 255))));
        scene->addChild(s);
    }
    Director::getInstance()->runWithScene(scene);
    // Past the first frame, so every action has started.
    Director::getInstance()->step(1.0 / 60);
}

// range(0): sprites; range(1): 1 to also record the draw pass in every step.
void BM_DirectorStep(benchmark::State& state) {
    const int sprites = int(state.range(0));
    buildScene(sprites, state.range(1) != 0);
    Director* director = Director::getInstance();
    for (auto _ : state) {
        director->step(1.0 / 60);
    }
    resetEngine({});
}

BENCHMARK(BM_DirectorStep)
    ->ArgNames({"sprites", "draw"})
    ->Args({150, 0})
    ->Args({150, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
