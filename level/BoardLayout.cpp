/*
 * Pure arithmetic that turns tile coordinates and half-tile counts into a scale, screen positions
 * and a draw order, keeping no state.
 */
#include "level/BoardLayout.h"

#include <algorithm>
#include <cstdlib>

float boardScale(float width, float height, int cols, int rows, int layers) {
    // On 720 by 1280 with 16 columns, 20 rows and 3 layers, height allows 0.477 and width 0.467,
    // so width decides.
    const float byHeight = (height - 220.0f) / float(rows) / 111.0f;
    const float byWidth = (width - 50.0f - 4.0f * float(layers)) / float(cols) / 88.0f;
    return std::min(byHeight, std::min(byWidth, kBoardMaxScale));
}

engine::Vec2 boardTilePosition(float width, float height, float scale, float centerX, float centerY, float x, float y,
                               float z) {
    const float px = width / 2.0f + 176.0f * scale * (x - centerX) - 8.0f * scale * z;
    const float py = height / 2.0f - 228.0f * scale * (y - centerY) + 20.0f * scale * z;
    return engine::Vec2(px, py);
}

int boardTileZOrder(float x, float y, float z, int cols, int rows) {
    // With 4 columns and 6 rows, a tile at x 1.5, y 2, z 1 gets 24 + 3 + 4 = 31.
    return int(z * float(cols) * float(rows) + float(int(2.0f * x)) + float(int(2.0f * y)));
}

bool boardNeedsRefit(int newCols, int cols, int newRows, int rows) {
    return std::abs(newCols - cols) > 2 || std::abs(newRows - rows) > 4;
}
