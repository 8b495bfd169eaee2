#pragma once
// The magical sale's home icon: shown with the time left while the sale runs, a
// sparkle following a node that the icon's timeline moves (so it ticks every
// frame); a tap asks the home scene for the sale layer, also when the queue has
// offered it already.
#include "sales/TimedSaleIcon.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class DoormatSaleIcon : public TimedSaleIcon {
public:
    // Built-in string table entries: the home layout's anchor, the layout whose
    // timeline runs on it, and in the icon's button the node the sparkle follows
    // and the node that holds the sparkle.
    static constexpr int kAnchorEntry = 2777;
    static constexpr int kTimelineEntry = 1515;
    static constexpr int kSparkleAnchorEntry = 1518;
    static constexpr int kSparkleHolderEntry = 1519;
    static constexpr const char* kSparkleFile = "raise/cham_sell.plist";
    static constexpr float kTick = 0.016666668f;

    static DoormatSaleIcon* create();
    bool init() override;
    ~DoormatSaleIcon() override;
    const char* typeName() const override { return "DoormatSaleIcon"; }

    // Binds the icon to its anchor (timeline frames 0 to 180 looped), adds it to
    // parent (the home scene) under the name "TreasureWheelIcon", ticks every frame
    // and creates the sparkle.
    void setRootThan(engine::Node* iconNode, engine::Node* homeScene);
    // The sparkle takes the position and visibility of its anchor; then DeskDisplay.
    void CascadingTime(float dt);

    engine::Node* sparkleAnchor() const { return sparkleAnchor_; }
    engine::ParticleSystem* sparkle() const { return sparkle_; }

protected:
    int leftTime() const override;
    ELayers layer() const override { return ELAYER_MAGICAL_SALE; }

private:
    static constexpr int kFollowTag = 1518;
    // The sparkle at the anchor's position, shown as the anchor is.
    void followAnchor();

    // Both in the home layout's icon (held while bound).
    engine::Node* sparkleAnchor_ = nullptr;
    engine::ParticleSystem* sparkle_ = nullptr;
};
