#pragma once
// The rocket tile: a special tile that never matches and vanishes when selected.
#include "level/NodePlanPaddle.h"

class BoyMahjongRocket : public NodePlanPaddle {
public:
    static BoyMahjongRocket* create();

    bool init() override;
    const char* typeName() const override { return "BoyMahjongRocket"; }

    // The bounce, then when selected the tile tints, shrinks and removes itself.
    void DisturbSelect(bool selected, bool animate, float baseScale) override;
};
