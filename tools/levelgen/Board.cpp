#include "levelgen/Board.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

namespace levelgen {

namespace {

using Cell = std::tuple<int, int, int>;  // z, cell x, cell y

std::set<Cell> cellsOf(const Tiles& tiles) {
    std::set<Cell> cells;
    for (const Tile& t : tiles) {
        for (int dx = -1; dx <= 0; ++dx) {
            for (int dy = -1; dy <= 0; ++dy) cells.insert({t.z, t.x + dx, t.y + dy});
        }
    }
    return cells;
}

bool restsOn(const Tile& t, const std::set<Cell>& cells) {
    for (int dx = -1; dx <= 0; ++dx) {
        for (int dy = -1; dy <= 0; ++dy) {
            if (!cells.count({t.z - 1, t.x + dx, t.y + dy})) return false;
        }
    }
    return true;
}

// Removes, layer by layer from the bottom, every tile above layer 0 that does not
// rest fully on the tiles left below it.
void dropUnsupported(Tiles& tiles) {
    const int top = layerCount(tiles) - 1;
    for (int z = 1; z <= top; ++z) {
        const std::set<Cell> cells = cellsOf(tiles);
        tiles.erase(std::remove_if(tiles.begin(), tiles.end(),
                                   [&](const Tile& t) { return t.z == z && !restsOn(t, cells); }),
                    tiles.end());
    }
}

}  // namespace

bool isBlocked(const Tiles& tiles, size_t t, const std::vector<uint8_t>* present) {
    const Tile& me = tiles[t];
    bool left = false, right = false;
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (i == t || (present && !(*present)[i])) continue;
        const Tile& u = tiles[i];
        const int dx = u.x - me.x, dy = u.y - me.y;
        if (u.z > me.z && std::abs(dx) <= 1 && std::abs(dy) <= 1) return true;
        if (u.z == me.z && std::abs(dy) <= 1) {
            if (dx == 2) right = true;
            if (dx == -2) left = true;
            if (left && right) return true;
        }
    }
    return false;
}

std::vector<std::vector<int>> peelPasses(const Tiles& tiles) {
    // A tile's blockers depend only on the two positions: find them once.
    struct Blockers {
        std::vector<int> above, left, right;
    };
    std::vector<Blockers> blockers(tiles.size());
    for (size_t t = 0; t < tiles.size(); ++t) {
        const Tile& me = tiles[t];
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (i == t) continue;
            const Tile& u = tiles[i];
            const int dx = u.x - me.x, dy = u.y - me.y;
            if (u.z > me.z && std::abs(dx) <= 1 && std::abs(dy) <= 1) blockers[t].above.push_back(static_cast<int>(i));
            if (u.z == me.z && std::abs(dy) <= 1 && dx == -2) blockers[t].left.push_back(static_cast<int>(i));
            if (u.z == me.z && std::abs(dy) <= 1 && dx == 2) blockers[t].right.push_back(static_cast<int>(i));
        }
    }
    std::vector<uint8_t> present(tiles.size(), 1);
    auto any = [&](const std::vector<int>& list) {
        return std::any_of(list.begin(), list.end(), [&](int i) { return present[static_cast<size_t>(i)] != 0; });
    };
    std::vector<std::vector<int>> passes;
    size_t left = tiles.size();
    while (left > 0) {
        std::vector<int> pass;
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (!present[i]) continue;
            const Blockers& b = blockers[i];
            if (!any(b.above) && !(any(b.left) && any(b.right))) pass.push_back(static_cast<int>(i));
        }
        if (pass.empty()) break;  // cannot happen: the leftmost tile of the top layer is free
        for (int i : pass) present[static_cast<size_t>(i)] = 0;
        left -= pass.size();
        passes.push_back(std::move(pass));
    }
    return passes;
}

bool isWellStacked(const Tiles& tiles) {
    std::set<Cell> cells;
    for (const Tile& t : tiles) {
        for (int dx = -1; dx <= 0; ++dx) {
            for (int dy = -1; dy <= 0; ++dy) {
                if (!cells.insert({t.z, t.x + dx, t.y + dy}).second) return false;  // overlap
            }
        }
    }
    for (const Tile& t : tiles) {
        if (t.z < 0) return false;
        if (t.z > 0 && !restsOn(t, cells)) return false;
    }
    return true;
}

bool isMirrorSymmetric(const Tiles& tiles) {
    std::set<Cell> at;
    for (const Tile& t : tiles) at.insert({t.z, t.x, t.y});
    for (const Tile& t : tiles) {
        if (!at.count({t.z, -t.x, t.y})) return false;
    }
    return true;
}

int layerCount(const Tiles& tiles) {
    int top = -1;
    for (const Tile& t : tiles) top = std::max(top, t.z);
    return top + 1;
}

bool hasNoEmptyLayer(const Tiles& tiles) {
    std::vector<int> perLayer(static_cast<size_t>(layerCount(tiles)), 0);
    for (const Tile& t : tiles) ++perLayer[static_cast<size_t>(t.z)];
    return std::find(perLayer.begin(), perLayer.end(), 0) == perLayer.end();
}

void evenOutPasses(Tiles& tiles) {
    for (;;) {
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
