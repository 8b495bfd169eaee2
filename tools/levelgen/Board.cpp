/*
 * Answers questions about a board's geometry and trims boards until they can be taken apart in
 * even passes. Support and overlap are decided on half-tile cells through CellGrid, while
 * peelPasses works on tile centres and gives the order in which tiles come free. evenOutPasses
 * ties the two together: it peels, removes one tile from the first odd pass, drops whatever lost
 * its support, and peels again until no pass is odd. Nothing is kept between calls; each works
 * from the tiles it is given.
 */
#include "levelgen/Board.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>

namespace levelgen {

namespace {

// Occupied half-tile cells of a board, on a grid just large enough for it.
class CellGrid {
public:
    // Sizes the grid from the tiles, then counts covers. A tile covers the cells x-1 and x, so the
    // minimum is taken one lower than the smallest centre: a single tile at (0, 0) gives a 2 by 2
    // grid starting at -1. An empty board leaves all sizes at zero, and at() then answers 0
    // everywhere.
    explicit CellGrid(const Tiles& tiles) {
        if (tiles.empty()) return;
        minX_ = tiles[0].x - 1;
        minY_ = tiles[0].y - 1;
        int maxX = tiles[0].x, maxY = tiles[0].y;
        for (const Tile& t : tiles) {
            minX_ = std::min(minX_, t.x - 1);
            minY_ = std::min(minY_, t.y - 1);
            maxX = std::max(maxX, t.x);
            maxY = std::max(maxY, t.y);
            layers_ = std::max(layers_, t.z + 1);
        }
        w_ = maxX - minX_ + 1;
        h_ = maxY - minY_ + 1;
        count_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_) * static_cast<size_t>(layers_), 0);
        for (const Tile& t : tiles) {
            // Negative layers have no place in the grid; isWellStacked turns such tiles down
            // itself.
            if (t.z < 0) continue;
            for (int dx = -1; dx <= 0; ++dx) {
                for (int dy = -1; dy <= 0; ++dy) ++count_[index(t.z, t.x + dx, t.y + dy)];
            }
        }
    }
    // How many tiles cover the cell (more than 1 is an overlap).
    int at(int z, int x, int y) const {
        // Cells outside the grid count as uncovered, so callers can ask about neighbours without
        // clipping.
        if (z < 0 || z >= layers_ || x < minX_ || x >= minX_ + w_ || y < minY_ || y >= minY_ + h_) return 0;
        return count_[index(z, x, y)];
    }
    // All four cells below must be covered, by one tile or by several: a tile at (0, 0) can stand
    // on four tiles centred at (-1, -1), (1, -1), (-1, 1) and (1, 1). For a tile on layer 0 the
    // answer is false, so callers test the layer first.
    bool restsOn(const Tile& t) const {
        for (int dx = -1; dx <= 0; ++dx) {
            for (int dy = -1; dy <= 0; ++dy) {
                if (at(t.z - 1, t.x + dx, t.y + dy) == 0) return false;
            }
        }
        return true;
    }

private:
    size_t index(int z, int x, int y) const {
        return (static_cast<size_t>(z) * static_cast<size_t>(h_) + static_cast<size_t>(y - minY_)) *
                   static_cast<size_t>(w_) +
               static_cast<size_t>(x - minX_);
    }
    int minX_ = 0, minY_ = 0, w_ = 0, h_ = 0, layers_ = 0;
    std::vector<int> count_;
};

// Removes, layer by layer from the bottom, every tile above layer 0 that does not
// rest fully on the tiles left below it.
void dropUnsupported(Tiles& tiles) {
    const int top = layerCount(tiles) - 1;
    for (int z = 1; z <= top; ++z) {
        // Rebuilt for each layer, because tiles just removed from layer z - 1 no longer carry
        // anything on layer z.
        const CellGrid cells(tiles);
        tiles.erase(std::remove_if(tiles.begin(), tiles.end(),
                                   [&](const Tile& t) { return t.z == z && !cells.restsOn(t); }),
                    tiles.end());
    }
}

}  // namespace

