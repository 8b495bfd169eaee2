// DirtyMahjongSerialize: the pre-level boosters the start sequence fires (the
// bucket, rocket and hint tiles, the lightning), the special tiles' taps and the
// bucket's repaint.
#include "level/DirtyMahjongSerialize.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/RandomHelpers.h"
#include "core/SoundEffects.h"
#include "engine/Actions.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "inventory/GameItem.h"
#include "level/BlackboardBubbleAdd3Travel.h"
#include "level/BoyMahjongRocket.h"
#include "level/ItemOverheadpolice.h"
#include "level/LayerPlayYet.h"
#include "level/NodeCommandTips.h"
#include "level/NodePlanPaddle.h"
#include "level/NodeTellBucket.h"
#include "level/PeBubbleLightning.h"

using namespace engine;

namespace {

// The pre-level boosters in the order the start sequence fires them, with the
// pause before its next step (plus the 0.1 s every step adds).
struct PreLevelBooster {
    GameItem item;
    float nextStep;
};
// The array order is the firing order. A pause plus 0.1 s lets the step's effect finish first: a
// conversion's second tile is swapped in at (55 + 10) / 60 + 1 = 2.0833 s and the next step comes
// at 2.2667 s; the lightning ends by 1.8833 s and the next step comes at 2.3167 s.
constexpr std::array<PreLevelBooster, 4> kPreLevelOrder = {{
    {ITEM_BUCKET_TILES, 2.1666667f},
    {ITEM_ROCKET_TILES, 2.1666667f},
    {ITEM_HINT_TILES, 2.1666667f},
    {ITEM_LIGHTNING, 2.2166667f},
}};
// Bounds of the item ids that have a flag in LayerPlayYet::isSelect. The flag's index is the id
// minus the first one, so the four ids of kPreLevelOrder have to stay within this range.
constexpr int kFirstPreLevelItem = ITEM_LIGHTNING;
constexpr int kLastPreLevelItem = ITEM_BUCKET_TILES;

// ---- the conversions into special tiles
constexpr const char* kTravelLayerName = "LayerBubbleAdd3Boosters";
constexpr const char* kConversionSound = "aab_pac_boy";
constexpr int kConversionTargets = 2;
// Target i takes off at (55 + 10 * i) / 60 s: 0.9167 s for the first, 1.0833 s for the second.
constexpr double kFlightStartFrames = 55;
constexpr double kFlightStepFrames = 10;
constexpr double kFlightTime = 1.0;
constexpr double kLayerLinger = 1.0;

// Null for a kind that is not special, and the callers test the result before using it.
NodePlanPaddle* createSpecialTile(int kind) {
    switch (kind) {
        case MahjongHint: return NodeCommandTips::create();
        case MahjongRocket: return BoyMahjongRocket::create();
        case MahjongBucket: return NodeTellBucket::create();
        default: return nullptr;
    }
}

const char* specialFace(int kind) {
    switch (kind) {
        case MahjongHint: return "winter/newspaper/neither/unwi_wonderful.png";
        case MahjongRocket: return "winter/newspaper/neither/unwi_receive.png";
        default: return "winter/newspaper/neither/unwi_parent.png";
    }
}

// ---- the tableAwayTiles draws
constexpr int kAwayPasses = 200;
// Passes 0 to 30 take partners from the blocked tiles alone; from pass 31 on a free tile of the
// face will do as well.
constexpr int kFreePartnerPass = 31;
constexpr int kHiddenPartnerChance = 19;  // draw % 100 at most this: 20 %
constexpr int kAnchorChance = 29;         // 30 %

// ---- the lightning
constexpr const char* kLightningLayerName = "LayerBubbleLightning";
constexpr int kLightningPairs = 2;
constexpr double kStrikeToFall = 0.38333333;
constexpr double kFallPause = 0.3;
constexpr double kFallTime = 1.0;
constexpr double kLightningEndPause = 0.16666667;

// ---- the special tiles' taps
// A tapped special tile is gone 0.53 s after the tap; the rocket tile's two
// removals end 1.2166667 s after it. The board is checked then.
constexpr double kSpecialGone = 0.53;
constexpr double kRocketTileDone = 1.25;
constexpr int kRocketTileRemovals = 2;

// ---- the bucket
constexpr int kFaces = 42;
constexpr const char* kBucketSkeleton = "con_purpose/con_boldtype/bucketEffect";
constexpr float kBucketEffectScale = 1.3f;
constexpr double kBucketStartLife = 0.4;
constexpr double kBucketLandLife = 0.73333;
constexpr const char* kBucketSprite = "winter/newspaper/neither/dump_heap.png";
constexpr double kBucketJumpTime = 0.5;
constexpr float kBucketJumpHeight = 150;
constexpr float kBucketTurn = 180;
constexpr const char* kBucketSound = "aab_wid_subroutine";

// Compares pointers without reading the tile, so delayed steps can ask about a tile that has left
// the board meanwhile.
bool contains(const std::vector<NodePlanPaddle*>& list, const NodePlanPaddle* tile) {
    return std::find(list.begin(), list.end(), tile) != list.end();
}

// A bucket animation on parent at position that removes itself after life seconds.
void bucketEffect(Node* parent, Vec2 position, const char* animation, double life) {
    // Purely decorative: when the skeleton cannot be created or there is no parent, nothing is
    // shown and the caller carries on.
    Skeleton* skeleton =
        Skeleton::create(std::string(kBucketSkeleton) + ".skel", std::string(kBucketSkeleton) + ".atlas");
    if (!skeleton || !parent) return;
    skeleton->setPosition(position);
    skeleton->setScale(kBucketEffectScale);
    parent->addChild(skeleton);
    skeleton->setAnimation(0, animation, false);
    skeleton->runAction(Sequence::create(DelayTime::create(life), RemoveSelf::create()));
}

}  // namespace

