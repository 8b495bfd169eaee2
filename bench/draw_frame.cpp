// Drawing one frame of a level board into the picture buffer, as the window
// does 60 times a second: the first level with 144 tiles, dealt and laid out by
// the board, painted at the design size 720 x 1280: the board with its HUD on an
// empty scene (no sprite sheet is loaded, so the tiles show their symbols and the
// HUD its stand-in pictures).
// Goal (median): under 4 ms a frame, so the window keeps 60 frames a second on one core.
//
// And one frame of the home scene at level 1,000 with every feature unlocked, so
// that its icon columns are full (the stand-in pictures and placeholders of
// every icon, the top bar, the villa), after its popup queue has run.
// Goal (median): under 4 ms.
//
// With MJ_BENCH_SHOT=FILE.png the program also writes the frames it draws there
// (the home frame beside it, "-home" before the extension).
// The asset tree is <folder of this program>/assets, or $MJ_ASSETS.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "home/InteroperabilityLevelCard.h"
#include "host/Canvas.h"
#include "host/Png.h"
#include "host/ScreenPainter.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelPennypenceCorner.h"
#include "level/NodePlanPaddle.h"

namespace {

using namespace engine;

constexpr size_t kTiles = 144;

std::string assetRoot() {
    if (const char* env = std::getenv("MJ_ASSETS")) return env;
    std::vector<char> buf(4096);
    const ssize_t len = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (len <= 0) return "assets";
    std::string exe(buf.data(), size_t(len));
    return exe.substr(0, exe.rfind('/')) + "/assets";
}

size_t tilesOf(int level) {
    if (level <= LevelPennypenceCorner::kLastJsonLevel)
        LevelPennypenceCorner::PrintMahjongLevelJson(level);
    else
        LevelPennypenceCorner::readMahjongMuseumLevel(level);
    size_t n = 0;
    for (const auto& layer : LevelPennypenceCorner::mahjongDatas) n += layer.size();
    return n;
}

// A fresh engine running a scene with the board of the first 144-tile level.
Scene* boardScene() {
    resetEngine({"", assetRoot()});
    Director* dir = Director::getInstance();
    dir->setOpenGLView(GLView::createWithRect("bench", Rect(0, 0, 720, 1280), 1.0f));
    dir->setDesignResolutionSize(720, 1280, ResolutionPolicy::EXACT_FIT);
    dir->runWithScene(Scene::create());
    int level = LevelPennypenceCorner::kFirstLevel;
    while (level < LevelPennypenceCorner::kLastLevel && tilesOf(level) != kTiles) ++level;
    LevelPennypenceCorner::CladssicalLevel(level);
    DirtyMahjongSerialize::saveData.clear();
    DirtyMahjongSerialize* board = DirtyMahjongSerialize::create();
    dir->getRunningScene()->addChild(board);
    // The locked grey as levels up to 30 show it, and one free tile selected (the
    // board takes no taps yet), so that the frame has every look of a tile.
    NodePlanPaddle* freeTile = nullptr;
    for (NodePlanPaddle* t : board->tiles) {
        bool locked = board->tableMahjongLocked(t);
        t->CityLocked(locked);
        if (!locked && !freeTile) freeTile = t;
    }
    dir->advance(0.5);
    if (freeTile) freeTile->DisturbSelect(true, true, freeTile->getScale());
    dir->advance(0.5);
    drainPool();
    return dir->getRunningScene();
}

void BM_DrawBoardFrame(benchmark::State& state) {
    Scene* scene = boardScene();
    host::Canvas canvas(720, 1280);
    host::ScreenPainter painter;
    painter.paint(scene, Size(720, 1280), canvas);  // fills the glyph and text caches
    if (const char* shot = std::getenv("MJ_BENCH_SHOT")) {
        std::string why = host::writePng(shot, canvas);
        if (!why.empty()) std::cerr << why << "\n";
    }
    for (auto _ : state) {
        painter.paint(scene, Size(720, 1280), canvas);
        benchmark::DoNotOptimize(canvas.pixels());
    }
    resetEngine({});
}
BENCHMARK(BM_DrawBoardFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DrawHomeFrame(benchmark::State& state) {
    resetEngine({"", assetRoot()});
    setLogSink([](const std::string&) {});
    Director* dir = Director::getInstance();
    dir->setOpenGLView(GLView::createWithRect("bench", Rect(0, 0, 720, 1280), 1.0f));
    dir->setDesignResolutionSize(720, 1280, ResolutionPolicy::EXACT_FIT);
    InitInitializationString();
    LevelPennypenceCorner::CladssicalLevel(1000);
    InteroperabilityLevelCard::fromType = ENTER_FROM_LEFT;
    dir->runWithScene(InteroperabilityLevelCard::createScene());
    dir->advance(5.0);
    drainPool();
    Scene* scene = dir->getRunningScene();
    if (!scene || std::string(scene->typeName()) != "InteroperabilityLevelCard")
        state.SkipWithError("the home scene is not running");
    host::Canvas canvas(720, 1280);
    host::ScreenPainter painter;
    painter.paint(scene, Size(720, 1280), canvas);  // loads the pictures, fills the text caches
    if (const char* shot = std::getenv("MJ_BENCH_SHOT")) {
        std::string file = shot;
        size_t dot = file.rfind('.');
        file.insert(dot == std::string::npos ? file.size() : dot, "-home");
        std::string why = host::writePng(file, canvas);
        if (!why.empty()) std::cerr << why << "\n";
    }
    for (auto _ : state) {
        painter.paint(scene, Size(720, 1280), canvas);
        benchmark::DoNotOptimize(canvas.pixels());
    }
    resetEngine({});
}
BENCHMARK(BM_DrawHomeFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
