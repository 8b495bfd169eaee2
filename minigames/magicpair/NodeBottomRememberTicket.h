#pragma once
// The magic pair ticket counter of the level HUD. So far only its count: the magic pair
// tickets collected in the level in progress.
#include "engine/Node.h"

class NodeBottomRememberTicket : public engine::Node {
public:
    // Tickets collected in this level.
    static int count;
};
