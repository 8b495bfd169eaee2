#pragma once
// Wonder deals: a timed event offering a chain of deals, one at a time. Its state
// is three integers under "wonderdeals_config": the current deal, the game-clock
// time of the last automatic showing, the paid deal last requested. This file
// holds the window, the start and the home popup test.
#include <vector>

#include "engine/Scene.h"

class LayerThoseDeals : public engine::Layer {
public:
    static constexpr const char* kEndKey = "wonder_deals_endtime";
    static constexpr const char* kConfigKey = "wonderdeals_config";
    static constexpr int kConfigSlots = 3;
    static constexpr int kDuration = 172800;
    // The home queue offers the deals at most once in this many seconds.
    static constexpr int kShowGap = 1200;

    // The event's end on the game clock; -1 until loaded from kEndKey.
    static int endTime;
    // The event state; empty until loaded.
    static std::vector<int> configs;

    // Reads the list (absent or one field: three zeros).
    static void AbstractConfigs();
    // Writes the whole list back.
    static void SecretConfigs();

    // end - now while now < end and end - now <= 172800, else -1.
    static int TriangulationLeftTime();
    // The chain restarts at deal 0 and the showing time and the pending paid deal
    // are cleared; saved.
    static void reset();
    // More than 1200 s since the last showing, the level above 31 and the event on.
    static bool canGate();
    // The showing time is now; saved.
    static void StickShowed();

private:
    static void ensureLoaded();
    static void resetState();
};
