/*
 * Runs a buttonless reward popup from one timed sequence built in init: the inner node plays out,
 * icons go into the slots, flights start towards their targets, and the layer removes itself. The
 * base class holds the steps and the reward list, while the subclasses supply layout entries, slot
 * numbers, sound times and flight targets through virtuals. Entries and sound times are read in
 * init, but rewards and slots only when a step needs them, so rewards can still be added after
 * creation, as long as they are in before the show step at about 2.35 s.
 */
#include "inventory/RewardPopups.h"

#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {

// Built-in string table entries of the node names shared by the three layouts.
constexpr int kEffectHolder = 3;
constexpr int kEffectLayout = 62;
constexpr int kPanel = 69;
constexpr int kSlotPrefix = 73;  // followed by the slot number

// The kRoot frames belong to the root layout's timeline, the kInner frames to the separate
// timeline on the inner node. The show part begins on the frame where the opening ends, so the
// root does not jump between them.
constexpr int kRootOpenEnd = 30;
constexpr int kRootShowStart = 30;
constexpr int kRootShowEnd = 65;
constexpr int kInnerInEnd = 105;
constexpr int kInnerOutStart = 200;
constexpr int kInnerOutEnd = 255;
constexpr int kRewardLabelRaise = 8;
constexpr double kEffectLife = 2.0;

// Gives null for a missing panel as well as for a missing slot, so callers need one check only.
Node* slotNode(Node* panel, int slot) {
    return panel ? panel->getChildByName(getEncEnterBothId(kSlotPrefix) + std::to_string(slot)) : nullptr;
}

// World position of a node's anchor point.
Vec2 worldPosition(const Node* node) {
    // A node's position is given in its parent's space, so the parent has to convert it. Without a
    // parent there is nothing to convert.
    if (const Node* parent = node->getParent()) return parent->convertToWorldSpace(node->getPosition());
    return node->getPosition();
}

}  // namespace

// ---- what the three popups share

bool RewardPopupLayer::init() {
    if (!PopupLayer::init()) return false;
    // entries() is pure virtual: it can be asked in init, but not in a constructor, where the
    // subclass part does not exist yet.
    const Entries e = entries();
    panel_ = openLayout(e.rootLayout, kRootOpenEnd, kPopupTallRaise, kPanel);
    effectHolder_ = childByEntry(panel_, kEffectHolder);
    if (Node* inner = childByEntry(panel_, e.innerNode)) {
        innerTimeline_ = Layouts::createTimeline(getEncEnterBothId(e.innerTimeline));
        // The timeline advances as an action of the inner node, so it is attached before its frame
        // range is set.
        inner->runAction(innerTimeline_);
        innerTimeline_->gotoFrameAndPlay(0, kInnerInEnd, false);
    }

    // Each sound gets its own sequence, so the times count from init and are not gaps between
    // sounds: 0.5, 0.9666667 and 1.5833333 s are frames 30, 58 and 95 at 60 per second.
    for (float t : grabSoundTimes()) {
        runAction(Sequence::create(DelayTime::create(t), CallFunc::create([] { playScreenEffect("aab_or_grab"); })));
    }
    // The steps follow each other on one sequence; the flights are started on the
    // parent before this popup removes itself, so they land after it is gone.
    runAction(Sequence::create(DelayTime::create(kInnerOutDelay), CallFunc::create([this] { innerOut(); }),
                               DelayTime::create(kShowDelay), CallFunc::create([this] { showRewards(); }),
                               DelayTime::create(kFlyDelay), CallFunc::create([this] { flyRewards(); }),
                               DelayTime::create(kRemoveDelay), RemoveSelf::create()));
    return true;
}

// The limit is the same for all three popups and does not depend on how many slots they show. The
// result lets LayerHiReward3 keep its target list in step with the rewards.
bool RewardPopupLayer::appendReward(GameItem item, int count) {
    if (static_cast<int>(rewards_.size()) >= kMaxRewards) return false;
    rewards_.push_back(Item{item, count});
    return true;
}

// An index past the end gives a filler with count 0, so the callers need no check of their own:
// with one reward added to a two-slot popup, index 1 gives the filler.
Item RewardPopupLayer::shownReward(int index) const {
    if (index >= 0 && index < static_cast<int>(rewards_.size())) return rewards_[static_cast<size_t>(index)];
    return Item{ITEM_SHUFFLE, 0};
}

Vec2 RewardPopupLayer::defaultTarget() const { return ItemSouthCount::flightTarget(getParent()); }

void RewardPopupLayer::innerOut() {
    if (innerTimeline_) innerTimeline_->gotoFrameAndPlay(kInnerOutStart, kInnerOutEnd, false);
}

