#include "level/BoardRules.h"

#include <algorithm>
#include <cstring>

#include "core/RandomHelpers.h"

bool tileBlockedDirect(const TilePos* pos, size_t n, size_t self, const uint8_t* present) {
    const TilePos& t = pos[self];
    bool left = false;
    bool right = false;
    for (size_t i = 0; i < n; ++i) {
        if (i == self || (present && !present[i])) continue;
        if (tileCovers(pos[i], t)) return true;
        const int side = tileSide(pos[i], t);
        if (side > 0) right = true;
        if (side < 0) left = true;
    }
    return left && right;
}

void TileNeighbours::build(const TilePos* pos, size_t n) {
    n_ = n;
    // Only tiles at most half a row apart can block each other (both the cover
    // and the side rule ask |dy| <= 0.5). Sorted by y, each tile is compared with
    // the tiles after it up to half a row (and a margin, so that a difference
    // that rounds to 0.5 is never missed) further down; each such pair is tested
    // both ways with the rule itself. A tile with y not a number relates to none.
    std::vector<uint32_t> byY;
    byY.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (!std::isnan(pos[i].y)) byY.push_back(uint32_t(i));
    }
    std::sort(byY.begin(), byY.end(), [pos](uint32_t a, uint32_t b) { return pos[a].y < pos[b].y; });

    // (slot, blocker): slot = 3 * tile + 0 for a covering tile, 1 left, 2 right.
    std::vector<std::pair<uint32_t, uint32_t>> links;
    links.reserve(8 * n);
    auto relate = [&](uint32_t t, uint32_t u) {
        if (tileCovers(pos[u], pos[t])) {
            links.emplace_back(3 * t, u);
            return;
        }
        const int side = tileSide(pos[u], pos[t]);
        if (side < 0) links.emplace_back(3 * t + 1, u);
        if (side > 0) links.emplace_back(3 * t + 2, u);
    };
    constexpr double kReach = 0.5 + 1e-6;
    for (size_t a = 0; a < byY.size(); ++a) {
        const uint32_t i = byY[a];
        const double yi = pos[i].y;
        for (size_t b = a + 1; b < byY.size(); ++b) {
            const uint32_t j = byY[b];
            if (double(pos[j].y) - yi > kReach) break;
            relate(i, j);
            relate(j, i);
        }
    }

    // Counting sort of the links into the three lists of every tile.
    offsets_.assign(3 * n + 1, 0);
    for (const auto& link : links) ++offsets_[link.first + 1];
    for (size_t k = 1; k <= 3 * n; ++k) offsets_[k] += offsets_[k - 1];
    items_.resize(links.size());
    std::vector<uint32_t> fill(offsets_.begin(), offsets_.end() - 1);
    for (const auto& link : links) items_[fill[link.first]++] = link.second;
}

bool TileNeighbours::blocked(size_t i, const uint8_t* present) const {
    if (present) return blockedAmong(i, present);
    const uint32_t* o = offsets_.data() + 3 * i;
    return o[0] < o[1] || (o[1] < o[2] && o[2] < o[3]);
}

bool FreeTileIndex::mapOntoKnown(const uintptr_t* ids, const TilePos* pos, size_t n) {
    if (n > ids_.size()) return false;
    slot_.resize(n);
    // Plain pointers: the stores into the slots would otherwise reload the lists.
    const uintptr_t* knownIds = ids_.data();
    const TilePos* knownPos = pos_.data();
    uint32_t* slot = slot_.data();
    size_t j = 0;
    const size_t known = ids_.size();
    for (size_t i = 0; i < n; ++i) {
        // Tiles taken out since are skipped; the tile must come later in the
        // known list, with the same position, bit for bit (the lists of a
        // position hold for the same bits; any other difference rebuilds them).
        const uintptr_t id = ids[i];
        while (j < known && !(knownIds[j] == id && std::memcmp(&knownPos[j], &pos[i], sizeof(TilePos)) == 0)) ++j;
        if (j == known) return false;
        slot[i] = uint32_t(j);
        ++j;
    }
    return true;
}

void FreeTileIndex::blockedStates(const uintptr_t* ids, const TilePos* pos, size_t n, std::vector<uint8_t>& out) {
    if (!mapOntoKnown(ids, pos, n)) {
        ids_.assign(ids, ids + n);
        pos_.assign(pos, pos + n);
        neighbours_.build(pos, n);
        ++builds_;
        slot_.resize(n);
        for (size_t i = 0; i < n; ++i) slot_[i] = uint32_t(i);
    }
    present_.assign(ids_.size(), 0);
    uint8_t* present = present_.data();
    const uint32_t* slot = slot_.data();
    for (size_t i = 0; i < n; ++i) present[slot[i]] = 1;
    out.resize(n);
    uint8_t* blocked = out.data();
    for (size_t i = 0; i < n; ++i) blocked[i] = neighbours_.blockedAmong(slot[i], present) ? 1 : 0;
}

