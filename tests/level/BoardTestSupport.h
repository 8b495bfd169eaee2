#pragma once
// Helpers for the board tests: a level with a layout of the test's choosing, and
// plenty of scripted random-device values.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "LevelFormat.h"

#include "engine/FileUtils.h"
#include "level/LevelPennypenceCorner.h"
#include "level/MahjongData.h"

namespace boardtest {

// Makes `level` the current level with `layers` as its level file (scrambled,
// in the format of that level number, through the file overlay).
inline void useLayout(int level, const std::vector<std::vector<MahjongData>>& layers) {
    LevelPennypenceCorner::CladssicalLevel(level);
    auto number = [](float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", double(v));
        return std::string(buf);
    };
    std::string text;
    if (level <= assetfmt::kLastJsonLevel) {
        text = "{\"layers\":[";
        for (size_t i = 0; i < layers.size(); ++i) {
            if (i > 0) text += ",";
            text += "{\"index\":" + std::to_string(i) + ",\"stones\":[";
            for (size_t j = 0; j < layers[i].size(); ++j) {
                if (j > 0) text += ",";
                text += "{\"x\":\"" + number(layers[i][j].x) + "\",\"y\":\"" + number(layers[i][j].y) + "\"}";
            }
            text += "]}";
        }
        text += "]}";
    } else {
        size_t count = 0;
        for (const auto& layer : layers) count += layer.size();
        text = std::to_string(level) + "*" + std::to_string(count) + "*" + std::to_string(layers.size()) + "*0";
        for (size_t i = 0; i < layers.size(); ++i) {
            for (const MahjongData& d : layers[i]) {
                text += "*" + std::to_string(i) + "*" + number(d.x) + "*" + number(d.y) + "*0";
            }
        }
    }
    assetfmt::scrambleLevelBytes(text);
    engine::FileUtils::instance().setOverlayFile(assetfmt::levelFilePath(level), text);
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
