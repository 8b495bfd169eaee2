#pragma once
// The treasure express: a ticket event of 24 hours with a reward track of twelve
// cells. Its state is nine integers under "treasure_express_config": tickets, free
// refreshes left, cursor cell, collected count, the four collected cells and the
// run number (odd runs pay the odd amounts). This file holds the window and the
// start; the track is the layer's.
#include <vector>

#include "engine/Scene.h"

class BenefitJumperTreasureExpress : public engine::Layer {
public:
    static constexpr const char* kEndKey = "treasure_express_endtime";
    static constexpr const char* kConfigKey = "treasure_express_config";
    static constexpr int kConfigSlots = 9;
    static constexpr int kDuration = 86400;

    // The window's end on the game clock; -1 until loaded from kEndKey.
    static int endTime;
    // The event state; empty until loaded.
    static std::vector<int> configs;

    // Reads the list (absent or one field: nine zeros).
    static void AbstractConfigs();
    // Writes the whole list back.
    static void SecretConfigs();

    // end - now while now < end and end - now <= 86400, else -1.
    static int TriangulationLeftTime();
    // A new run: 10 tickets, one free refresh, the cursor on cell 8, nothing
    // collected, the run number + 1; saved.
    static void reset();

private:
    static void ensureLoaded();
    static void resetState();
};
