#pragma once
// The board's rules on plain data: which tiles are free, the order in which a
// board can be taken apart, the faces of a fresh deal and the faces of the
// solvable re-deal. The board (DirtyMahjongSerialize) applies them to its tile
// nodes; tests and benchmarks call them directly.
//
// Positions are in board units: x column and y row in tile widths and heights
// (half steps occur), z the layer. All comparisons are float comparisons, as the
// rule states them: inclusive at 0.5, side neighbours exactly one tile away.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/RandomHelpers.h"
#include "engine/Platform.h"

struct TilePos {
    float x = 0;
    float y = 0;
    float z = 0;
};
// Lists of positions are compared bit for bit (memcmp): no padding may lie between the fields.
static_assert(sizeof(TilePos) == 3 * sizeof(float), "TilePos must have no padding");

// u covers t: u lies on a higher layer (strictly) and at most half a tile away
// in both directions.
inline bool tileCovers(const TilePos& u, const TilePos& t) {
    if (!(t.z < u.z)) return false;
    return std::fabs(u.x - t.x) <= 0.5f && std::fabs(u.y - t.y) <= 0.5f;
}

// Where u stands beside t on t's own layer (equal z, at most half a row apart):
// +1 exactly one tile to the right, -1 exactly one tile to the left, else 0.
inline int tileSide(const TilePos& u, const TilePos& t) {
    if (!(u.z == t.z)) return 0;
    if (!(std::fabs(u.y - t.y) <= 0.5f)) return 0;
    const float dx = u.x - t.x;
    if (dx == 1.0f) return 1;
    if (dx == -1.0f) return -1;
    return 0;
}

// The free-tile rule applied directly: tile `self` of pos[0..n) is blocked when a
// present tile covers it, or when present tiles stand exactly one tile to its
// left and to its right. present[i] != 0 marks the tiles on the board; a null
// present means all of them. The tile itself never counts.
bool tileBlockedDirect(const TilePos* pos, size_t n, size_t self, const uint8_t* present);

// For every tile of a fixed set, the tiles that can block it (the ones covering
// it, its left and its right neighbours), found once in O(n^2). Since a tile's
// blockers depend only on the two positions, the blocked state of any subset of
// the set then follows from these short lists alone.
class TileNeighbours {
public:
    void build(const TilePos* pos, size_t n);
    size_t size() const { return n_; }
    // Same answer as tileBlockedDirect(pos, n, i, present) for the positions built from.
    bool blocked(size_t i, const uint8_t* present) const;
    // The same with a present list (not null); inline, for the refresh after a match.
    bool blockedAmong(size_t i, const uint8_t* present) const {
        const uint32_t* o = offsets_.data() + 3 * i;
        const uint32_t* items = items_.data();
        for (uint32_t k = o[0]; k < o[1]; ++k)
            if (present[items[k]]) return true;
        bool left = false;
        for (uint32_t k = o[1]; k < o[2] && !left; ++k) left = present[items[k]] != 0;
        if (!left) return false;
        for (uint32_t k = o[2]; k < o[3]; ++k)
            if (present[items[k]]) return true;
        return false;
    }

    // All the tiles that can block tile i (covering, left, right), as a range.
    const uint32_t* blockersBegin(size_t i) const { return items_.data() + offsets_[3 * i]; }
    const uint32_t* blockersEnd(size_t i) const { return items_.data() + offsets_[3 * i + 3]; }

private:
    size_t n_ = 0;
    // Tile i: covering tiles items_[o[3i] .. o[3i+1]), left neighbours up to
    // o[3i+2], right neighbours up to o[3i+3].
    std::vector<uint32_t> offsets_;
    std::vector<uint32_t> items_;
};

// Blocked states of a tile list that mostly only loses tiles (matches). It keeps
// the neighbour lists of the list it last built them for and uses them while the
// list given is that list with tiles taken out (same identities, positions bit
// for bit, same order); any other change (a tile added, replaced, moved or
// reordered) rebuilds them. The answers are always those of the rule on the list given.
// Between two such lists only the tiles that left or came back, and the tiles
// they can block, are looked at again; every other tile keeps its last state.
class FreeTileIndex {
public:
    // out[i] = 1 when tile i of the list (ids[i] at pos[i]) is blocked by the
    // other tiles of the list, else 0. Returns the count of free tiles.
    size_t blockedStates(const uintptr_t* ids, const TilePos* pos, size_t n, std::vector<uint8_t>& out);
    // How often the neighbour lists were built (tests).
    int buildCount() const { return builds_; }

private:
    // Maps the list onto the known one: marks the known tiles present in it
    // (present_), lists in changed_ the ones whose mark changed, notes where
    // each known tile stands in the list (indexOf_) and writes every tile's last
    // known state into out. False when the list is no such part of the known one.
    bool mapOntoKnown(const uintptr_t* ids, const TilePos* pos, size_t n, uint8_t* out);
    void rebuild(const uintptr_t* ids, const TilePos* pos, size_t n);

