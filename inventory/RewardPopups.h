#pragma once
// The three shared reward popups: LayerCursorReward1 shows one reward,
// LayerAllReward2 two, LayerHiReward3 three. Each plays by itself with no button
// (about 4.7 s): it opens, puts the rewards into their slots with a turning glow,
// flies every reward icon to its counter and removes itself. The flights are the
// grant flights of the item toolkit, put on the popup's parent, so the popup gives
// the items: each one is added to the inventory when its icon lands (about 5.35 s
// after opening), exactly once. The opener must not grant the same items again,
// unless it sets the popup to show them only (setShownOnly).
//
// Use: create(), add the popup to its parent (a node that outlives it), then add
// exactly as many rewards as it shows. Rewards beyond the third are ignored; a
// shown slot without a reward shows and flies item 0 with count 0 (adds nothing).
//
// Default flight target: the coin counter's landing point where the counter stands
// when the icons leave (ItemSouthCount::flightTarget), in the parent's space.
#include <vector>

#include "core/PopupKit.h"
#include "engine/Types.h"
#include "inventory/GameItem.h"

// What the three popups share: the layout, the timed steps and the flights.
class RewardPopupLayer : public PopupLayer {
public:
    static constexpr int kMaxRewards = 3;
    // Seconds from creation of the steps below (frames at 60 per second on the panel:
    // 125, then 16, 120 and 20 more).
    static constexpr float kInnerOutDelay = 2.0833333f;
    static constexpr float kShowDelay = 0.26666668f;
    static constexpr float kFlyDelay = 2.0f;
    static constexpr float kRemoveDelay = 0.33333334f;
    static constexpr float kFlightScale = 0.6f;

    bool init() override;

    // The rewards added so far, in order (at most three).
    const std::vector<Item>& rewards() const { return rewards_; }
    // How many rewards this popup shows and flies (1, 2 or 3).
    // For rewards the opener granted already: the flights only show them.
    void setShownOnly(bool on) { shownOnly_ = on; }

protected:
    struct Entries {
        int rootLayout;     // built-in entry of the root layout (and its timeline)
        int innerNode;      // the inner animated node, a child of the panel
        int innerTimeline;  // the layout whose timeline runs on the inner node
    };
    virtual Entries entries() const = 0;
    // Slot numbers the shown rewards go into, in reward order.
    virtual std::vector<int> slots() const = 0;
    // Times of the "aab_or_grab" sound.
    virtual std::vector<float> grabSoundTimes() const = 0;
    // Where reward `index` flies, in the parent's space.
    virtual engine::Vec2 flightTarget(int index, const Item& reward) const = 0;

    // Appends a reward; false (ignored) once three are held.
    bool appendReward(GameItem item, int count);
    // The coin counter's point in the parent's space.
    engine::Vec2 defaultTarget() const;

private:
    // The shown rewards, padded with item 0 x 0.
    Item shownReward(int index) const;
    void innerOut();
    void showRewards();
    void flyRewards();

    std::vector<Item> rewards_;
    bool shownOnly_ = false;
    // Owned by the tree below this layer; null when the layout lacks them.
    engine::Timeline* innerTimeline_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Node* effectHolder_ = nullptr;
};

// One reward, shown in slot 2; flies to the target the opener set, else to a fixed
// point by item.
class LayerCursorReward1 : public RewardPopupLayer {
public:
    static LayerCursorReward1* create();
    void addBoard(GameItem item, int count);
    // The flight target in the parent's space; (-1, -1) (the default) means the fixed
    // point: (600, 170) for item 21, (552, 1212.59) for item 22, else (50, 1230);
    // 160 higher on a tall screen except for item 21.
    void setTargetPos(const engine::Vec2& target) { targetPos_ = target; }

protected:
    Entries entries() const override;
    std::vector<int> slots() const override;
    std::vector<float> grabSoundTimes() const override;
    engine::Vec2 flightTarget(int index, const Item& reward) const override;

private:
    engine::Vec2 targetPos_{-1.0f, -1.0f};
};

// Two rewards, in slots 1 and 2; both fly to the coin counter.
class LayerAllReward2 : public RewardPopupLayer {
public:
    static LayerAllReward2* create();
    void addBoard(GameItem item, int count);

protected:
    Entries entries() const override;
    std::vector<int> slots() const override;
    std::vector<float> grabSoundTimes() const override;
    engine::Vec2 flightTarget(int index, const Item& reward) const override;
};

// Three rewards, in slots 1 to 3, each with its own target; a target with either
// coordinate -1000 means the coin counter.
class LayerHiReward3 : public RewardPopupLayer {
public:
    static constexpr float kDefaultTarget = -1000.0f;

    static LayerHiReward3* create();
    void addBoard(GameItem item, int count, const engine::Vec2& target);

protected:
    Entries entries() const override;
    std::vector<int> slots() const override;
    std::vector<float> grabSoundTimes() const override;
    engine::Vec2 flightTarget(int index, const Item& reward) const override;

private:
    std::vector<engine::Vec2> targets_;
};
