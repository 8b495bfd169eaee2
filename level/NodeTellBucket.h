#pragma once
// The bucket tile: a special tile that never matches and vanishes when selected.
#include "level/NodePlanPaddle.h"

class NodeTellBucket : public NodePlanPaddle {
public:
    static NodeTellBucket* create();

    bool init() override;
    const char* typeName() const override { return "NodeTellBucket"; }

    // The bounce, then when selected the tile tints, shrinks and removes itself.
    void DisturbSelect(bool selected, bool animate, float baseScale) override;
};
