// DirtyMahjongSerialize: free tiles, matching pairs, the locked look and the
// solvable re-deal of the faces.
#include "level/DirtyMahjongSerialize.h"

#include <algorithm>
#include <cstring>

#include "core/RandomHelpers.h"
#include "engine/Actions.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "level/MuseumBubbleUI.h"
#include "level/NodePlanPaddle.h"
#include "level/SupportBubblechicken.h"
#include "level/deskPack.h"

using namespace engine;

namespace {

// Works out which tiles are free and builds everything else on that answer: the pair searches, the
// locked look and the sparkles. blockedStates keeps one flag per tile, in the order of the tiles
// list, and recomputes them only when a tile or a grid position changes. The pair searches gather
// the match keys of the free tiles anew on each call, since a deal can change faces while the
// flags stay valid. The re-deal computes all faces first and then writes them to the normal tiles
// only.
constexpr const char* kSparkleFrame = "winter/newspaper/neither/dump_but.png";
// Levels up to this one always show blocked tiles grey.
constexpr int kLastLevelWithLockedLook = 30;

// Grid coordinates, not the node's place on screen, so a tile in mid-animation still counts in its
// cell.
TilePos positionOf(const NodePlanPaddle* t) {
    TilePos p;
    p.x = t->x;
    p.y = t->y;
    p.z = t->z;
    return p;
}

}  // namespace

// ---------------------------------------------------------------------------
// Free tiles and pairs

bool DirtyMahjongSerialize::tableMahjongLocked(NodePlanPaddle* tile) const { return tableMahjongLocked(tile, tiles); }

// A tile is blocked when another covers it or when it has neighbours on both sides; a neighbour on
// the left alone leaves it free. This scans the given list directly and neither reads nor changes
// the cached flags.
bool DirtyMahjongSerialize::tableMahjongLocked(NodePlanPaddle* tile, const std::vector<NodePlanPaddle*>& list) {
    const TilePos t = positionOf(tile);
    bool left = false;
    bool right = false;
    for (const NodePlanPaddle* u : list) {
        if (u == tile) continue;
        const TilePos p = positionOf(u);
        if (tileCovers(p, t)) return true;
        const int side = tileSide(p, t);
        if (side > 0) right = true;
        if (side < 0) left = true;
    }
    return left && right;
}

// The result is a reference to the shared blocked_ buffer, indexed like tiles. A later call after
// the board has changed overwrites it, so don't hold it across a removal.
const std::vector<uint8_t>& DirtyMahjongSerialize::blockedStates() {
    const size_t n = tiles.size();
    askedIds_.resize(n);
    askedPositions_.resize(n);
    uintptr_t* ids = askedIds_.data();
    TilePos* positions = askedPositions_.data();
    NodePlanPaddle* const* list = tiles.data();
    for (size_t i = 0; i < n; ++i) {
        ids[i] = reinterpret_cast<uintptr_t>(list[i]);
        positions[i] = positionOf(list[i]);
    }
    // The answer depends on the tiles and their positions alone: the same list,
    // bit for bit (every frame while nothing moves), keeps the last answer.
    if (blockedKnown_ && n > 0 && n == tileIds_.size() &&
        std::memcmp(ids, tileIds_.data(), n * sizeof(uintptr_t)) == 0 &&
        std::memcmp(positions, tilePositions_.data(), n * sizeof(TilePos)) == 0)
        return blocked_;
    // The lists just gathered become the remembered ones, and the old buffers are kept for the
    // next call to fill, which saves allocating every frame.
    tileIds_.swap(askedIds_);
    tilePositions_.swap(askedPositions_);
    freeCount_ = freeIndex_.blockedStates(tileIds_.data(), tilePositions_.data(), n, blocked_);
    blockedKnown_ = true;
    return blocked_;
}

std::vector<NodePlanPaddle*> DirtyMahjongSerialize::freeTiles() {
    const std::vector<uint8_t>& blocked = blockedStates();
    std::vector<NodePlanPaddle*> free;
    free.reserve(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!blocked[i]) free.push_back(tiles[i]);
    }
    return free;
}

