/*
 * Builds a board on a grid of half-tile cells, where a tile centred on (x, y) covers the four
 * cells x-1..x by y-1..y. Rows, blocks and stacked layers all go through put, which tests a tile
 * and its mirror image before placing either, so the grid and the tile list change together.
 * Layers must be built from the bottom up, since a tile needs the cells under it filled already.
 */
#include "levelgen/Shape.h"

#include <algorithm>

namespace levelgen {

bool Shape::cell(int z, int x, int y) const {
    if (z < 0 || z >= kLayers || x < -kReach || x >= kReach || y < -kReach || y >= kReach) return false;
    return cells_[static_cast<size_t>((z * kSide + (y + kReach)) * kSide + (x + kReach))] != 0;
}

// Has no range check of its own: fits must have accepted the tile first.
void Shape::setCell(int z, int x, int y) {
    cells_[static_cast<size_t>((z * kSide + (y + kReach)) * kSide + (x + kReach))] = 1;
}

bool Shape::fits(int z, int x, int y) const {
    // Room for the whole tile in the grid, with its cells free and resting on layer z-1.
    if (z < 0 || z >= kLayers || x - 1 < -kReach || x >= kReach || y - 1 < -kReach || y >= kReach) return false;
    for (int dx = -1; dx <= 0; ++dx) {
        for (int dy = -1; dy <= 0; ++dy) {
            if (cell(z, x + dx, y + dy)) return false;
            if (z > 0 && !cell(z - 1, x + dx, y + dy)) return false;
        }
    }
    return true;
}

void Shape::place(int z, int x, int y) {
    for (int dx = -1; dx <= 0; ++dx) {
        for (int dy = -1; dy <= 0; ++dy) setCell(z, x + dx, y + dy);
    }
    tiles_.push_back({x, y, z});
}

bool Shape::put(int z, int x, int y) {
    // A pair that is not on the axis never overlaps itself: centres differ by an
    // even, non-zero number of half tiles.
    if (!fits(z, x, y) || (x != 0 && !fits(z, -x, y))) return false;
    place(z, x, y);
    if (x != 0) place(z, -x, y);
    return true;
}

// For w = 4 the centres are -3, -1, 1 and 3. The loop asks for 1 and 3, and put adds the other
// two.
void Shape::row(int z, int y, int w) {
    for (int i = 0; i < w; ++i) {
        const int x = 2 * i - (w - 1);
        if (x >= 0) put(z, x, y);
    }
}

void Shape::rowFrom(int z, int y, int x0, int w) {
    for (int i = 0; i < w; ++i) put(z, x0 + 2 * i, y);
}

void Shape::block(int z, int w, int h, int yc, const std::function<bool(int, int)>& keep) {
    for (int j = 0; j < h; ++j) {
        const int y = yc + 2 * j - (h - 1);
        for (int i = 0; i < w; ++i) {
            const int x = 2 * i - (w - 1);
            if (x < 0) continue;  // placed as the mirror image of its partner
            // keep is asked about the middle and right-hand columns only; the left half follows by
            // mirroring.
            if (!keep || keep(i, j)) put(z, x, y);
        }
    }
}

int Shape::count(int z) const {
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(), [z](const Tile& t) { return t.z == z; }));
}

void Shape::latticeOf(int z, int& px, int& py) const {
    int oddX = 0, oddY = 0, n = 0;
    for (const Tile& t : tiles_) {
        if (t.z != z) continue;
        ++n;
        oddX += (t.x & 1);
        oddY += (t.y & 1);
    }
    // A tie or an empty layer counts as even.
    px = 2 * oddX > n ? 1 : 0;
    py = 2 * oddY > n ? 1 : 0;
}

int Shape::stack(int z, int px, int py, int mx, int my, bool dryRun) {
    if (z <= 0) return 0;
    int maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    for (const Tile& t : tiles_) {
        if (t.z != z - 1) continue;
        // The right edge is enough for x, because the layer is symmetric.
        maxX = any ? std::max(maxX, t.x) : t.x;
        minY = any ? std::min(minY, t.y) : t.y;
        maxY = any ? std::max(maxY, t.y) : t.y;
        any = true;
    }
    if (!any) return 0;
    int placed = 0;
    for (int y = minY - 1; y <= maxY + 1; ++y) {
        // In C++ -3 % 2 is -1, so the remainder is brought to 0 or 1 before the comparison.
        if (((y % 2) + 2) % 2 != py) continue;
        for (int x = px; x <= maxX + 1; x += 2) {
            bool room = true;
            // Tests the tile's own cells plus the margin on layer z-1. With mx = 0 that is just
            // x-1 and x.
            for (int cx = x - 1 - mx; cx <= x + mx && room; ++cx) {
                for (int cy = y - 1 - my; cy <= y + my && room; ++cy) room = cell(z - 1, cx, cy);
            }
            if (!room) continue;
            // Tiles of one lattice never overlap each other, so a dry run that
            // places nothing counts the same tiles.
            if (dryRun ? (fits(z, x, y) && fits(z, -x, y)) : put(z, x, y)) placed += x == 0 ? 1 : 2;
        }
    }
    return placed;
}

int Shape::stackHalf(int z) {
    int px = 0, py = 0;
    latticeOf(z - 1, px, py);
    // Over a layer four tiles wide, with centres at -3..3, this gives three, at -2, 0 and 2.
    return stack(z, 1 - px, 1 - py, 0, 0);
}

int Shape::stackInset(int z) {
    int px = 0, py = 0;
    latticeOf(z - 1, px, py);
    // A margin of two half tiles is one whole tile, so four across become two.
    return stack(z, px, py, 2, 2);
}

int Shape::stackBest(int z) {
    int bestX = 0, bestY = 0, best = -1;
    for (int px = 0; px <= 1; ++px) {
        for (int py = 0; py <= 1; ++py) {
            const int n = stack(z, px, py, 1, 1, true);
            // On a tie the first lattice tried stays, which favours even parity.
            if (n > best) {
                best = n;
                bestX = px;
                bestY = py;
            }
        }
    }
    return stack(z, bestX, bestY, 1, 1);
}

}  // namespace levelgen
