#pragma once
// The reward popup of a finished merge building: the building's coins count up
// for two seconds, then its collect button pays them (a coin flight shows them
// landing) and, for buildings 0..3, makes the next building current. Collecting
// the last building's reward records that all buildings are built.
#include "core/PopupKit.h"

class LayerCoolThinReward : public PopupLayer {
public:
    // The coins of the popup about to open.
    static int rewardCoins;
    static constexpr int kTicks = 120;

    static LayerCoolThinReward* create();
    bool init() override;

    // One step of the count-up (the label's tag counts them).
    void tick(float dt);
    engine::Node* getCoinLabel() const { return label_; }
    engine::ui::Widget* getCollectButton() const { return collect_; }

protected:
    void onButton(engine::Node* button) override;

private:
    void showCoins(int coins);

    engine::Node* label_ = nullptr;  // owned by the layout below this popup
    engine::ui::Widget* collect_ = nullptr;
};
