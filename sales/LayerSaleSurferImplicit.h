#pragma once
// The treasure wheel sale: a paid timed event of 24 hours. A run's state lives in
// five plain keys; the scheduler starts a run and calls reset. This file holds the
// run window (core/TimedEvent), the start and the home popup test; the wheels are
// the layer's.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class LayerSaleSurferImplicit : public engine::Layer, public TimedEvent<LayerSaleSurferImplicit> {
public:
    static constexpr const char* kEndKey = "treasure_wheel_endtime";
    static constexpr int kWindow = 86400;
    static constexpr const char* kBoughtKey = "treasure_wheel_bought";
    static constexpr const char* kBoughtTimesKey = "treasure_wheel_bought_times";
    static constexpr const char* kCanShowKey = "treasure_wheel_canshow";
    static constexpr const char* kEliteKey = "treasure_wheel_elite";

    // A new run: the end key again (now + 86400), no paid spin, no spins bought, the
    // automatic popup not yet shown, no elite segment but segment 0.
    static void reset();
    // The automatic popup may come: the run is on and it has not been shown.
    static bool canGate();
    // The automatic popup has been shown in this run.
    static void StickShowed();
};
