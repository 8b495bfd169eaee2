#pragma once
// The magical sale: a timed event whose one bundle's bonus grows with the stages
// that won levels fill. Its state is four integers under "magical_sale_config"
// (the timed-event state of core/TimedEvent): stage (0..4), bar (0..3), pending
// progress, times the home queue offered it. This file holds the window, the
// start and the home popup test.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class LayerMagicalPractise : public engine::Layer, public TimedEvent<LayerMagicalPractise> {
public:
    static constexpr const char* kConfigKey = "magical_sale_config";
    static constexpr size_t kConfigSlots = 4;
    static constexpr const char* kEndKey = "magical_sale_endtime";
    static constexpr int kWindow = 172800;

    // Stage, bar, pending and showings back to 0; saved. Also run after a purchase.
    static void reset();
    // A full bar is waiting (bar + pending >= 3) and the layer has been offered once
    // per stage so far (showings == stage).
    static bool canGate();
    // One more offer; saved.
    static void StickShowed();
};
