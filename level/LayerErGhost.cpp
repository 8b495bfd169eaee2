/*
 * Building the popup already carries out the fail: init wires the layout, takes the life, fills
 * the labels, reports the tiles left and clears the level's stars. After that the popup only waits
 * for one press. Close and home share a delayed way to the home scene, while retry adds the
 * level-start popup at once and lets this one disappear behind it.
 */
#include "level/LayerErGhost.h"

#include <cstdio>
#include <string>

#include "core/AndroidBridge.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/LayerCleanupWide.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/ItemStarScared.h"
#include "level/LayerPlayYet.h"
#include "level/LevelExits.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

int LayerErGhost::totalBubbleCount = 0;

namespace {

const bool kResetRegistered = (engine::addResetHook("LayerErGhost", [] { LayerErGhost::totalBubbleCount = 0; }), true);

// Built-in string table entries: the layout and its nodes.
constexpr int kLayoutEntry = 1141;
constexpr int kHomeEntry = 1147;
constexpr int kRetryEntry = 1148;
constexpr int kBoxEntry = 13;
constexpr int kLineEntries[3] = {14, 15, 16};
constexpr int kTotalEntry = 17;
constexpr int kEarnedEntry = 18;
constexpr int kRewardEntry = 19;

// Language texts.
constexpr int kTitleText = 83;
constexpr int kHomeText = 78;
constexpr int kRetryText = 77;
constexpr int kLineTexts[3] = {79, 80, 81};

constexpr float kLeaveDelay = 1.0f / 3.0f;

void leaveToHome() {
    sendDelegateToAndroid(3);
    goHomeFromLevel(LevelExit::Left);
}

}  // namespace

// The fraction is cut, not rounded: 37 of 120 tiles is 3.08 and gives 3, and a full board gives
// 10. The early return avoids dividing by zero.
int LayerErGhost::leftShare(int tilesLeft, int total) {
    if (total <= 0) return 0;
    return static_cast<int>(static_cast<float>(tilesLeft) * 10.0f / static_cast<float>(total));
}

LayerErGhost* LayerErGhost::create() { return createObject<LayerErGhost>(); }

// Create this once per failed level, since each successful init takes a life and each one for a
// level up to 499 sends the event.
bool LayerErGhost::init() {
    // The fail popup opens without the popups' opening sound.
    if (!Layer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    // The tags double as indexes into buttons_, so they have to stay 0 to 2.
    buttons_[kTagClose] = wireButton(panel, kPopupCloseButton, kTagClose);
    buttons_[kTagHome] = wireButton(panel, kHomeEntry, kTagHome);
    buttons_[kTagRetry] = wireButton(panel, kRetryEntry, kTagRetry);
    setDropString(textChild(buttons_[kTagHome]), kHomeText);
    setDropString(textChild(buttons_[kTagRetry]), kRetryText);
    setDropString(popupTitle(panel), kTitleText);

    Node* box = childByEntry(panel, kBoxEntry);
    for (int i = 0; i < 3; ++i) setDropString(textByEntry(box, kLineEntries[i]), kLineTexts[i]);
    totalLabel_ = textByEntry(box, kTotalEntry);
    earnedLabel_ = textChild(childByEntry(box, kEarnedEntry));
    rewardLabel_ = textChild(childByEntry(box, kRewardEntry));

    // Giving up costs a life, unlimited lives or not.
    LayerCleanupWide::DogLivesNum(LayerCleanupWide::getInteractsNum() - 1);
    // Has to follow the label lookups above; with the labels still null it would play the sound
    // and fill nothing.
    DeskDisplay();

    const int level = LevelPennypenceCorner::level();
    // Levels are grouped by 50 into event names ending in 0 to 9. Level 123 with 37 of 120 tiles
    // left goes to the event ending in 2 with "123@3". Without a board the tiles left count as 0.
    if (level <= 499) {
        const int left = DirtyMahjongSerialize::instance ? int(DirtyMahjongSerialize::instance->tiles.size()) : 0;
        char params[32];
        std::snprintf(params, sizeof params, "%03d@%d", level, leftShare(left, totalBubbleCount));
        FetchEventNew("a_lose_left_bubbles_percent" + std::to_string(level / 50), params);
    }
    // The stars and the pending quest value are dropped on a fail; the combo coins just shown are
    // left in the progress.
    ItemStarScared::starsCount = 0;
    DirtyMahjongSerialize::progress.questPending = 0;
    return true;
}

// Both labels show the same number because the level reward is 0 on a fail, so the total is the
// combo coins alone. Nothing is paid out here.
void LayerErGhost::DeskDisplay() {
    const std::string coins = std::to_string(DirtyMahjongSerialize::progress.comboCoins);
    if (earnedLabel_) earnedLabel_->setString(coins);
    if (totalLabel_) totalLabel_->setString(coins);
    if (rewardLabel_) rewardLabel_->setString("0");
    playScreenEffect("aab_adv_manmen");
}

void LayerErGhost::onButton(Node* button) {
    // The first press decides; a second one would go home or retry twice.
    if (pressed_) return;
    const int tag = button->getTag();
    // Tested before pressed_ is set, so an unknown tag does not use up the single press.
    if (tag != kTagClose && tag != kTagHome && tag != kTagRetry) return;
    pressed_ = true;
    for (ui::Widget* b : buttons_)
        if (b) b->setEnabled(false);
    playScreenEffect("itemtaped");
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(kPopupCloseStartFrame, kPopupCloseEndFrame, false);

    if (tag != kTagRetry) {
        // The popup stays until the home scene replaces the level scene.
        Node* waiter = Node::create();
        addChild(waiter);
        // The actions run on the helper node, so RemoveSelf takes away the helper and not the
        // popup.
        waiter->runAction(
            Sequence::create(DelayTime::create(kLeaveDelay), CallFunc::create(leaveToHome), RemoveSelf::create()));
        return;
    }
    // Here the action runs on the popup itself, which goes after a third of a second. The start
    // popup below is added without waiting, so the two overlap for that time.
    runAction(Sequence::create(DelayTime::create(kLeaveDelay), RemoveSelf::create()));
    sendDelegateToAndroid(3);
    Node* parent = getParent();
    if (!parent) return;
    if (LayerPlayYet* start = LayerPlayYet::create()) {
        // Set before the popup joins the tree, so the mode is in place when it enters the scene.
        start->retryMode = true;
        parent->addChild(start, 0, getEncEnterBothId(LayerPlayYet::kNameEntry));
    }
}
