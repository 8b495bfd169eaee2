// DirtyMahjongSerialize: the in-level boosters: the hint and its pending hints,
// the rockets, the reveal and the shuffle (also the stuck board's own).
#include "level/DirtyMahjongSerialize.h"

#include <algorithm>
#include <vector>

#include "core/EffectHelpers.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Platform.h"
#include "engine/UIText.h"
#include "level/NodePlanPaddle.h"

using namespace engine;

namespace {

// Runs the in-level boosters as timed sequences on the board. The waiting ones attach a throwaway
// child node whose Sequence holds the delays and callbacks and ends in RemoveSelf. The hint only
// raises the pendingHints counter, which the check after a match draws down by one. The rockets
// and the shuffle hold the busy state until their last callback: rocket pairs go through the
// normal match routine, while the shuffle lifts the tiles, deals new faces, saves the board and
// brings the tiles back.
constexpr const char* kHintSound = "aab_tak_palette";
constexpr int kHintsPerBooster = 2;

constexpr const char* kRocketSound = "aab_pol_telephone";
constexpr const char* kRocketEffect = "winter/band_cleanup.csb";
constexpr int kRocketEffectFrames = 120;
constexpr double kRocketFirstPause = 0.3;
constexpr double kRocketPause = 0.5;
constexpr double kRocketLastPause = 0.41666666;

constexpr const char* kRevealSound = "aab_pic_praise";
constexpr const char* kRevealEffect = "winter/band_wide.csb";
constexpr int kRevealEffectFrames = 137;
// Built-in string table entry of the effect's child raised on tall screens.
constexpr int kRevealTallChildEntry = 1673;
constexpr float kRevealTallRaise = 160;
constexpr double kRevealPause = 1.5;

constexpr const char* kShuffleSound = "aab_pri_though";
constexpr const char* kShuffleBackSound = "aab_tom_eai";
constexpr const char* kShuffleEffect = "winter/band_street.csb";
constexpr int kShuffleEffectFrames = 95;
// Built-in string table entry of the effect's text holder, and the text it shows.
constexpr int kShuffleTextHolderEntry = 7;
constexpr int kShuffleText = 184;

}  // namespace

// A hint shows at once only when none was waiting. From 0 the counter goes to 2, tableTryHotTips
// takes one, and 1 is left for the check after the next match; from 1 it goes to 3 and nothing
// shows yet.
void DirtyMahjongSerialize::MumUseTips() {
    playScreenEffect(kHintSound);
    const int before = pendingHints;
    pendingHints += kHintsPerBooster;
    if (before <= 0) tableTryHotTips();
}

void DirtyMahjongSerialize::tableTryHotTips() {
    if (pendingHints <= 0) return;
    // Spent before the search, so a hint is used up even when no free pair exists.
    --pendingHints;
    const std::vector<NodePlanPaddle*> pairs = tableGetMatchableLive();
    if (pairs.empty()) return;
    // The list is flat, two entries per pair: 6 entries give k from 0 to 2, and k = 2 picks
    // entries 4 and 5.
    const int k = platform::rand() % int(pairs.size() / 2);
    const int z = layerCount * cols * rows;
    pairs[size_t(2 * k)]->blow_mexicoCoffee(true, z);
    pairs[size_t(2 * k + 1)]->blow_mexicoCoffee(true, z);
}

// The loop adds n - 1 removals and the step after it one more, so n of 0 or 1 still tries one
// pair. With n = 3 they start at 0.3, 0.8 and 1.3 s, and the busy state ends near 1.72 s. A match
// reaches its board check after about 0.78 s, so the first two checks run while busy and cannot
// start a shuffle; the last one comes after and can.
void DirtyMahjongSerialize::boosterNeckRocket(int n) {
    setBusy(true);
    WinterTimelineEffect(lowerEffectNode, kRocketEffect, Vec2(visibleSize.width / 2, visibleSize.height / 2),
                         kRocketEffectFrames);
    playScreenEffect(kRocketSound);
    std::vector<FiniteTimeAction*> steps;
    steps.push_back(DelayTime::create(kRocketFirstPause));
    for (int i = 1; i < n; ++i) {
        // Matches overlap here, yet no tile is picked twice, because AiMatch2Mahjong takes both
        // tiles out of the list at once.
        steps.push_back(CallFunc::create([this] { tableNoTiles(); }));
        steps.push_back(DelayTime::create(kRocketPause));
    }
    steps.push_back(CallFunc::create([this] { tableNoTiles(); }));
    steps.push_back(DelayTime::create(kRocketLastPause));
    steps.push_back(CallFunc::create([this] { setBusy(false); }));
    steps.push_back(RemoveSelf::create());
    Node* timing = Node::create();
    addChild(timing);
    timing->runAction(Sequence::create(steps));
}

