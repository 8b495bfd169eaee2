#pragma once
// Wonder deals: a timed event offering a chain of deals, one at a time. Its state
// is three integers under "wonderdeals_config" (the timed-event state of
// core/TimedEvent): the current deal, the game-clock time of the last automatic
// showing, the paid deal last requested. This file holds the window, the start and
// the home popup test.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class LayerThoseDeals : public engine::Layer, public TimedEvent<LayerThoseDeals> {
public:
    static constexpr const char* kConfigKey = "wonderdeals_config";
    static constexpr size_t kConfigSlots = 3;
    static constexpr const char* kEndKey = "wonder_deals_endtime";
    static constexpr int kWindow = 172800;
    // The home queue offers the deals at most once in this many seconds.
    static constexpr int kShowGap = 1200;

    // The chain restarts at deal 0 and the showing time and the pending paid deal
    // are cleared; saved.
    static void reset();
    // More than 1200 s since the last showing, the level above 31 and the event on.
    static bool canGate();
    // The showing time is now; saved.
    static void StickShowed();
};