    std::vector<uintptr_t> ids_;
    std::vector<TilePos> pos_;
    TileNeighbours neighbours_;
    // For every known tile, the tiles it can block: dependents_[dependentStart_[u]
    // .. dependentStart_[u + 1]).
    std::vector<uint32_t> dependentStart_;
    std::vector<uint32_t> dependents_;
    std::vector<uint8_t> present_;
    // The state of every known tile present in the last list (others are stale).
    std::vector<uint8_t> blockedKnown_;
    std::vector<uint32_t> indexOf_;
    std::vector<uint32_t> changed_;
    size_t changedCount_ = 0;
    int builds_ = 0;
};

// Uniform Fisher-Yates shuffle driven by a new mt19937 seeded with one value of
// the random device (one device read for every shuffle, whatever its size): for
// k = 0 to n - 2, j uniform in 0 .. n - 1 - k, swap items k and k + j. The
// generator computes only the outputs drawn (the same as a std::mt19937's).
template <class T>
void shuffleWithDevice(std::vector<T>& items) {
    Mt19937Head mt(engine::platform::mt19937SeedFromDevice());
    const size_t n = items.size();
    for (size_t k = 0; k + 1 < n; ++k) {
        std::uniform_int_distribution<int> pick(0, int(n - 1 - k));
        const size_t j = size_t(pick(mt));
        std::swap(items[k], items[k + j]);
    }
}

// The removal order of the tiles of `neighbours`: passes until every tile is
// taken; each pass collects the tiles free among those still left (in index
// order), shuffles them (shuffleWithDevice) and appends them. Returns indices.
std::vector<uint32_t> removalOrder(const TileNeighbours& neighbours);
// The same, split into passes (tests and measurements): entry p holds the
// indices taken by pass p, as shuffled.
std::vector<std::vector<uint32_t>> removalPasses(const TileNeighbours& neighbours);

// The pair face a fresh deal gives pair i at `level`: (i + 1) mod 34 up to level
// 15, randFormal() mod 38 at level 16, randFormal() mod 42 from level 17 on.
int freshDealFace(int pairIndex, int level);
// The face list of a fresh deal of n tiles: n / 2 pairs, each face twice, then
// shuffled (shuffleWithDevice). Its length is 2 * (n / 2): with an odd n the
// last tile gets no face from it.
std::vector<int> freshDealFaces(size_t n, int level);

// The share of the removal order that receives consecutive equal faces:
// levels 1-10 1.0, 11-30 0.95, 31-60 0.9, 61-100 0.85, from 101 0.5.
float redealFraction(int level);

// Faces grouped as the re-deal groups them: each face is put just before the
// first equal face already listed, or appended when none is equal.
std::vector<int> groupFaces(const std::vector<int>& faces);

// Steps 2 to 5 of the re-deal, from the faces of the normal tiles in tile-list
// order: group them, take every second entry as the pair faces, shuffle those
// (shuffleWithDevice), expand each into two entries (length m, never less than
// the count of faces), then swap every entry j with j / m > fraction (float
// division) with entry j + rand() mod (m - j). Entry k goes to the k-th normal
// tile of the removal order.
std::vector<int> redealFaceSequence(const std::vector<int>& faces, float fraction);
// Step 5 alone, on a given sequence.
void scrambleAfterFraction(std::vector<int>& sequence, float fraction);

// The whole re-deal on plain data, for tiles whose free-tile neighbours are
// `neighbours`: faces[i] is tile i's face and normal[i] != 0 marks the normal
// tiles. Takes the removal order (removalOrder), the face sequence of the
// normal tiles' faces (redealFaceSequence, in that order of draws), and
// returns every tile's new face: entry k of the sequence for the k-th normal
// tile of the removal order; special tiles keep theirs.
std::vector<int> redealTileFaces(const TileNeighbours& neighbours, const std::vector<int>& faces,
                                 const std::vector<uint8_t>& normal, float fraction);
