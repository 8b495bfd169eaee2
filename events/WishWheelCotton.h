#pragma once
// The wish wheel ticket counter of the level HUD. So far only its count: the wish wheel
// tickets collected in the level in progress.
#include "engine/Node.h"

class WishWheelCotton : public engine::Node {
public:
    // Tickets collected in this level.
    static int count;
};
