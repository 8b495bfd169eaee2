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

bool FreeTileIndex::mapOntoKnown(const uintptr_t* ids, const TilePos* pos, size_t n, uint8_t* out) {
    const size_t known = ids_.size();
    if (n > known) return false;
    // Plain pointers: the stores would otherwise reload the lists.
    const uintptr_t* knownIds = ids_.data();
    const TilePos* knownPos = pos_.data();
    const uint8_t* knownBlocked = blockedKnown_.data();
    uint8_t* present = present_.data();
    uint32_t* indexOf = indexOf_.data();
    uint32_t* changed = changed_.data();
    size_t changes = 0;
    // Tile i of the list is known tile j, found by walking both lists: tiles taken
    // out since are skipped; the tile must come later in the known list, with the
    // same position, bit for bit (the lists of a position hold for the same bits;
    // any other difference rebuilds them). Runs of tiles that follow the known
    // list unchanged (most of it after a match) are compared and copied a block
    // at a time; a block that differs is walked tile by tile.
    constexpr size_t kBlock = 16;
    size_t i = 0;
    size_t j = 0;
    while (i < n) {
        if (n - i >= kBlock && known - j >= kBlock &&
            std::memcmp(ids + i, knownIds + j, sizeof(uintptr_t) * kBlock) == 0 &&
            std::memcmp(pos + i, knownPos + j, sizeof(TilePos) * kBlock) == 0) {
            if (std::memchr(present + j, 0, kBlock)) {
                for (size_t k = j; k < j + kBlock; ++k) {
                    if (!present[k]) changed[changes++] = uint32_t(k);
                }
                std::memset(present + j, 1, kBlock);
            }
            std::memcpy(out + i, knownBlocked + j, kBlock);
            for (size_t k = 0; k < kBlock; ++k) indexOf[j + k] = uint32_t(i + k);
            i += kBlock;
            j += kBlock;
            continue;
        }
        for (const size_t end = std::min(n, i + kBlock); i < end; ++i) {
            const uintptr_t id = ids[i];
            while (j < known && !(knownIds[j] == id && std::memcmp(&knownPos[j], &pos[i], sizeof(TilePos)) == 0)) {
                if (present[j]) {
                    present[j] = 0;
                    changed[changes++] = uint32_t(j);
                }
                ++j;
            }
            if (j == known) return false;
            if (!present[j]) {
                present[j] = 1;
                changed[changes++] = uint32_t(j);
            }
            out[i] = knownBlocked[j];
            indexOf[j] = uint32_t(i);
            ++j;
        }
    }
    for (; j < known; ++j) {
        if (present[j]) {
            present[j] = 0;
            changed[changes++] = uint32_t(j);
        }
    }
    changedCount_ = changes;
    return true;
}

void FreeTileIndex::rebuild(const uintptr_t* ids, const TilePos* pos, size_t n) {
    ids_.assign(ids, ids + n);
    pos_.assign(pos, pos + n);
    neighbours_.build(pos, n);
    ++builds_;
    // The blockers' lists turned around: for every tile, the tiles it can block.
    dependentStart_.assign(n + 2, 0);
    for (size_t t = 0; t < n; ++t) {
        for (const uint32_t* u = neighbours_.blockersBegin(t); u != neighbours_.blockersEnd(t); ++u)
            ++dependentStart_[*u + 2];
    }
    for (size_t k = 2; k < n + 2; ++k) dependentStart_[k] += dependentStart_[k - 1];
    dependents_.resize(dependentStart_[n + 1]);
    for (size_t t = 0; t < n; ++t) {
        for (const uint32_t* u = neighbours_.blockersBegin(t); u != neighbours_.blockersEnd(t); ++u)
            dependents_[dependentStart_[*u + 1]++] = uint32_t(t);
    }
    dependentStart_.pop_back();
    present_.assign(n, 1);
    blockedKnown_.resize(n);
    for (size_t i = 0; i < n; ++i) blockedKnown_[i] = neighbours_.blocked(i, nullptr) ? 1 : 0;
    indexOf_.resize(n);
    for (size_t i = 0; i < n; ++i) indexOf_[i] = uint32_t(i);
    // Every tile leaves or comes back at most once per list.
    changed_.resize(n);
    changedCount_ = 0;
}

size_t FreeTileIndex::blockedStates(const uintptr_t* ids, const TilePos* pos, size_t n, std::vector<uint8_t>& out) {
    out.resize(n);
    uint8_t* blocked = out.data();
    if (!mapOntoKnown(ids, pos, n, blocked)) {
        rebuild(ids, pos, n);
        if (n > 0) std::memcpy(blocked, blockedKnown_.data(), n);
    }
    // A tile's state changes only when one of the tiles that can block it left
    // or came back; a tile coming back takes its state anew. A state that
    // changes is written at the tile's place in the list as well.
    const uint8_t* present = present_.data();
    uint8_t* known = blockedKnown_.data();
    const uint32_t* start = dependentStart_.data();
    const uint32_t* dependents = dependents_.data();
    const uint32_t* indexOf = indexOf_.data();
    auto judge = [&](uint32_t t) {
        if (!present[t]) return;
        const uint8_t b = neighbours_.blockedAmong(t, present) ? 1 : 0;
        if (b == known[t]) return;
        known[t] = b;
        blocked[indexOf[t]] = b;
    };
    for (size_t c = 0; c < changedCount_; ++c) {
        const uint32_t u = changed_[c];
        judge(u);
        for (uint32_t k = start[u]; k < start[u + 1]; ++k) judge(dependents[k]);
    }
    changedCount_ = 0;
    // The states are 0 or 1: eight of them are added up at once.
    size_t blockedCount = 0;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, blocked + i, sizeof word);
        blockedCount += size_t((word * 0x0101010101010101ull) >> 56);
    }
    for (; i < n; ++i) blockedCount += blocked[i];
    return n - blockedCount;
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
