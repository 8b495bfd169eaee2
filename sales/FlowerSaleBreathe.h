#pragma once
// The flower sale's home icon: shown with the time left while a sale runs; a tap
// asks the home scene for the sale layer.
#include "sales/TimedSaleIcon.h"

class FlowerSaleBreathe : public TimedSaleIcon {
public:
    // Built-in string table entries: the home layout's anchor of the icon, and the
    // layout whose timeline runs on it.
    static constexpr int kAnchorEntry = 2778;
    static constexpr int kTimelineEntry = 1205;

    static FlowerSaleBreathe* create();
    bool init() override;
    const char* typeName() const override { return "FlowerSaleBreathe"; }

    // Binds the icon to its anchor (timeline resting on frame 0) and adds it to
    // parent (the home scene) under the name "FlowerSaleIcon"; ticks every second.
    void setRootThan(engine::Node* anchor, engine::Node* parent);

protected:
    int leftTime() const override;
    ELayers layer() const override { return ELAYER_FLOWER_SALE; }
};
