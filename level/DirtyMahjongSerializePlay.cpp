// DirtyMahjongSerialize: the play loop. The start step, taps and the selection,
// the match routine with its animation and checks, the automatic pair removal and
// the win popup (the level end's steps before it are in LevelEndSteps.cpp).
#include "level/DirtyMahjongSerialize.h"

#include <algorithm>

#include "core/EffectHelpers.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/UIWidget.h"
#include "inventory/ItemThird_partyQuest.h"
#include "level/LayerFamilyPolymorphism.h"
#include "level/LevelGuides.h"
#include "level/LevelPennypenceCorner.h"
#include "level/MuseumBubbleUI.h"
#include "level/NodePlanPaddle.h"

using namespace engine;

namespace {

// Drives play from the start step to the win popup. A tap on a free tile goes through the
// selection, and a second matching tile starts the match routine, which the automatic removal also
// uses. That routine takes both tiles out of the list at once and leaves their nodes to animate;
// the left tile's sequence then carries the follow-up: locked look, combo, save, hint, board check
// and win check. The board check may start another match, end the level or shuffle, depending on
// what is left.
constexpr const char* kBlockedSound = "aab_crt_politely";
constexpr const char* kSelectSound = "aab_mul_firmware";
// The match effects, by effect counter mod 3.
constexpr const char* kMatchEffects[3] = {"winter/band_relay.csb", "winter/band_mother.csb", "winter/band_er.csb"};
constexpr int kMatchEffectFrames = 120;
// How far the two tiles of a match swing out before they meet.
constexpr float kSwingOut = 390.0f;

// The times of a match, shared by both tiles: out, in (the tint to white runs
// beside them on the face), the pause at the meeting point, the shrink.
constexpr double kSwingOutTime = 0.2333333;
constexpr double kWhiteTime = 0.05;
constexpr double kSwingInTime = 0.2;
constexpr double kMeetPause = 0.1;
constexpr double kShrinkTime = 0.25;
// Counted from the end of the shrink. The moves before it add up to about 0.78 s, so the win check
// comes about 1.48 s after the match began.
constexpr double kWinCheckPause = 0.7;

}  // namespace

bool DirtyMahjongSerialize::isBusy() const { return progress.busy; }

// The flag and the panel change together; without a panel the flag keeps its old value too.
void DirtyMahjongSerialize::setBusy(bool busy) {
    if (!busyPanel) return;
    progress.busy = busy;
    busyPanel->setEnabled(busy);
}

// The inverse of setBusy: true ends the busy state.
void DirtyMahjongSerialize::setFor(bool b) { setBusy(!b); }

void DirtyMahjongSerialize::checkPlayLayerLibrary(float d) {
    runAction(Sequence::create(DelayTime::create(double(d) + 0.1), CallFunc::create([this] { startStep(); })));
}

void DirtyMahjongSerialize::startStep() {
    // The chosen pre-level boosters fire one per step first, then the level
    // guides and the HUD's booster guides show.
    if (firePreLevelBooster()) return;
    levelguides::showBoardGuides(*this);
    if (hud) hud->tryShowNeighbourGuide();
    // Reached only in the pass that fires no booster, so the board stays busy through the earlier
    // ones.
    setBusy(false);
    // One free tile can form no free pair, so a pair is removed at once; its partner may be a
    // blocked tile.
    if (tableCostTilesCount() == 1 && tiles.size() >= 2) tableNoTiles();
}

bool DirtyMahjongSerialize::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = tileContainer->convertToNodeSpace(touch->getLocation());
    NodePlanPaddle* hit = nullptr;
    // Walks the list backwards, so where boxes overlap the tile later in the list takes the tap.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        if ((*it)->getBox().containsPoint(p)) {
            hit = *it;
            break;
        }
    }
    if (!hit) return false;
    engine::log("click %.1f, %.1f, %.1f", double(hit->z), double(hit->x), double(hit->y));
    if (!tableMahjongLocked(hit)) {
        face_one_to_manySerializationSelect(hit);
    } else {
        shakeBlocked(hit);
    }
    return true;
}

void DirtyMahjongSerialize::shakeBlocked(NodePlanPaddle* tile) {
    playScreenEffect(kBlockedSound);
    // The shake is made of relative moves that add up to zero. Stopping a running one halfway
    // would leave the tile shifted, so it is put back on its grid cell before the new shake;
    // otherwise quick taps would make it drift.
    tile->stopAllActions();
    MahjongData pos;
    pos.x = tile->x;
    pos.y = tile->y;
    pos.z = tile->z;
    tile->setPosition(tableNever(pos));
    const float s = scale;
    auto move = [s](double t, float k) { return EaseSineOut::create(MoveBy::create(t, Vec2(k * s, 0))); };
    const double f = 1.0 / 60;
    tile->runAction(Sequence::create(move(0.05, 10), move(0.05, -10), move(0.05, -10), move(0.05, 10), move(f, 4),
                                     move(f, -4), move(f, -2), move(f, 2)));
}

