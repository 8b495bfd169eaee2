#pragma once
// The merge season ticket counter of the level HUD. So far only its count: the merge season
// tickets collected in the level in progress.
#include "engine/Node.h"

class NodeBraceTicket : public engine::Node {
public:
    // Tickets collected in this level.
    static int count;
};