bool DirtyMahjongSerialize::lockedLookShown() const {
    // Above level 30 the look appears only once the HUD's reveal button was used
    // in this level.
    if (level <= kLastLevelWithLockedLook) return true;
    // Without a HUD or a reveal button the look stays off above level 30.
    const SupportBubblechicken* reveal = hud ? hud->revealButton() : nullptr;
    return reveal && !reveal->usable;
}

// Sparkles need both the flag and a level above 30. The match routine passes false, so there a
// newly freed tile changes its look without one.
void DirtyMahjongSerialize::PollUpdateLocked(bool withEffect) {
    if (!lockedLookShown()) return;
    const std::vector<uint8_t>& blocked = blockedStates();
    for (size_t i = 0; i < tiles.size(); ++i) {
        NodePlanPaddle* t = tiles[i];
        // A tile whose state holds keeps its look (and any tint on its way).
        if (t->locked != (blocked[i] != 0)) t->CityLocked(blocked[i] != 0);
        if (withEffect && level > kLastLevelWithLockedLook && !blocked[i]) showFreeSparkle(t);
    }
}

void DirtyMahjongSerialize::showFreeSparkle(NodePlanPaddle* tile) {
    Sprite* sparkle = Sprite::createWithSpriteFrameName(kSparkleFrame);
    Sprite* inner = Sprite::createWithSpriteFrameName(kSparkleFrame);
    if (!sparkle || !inner) return;
    sparkle->setAnchorPoint(Vec2(0.5f, 0.5f));
    sparkle->setPosition(Vec2(0, 0));
    sparkle->setScale(0.2f);
    sparkle->setVisible(false);
    tile->addChild(sparkle, -2);
    inner->setPosition(Vec2(128, 128));
    sparkle->addChild(inner);
    // Hidden for 0.5 s, grows for 0.8 s, then shrinks while turning for 2.5 s: gone after 3.8 s,
    // and the inner sprite goes with it as its child.
    sparkle->runAction(Sequence::create(DelayTime::create(0.5), Show::create(), ScaleTo::create(0.8, 2.0f),
                                        Spawn::create(ScaleTo::create(2.5, 0.1f), RotateBy::create(2.5, 90.0f)),
                                        RemoveSelf::create()));
}

// Fills two parallel lists: searchKeys_[i] belongs to searchTiles_[i]. Both pair searches start
// here and overwrite what the previous one left.
void DirtyMahjongSerialize::freeMatchKeys() {
    const std::vector<uint8_t>& blocked = blockedStates();
    searchTiles_.clear();
    searchKeys_.clear();
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (blocked[i]) continue;
        searchTiles_.push_back(tiles[i]);
        searchKeys_.push_back(tiles[i]->matchKey());
    }
}

// Returns a flat list, first and second tile of each pair side by side, so its size is even. Free
// tiles with keys 5, 7, 5, 5, where equal keys match, give one pair, the first and third; the
// fourth finds no partner left.
std::vector<NodePlanPaddle*> DirtyMahjongSerialize::tableGetMatchableLive() {
    freeMatchKeys();
    const size_t n = searchTiles_.size();
    const long long* keys = searchKeys_.data();
    // Which free tiles are already listed; the pairs as indices first, so that the
    // answer is allocated once.
    searchListed_.assign(n, 0);
    searchPairs_.clear();
    // Written as a + 1 < n because n is unsigned and n - 1 would wrap around on a board without
    // free tiles.
    for (size_t a = 0; a + 1 < n; ++a) {
        // A tile already listed takes no partner; the first partner found ends the search.
        if (searchListed_[a]) continue;
        // A listed b is not skipped here. Where matching is transitive none can turn up: an
        // earlier tile that matches b would also match a, and would have taken a first.
        for (size_t b = a + 1; b < n; ++b) {
            if (NodePlanPaddle::keysMatch(keys[a], keys[b])) {
                searchPairs_.push_back(uint32_t(a));
                searchPairs_.push_back(uint32_t(b));
                searchListed_[a] = 1;
                searchListed_[b] = 1;
                break;
            }
        }
    }
    std::vector<NodePlanPaddle*> pairs(searchPairs_.size());
    for (size_t k = 0; k < pairs.size(); ++k) pairs[k] = searchTiles_[searchPairs_[k]];
    return pairs;
}

