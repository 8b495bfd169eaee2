#include "level/BoardRules.h"

#include <algorithm>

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
    offsets_.assign(3 * n + 1, 0);
    items_.clear();
    items_.reserve(4 * n);
    std::vector<uint32_t> left;
    std::vector<uint32_t> right;
    for (size_t i = 0; i < n; ++i) {
        const TilePos& t = pos[i];
        left.clear();
        right.clear();
        offsets_[3 * i] = uint32_t(items_.size());
        for (size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            // A tile that covers stands on a higher layer; a side neighbour on the
            // same one, so a tile is never both.
            if (tileCovers(pos[j], t)) {
                items_.push_back(uint32_t(j));
                continue;
            }
            const int side = tileSide(pos[j], t);
            if (side > 0) right.push_back(uint32_t(j));
            if (side < 0) left.push_back(uint32_t(j));
        }
        offsets_[3 * i + 1] = uint32_t(items_.size());
        items_.insert(items_.end(), left.begin(), left.end());
        offsets_[3 * i + 2] = uint32_t(items_.size());
        items_.insert(items_.end(), right.begin(), right.end());
        offsets_[3 * i + 3] = uint32_t(items_.size());
    }
}

bool TileNeighbours::blocked(size_t i, const uint8_t* present) const {
    const uint32_t* o = offsets_.data() + 3 * i;
    const uint32_t* items = items_.data();
    for (uint32_t k = o[0]; k < o[1]; ++k) {
        if (!present || present[items[k]]) return true;
    }
    bool left = false;
    for (uint32_t k = o[1]; k < o[2]; ++k) {
        if (!present || present[items[k]]) {
            left = true;
            break;
        }
    }
    if (!left) return false;
    for (uint32_t k = o[2]; k < o[3]; ++k) {
        if (!present || present[items[k]]) return true;
    }
    return false;
}

bool FreeTileIndex::mapOntoKnown(const uintptr_t* ids, const TilePos* pos, size_t n) {
    if (n > ids_.size()) return false;
    slot_.resize(n);
    size_t j = 0;
    const size_t known = ids_.size();
    for (size_t i = 0; i < n; ++i) {
        // Tiles taken out since are skipped; the tile must come later in the
        // known list, with the same position.
        while (j < known && !(ids_[j] == ids[i] && pos_[j].x == pos[i].x && pos_[j].y == pos[i].y &&
                              pos_[j].z == pos[i].z)) {
            ++j;
        }
        if (j == known) return false;
        slot_[i] = uint32_t(j);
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
    for (size_t i = 0; i < n; ++i) present_[slot_[i]] = 1;
    out.resize(n);
    for (size_t i = 0; i < n; ++i) out[i] = neighbours_.blocked(slot_[i], present_.data()) ? 1 : 0;
}

void FreeTileIndex::clear() {
    ids_.clear();
    pos_.clear();
    slot_.clear();
    present_.clear();
    neighbours_.build(nullptr, 0);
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

int freshDealFace(int pairIndex, int level) {
    if (level <= 15) return (pairIndex + 1) % 34;
    if (level == 16) return randFormal() % 38;
    return randFormal() % 42;
}

std::vector<int> freshDealFaces(size_t n, int level) {
    const size_t pairs = n / 2;
    std::vector<int> faces;
    faces.reserve(2 * pairs);
    for (size_t i = 0; i < pairs; ++i) {
        const int face = freshDealFace(int(i), level);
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
        auto it = std::find_if(groups.begin(), groups.end(), [face](const std::pair<int, int>& g) { return g.first == face; });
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
