#pragma once
// The daily quest's reward popup on the home scene: lists the rewards of the
// quests finished in one banking run. Created hidden by the quest icon, which adds
// rewards and shows it; its button flies the rewards to the coin counter (granted
// as they land), and one second later clears ItemThird_partyQuest::willReward,
// posts "check_show_layer" and removes the popup. The flights and the coin shower
// run on the popup's parent, so they land after the popup is gone.
#include <vector>

#include "core/PopupKit.h"
#include "engine/Types.h"
#include "inventory/GameItem.h"

class LayerCloudyReward : public PopupLayer {
public:
    static constexpr int kTagClaim = 0;

    static LayerCloudyReward* create();
    bool init() override;

    // Adds a reward icon at position (the popup's space).
    void addRewardClipboard(GameItem item, int count, engine::Vec2 position);
    // Shows the popup and sends the icons to their slots.
    void show();
    // The slot of icon index among count icons.
    static engine::Vec2 getRewardOld(int count, int index);
    void DeskDisplay() {}

    const std::vector<GameItem>& items() const { return items_; }
    const std::vector<int>& counts() const { return counts_; }

protected:
    void onButton(engine::Node* button) override;

private:
    // The icons are owned by this popup's tree.
    std::vector<engine::Node*> icons_;
    std::vector<GameItem> items_;
    std::vector<int> counts_;
    engine::ui::Widget* button_ = nullptr;
    bool claimed_ = false;
};
