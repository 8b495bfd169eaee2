// Start-up and the home scene:
//   - the host launching a new profile up to the first frame of the first scene
//     (profile folder, engine, Java side, the application object's launch, one
//     frame, the profile written). Goal (median): under 20 ms.
//   - one idle frame of the home scene at level 10, after its queue has run.
//     Goal (median): under 100 µs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "home/InteroperabilityLevelCard.h"
#include "host/Host.h"
#include "level/LevelPennypenceCorner.h"

namespace {

std::string freshProfile() {
    char pattern[] = "/tmp/mj_bench_home_XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp/mj_bench_home";
}

void removeTree(const std::string& dir) {
    const std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) return;
}

void BM_HostLaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::string profile = freshProfile();
        std::istringstream in("wait 0.0166\n");
        std::ostringstream out, err;
        host::HostIO io;
        io.in = &in;
        io.out = &out;
        io.err = &err;
        io.realTime = false;
        state.ResumeTiming();
        const int status =
            host::runHost({"--profile", profile, "--assets", benchsupport::assetRoot(), "--script", "-"}, io);
        state.PauseTiming();
        if (status != host::kExitOk) state.SkipWithError(("host failed: " + err.str()).c_str());
        removeTree(profile);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HostLaunchToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_HomeSceneIdleFrame(benchmark::State& state) {
    using namespace engine;
    benchsupport::freshEngine();
    setLogSink([](const std::string&) {});
    InitInitializationString();
    LevelPennypenceCorner::CladssicalLevel(10);
    InteroperabilityLevelCard::fromType = ENTER_FROM_LEFT;
    Director* dir = Director::getInstance();
    dir->replaceScene(InteroperabilityLevelCard::createScene());
    dir->advance(5.0);
    drainPool();
    Scene* running = dir->getRunningScene();
    if (!running || std::string(running->typeName()) != "InteroperabilityLevelCard") {
        state.SkipWithError("the home scene is not running");
    }
    for (auto _ : state) dir->step(1.0 / 60);
    resetEngine({});
}
BENCHMARK(BM_HomeSceneIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
