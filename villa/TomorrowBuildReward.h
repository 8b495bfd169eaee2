#pragma once
// The area reward popup ("LayerBuildReward"), shown when every item of a building
// area is built: it grants eight rewards as it opens, and its claim button flies
// them off. Completing area 0 moves the player to area 1 (written with the grant);
// the last landing icon then rebuilds the home scene.
#include "core/PopupKit.h"
#include "inventory/GameItem.h"

class TomorrowBuildReward : public PopupLayer {
public:
    static const GameItem rewardItems[8];
    static const int rewardCounts[8];

    static TomorrowBuildReward* create();
    bool init() override;
    void DeskDisplay() {}

    engine::ui::Widget* getClaimButton() const { return claimButton_; }
    // This popup moved the player from area 0 to area 1.
    bool movedToNextArea() const { return movedToNextArea_; }

protected:
    // The claim button (tag 0).
    void onButton(engine::Node* button) override;

private:
    void claim();

    engine::ui::Widget* claimButton_ = nullptr;
    engine::Node* rewardSlots_[8] = {};
    bool movedToNextArea_ = false;
    bool claimed_ = false;
};