void DirtyMahjongSerialize::boosterUseFlashLift() {
    playScreenEffect(kRevealSound);
    if (Node* effect = WinterTimelineEffect(upperEffectNode, kRevealEffect, Vec2(0, 0), kRevealEffectFrames)) {
        if (Stick_18_9()) {
            if (Node* child = effect->getChildByName(getEncEnterBothId(kRevealTallChildEntry))) {
                child->setPositionY(child->getPositionY() + kRevealTallRaise);
            }
        }
    }
    Node* timing = Node::create();
    addChild(timing);
    // The locked look is updated 1.5 s in, whether or not the effect could be created.
    timing->runAction(Sequence::create(DelayTime::create(kRevealPause),
                                       CallFunc::create([this] { PollUpdateLocked(true); }), RemoveSelf::create()));
}

void DirtyMahjongSerialize::boosterTigerRefresh() {
    setBusy(true);
    playScreenEffect(kShuffleSound);
    if (Node* effect = WinterTimelineEffect(upperEffectNode, kShuffleEffect, Vec2(0, Stick_18_9() ? 80.0f : 0.0f),
                                            kShuffleEffectFrames)) {
        if (Node* holder = effect->getChildByName(getEncEnterBothId(kShuffleTextHolderEntry))) {
            if (auto* text = holder->getChildByName<ui::Text>("Text")) setDropString(text, kShuffleText);
        }
    }
    const float t = tableBellUp();
    Node* timing = Node::create();
    addChild(timing);
    // The 0.3 s comes on top of the moment the last tile has gone up, so no face changes while its
    // tile is still leaving. The faces are dealt before the save, so the stored board is the new
    // one.
    timing->runAction(Sequence::create(DelayTime::create(double(t) + 0.3), CallFunc::create([this] {
                                           tableTilesDataSorting(1.0f);
                                           writeStockingData();
                                           tableMovePopular();
                                       }),
                                       DelayTime::create(0.8), CallFunc::create([this] { setBusy(false); }),
                                       RemoveSelf::create()));
}

// Tiles late in the list leave first. The gap shrinks to almost nothing after 24 tiles, so the
// first tile waits longest: with 10 tiles it starts at 0.12 s and the result is 0.32 s.
float DirtyMahjongSerialize::tableBellUp() {
    const size_t n = tiles.size();
    float step = 0.012f;
    float latest = 0;
    for (size_t i = 0; i < n; ++i) {
        const float d = step * float(n - i);
        tiles[i]->runAction(Sequence::create(DelayTime::create(d),
                                             EaseSineOut::create(MoveBy::create(0.2, Vec2(0, visibleSize.height)))));
        latest = std::max(latest, d + 0.2f);
        step = std::max(step - 0.0005f, 0.000001f);
    }
    return latest;
}

float DirtyMahjongSerialize::tableMovePopular() {
    const int sound = playScreenEffect(kShuffleBackSound);
    const size_t n = tiles.size();
    float step = 0.03f;
    float latest = 0;
    for (size_t i = 0; i < n; ++i) {
        NodePlanPaddle* tile = tiles[i];
        MahjongData pos;
        pos.x = tile->x;
        pos.y = tile->y;
        pos.z = tile->z;
        const Vec2 target = tableNever(pos);
        const float delay = step * float(i);
        auto to = [](double d, Vec2 p) { return EaseSineOut::create(MoveTo::create(d, p)); };
        const bool last = i + 1 == n;
        // The targets are absolute and come from the tile's grid cell, so each tile ends exactly
        // in place wherever the lift left it, after bouncing 60 and then 30 units around it.
        tile->runAction(Sequence::create(DelayTime::create(delay), to(0.4, target + Vec2(0, 60)),
                                         to(0.05, target - Vec2(0, 60)), to(0.025, target + Vec2(0, 30)),
                                         to(0.0125, target - Vec2(0, 30)), to(0.0125, target),
                                         CallFunc::create([last, sound] {
                                             if (last && sound >= 0) AudioEngine::instance().stop(sound);
                                         })));
        latest = std::max(latest, delay + 0.2f);
        step = std::max(step - 0.0002f, 0.000001f);
    }
    return latest;
}
