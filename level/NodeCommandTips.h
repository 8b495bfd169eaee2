#pragma once
// The hint tile: a special tile that never matches and vanishes when selected.
#include "level/NodePlanPaddle.h"

class NodeCommandTips : public NodePlanPaddle {
public:
    static NodeCommandTips* create();

    bool init() override;
    const char* typeName() const override { return "NodeCommandTips"; }

    // The bounce, then when selected the tile tints, shrinks and removes itself.
    void DisturbSelect(bool selected, bool animate, float baseScale) override;
};