// ---------------------------------------------------------------------------
// The start sequence's pre-level boosters

bool DirtyMahjongSerialize::firePreLevelBooster() {
    // Fires at most one booster per call. The first chosen one in table order loses its flag,
    // starts its effect and schedules the next call; with no flag left, the video roulette's win
    // gets its turn.
    for (const PreLevelBooster& b : kPreLevelOrder) {
        // A reference, so that clearing it changes the shared flag. The flag is cleared before the
        // next step is scheduled, otherwise that step would fire the same booster again.
        bool& chosen = LayerPlayYet::isSelect[size_t(b.item - kFirstPreLevelItem)];
        if (!chosen) continue;
        chosen = false;
        if (b.item == LayerPlayYet::videoFinalBooster) {
            // Chosen and won by video as well: it fires once, and the video pays for it.
            LayerPlayYet::videoFinalBooster = -1;
        } else if (b.item == freeBooster_) {
            freeBooster_ = -1;
        } else {
            // Reached only by a booster that no video win covers; the two branches above use up
            // the win instead.
            ItemOverheadpolice::Twentieth(b.item);
        }
        // The default case is the lightning, the one item of kPreLevelOrder without a case of its
        // own.
        switch (b.item) {
            case ITEM_BUCKET_TILES: tableSubscriptTilesVeryBucket(); break;
            case ITEM_ROCKET_TILES: tableMenuTilesBeeperRocket(); break;
            case ITEM_HINT_TILES: tableRevokeTilesToPolite(); break;
            default: boosterUseValue(); break;
        }
        checkPlayLayerLibrary(b.nextStep);
        return true;
    }
    return checkNothingBooster();
}

bool DirtyMahjongSerialize::checkNothingBooster() {
    const int won = LayerPlayYet::videoFinalBooster;
    if (won == -1) return false;
    // A win outside the pre-level range sets no flag, since its index would fall outside isSelect.
    // It is still used up below, and the start step still runs again.
    if (won >= kFirstPreLevelItem && won <= kLastPreLevelItem) {
        LayerPlayYet::isSelect[size_t(won - kFirstPreLevelItem)] = true;
        freeBooster_ = won;
    }
    // Cleared before the step is scheduled. The next step then finds the flag, matches
    // freeBooster_ and fires without a charge; a later call here returns false, which ends the
    // sequence.
    LayerPlayYet::videoFinalBooster = -1;
    checkPlayLayerLibrary(0);
    return true;
}

// ---------------------------------------------------------------------------
// Conversions into special tiles

NodePlanPaddle* DirtyMahjongSerialize::tableRandNormalTwice() {
    if (std::none_of(tiles.begin(), tiles.end(), [](NodePlanPaddle* t) { return t->RichmondNormal(); })) return nullptr;
    for (;;) {
        NodePlanPaddle* tile = tiles[size_t(randFormal()) % tiles.size()];
        if (tile->RichmondNormal()) return tile;
    }
}

void DirtyMahjongSerialize::tableRevokeTilesToPolite() { convertPairTo(MahjongHint); }
void DirtyMahjongSerialize::tableMenuTilesBeeperRocket() { convertPairTo(MahjongRocket); }
void DirtyMahjongSerialize::tableSubscriptTilesVeryBucket() { convertPairTo(MahjongBucket); }