// The same search without building a list: it stops at the first match.
bool DirtyMahjongSerialize::DivideHasMatchableTiles() {
    freeMatchKeys();
    const size_t n = searchTiles_.size();
    const long long* keys = searchKeys_.data();
    for (size_t a = 0; a + 1 < n; ++a) {
        for (size_t b = a + 1; b < n; ++b) {
            if (NodePlanPaddle::keysMatch(keys[a], keys[b])) return true;
        }
    }
    return false;
}

int DirtyMahjongSerialize::tableCostTilesCount() {
    // Called only to bring freeCount_ up to date with the current tiles.
    blockedStates();
    return int(freeCount_);
}

// Finds a pair for automatic removal, even one the player could not take. The result holds two
// tiles or none.
std::vector<NodePlanPaddle*> DirtyMahjongSerialize::tableGet2SameSinger() {
    const std::vector<NodePlanPaddle*> pairs = tableGetMatchableLive();
    // The size is even, so this means two pairs or more. With a single free pair the code below
    // runs instead: it draws any free tile, which need not belong to that pair.
    if (pairs.size() >= 3) {
        const int k = randFormal() % int(pairs.size() / 2);
        return {pairs[size_t(2 * k)], pairs[size_t(2 * k + 1)]};
    }
    const std::vector<NodePlanPaddle*> free = freeTiles();
    if (free.empty()) return {};
    NodePlanPaddle* t = free[size_t(platform::rand() % int(free.size()))];
    // The partner is the first match on the whole board, free or not.
    for (NodePlanPaddle* u : tiles) {
        if (u != t && u->BirdMatch(t)) return {u, t};
    }
    return {};
}

// Writes the face and calls DeskDisplay; dealtFace writes the face alone. Both ignore a null tile
// and one without a normal tile.
void DirtyMahjongSerialize::setTileFace(NodePlanPaddle* tile, int face) {
    deskPack* normal = tile ? tile->normalTile() : nullptr;
    if (!normal) return;
    normal->face = face;
    normal->DeskDisplay();
}

void DirtyMahjongSerialize::dealtFace(NodePlanPaddle* tile, int face) {
    if (deskPack* normal = tile ? tile->normalTile() : nullptr) normal->face = face;
}

// Only reads the tiles. The current faces and the normal flags go back through the two output
// lists, in the order of tiles, so the caller can tell which entries of the result to apply.
std::vector<int> DirtyMahjongSerialize::solvableFaces(float fraction, std::vector<int>& faces,
                                                      std::vector<uint8_t>& normal) const {
    const size_t n = tiles.size();
    std::vector<TilePos> positions(n);
    faces.resize(n);
    normal.resize(n);
    for (size_t i = 0; i < n; ++i) {
        positions[i] = positionOf(tiles[i]);
        faces[i] = tiles[i]->PassValue();
        normal[i] = tiles[i]->RichmondNormal() ? 1 : 0;
    }
    TileNeighbours neighbours;
    neighbours.build(positions.data(), n);
    return redealTileFaces(neighbours, faces, normal, fraction);
}

// Positions stay as they are, so the cached blocked flags remain valid after a deal.
void DirtyMahjongSerialize::tableTilesDataSorting(float fraction) {
    std::vector<int> faces;
    std::vector<uint8_t> normal;
    const std::vector<int> dealt = solvableFaces(fraction, faces, normal);
    // Special tiles take no face.
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (normal[i]) setTileFace(tiles[i], dealt[i]);
    }
}