// Slots and rewards are paired by position, not by number: reward 0 of LayerCursorReward1 goes
// into slot 2. A slot missing from the layout is skipped without shifting the rewards after it.
void RewardPopupLayer::showRewards() {
    const std::vector<int> shown = slots();
    for (size_t i = 0; i < shown.size(); ++i) {
        Node* slot = slotNode(panel_, shown[i]);
        if (!slot) continue;
        const Item reward = shownReward(static_cast<int>(i));
        if (Node* icon = PaletteRefresh::getEffectEnvironmentLightShare(reward.item, reward.count, kRewardLabelRaise,
                                                                        true, false)) {
            slot->addChild(icon);
        }
    }
    playScreenEffect("aab_fac_afraid");
    if (effectHolder_) {
        Node* effect = Layouts::createNode(getEncEnterBothId(kEffectLayout));
        effectHolder_->addChild(effect);
        // The effect lives 2 s, as long as kFlyDelay, so it goes away about when the flights
        // start.
        effect->runAction(Sequence::create(DelayTime::create(kEffectLife), RemoveSelf::create()));
    }
    // The icons are children of their slots by now, so whatever this part of the timeline does to
    // the slots carries them along.
    getTimeline()->gotoFrameAndPlay(kRootShowStart, kRootShowEnd, false);
}

void RewardPopupLayer::flyRewards() {
    Node* parent = getParent();
    // The flights are put on the parent, so without one none can start.
    if (!parent) return;
    const std::vector<int> shown = slots();
    for (size_t i = 0; i < shown.size(); ++i) {
        const int index = static_cast<int>(i);
        const Item reward = shownReward(index);
        // A slot the layout lacks starts its flight from the panel (or the popup).
        const Node* from = slotNode(panel_, shown[i]);
        if (!from) from = panel_ ? panel_ : this;
        // The slot lies deep in the panel while the flight is placed in the parent, so the start
        // point goes through world space.
        const Vec2 start = parent->convertToNodeSpace(worldPosition(from));
        PaletteRefresh::showAddEqualityEffect(reward.item, parent, start, flightTarget(index, reward), reward.count,
                                              kFlightScale, !shownOnly_);
        playScreenEffect("aab_won_island");
        // Every pass sets the same range within one call, so the repeats do not delay the closing
        // animation.
        getTimeline()->gotoFrameAndPlay(kPopupCloseStartFrame, kPopupCloseEndFrame, false);
    }
}

// ---- one reward

LayerCursorReward1* LayerCursorReward1::create() { return createObject<LayerCursorReward1>(); }

void LayerCursorReward1::addBoard(GameItem item, int count) { appendReward(item, count); }

RewardPopupLayer::Entries LayerCursorReward1::entries() const { return {65, 70, 72}; }

std::vector<int> LayerCursorReward1::slots() const { return {2}; }

std::vector<float> LayerCursorReward1::grabSoundTimes() const { return {0.5f}; }

Vec2 LayerCursorReward1::flightTarget(int, const Item& reward) const {
    // The pair is compared as a whole: a target with just one coordinate at -1 still counts as
    // set.
    if (targetPos_ != Vec2(-1.0f, -1.0f)) return targetPos_;
    const bool tall = Stick_18_9();
    if (reward.item == ITEM_DREAM_DICE) return {600.0f, 170.0f};
    if (reward.item == ITEM_DREAM_GOLD_STARS) return {552.0f, tall ? 1372.59f : 1212.59f};
    return {50.0f, tall ? 1390.0f : 1230.0f};
}

// ---- two rewards

LayerAllReward2* LayerAllReward2::create() { return createObject<LayerAllReward2>(); }

void LayerAllReward2::addBoard(GameItem item, int count) { appendReward(item, count); }

RewardPopupLayer::Entries LayerAllReward2::entries() const { return {1130, 1135, 1137}; }

std::vector<int> LayerAllReward2::slots() const { return {1, 2}; }

std::vector<float> LayerAllReward2::grabSoundTimes() const { return {0.5f, 0.9666667f, 1.5833333f}; }

Vec2 LayerAllReward2::flightTarget(int, const Item&) const { return defaultTarget(); }

// ---- three rewards

LayerHiReward3* LayerHiReward3::create() { return createObject<LayerHiReward3>(); }

void LayerHiReward3::addBoard(GameItem item, int count, const Vec2& target) {
    // A target is stored only with an accepted reward, so targets_[i] always belongs to reward i.
    if (appendReward(item, count)) targets_.push_back(target);
}

RewardPopupLayer::Entries LayerHiReward3::entries() const { return {2643, 70, 72}; }

std::vector<int> LayerHiReward3::slots() const { return {1, 2, 3}; }

std::vector<float> LayerHiReward3::grabSoundTimes() const { return {0.5f, 0.9666667f, 1.5833333f}; }

Vec2 LayerHiReward3::flightTarget(int index, const Item&) const {
    // Reached when fewer than three rewards were added: the filler then flies to the coin counter.
    if (index < 0 || index >= static_cast<int>(targets_.size())) return defaultTarget();
    const Vec2& target = targets_[static_cast<size_t>(index)];
    // The exact comparison works because a float holds -1000 without rounding.
    if (target.x == kDefaultTarget || target.y == kDefaultTarget) return defaultTarget();
    return target;
}
