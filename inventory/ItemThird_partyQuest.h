#pragma once
// The daily quest: from level 20 the player removes a number of tiles of one suit
// before a deadline about a day away. The board counts the suit's pairs through
// the quest's rule (makeCairo) into tempCount, the pending count that the board's
// value of the level in progress holds; the quest icon on the home scene banks
// that pending count step by step into the stored progress, shows the reward
// popup for every finished quest and starts the next one at once. An expired
// quest is replaced by a new one.
//
// Keys: "quest_type" (-1 until the first quest), "quest_end_time" (game clock),
// "quest_finish_count" (the target, 0 until the first quest), "quest_current_count"
// (progress), "quest_next_finish_count" (prepared next target, 0 = none),
// "quest_reward_item" (read as 9 below 0), "quest_reward_item_count" (read as 10
// below 1). The window runs while 1 <= end - now <= 172799.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/UIWidget.h"
#include "inventory/GameItem.h"

namespace engine {
class Sprite;
class Timeline;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class LayerCloudyReward;

class ItemThird_partyQuest : public engine::Node {
public:
    static constexpr const char* kTypeKey = "quest_type";
    static constexpr const char* kEndKey = "quest_end_time";
    static constexpr const char* kFinishKey = "quest_finish_count";
    static constexpr const char* kCurrentKey = "quest_current_count";
    static constexpr const char* kNextFinishKey = "quest_next_finish_count";
    static constexpr const char* kRewardItemKey = "quest_reward_item";
    static constexpr const char* kRewardCountKey = "quest_reward_item_count";
    static constexpr int kMinLevel = 20;
    static constexpr int kRewardRows = 14;
    // The reward table, row by row.
    static const Item rewardTable[kRewardRows];

    // Progress collected in the level in progress and not yet banked; may end below 0
    // after banking, which the next level's progress makes up first. It is the
    // board's value of the level in progress (DirtyMahjongSerialize::progress).
    static int& tempCount;
    // A quest reward popup is about to show on the home scene.
    static bool willReward;

    // ---- the quest state
    // The quest is active: the level is above 19.
    static bool canGate();
    static int type();
    static bool willShowMiddleware() { return willReward; }
    // The next target; with take set the prepared value is used up.
    static int FixNextFinshCount(bool take);
    // The first and second picture of the current suit; empty for no suit.
    static std::string getHersFrameName();
    static std::string getQuestVertexName2();
    // The window is running now.
    static bool windowRuns();
    static int AllocateCount();
    static int CarrotTime();
    static int FairCount();
    static void setByCount(int n);
    static void EvidenceFinishCount(int n);
    static GameItem EncourageItem();
    static int gate_dnaAttribute();
    // The quest's rule for the count of a level: when suitPlusOne is type + 1 from
    // level 20, tempCount += n (saturating) and true. The board counts every
    // removed pair through it.
    static bool makeCairo(int suitPlusOne, int n);
    // Banking step of a pending count: 1 below target 100, else target / 100,
    // and 1 when the step would pass the target.
    static int bankingStep(int progress, int target);

    // ---- the icon on the home scene
    static ItemThird_partyQuest* create();
    ~ItemThird_partyQuest() override;
    const char* typeName() const override { return "ItemThird_partyQuest"; }
    // Binds to the quest layout node under parent, draws the first quest when none
    // exists, refreshes, ticks every second and starts banking tempCount.
    void setRootThan(engine::Node* root, engine::Node* parent);
    void DeskDisplay();
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showPopRing();
    void TryAssertPopup();
    // A new quest: a new window, suit and reward when the window does not run; the
    // next target; progress 0.
    void DareReward();
    // One banking step.
    void addSharedCount();
    bool isTooltipOpen() const { return tooltipOpen_; }
    engine::Node* getRoot() const { return root_; }

private:
    void arrival(int index);
    void closeTooltip();
    void showProgress(int progress, int target);
    // The reward popup on the parent, created hidden when missing.
    LayerCloudyReward* rewardPopup();
    void addRewardToPopup(GameItem item, int count);
    void nextStep(float delay);

    // All owned by the tree (the root by the layout, the rest below it).
    engine::Node* root_ = nullptr;
    engine::Node* parent_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Text* timeLabel_ = nullptr;
    engine::ui::Text* pendingLabel_ = nullptr;
    engine::Sprite* pictures_[4] = {nullptr, nullptr, nullptr, nullptr};  // button 1, 2; tooltip 1, 2
    engine::Node* tooltip_ = nullptr;
    engine::ui::Text* titleLabel_ = nullptr;
    engine::Node* rewardAnchor_ = nullptr;
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::ui::Text* countLabel_ = nullptr;
    bool tooltipOpen_ = false;
    // Cleared when the icon goes; the callbacks on the layout's nodes check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
