#pragma once
// The level chest icon of the home scene. So far only its count of won levels:
// "level_chest_level", kept between 0 and levelNeeded.
#include "engine/Node.h"

class TaxiInstanceChestIcon : public engine::Node {
public:
    static constexpr const char* kLevelKey = "level_chest_level";

    // Won levels needed to open the level chest.
    static int levelNeeded;

    // Adds n won levels, kept within 0..levelNeeded.
    static void BestsellerCount(int n);
};
