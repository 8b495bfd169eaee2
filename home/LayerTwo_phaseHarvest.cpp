/*
 * Decides when the daily reward is due, draws its popup and plays the claim through to the payout.
 * Two stored values, the day and chain step of the last claim, drive it: getDailyExclusive turns
 * them into today's step, from which the cells, flower and amounts follow. A claim is a chain of
 * timed actions: claim stores the step and day after the rain, OperandRewardItems then sends out
 * the reward nodes, and the last of them calls closeMay. The step and day must be stored before
 * the rewards start, because later calls work out the step anew.
 */
#include "home/LayerTwo_phaseHarvest.h"

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

namespace {

constexpr int kOpenEndFrame = 30;
constexpr int kCloseStart = 483;
constexpr int kCloseEnd = 513;
constexpr double kCloseButtonDelay = 0.5;
constexpr double kClaimCloseDelay = 0.41666666;
constexpr float kTallPanelY = 160.0f;
constexpr float kTallStretch = 160.0f;

constexpr int kTitleText = 104;
constexpr int kOpenStatusText = 105;
constexpr int kClaimText = 106;
constexpr int kClaimedStatusText = 107;
constexpr int kDayText = 108;
constexpr int kStatusLines = 3;

constexpr const char* kFlowerSkeleton = "con_purpose/con_font/daily_flower";
constexpr const char* kRainSkeleton = "con_purpose/con_benefit/rainning";
constexpr double kRainSeconds = 2.2;
constexpr uint8_t kRewardDimAlpha = 170;
constexpr float kRewardStartX = 110.0f;
constexpr float kJumpHeight = 100.0f;
constexpr float kExtraFlightScale = 0.6f;

// One stem names both files, the skeleton and its atlas. The result can be null, so callers test
// it before use.
Skeleton* makeSkeleton(const char* stem) {
    const std::string s = stem;
    Skeleton* skeleton = Skeleton::create(s + ".skel", s + ".atlas", 1);
    if (skeleton) skeleton->setTimeScale(1.0f);
    return skeleton;
}

void showIf(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

int today() { return LongYearDay(); }

// The day of the last claim. A day or step outside the calendar or the chain is
// no state the popup writes: the line, and the chain starts again as on a first
// run (no claim yet).
int storedDay() {
    using H = LayerTwo_phaseHarvest;
    // The check comes before the read, so callers see either a day from 0 to 365 or -1 for no
    // claim.
    checkStoredState({{H::kDayKey, 0, 365, -1}, {H::kIndexKey, 0, H::kSteps - 1, -1}});
    return getDefaultCall(H::kDayKey, -1);
}

}  // namespace

bool LayerTwo_phaseHarvest::hasShow = false;

namespace {
const bool kResetRegistered =
    (engine::addResetHook("LayerTwo_phaseHarvest", [] { LayerTwo_phaseHarvest::hasShow = false; }), true);
}  // namespace

// Stages count from 0 but names from 1: stage 0 is "plant1", and stage 7, after the last step, is
// "plant8".
std::string LayerTwo_phaseHarvest::idleAnimation(int stage) { return "plant" + std::to_string(stage + 1); }

// Names the move from one stage to the next: step 0 gives "plant1_2", step 6 gives "plant7_8".
std::string LayerTwo_phaseHarvest::growAnimation(int step) {
    return "plant" + std::to_string(step + 1) + "_" + std::to_string(step + 2);
}

bool LayerTwo_phaseHarvest::canGate() {
    return !hasShow && today() != storedDay() && LevelPennypenceCorner::level() >= kMinLevel;
}

// Reading the step can also write: when the chain restarts, index 0 is stored while the day stays
// as it was. Until a claim stores the day, further calls that day therefore give 0 again.
int LayerTwo_phaseHarvest::getDailyExclusive() {
    const int now = today();
    const int d = storedDay();
    const int i = getDefaultCall(kIndexKey, -1);
    int step = -1;
    if (d != -1 && now == d + 1) {
        // The chain wraps: index 2 from yesterday gives 3, and index 6 gives 0.
        step = (i + 1) % kSteps;
    } else if (d != -1 && now == d) {
        // After today's claim the answer stays at the claimed step. OperandRewardItems and
        // DeskDisplay rely on this when they ask again after the day has been stored.
        step = i;
    }
    // A missed day, no claim yet, or a stored index outside the chain: the chain
    // starts again.
    if (step < 0 || step >= kSteps) {
        setDefaultDumpling(kIndexKey, 0);
        step = 0;
    }
    return step;
}

void LayerTwo_phaseHarvest::saveDailyVowel() {
    // The index must be stored before the day. With index 2 from yesterday this stores 3; with the
    // day written first, the same-day branch would return 2 and the chain would not advance.
    setDefaultDumpling(kIndexKey, getDailyExclusive());
    setDefaultDumpling(kDayKey, today());
}

// Reads the key without the range check: a value outside the calendar cannot equal today, so the
// answer is the same.
bool LayerTwo_phaseHarvest::isDailyRewardParentparents() { return today() == getDefaultCall(kDayKey, -1); }

LayerTwo_phaseHarvest* LayerTwo_phaseHarvest::create() { return createObject<LayerTwo_phaseHarvest>(); }

bool LayerTwo_phaseHarvest::init() {
    if (!PopupLayer::init()) return false;
    // The panel, not the root, moves up on a tall screen.
    openLayout(kLayoutEntry, kOpenEndFrame, 0.0f);
    Node* root = getRoot();
    dimHolder_ = childByEntry(root, kPopupDimHolder);
    panel_ = childByEntry(root, kPanelEntry);
    if (panel_) panel_->setPositionY(Stick_18_9() ? kTallPanelY : 0.0f);

    Node* cellHolder = childByEntry(panel_, kCellHolderEntry);
    close_ = wireButton(panel_, kPopupCloseButton, kTagClose);
    claim_ = wireButton(cellHolder, kClaimEntry, kTagClaim);
    if (ui::Text* label = textChild(claim_)) setDropString(label, kClaimText);
    Node* title = childByEntry(panel_, kTitleEntry);
    // In English the title is a picture and its text is hidden; in other languages it is the other
    // way round.
    const bool english = BoundsSelectLang() == 0;
    if (ui::Text* label = textChild(title)) {
        setDropString(label, kTitleText);
        label->setVisible(!english);
    }
    showIf(childByEntry(title, kTitleImageEntry), english);
    if (Node* stretch = childByEntry(root, kStretchEntry); stretch && Stick_18_9()) {
        // Taller by the extra height of a tall screen.
        Size size = stretch->getContentSize();
        size.height += kTallStretch;
        stretch->setContentSize(size);
    }
    Node* stage = childByEntry(root, kStageEntry);
    animationHolder_ = childByEntry(stage, kAnimationHolderEntry);
    rewardBox_ = childByEntry(stage, kRewardBoxEntry);
    status_ = textChild(rewardBox_);

    Node* row = childByEntry(cellHolder, kCellRowEntry);
    for (int i = 0; i < kSteps; ++i) {
        Cell& c = cells_[i];
        // Cell names end in 1 to 7, so index 0 looks for the digit 1. Without the row the root
        // stays null.
        c.root = row ? row->getChildByName(getEncEnterBothId(kCellEntry) + std::to_string(i + 1)) : nullptr;
        c.highlight = childByEntry(c.root, kHighlightEntry);
        c.picture = childByEntry(c.root, kPictureEntry);
        c.today = childByEntry(c.root, kTodayEntry);
        c.claimed = childByEntry(c.root, kClaimedEntry);
        c.tick = childByEntry(c.root, kTickEntry);
        if (ui::Text* label = textByEntry(childByEntry(c.root, kDayLabelHolderEntry), kDayLabelEntry))
            setDropString(label, kDayText);
    }

    flower_ = makeSkeleton(kFlowerSkeleton);
    if (flower_) {
        flower_->setScale(1.0f);
        // Without its holder the flower stays on the popup, so its stages still show.
        if (animationHolder_) {
            animationHolder_->addChild(flower_);
        } else {
            addChild(flower_);
        }
    }
    // Drawing comes last because it works on the cells, buttons, status text and flower collected
    // above.
    DeskDisplay();
    hasShow = true;
    return true;
}

// With step 3 unclaimed, cells 0 to 2 are ticked, cell 3 is highlighted with its today mark in
// place of its picture, and cells 4 to 6 show plain pictures. Once claimed, cell 3 gets its tick
// and picture and loses the today mark. It is safe to call repeatedly, as every part is set either
// way.
void LayerTwo_phaseHarvest::DeskDisplay() {
    const int t = getDailyExclusive();
    const bool claimed = today() == storedDay();
    for (int i = 0; i < kSteps; ++i) {
        const Cell& c = cells_[i];
        const bool done = i < t || (i == t && claimed);
        showIf(c.highlight, i == t);
        showIf(c.tick, done);
        showIf(c.claimed, done);
        showIf(c.picture, i != t || claimed);
        showIf(c.today, i == t && !claimed);
    }
    // One of the two buttons shows at a time, so the popup offers no close button until today's
    // reward is claimed.
    showIf(close_, claimed);
    showIf(claim_, !claimed);
    // Once claimed the flower shows the stage its step grew it to (stage 7 after
    // the seventh step).
    if (flower_) flower_->setAnimation(0, idleAnimation(t + (claimed ? 1 : 0)), true);
    if (status_) setDropString(status_, claimed ? kClaimedStatusText : kOpenStatusText, kStatusLines);
}

void LayerTwo_phaseHarvest::onButton(Node* button) {
    if (isClosing()) return;
    if (button->getTag() == kTagClose) {
        // While the rewards are still on their way the popup stays, so that none
        // is lost with it; it closes by itself when they are done.
        if (claiming_) return;
        close(kCloseStart, kCloseEnd, kCloseButtonDelay);
        return;
    }
    // This flag, not the button's state, is what prevents a second payout: claim enables its
    // button again once the flower has grown. Nothing here clears the flag, so it holds for the
    // rest of the popup's life.
    if (claiming_) return;
    claim();
}

void LayerTwo_phaseHarvest::claim() {
    playScreenEffect("aab_oth_follow");
    claiming_ = true;
    // The step is fixed here and captured by the callbacks, so the animations and the stored index
    // agree.
    const int t = getDailyExclusive();
    if (claim_) {
        claim_->setEnabled(false);
        claim_->runAction(ScaleTo::create(0.5, 0.0f));
    }
    // The 0.3 wait and 0.2 shrink end together with the claim button's 0.5 shrink.
    if (rewardBox_) rewardBox_->runAction(Sequence::create(DelayTime::create(0.3), ScaleTo::create(0.2, 0.0f)));
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(120, 247, false);
    if (animationHolder_) {
        if (Skeleton* rain = makeSkeleton(kRainSkeleton)) {
            rain->setScale(1.0f);
            rain->setPosition(Vec2());
            rain->setAnimation(0, "animation", true);
            // The name is how the callback below finds the rain to remove it.
            animationHolder_->addChild(rain, 1, kRainName);
        }
    }
    playScreenEffect("aab_use_partner");

    // Counted from the tap: at 2.2 seconds the rain ends, the flower starts to grow and the claim
    // is stored; at 3.4 (1.0 wait, 0.2 scaling) the box is back and the rewards start; at about
    // 4.03 the flower settles into its next loop. The rewards thus start while the flower is still
    // growing.
    runAction(Sequence::create(DelayTime::create(kRainSeconds), CallFunc::create([this, t] {
                                   if (animationHolder_) animationHolder_->removeChildByName(kRainName);
                                   if (flower_) flower_->setAnimation(0, growAnimation(t), false);
                                   // Nothing marks the day as claimed before this point, so an app
                                   // closed during the rain can still claim it. From here on
                                   // getDailyExclusive returns t through its same-day branch.
                                   setDefaultDumpling(kIndexKey, t);
                                   setDefaultDumpling(kDayKey, today());
                                   if (status_) setDropString(status_, kClaimedStatusText, kStatusLines);
                                   if (rewardBox_)
                                       rewardBox_->runAction(
                                           Sequence::create(DelayTime::create(1.0), ScaleTo::create(0.2, 1.0f),
                                                            CallFunc::create([this] { OperandRewardItems(); })));
                               }),
                               DelayTime::create(kGrowSeconds), CallFunc::create([this, t] {
                                   if (flower_) flower_->setAnimation(0, idleAnimation(t + 1), true);
                                   if (claim_) claim_->setEnabled(true);
                               })));
}

void LayerTwo_phaseHarvest::OperandRewardItems() {
    if (dimHolder_) {
        const Size& size = dimHolder_->getContentSize();
        // Added at the default depth, below the reward nodes, which flyReward adds at depth 1.
        addChild(LayerColor::create(Color4B(0, 0, 0, kRewardDimAlpha), size.width, size.height));
    }
    const int t = getDailyExclusive();
    // The two draws are independent, so step 6 can give the same booster twice. Each is
    // ITEM_LIGHTNING or the value after it, and both are drawn even on steps that use fewer.
    const GameItem extras[2] = {static_cast<GameItem>(platform::rand() % 2 + ITEM_LIGHTNING),
                                static_cast<GameItem>(platform::rand() % 2 + ITEM_LIGHTNING)};
    const float y = Stick_18_9() ? 720.0f : 640.0f;
    const int n = extrasOf(t);
    // Step 0 pays 2000 coins alone, step 3 pays 3500 and one booster, step 6 pays 5000 and two.
    // Each layout is centred on x 360, and exactly one call closes the popup: the one with the
    // longest delay, so that no other node is cut off.
    if (n == 0) {
        flyReward(ITEM_COINS, coinsOf(t), Vec2(360, y), 0, true, true);
    } else if (n == 1) {
        flyReward(ITEM_COINS, coinsOf(t), Vec2(260, y), 0, false, true);
        flyReward(extras[0], 1, Vec2(460, y), 0.3, true, false);
    } else {
        flyReward(ITEM_COINS, coinsOf(t), Vec2(210, y), 0, false, true);
        flyReward(extras[0], 1, Vec2(360, y), 0.3, false, false);
        playScreenEffect("aab_won_island");
        flyReward(extras[1], 1, Vec2(510, y), 0.6, true, false);
    }
}

void LayerTwo_phaseHarvest::flyReward(GameItem item, int count, Vec2 target, double showDelay, bool closesAfter,
                                      bool coins) {
    Node* node = PaletteRefresh::WithEffectNode(item, count, 0, true);
    if (!node) return;
    const float y = Stick_18_9() ? 720.0f : 640.0f;
    node->setPosition(Vec2(kRewardStartX, y));
    addChild(node, 1);

    // Built as a list because boosters begin with three extra steps: wait, appear, sound. Coins
    // start with the jump at once.
    std::vector<FiniteTimeAction*> steps;
    if (coins) {
        playScreenEffect("aab_won_island");
    } else {
        node->setVisible(false);
        steps.push_back(DelayTime::create(showDelay));
        steps.push_back(Show::create());
        steps.push_back(CallFunc::create([] { playScreenEffect("aab_won_island"); }));
    }
    steps.push_back(JumpTo::create(1.0, target, kJumpHeight, 1));
    steps.push_back(DelayTime::create(1.0));
    // Runs 2.0 seconds after the node appears, one for the jump and one at rest. The target is in
    // the popup's space, so it goes through world space into the parent's before the flight starts
    // there.
    steps.push_back(CallFunc::create([this, item, count, target, coins] {
        // The flights run on the home scene, which outlives the popup, and grant
        // as they land.
        Node* parent = getParent();
        const Vec2 from = parent ? parent->convertToNodeSpace(convertToWorldSpace(target)) : target;
        const Vec2 to = ItemSouthCount::flightTarget(parent);
        if (coins) {
            // The day is stored by now, so this redraw switches the popup to its claimed state. It
            // also restarts the flower's loop, which is harmless here because the growth ended
            // more than a second earlier.
            DeskDisplay();
            ItemSouthCount::showAddCoinsShy(parent, from, to, count);
        } else {
            PaletteRefresh::showAddEqualityEffect(item, parent, from, to, 1, kExtraFlightScale);
            playScreenEffect("aab_won_island");
        }
    }));
    steps.push_back(DelayTime::create(0.3));
    steps.push_back(ScaleTo::create(0.5, 0.0f));
    // Comes after the node has shrunk away. With two boosters that is 0.6 + 1.0 + 1.0 + 0.3 + 0.5
    // = 3.4 seconds after the start, against 2.8 for the coins.
    if (closesAfter) steps.push_back(CallFunc::create([this] { closeMay(); }));
    node->runAction(Sequence::create(steps));
}

void LayerTwo_phaseHarvest::closeMay() {
    // Has to be set before close is called. The close button's path in onButton leaves it out,
    // which is why only a claim moves the home queue on.
    continueHomeQueueOnClose();
    close(kCloseStart, kCloseEnd, kClaimCloseDelay);
}