// Works in two stages: the targets are chosen at once, then each gets its own timed sequence of
// flight, swap and clean-up. For two targets the swaps come at 1.9167 s and 2.0833 s, and the
// layer goes at 3.0833 s.
void DirtyMahjongSerialize::convertPairTo(int kind) {
    BlackboardBubbleAdd3Travel* layer = BlackboardBubbleAdd3Travel::create();
    if (!layer) return;
    addChild(layer, 0, kTravelLayerName);
    playScreenEffect(kConversionSound);
    const std::vector<NodePlanPaddle*> targets = tableAwayTiles(kConversionTargets);
    if (targets.empty()) {
        // Nothing to convert: no step would ever remove the layer.
        layer->removeFromParent();
        return;
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        NodePlanPaddle* target = targets[i];
        const bool last = i + 1 == targets.size();
        if (Sprite* icon = layer->icons[i]) icon->setSpriteFrame(specialFace(kind));
        // The sequence runs on a node of its own and not on the target, because the target may
        // leave the board first and the steps after that, above all the layer's removal, still
        // have to run.
        Node* timing = Node::create();
        addChild(timing);
        // The target is only used while it is still on the board.
        timing->runAction(Sequence::create(DelayTime::create((kFlightStartFrames + kFlightStepFrames * double(i)) / 60),
                                           CallFunc::create([=] {
                                               if (!contains(tiles, target)) return;
                                               if (NodePlanPaddle* flying = createSpecialTile(kind)) {
                                                   // The position is read at take-off, so a board
                                                   // re-fitted since the choice still gives the right
                                                   // goal. This tile belongs to the flight; the one
                                                   // that joins the board is created separately a
                                                   // second later.
                                                   layer->addEarthquake(int(i), flying, target->getPosition());
                                               }
                                           }),
                                           DelayTime::create(kFlightTime), CallFunc::create([=] {
                                               if (!contains(tiles, target)) return;
                                               if (NodePlanPaddle* tile = createSpecialTile(kind))
                                                   tableReplaceDialog(target, tile);
                                           }),
                                           DelayTime::create(kLayerLinger), CallFunc::create([=] {
                                               // Only the last target's sequence removes the layer,
                                               // since the earlier flights share it. The test does
                                               // not depend on the target still being on the board,
                                               // so the layer goes in either case.
                                               if (last) layer->removeFromParent();
                                           }),
                                           RemoveSelf::create()));
    }
}

// Walks the tile list in circles from a random start, for up to 200 passes. A free normal tile
// becomes the anchor with a 30 % chance per visit; after that, blocked tiles of its face join with
// a 20 % chance per visit. For n = 2 one partner is wanted. The result is empty without an anchor
// and may be shorter than n when too few partners turn up.
std::vector<NodePlanPaddle*> DirtyMahjongSerialize::tableAwayTiles(int n) {
    const size_t count = tiles.size();
    if (count == 0 || n < 1) return {};
    const size_t start = size_t(randFormal()) % count;
    // Entry i answers for tiles[i]. The list must not change while this copy is in use.
    const std::vector<uint8_t> blocked = blockedStates();
    const size_t wanted = size_t(n - 1);
    NodePlanPaddle* anchor = nullptr;
    std::vector<NodePlanPaddle*> partners;
    for (int pass = 0; pass < kAwayPasses; ++pass) {
        if (anchor && partners.size() >= wanted) break;
        for (size_t k = 0; k < count; ++k) {
            const size_t index = (start + k) % count;
            NodePlanPaddle* t = tiles[index];
            if (!t->RichmondNormal()) continue;
            if (blocked[index]) {
                // Drawn for each blocked normal tile visited, even before there is an anchor.
                // Moving the draw behind the other tests would change how many random numbers are
                // used and so every later draw.
                const bool drawn = randFormal() % 100 <= kHiddenPartnerChance;
                if (drawn && anchor && partners.size() < wanted && t->PassValue() == anchor->PassValue() &&
                    !contains(partners, t)) {
                    partners.push_back(t);
                }
            } else if (!anchor) {
                // Tiles visited earlier in this pass were not compared with the new anchor; they
                // get their chance in the next pass.
                if (randFormal() % 100 <= kAnchorChance) anchor = t;
            } else if (pass >= kFreePartnerPass && partners.size() < wanted && t != anchor &&
                       t->PassValue() == anchor->PassValue() && !contains(partners, t)) {
                partners.push_back(t);
            }
        }
    }
    // The anchor goes last, so a conversion handles the partner first and the free tile second.
    if (anchor) partners.push_back(anchor);
    return partners;
}