// The selection holds at most one tile. Tapping it again drops it, a tile that does not match
// takes its place, and a match empties the selection before the tiles leave the board.
void DirtyMahjongSerialize::face_one_to_manySerializationSelect(NodePlanPaddle* t) {
    playScreenEffect(kSelectSound);
    if (selection.empty()) {
        selectExplicit(t);
        return;
    }
    if (selection.size() != 1) return;
    NodePlanPaddle* s = selection[0];
    if (s == t) {
        t->DisturbSelect(false, true, scale);
        selection.clear();
    } else if (!t->BirdMatch(s)) {
        s->DisturbSelect(false, false, scale);
        selection.clear();
        selectExplicit(t);
    } else {
        t->DisturbSelect(true, false, scale);
        selection.clear();
        AiMatch2Mahjong(s, t);
    }
}

// A special tile fires at once and never enters the selection, also when it is tapped in place of
// a selected tile.
void DirtyMahjongSerialize::selectExplicit(NodePlanPaddle* tile) {
    if (!tile->RichmondNormal()) {
        fireSpecialTile(tile);
        return;
    }
    selection.push_back(tile);
    tile->DisturbSelect(true, true, scale);
}

// Needs two different tiles of the board and does not test whether they match; callers have done
// that. The logic is finished with the list here, while the nodes go on moving for about 0.78 s.
void DirtyMahjongSerialize::AiMatch2Mahjong(NodePlanPaddle* a, NodePlanPaddle* b) {
    tiles.erase(std::remove(tiles.begin(), tiles.end(), a), tiles.end());
    tiles.erase(std::remove(tiles.begin(), tiles.end(), b), tiles.end());
    // Noted now because matches can overlap: only the one that took the last tiles carries true to
    // its win check.
    const bool emptied = tiles.empty();
    matchedTiles.push_back(a);
    matchedTiles.push_back(b);
    // Done before the tiles move, because the tile's current world position is handed to the
    // ticket counter.
    RefactoringCheckTickets(a);
    RefactoringCheckTickets(b);
    InvariantsAutoZoom();

    const int fileLayers = int(LevelPennypenceCorner::mahjongDatas.size());
    const int above = initialCols * initialRows * fileLayers;
    a->blow_mexicoCoffee(false, above + 1);
    b->blow_mexicoCoffee(false, above + 2);

    const Vec2& pa = a->getPosition();
    const Vec2& pb = b->getPosition();
    // The smaller x is the left tile, and for equal x the smaller y, so two tiles in one column
    // also swing apart to different sides.
    const bool aLeft = pa.x < pb.x || (pa.x == pb.x && pa.y < pb.y);
    NodePlanPaddle* left = aLeft ? a : b;
    NodePlanPaddle* right = aLeft ? b : a;
    const Vec2 mid((pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
    const float s = scale;
    // The daily quest counts the pairs of its suit, by the left tile's face.
    ItemThird_partyQuest::makeCairo(left->PassValue() / 9 + 1, 2);

    // Raised before use: a counter at 0 plays entry 1, and one at 2 wraps round to entry 0.
    ++effectCounter;
    const std::string effect = kMatchEffects[effectCounter % 3];

    auto white = [](NodePlanPaddle* tile) {
        return CallFunc::create([tile] {
            if (tile->faceSprite) tile->faceSprite->runAction(TintTo::create(kWhiteTime, 255, 255, 255));
        });
    };
    // Takes the effect name and scale by value, since it runs after this method has returned.
    auto contactEffect = [this, effect, s](Vec2 at, int zOrder) {
        Node* node = WinterTimelineEffect(tileContainer, effect, at, kMatchEffectFrames);
        if (!node) return;
        node->setLocalZOrder(zOrder);
        node->setScale(s);
        node->setRotation(float(platform::rand() % 180));
    };
    const Vec2 leftMeet(mid.x - 88 * s, mid.y);
    const Vec2 rightMeet(mid.x + 88 * s, mid.y);

    CallFunc* leftContact = CallFunc::create([this, left, leftMeet, above, contactEffect, mid] {
        left->DisturbSelect(false, false, scale);
        contactEffect(leftMeet, above);
        // Counts the tiles at the moment of contact, so pairs taken by overlapping matches in the
        // meantime are included.
        if (hud) hud->setTargetAdverb(int(tiles.size()));
        comboAtContact(mid);
    });
    CallFunc* rightContact = CallFunc::create([this, right, rightMeet, contactEffect] {
        right->DisturbSelect(false, false, scale);
        contactEffect(rightMeet, layerCount * cols * rows);
    });

    // Only this tile carries the checks, so they run once per match. Taps and shakes go through
    // the tiles list, which it has already left, so a blocked-tile shake cannot stop this
    // sequence.
    left->runAction(
        Sequence::create(CallFunc::create([this] { PollUpdateLocked(false); }),
                         EaseSineOut::create(MoveTo::create(kSwingOutTime, Vec2(mid.x - kSwingOut, mid.y))),
                         white(left), EaseSineIn::create(MoveTo::create(kSwingInTime, leftMeet)), leftContact,
                         DelayTime::create(kMeetPause),
                         Spawn::create(ScaleTo::create(kShrinkTime, 0.0f), MoveTo::create(kShrinkTime, mid)),
                         CallFunc::create([this] { afterMatchCheck(); }), Hide::create(),
                         DelayTime::create(kWinCheckPause), CallFunc::create([this, emptied] { winCheck(emptied); })));
    // The same durations as on the left, so both tiles meet and shrink together.
    right->runAction(Sequence::create(
        EaseSineOut::create(MoveTo::create(kSwingOutTime, Vec2(mid.x + kSwingOut, mid.y))), white(right),
        EaseSineIn::create(MoveTo::create(kSwingInTime, rightMeet)), rightContact, DelayTime::create(kMeetPause),
        Spawn::create(ScaleTo::create(kShrinkTime, 0.0f), MoveTo::create(kShrinkTime, mid)), Hide::create()));
}

// Saves before the early return, so an emptied board is stored as well. The hint comes before the
// check, which may start a new match or a shuffle.
void DirtyMahjongSerialize::afterMatchCheck() {
    writeStockingData();
    if (tiles.empty()) return;
    tableTryHotTips();
    boardCheck();
}

// The order matters: the special-tile end first, then nothing to do while a free pair exists, then
// an automatic pair, then a lone last tile, and the shuffle only when all of these fail. An
// automatic pair runs this check again at its own end.
void DirtyMahjongSerialize::boardCheck() {
    if (endIfOnlySpecialTiles()) return;
    if (DivideHasMatchableTiles()) return;
    // A single free tile whose pair cannot be found (a lone face, or a special
    // tile) does not end the check: the board goes on to the shuffle.
    if (tableCostTilesCount() == 1 && tiles.size() >= 2 && tableNoTiles()) return;
    if (tiles.size() == 1) {
        NodePlanPaddle* last = tiles[0];
        // A last tile without a partner ends the level from here. The match that led here had not
        // emptied the list, so its own win check stays silent and the end is not started twice.
        tiles.clear();
        last->removeFromParent();
        IcecreamShowPiggyBank();
        return;
    }
    // While rockets or a shuffle hold the busy state, no shuffle starts on top of them.
    if (!isBusy()) boosterTigerRefresh();
}

void DirtyMahjongSerialize::winCheck(bool emptied) {
    if (emptied && tiles.empty()) IcecreamShowPiggyBank();
}

// True means that a match has started, not that it has finished.
bool DirtyMahjongSerialize::tableNoTiles() {
    const std::vector<NodePlanPaddle*> pair = tableGet2SameSinger();
    if (pair.size() != 2) return false;
    AiMatch2Mahjong(pair[0], pair[1]);
    return true;
}

void DirtyMahjongSerialize::showQuestAddEvening(int n) {
    // Any suit: the quest's own suit always matches.
    ItemThird_partyQuest::makeCairo(ItemThird_partyQuest::type() + 1, n);
}

// Only forgets the tile; it does not change its selected look.
void DirtyMahjongSerialize::append_unhealthyRecursion() { selection.clear(); }

void DirtyMahjongSerialize::NumericalInit() { matchedTiles.clear(); }

// The popup is found by its name, so a repeated call adds no second one.
void DirtyMahjongSerialize::showTranslateLayer() {
    const std::string name = getEncEnterBothId(kWinPopupNameEntry);
    if (getChildByName(name)) return;
    LayerFamilyPolymorphism* popup = LayerFamilyPolymorphism::create();
    if (!popup) return;
    addChild(popup, 0, name);
    popup->DeskDisplay();
}
