#pragma once
// The treasure express ticket counter of the level HUD. So far only its count: the treasure express
// tickets collected in the level in progress.
#include "engine/Node.h"

class PullTreasureExpressArm : public engine::Node {
public:
    // Tickets collected in this level.
    static int count;
};