// Needs layers of 0 or more and at most one tile per centre, since the grid holds a single index
// for each position. Three tiles side by side at x = -2, 0 and 2 give two passes: the outer two,
// then the middle one.
std::vector<std::vector<int>> peelPasses(const Tiles& tiles) {
    const size_t n = tiles.size();
    std::vector<std::vector<int>> passes;
    if (n == 0) return passes;
    // Who blocks whom depends only on the two positions: find it once, through a
    // grid of tile centres, then keep for every tile the number of tiles still
    // covering it and still beside it on each side.
    int minX = tiles[0].x, maxX = minX, minY = tiles[0].y, maxY = minY, top = 0;
    for (const Tile& t : tiles) {
        minX = std::min(minX, t.x);
        maxX = std::max(maxX, t.x);
        minY = std::min(minY, t.y);
        maxY = std::max(maxY, t.y);
        top = std::max(top, t.z);
    }
    const int w = maxX - minX + 1, h = maxY - minY + 1;
    std::vector<int> at(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(top + 1), -1);
    // Checks x and y only; z must lie between 0 and top, which the loops below ensure.
    auto tileAt = [&](int z, int x, int y) {
        if (x < minX || x > maxX || y < minY || y > maxY) return -1;
        return at[(static_cast<size_t>(z) * static_cast<size_t>(h) + static_cast<size_t>(y - minY)) *
                      static_cast<size_t>(w) +
                  static_cast<size_t>(x - minX)];
    };
    for (size_t i = 0; i < n; ++i) {
        const Tile& t = tiles[i];
        at[(static_cast<size_t>(t.z) * static_cast<size_t>(h) + static_cast<size_t>(t.y - minY)) *
               static_cast<size_t>(w) +
           static_cast<size_t>(t.x - minX)] = static_cast<int>(i);
    }
    enum { kAbove = 0, kLeft = 1, kRight = 2 };
    // Three counters per tile, at 3 * t + kAbove, kLeft or kRight.
    std::vector<int> counts(3 * n, 0);
    std::vector<std::vector<std::pair<int, int>>> blocks(n);  // tile, what it is to that tile
    for (size_t t = 0; t < n; ++t) {
        const Tile& me = tiles[t];
        for (int dy = -1; dy <= 1; ++dy) {
            for (int z = me.z + 1; z <= top; ++z) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // Centres at most one half tile apart in both directions mean that the upper
                    // tile covers part of this one.
                    const int u = tileAt(z, me.x + dx, me.y + dy);
                    if (u >= 0) {
                        ++counts[3 * t + kAbove];
                        blocks[static_cast<size_t>(u)].push_back({static_cast<int>(t), kAbove});
                    }
                }
            }
            const int l = tileAt(me.z, me.x - 2, me.y + dy);
            if (l >= 0) {
                ++counts[3 * t + kLeft];
                blocks[static_cast<size_t>(l)].push_back({static_cast<int>(t), kLeft});
            }
            const int r = tileAt(me.z, me.x + 2, me.y + dy);
            if (r >= 0) {
                ++counts[3 * t + kRight];
                blocks[static_cast<size_t>(r)].push_back({static_cast<int>(t), kRight});
            }
        }
    }
    std::vector<uint8_t> present(n, 1);
    size_t left = n;
    while (left > 0) {
        std::vector<int> pass;
        for (size_t i = 0; i < n; ++i) {
            if (present[i] && counts[3 * i + kAbove] == 0 &&
                !(counts[3 * i + kLeft] > 0 && counts[3 * i + kRight] > 0)) {
                pass.push_back(static_cast<int>(i));
            }
        }
        if (pass.empty()) break;  // cannot happen: the leftmost tile of the top layer is free
        // Counters change only after the whole pass is collected. A tile freed by this pass must
        // wait for the next one, even if its index comes later.
        for (int i : pass) {
            present[static_cast<size_t>(i)] = 0;
            for (const auto& [t, side] : blocks[static_cast<size_t>(i)])
                --counts[3 * static_cast<size_t>(t) + static_cast<size_t>(side)];
        }
        left -= pass.size();
        passes.push_back(std::move(pass));
    }
    return passes;
}

bool isWellStacked(const Tiles& tiles) {
    const CellGrid cells(tiles);
    for (const Tile& t : tiles) {
        if (t.z < 0) return false;
        for (int dx = -1; dx <= 0; ++dx) {
            for (int dy = -1; dy <= 0; ++dy) {
                // The tile itself accounts for one cover, so any other count means a second tile
                // in the cell.
                if (cells.at(t.z, t.x + dx, t.y + dy) != 1) return false;  // overlap
            }
        }
        if (t.z > 0 && !cells.restsOn(t)) return false;
    }
    return true;
}

// A tile with x = 0 is its own mirror image.
bool isMirrorSymmetric(const Tiles& tiles) {
    std::set<std::tuple<int, int, int>> at;
    for (const Tile& t : tiles) at.insert({t.z, t.x, t.y});
    for (const Tile& t : tiles) {
        if (!at.count({t.z, -t.x, t.y})) return false;
    }
    return true;
}

// Gives 0 for an empty board, as top then stays at -1.
int layerCount(const Tiles& tiles) {
    int top = -1;
    for (const Tile& t : tiles) top = std::max(top, t.z);
    return top + 1;
}

bool hasNoEmptyLayer(const Tiles& tiles) {
    // Layers must not be negative, as they index this vector. An empty board has no layers and
    // passes.
    std::vector<int> perLayer(static_cast<size_t>(layerCount(tiles)), 0);
    for (const Tile& t : tiles) ++perLayer[static_cast<size_t>(t.z)];
    return std::find(perLayer.begin(), perLayer.end(), 0) == perLayer.end();
}

// Each round removes at least one tile or clears the board, so the loop ends. The result can be
// empty, which callers must expect.
void evenOutPasses(Tiles& tiles) {
    for (;;) {
        // Peeled anew every round, because taking a tile away can change which pass the others
        // fall into.
        const std::vector<std::vector<int>> passes = peelPasses(tiles);
        const std::vector<int>* odd = nullptr;
        for (const std::vector<int>& pass : passes) {
            if (pass.size() % 2 != 0) {
                odd = &pass;
                break;
            }
        }
        if (odd == nullptr) return;
        // Off-axis tiles of a pass come in mirror pairs, so an odd pass holds a tile
        // on the axis. Take the highest one, outermost first.
        int pick = -1;
        for (int i : *odd) {
            const Tile& t = tiles[static_cast<size_t>(i)];
            if (t.x != 0) continue;
            if (pick < 0) {
                pick = i;
                continue;
            }
            const Tile& p = tiles[static_cast<size_t>(pick)];
            // Compares layer, then distance from row 0, then prefers the smaller y: of two tiles
            // on one layer at y = -4 and y = 4, the one at -4 is taken.
            if (std::make_tuple(t.z, std::abs(t.y), -t.y) > std::make_tuple(p.z, std::abs(p.y), -p.y)) pick = i;
        }
        if (pick < 0) {  // not symmetric after all: give up on the board
            tiles.clear();
            return;
        }
        tiles.erase(tiles.begin() + pick);
        dropUnsupported(tiles);
    }
}

}  // namespace levelgen
