#pragma once
// The treasure wheel's home icon: shown with the time left while a run is on; a tap
// asks the home scene for the wheel layer.
#include "sales/TimedSaleIcon.h"

class TreasureWheelOptimizer : public TimedSaleIcon {
public:
    // Built-in string table entries: the home layout's anchor of the icon, and the
    // layout whose timeline runs on it.
    static constexpr int kAnchorEntry = 2768;
    static constexpr int kTimelineEntry = 525;

    static TreasureWheelOptimizer* create();
    bool init() override;
    const char* typeName() const override { return "TreasureWheelOptimizer"; }

    // Binds the icon to its anchor (timeline resting on frame 0) and adds it to
    // parent (the home scene) under the name "TreasureWheelIcon"; ticks every
    // second.
    void setRootThan(engine::Node* anchor, engine::Node* parent);
    // On release (no press feedback): the wheel layer through the home scene.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

protected:
    int leftTime() const override;
    ELayers layer() const override { return ELAYER_TREASURE_WHEEL; }
};
