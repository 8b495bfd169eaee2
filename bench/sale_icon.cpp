// The magical sale's home icon ticks every frame so that its sparkle follows a
// node the icon's timeline moves: one frame of the icon bound to its anchor, the
// sale running (the sparkle moved, the countdown text written, the timeline and
// the follow step run by the frame).
// Goal (median): under 20 µs a frame, a small share of the home scene's frame.
#include <benchmark/benchmark.h>

#include "BenchEngine.h"
#include "core/GameClock.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "sales/DoormatSaleIcon.h"
#include "sales/LayerMagicalPractise.h"

namespace {

void BM_MagicalSaleIconFrame(benchmark::State& state) {
    using namespace engine;
    benchsupport::freshEngine();
    setLogSink([](const std::string&) {});
    InitInitializationString();
    LayerMagicalPractise::startWindow(getLoopSecs() + 100000);
    Director* dir = Director::getInstance();
    Scene* scene = dir->getRunningScene();
    Node* anchor = Layouts::createNode(getEncEnterBothId(DoormatSaleIcon::kTimelineEntry));
    scene->addChild(anchor);
    DoormatSaleIcon* icon = DoormatSaleIcon::create();
    icon->setRootThan(anchor, scene);
    if (!icon->sparkle()) state.SkipWithError("the icon has no sparkle");
    dir->advance(1.0);
    drainPool();
    for (auto _ : state) dir->step(1.0 / 60);
    resetEngine({});
}
BENCHMARK(BM_MagicalSaleIconFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