// The replacement takes over the old tile's slot in the list, not the end of it, so creation order
// and hit-test order stay as they were. Everything is copied before the old node is removed, as it
// may not outlive that.
void DirtyMahjongSerialize::tableReplaceDialog(NodePlanPaddle* old, NodePlanPaddle* replacement) {
    auto slot = std::find(tiles.begin(), tiles.end(), old);
    if (slot == tiles.end() || !replacement) return;
    replacement->x = old->x;
    replacement->y = old->y;
    replacement->z = old->z;
    // The grid fields alone do not move the node, so the screen position is copied as well.
    replacement->setPosition(old->getPosition());
    replacement->locked = old->locked;
    replacement->setScale(scale);
    replacement->DeskDisplay();
    tileContainer->addChild(replacement, old->getLocalZOrder());
    *slot = replacement;
    // Tickets on the old tile go with it.
    old->removeFromParent();
}

// ---------------------------------------------------------------------------
// The lightning

void DirtyMahjongSerialize::boosterUseValue() {
    // The strikes go on without the layer when it cannot be created; each use of it below tests
    // for null.
    PeBubbleLightning* layer = PeBubbleLightning::create();
    if (layer) addChild(layer, 0, kLightningLayerName);
    setBusy(true);

    struct Strike {
        NodePlanPaddle* tile;
        double delay;
    };
    std::vector<Strike> strikes;
    for (int i = 0; i < kLightningPairs; ++i) {
        const std::vector<NodePlanPaddle*> pair = tableGet2SameSinger();
        for (size_t j = 0; j < pair.size(); ++j) {
            // Off the list at once, so the second pair never takes it again.
            tiles.erase(std::remove(tiles.begin(), tiles.end(), pair[j]), tiles.end());
            // Pair i, tile j is struck at (20 * j + 40 * i + 20) / 60 s: 0.3333, 0.6667, 1.0 and
            // 1.3333 s. The strikes are thus stored in order of time, and the last entry is the
            // latest.
            strikes.push_back({pair[j], (20.0 * double(j) + 40.0 * i + 20.0) / 60});
        }
    }
    // Runs 0.55 s after the last strike, at 1.8833 s for two pairs and at 1.2167 s for one. The
    // last tile is still falling then; it is already off the list, so the board check does not
    // count it.
    auto finish = [this, layer] {
        setBusy(false);
        if (layer) layer->removeFromParent();
        tileContainer->stopAllActions();
        tileContainer->setPosition(Vec2(0, 0));
        // Comes last, so that a busy state set by the check would not be cleared again by this
        // function.
        boardCheck();
    };
    // Without a strike no sequence would exist to call finish, and the board would stay busy.
    if (strikes.empty()) {
        finish();
        return;
    }
    for (size_t k = 0; k < strikes.size(); ++k) {
        NodePlanPaddle* tile = strikes[k].tile;
        std::vector<FiniteTimeAction*> steps;
        steps.push_back(DelayTime::create(strikes[k].delay));
        // The tile is off the list but still a child of the container until its fall ends, so its
        // position can be read here.
        steps.push_back(CallFunc::create([layer, tile] {
            if (layer) layer->showFound(tile->getPosition());
        }));
        steps.push_back(DelayTime::create(kStrikeToFall));
        steps.push_back(CallFunc::create([this, tile] {
            // The locked look waits for the first fall. All struck tiles left the list at the
            // start, so this first call already shows the tiles beneath every one of them as they
            // will be.
            PollUpdateLocked(false);
            tile->setLocalZOrder(layerCount * cols * rows);
            // A drop of one full screen height takes the tile out of view from whichever row it
            // starts in.
            tile->runAction(Sequence::create(DelayTime::create(kFallPause),
                                             MoveBy::create(kFallTime, Vec2(0, -visibleSize.height)),
                                             RemoveSelf::create()));
        }));
        // The last strike that happened ends the effect, also when fewer than
        // two pairs were found.
        if (k + 1 == strikes.size()) {
            steps.push_back(DelayTime::create(kLightningEndPause));
            steps.push_back(CallFunc::create(finish));
        }
        steps.push_back(RemoveSelf::create());
        Node* timing = Node::create();
        addChild(timing);
        timing->runAction(Sequence::create(steps));
    }
}

// ---------------------------------------------------------------------------
// The special tiles' taps and the bucket