std::vector<std::vector<uint32_t>> removalPasses(const TileNeighbours& neighbours) {
    const size_t n = neighbours.size();
    std::vector<uint8_t> left(n, 1);
    std::vector<uint32_t> remaining(n);
    for (size_t i = 0; i < n; ++i) remaining[i] = uint32_t(i);
    std::vector<std::vector<uint32_t>> passes;
    // Every pass takes at least one tile: the leftmost tile of the highest layer
    // left is never covered and has nothing exactly one tile to its left.
    while (!remaining.empty()) {
        std::vector<uint32_t> pass;
        for (uint32_t i : remaining) {
            if (!neighbours.blocked(i, left.data())) pass.push_back(i);
        }
        shuffleWithDevice(pass);
        for (uint32_t i : pass) left[i] = 0;
        remaining.erase(std::remove_if(remaining.begin(), remaining.end(), [&](uint32_t i) { return !left[i]; }),
                        remaining.end());
        passes.push_back(std::move(pass));
    }
    return passes;
}

std::vector<uint32_t> removalOrder(const TileNeighbours& neighbours) {
    std::vector<uint32_t> order;
    order.reserve(neighbours.size());
    for (const std::vector<uint32_t>& pass : removalPasses(neighbours)) {
        order.insert(order.end(), pass.begin(), pass.end());
    }
    return order;
}

namespace {
// The face a randFormal() draw gives at `level` (from level 16).
int faceOfDraw(int draw, int level) { return draw % (level == 16 ? 38 : 42); }
}  // namespace

int freshDealFace(int pairIndex, int level) {
    if (level <= 15) return (pairIndex + 1) % 34;
    return faceOfDraw(randFormal(), level);
}

std::vector<int> freshDealFaces(size_t n, int level) {
    const size_t pairs = n / 2;
    // From level 16 every pair draws: all draws at once, in pair order.
    const std::vector<int> draws = level <= 15 ? std::vector<int>() : randFormalValues(pairs);
    std::vector<int> faces;
    faces.reserve(2 * pairs);
    for (size_t i = 0; i < pairs; ++i) {
        const int face = level <= 15 ? freshDealFace(int(i), level) : faceOfDraw(draws[i], level);
        faces.push_back(face);
        faces.push_back(face);
    }
    shuffleWithDevice(faces);
    return faces;
}

float redealFraction(int level) {
    if (level <= 10) return 1.0f;
    if (level <= 30) return 0.95f;
    if (level <= 60) return 0.9f;
    if (level <= 100) return 0.85f;
    return 0.5f;
}

std::vector<int> groupFaces(const std::vector<int>& faces) {
    // Inserting before the first equal face keeps every face's copies together,
    // in the order in which the faces first appear: count them in that order.
    std::vector<std::pair<int, int>> groups;
    for (int face : faces) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [face](const std::pair<int, int>& g) { return g.first == face; });
        if (it == groups.end()) {
            groups.emplace_back(face, 1);
        } else {
            ++it->second;
        }
    }
    std::vector<int> grouped;
    grouped.reserve(faces.size());
    for (const auto& g : groups) grouped.insert(grouped.end(), size_t(g.second), g.first);
    return grouped;
}

void scrambleAfterFraction(std::vector<int>& sequence, float fraction) {
    const int m = int(sequence.size());
    for (int j = 0; j < m; ++j) {
        if (float(j) / float(m) > fraction) {
            const int r = engine::platform::rand();
            std::swap(sequence[size_t(j)], sequence[size_t(j + r % (m - j))]);
        }
    }
}

std::vector<int> redealFaceSequence(const std::vector<int>& faces, float fraction) {
    const std::vector<int> grouped = groupFaces(faces);
    std::vector<int> pairFaces;
    pairFaces.reserve(grouped.size() / 2 + 1);
    for (size_t i = 0; i < grouped.size(); i += 2) pairFaces.push_back(grouped[i]);
    shuffleWithDevice(pairFaces);
    std::vector<int> sequence;
    sequence.reserve(2 * pairFaces.size());
    for (int face : pairFaces) {
        sequence.push_back(face);
        sequence.push_back(face);
    }
    scrambleAfterFraction(sequence, fraction);
    return sequence;
}

std::vector<int> redealTileFaces(const TileNeighbours& neighbours, const std::vector<int>& faces,
                                 const std::vector<uint8_t>& normal, float fraction) {
    const std::vector<uint32_t> order = removalOrder(neighbours);
    std::vector<int> normalFaces;
    normalFaces.reserve(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        if (normal[i]) normalFaces.push_back(faces[i]);
    }
    const std::vector<int> sequence = redealFaceSequence(normalFaces, fraction);
    std::vector<int> dealt = faces;
    size_t k = 0;
    for (uint32_t index : order) {
        if (!normal[index]) continue;
        dealt[index] = sequence[k];
        ++k;
    }
    return dealt;
}
