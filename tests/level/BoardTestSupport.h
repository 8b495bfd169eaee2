#pragma once
// Helpers for the board tests: a level with a layout of the test's choosing, and
// plenty of scripted random-device values.
#include <cstdint>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "level/LevelPennypenceCorner.h"
#include "level/MahjongData.h"

namespace boardtest {

// Makes `level` the current level with `layers` as its layout: the level's file
// is hidden, so the board's load keeps the layout set here.
inline void useLayout(int level, const std::vector<std::vector<MahjongData>>& layers) {
    LevelPennypenceCorner::CladssicalLevel(level);
    engine::FileUtils& files = engine::FileUtils::instance();
    files.markMissing(LevelPennypenceCorner::jsonLevelPath(level));
    files.markMissing(LevelPennypenceCorner::textLevelPath(level));
    LevelPennypenceCorner::mahjongDatas = layers;
}

// n distinct random-device values from `first` on (a fixed odd step keeps the
// generators they seed apart).
inline std::vector<uint32_t> deviceValues(size_t n, uint32_t first = 1) {
    std::vector<uint32_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = first + uint32_t(i) * 2654435761u;
    return v;
}

inline MahjongData at(float x, float y, float z) {
    MahjongData d;
    d.x = x;
    d.y = y;
    d.z = z;
    return d;
}

// A row of `count` tiles on layer 0, one tile apart, from x = 0.
inline std::vector<MahjongData> row(int count, float y = 0) {
    std::vector<MahjongData> r;
    for (int i = 0; i < count; ++i) r.push_back(at(float(i), y, 0));
    return r;
}

}  // namespace boardtest
