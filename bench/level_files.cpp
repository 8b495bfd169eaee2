// Loading a level layout: reading, unscrambling and parsing one level file into
// the current layout, for both formats, on boards of 16 to 144 tiles (stacked layers,
// half-tile offsets). The board loads its file once when it is created; the aim is
// well under a millisecond for the largest board.
#include <benchmark/benchmark.h>

#include <string>

#include "LevelFormat.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "level/LevelPennypenceCorner.h"

namespace {

std::string half(int v) { return std::to_string(v / 2) + (v % 2 ? ".5" : ""); }

// `tiles` positions (x, y and layer, x and y in half tiles) of a stacked board:
// a wide bottom and narrower layers above it, each shifted by half a tile.
template <class F>
void forEachTile(int tiles, F f) {
    int placed = 0;
    for (int z = 0; placed < tiles; ++z) {
        const int w = 8 - z, h = 8 - z;
        for (int j = 0; j < h && placed < tiles; ++j) {
            for (int i = 0; i < w && placed < tiles; ++i, ++placed) f(z, 2 * i + z, 2 * j + z);
        }
    }
}

std::string jsonLevel(int tiles) {
    std::string s = "{\"layers\":[";
    int layer = -1;
    forEachTile(tiles, [&](int z, int x, int y) {
        if (z != layer) {
            if (layer >= 0) s += "]},";
            s += "{\"index\":" + std::to_string(z) + ",\"stones\":[";
            layer = z;
        } else {
            s += ',';
        }
        s += "{\"x\":\"" + half(x) + "\",\"y\":\"" + half(y) + "\"}";
    });
    return s + "]}]}\n";
}

std::string textLevel(int tiles) {
    std::string s = "900*" + std::to_string(tiles) + "*3*0\n";
    forEachTile(tiles,
                [&](int z, int x, int y) { s += '*' + std::to_string(z) + '*' + half(x) + '*' + half(y) + "*0\n"; });
    return s;
}

void setUp(const std::string& path, std::string plain) {
    engine::resetEngine({});
    LevelPennypenceCorner::mahjongDatas.clear();
    assetfmt::scrambleLevelBytes(plain);
    engine::FileUtils::instance().setOverlayFile(path, plain);
}

// range(0): tiles.
void BM_LoadJsonLevel(benchmark::State& state) {
    const int tiles = int(state.range(0));
    setUp(assetfmt::jsonLevelPath(40), jsonLevel(tiles));
    for (auto _ : state) {
        LevelPennypenceCorner::PrintMahjongLevelJson(40);
        benchmark::DoNotOptimize(LevelPennypenceCorner::mahjongDatas.data());
    }
    if (LevelPennypenceCorner::mahjongDatas.empty()) state.SkipWithError("the level did not load");
}
BENCHMARK(BM_LoadJsonLevel)->Arg(16)->Arg(72)->Arg(144);

void BM_LoadTextLevel(benchmark::State& state) {
    const int tiles = int(state.range(0));
    setUp(assetfmt::textLevelPath(900), textLevel(tiles));
    for (auto _ : state) {
        LevelPennypenceCorner::readMahjongMuseumLevel(900);
        benchmark::DoNotOptimize(LevelPennypenceCorner::mahjongDatas.data());
    }
    if (LevelPennypenceCorner::mahjongDatas.empty()) state.SkipWithError("the level did not load");
}
BENCHMARK(BM_LoadTextLevel)->Arg(16)->Arg(72)->Arg(144);

}  // namespace
