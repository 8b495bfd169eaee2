// Building node trees from layout files that are already parsed: the level HUD
// (33 nodes, seven nested layouts, frames the placeholder art lacks), a match
// effect, the combo-coins effect and a popup; and every .json file of the asset
// tree once. Each iteration builds the tree and frees it again (no scene, so
// nothing enters); the log is cleared in every iteration, since missing frames
// log a line each. The "written" variants note a write before each build: 1 a
// file created or removed, after which what was kept per file name is looked up
// again; 2 the game's save between two matches, which only replaces the store's
// file and its previous generation, so what was kept for other names stays. The
// tile sheet is loaded, as on a level.
//
// The asset tree is <folder of this program>/assets, or $MJ_ASSETS.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace {

using namespace engine;
using benchsupport::freshEngine;

const char* const kFiles[] = {"level/level_hud.csb", "winter/band_relay.csb", "level/combo_coins.csb",
                              "popup_settings.csb"};

void prepare() {
    freshEngine();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("winter/newspaper/neither.plist");
}

void buildOnce(const std::string& file) {
    Node* n = Layouts::createNode(file);
    benchmark::DoNotOptimize(n);
    drainPool();
    clearLog();
}

// range(0): the file of kFiles; range(1): 1 to note a file written before each
// build, 2 a save that replaced two files no layout name leads to.
void BM_CreateLayout(benchmark::State& state) {
    prepare();
    const std::string file = kFiles[state.range(0)];
    const int64_t written = state.range(1);
    FileUtils& files = FileUtils::instance();
    buildOnce(file);
    for (auto _ : state) {
        if (written == 1) files.noteFileWritten();
        if (written == 2) {
            files.beginWrite();
            files.endWriteReplacing({{~0ull, 1}, {~0ull, 2}});
        }
        buildOnce(file);
    }
    state.SetLabel(file);
    resetEngine({});
}
BENCHMARK(BM_CreateLayout)
    ->ArgNames({"file", "written"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Unit(benchmark::kMicrosecond);

// Every .json file of the runtime tree (the layouts, and data files that build
// as nearly empty trees), by its editor name.
std::vector<std::string> everyLayout() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    const fs::path tree = fs::path(benchsupport::assetRoot());
    std::error_code ec;
    for (fs::recursive_directory_iterator it(tree, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (it->is_regular_file() && p.extension() == ".json") {
            std::string rel = fs::relative(p, tree).string();
            files.push_back(rel.substr(0, rel.size() - 5) + ".csb");
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void BM_CreateEveryLayout(benchmark::State& state) {
    prepare();
    const std::vector<std::string> files = everyLayout();
    for (const std::string& f : files) buildOnce(f);
    for (auto _ : state)
        for (const std::string& f : files) buildOnce(f);
    state.counters["files"] = double(files.size());
    resetEngine({});
}
BENCHMARK(BM_CreateEveryLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