void DirtyMahjongSerialize::fireSpecialTile(NodePlanPaddle* tile) {
    tiles.erase(std::remove(tiles.begin(), tiles.end(), tile), tiles.end());
    // For the bucket this is just after the 0.5 s jump, so the board check sees the repainted
    // faces.
    double done = kSpecialGone;
    switch (tile->type) {
        case MahjongBucket: boosterUseIdle(tile); break;
        case MahjongRocket:
            boosterNeckRocket(kRocketTileRemovals);
            done = kRocketTileDone;
            break;
        case MahjongHint: MumUseTips(); break;
        default: break;
    }
    // Comes after the switch, since the bucket's effect takes its starting point from the tile.
    tile->DisturbSelect(true, true, scale);
    // The board without the tile: a level end, or the stuck rule, once the
    // tile's effect is over.
    Node* timing = Node::create();
    addChild(timing);
    timing->runAction(
        Sequence::create(DelayTime::create(done), CallFunc::create([this] { boardCheck(); }), RemoveSelf::create()));
}

// An empty list also counts as having no normal tile and ends the level.
bool DirtyMahjongSerialize::endIfOnlySpecialTiles() {
    for (const NodePlanPaddle* t : tiles) {
        if (t->RichmondNormal()) return false;
    }
    // No pair can be made any more: the special tiles go with the level's end.
    std::vector<NodePlanPaddle*> left;
    // The member list is emptied before the nodes are removed, so it never holds a tile that is
    // already gone.
    left.swap(tiles);
    for (NodePlanPaddle* t : left) t->removeFromParent();
    IcecreamShowPiggyBank();
    return true;
}

// Two tiles of one other face take the most common free face, which keeps the number of tiles of
// each face even or odd as it was. With three free tiles of face 7 and two of face 12, face 7 is
// chosen, and two tiles of another face, blocked or not, become 7.
void DirtyMahjongSerialize::boosterUseIdle(NodePlanPaddle* bucketTile) {
    const std::vector<uint8_t> blocked = blockedStates();
    std::array<int, kFaces> counts{};
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int face = tiles[i]->PassValue();
        // The range test guards the array index; a face outside 0 to kFaces - 1 is not counted.
        if (!blocked[i] && tiles[i]->RichmondNormal() && face >= 0 && face < kFaces) ++counts[size_t(face)];
    }
    // The first highest count: ties go to the lowest face, and 0 when no free
    // normal tile exists.
    const int best = int(std::max_element(counts.begin(), counts.end()) - counts.begin());

    std::vector<NodePlanPaddle*> chosen;
    // Goes from the last tile back, the order in which taps are tested. The first tile found must
    // differ from the best face; the second must equal the first.
    for (auto it = tiles.rbegin(); it != tiles.rend() && chosen.size() < 2; ++it) {
        NodePlanPaddle* t = *it;
        if (!t->RichmondNormal()) continue;
        if (chosen.empty() ? t->PassValue() != best : t->PassValue() == chosen[0]->PassValue()) chosen.push_back(t);
    }
    // Every normal tile already has the best face, or there is none. Leaving before setBusy
    // matters, as only a landing bucket clears the busy state.
    if (chosen.empty()) return;

    setBusy(true);
    // A copy of the position, so the flight does not depend on the tapped tile, which is leaving
    // the board.
    const Vec2 from = bucketTile->getPosition();
    for (size_t k = 0; k < chosen.size(); ++k) {
        NodePlanPaddle* target = chosen[k];
        bucketEffect(upperEffectNode, from, "tx_1", kBucketStartLife);
        Sprite* bucket = Sprite::createWithSpriteFrameName(kBucketSprite);
        if (!bucket) continue;
        bucket->setPosition(from);
        bucket->setScale(scale);
        upperEffectNode->addChild(bucket);
        const Vec2 to = target->getPosition();
        bucket->runAction(Sequence::create(Spawn::create(JumpTo::create(kBucketJumpTime, to, kBucketJumpHeight, 1),
                                                         RotateBy::create(kBucketJumpTime, kBucketTurn)),
                                           CallFunc::create([this, bucket, target, best, to, k] {
                                               bucket->setVisible(false);
                                               // The target may have left the board during the
                                               // jump; its face is set only while it is still
                                               // listed.
                                               if (contains(tiles, target)) setTileFace(target, best);
                                               bucketEffect(upperEffectNode, to, "tx_2", kBucketLandLife);
                                               // Both buckets land at the same moment, so the first
                                               // one alone plays the sound and gives the taps back.
                                               if (k == 0) {
                                                   playScreenEffect(kBucketSound);
                                                   setBusy(false);
                                               }
                                           }),
                                           RemoveSelf::create()));
    }
}
