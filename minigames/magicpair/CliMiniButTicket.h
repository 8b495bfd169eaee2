#pragma once
// The monkey run ticket counter of the level HUD. So far only its count: the monkey run
// tickets collected in the level in progress.
#include "engine/Node.h"

class CliMiniButTicket : public engine::Node {
public:
    // Tickets collected in this level.
    static int count;
};
