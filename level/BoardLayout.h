#pragma once
// The board's geometry: the bounds of a set of tiles, the tile scale that fits
// them on the visible area, each tile's screen position and draw order, and the
// rule for re-fitting after a match. Float arithmetic throughout, in the order
// the formulas are written; counts are truncated towards zero.
#include "engine/Types.h"

// Smallest and largest x and y of the tiles added, from 10000 / -10000.
struct BoardBounds {
    float minX = 10000;
    float maxX = -10000;
    float minY = 10000;
    float maxY = -10000;

    void add(float x, float y) {
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    }
    float centerX() const { return (minX + maxX) * 0.5f; }
    float centerY() const { return (minY + maxY) * 0.5f; }
    // Width and height in half tiles: int(2 * (max - min) + 2).
    int cols() const { return int(2.0f * (maxX - minX) + 2.0f); }
    int rows() const { return int(2.0f * (maxY - minY) + 2.0f); }
};

// A tile is at most 100 units wide: 100 / 176.
constexpr float kBoardMaxScale = 0.5681818f;

// min((H - 220) / rows / 111, min((W - 50 - 4 * layers) / cols / 88, 0.5681818)).
float boardScale(float width, float height, int cols, int rows, int layers);
// (W / 2 + 176 s (x - cx) - 8 s z, H / 2 - 228 s (y - cy) + 20 s z): every layer
// sits 8 s to the left of and 20 s above the one below.
engine::Vec2 boardTilePosition(float width, float height, float scale, float centerX, float centerY, float x, float y,
                               float z);
// int(z * cols * rows + int(2x) + int(2y)): right and lower tiles draw on top
// within a layer, higher layers above lower ones.
int boardTileZOrder(float x, float y, float z, int cols, int rows);
// A match re-fits the board only when the width changes by more than 2 half
// tiles or the height by more than 4.
bool boardNeedsRefit(int newCols, int cols, int newRows, int rows);
