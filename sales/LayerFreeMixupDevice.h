#pragma once
// The free-coins reward popup: opened by the home scene when a free-coins video has
// been watched. It takes its own copy of the three rewards LayerFreeIme drew last,
// shows them, uses up one video, and 1.5 s later flies each reward to the coin
// counter, where it is granted on arrival; then it removes itself. It pays exactly
// what it shows, even when the free-coins popup draws new rewards meanwhile.
#include <array>

#include "core/PopupKit.h"
#include "inventory/GameItem.h"

class LayerFreeMixupDevice : public PopupLayer {
public:
    static constexpr int kRewardCount = 3;
    static constexpr float kFlyDelay = 1.5f;
    static constexpr float kFlightScale = 0.6f;

    static LayerFreeMixupDevice* create();
    bool init() override;

    // What the home scene does when a free-coins video has been watched: adds a
    // reward popup at z-order 1 under the name "LayerFreeCoinsReward", then lets an
    // open free-coins popup draw its next rewards. Answers the reward popup (null
    // when it could not be made).
    static LayerFreeMixupDevice* openAfterVideo(engine::Node* homeScene);

    // The rewards this popup shows and pays.
    const std::array<Item, kRewardCount>& rewards() const { return rewards_; }

private:
    // Flies every reward from its holder to the coin counter.
    void flyRewards();

    std::array<Item, kRewardCount> rewards_{};
};
