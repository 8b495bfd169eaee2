#pragma once
// The wish wheel: a ticket event of 24 hours with an eight-segment bonus wheel.
// Its state is three plain int keys: "wwt" the tickets (default 10),
// "ww_spin_times" the spins of this run, "wwreward" the best percent landed (read
// as at least 30). This file holds the window (core/TimedEvent) and the start; the
// wheel is the layer's.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class LayerInnerWheel : public engine::Layer, public TimedEvent<LayerInnerWheel> {
public:
    static constexpr const char* kEndKey = "wish_wheel_endtime";
    static constexpr int kWindow = 86400;
    static constexpr const char* kTicketsKey = "wwt";
    static constexpr const char* kSpinTimesKey = "ww_spin_times";
    static constexpr const char* kBestKey = "wwreward";

    // A new run: no spins, best 30, 10 tickets. Also run after the payout is bought.
    static void reset();
};
