#pragma once
// The treasure express: a ticket event of 24 hours with a reward track of twelve
// cells. Its state is nine integers under "treasure_express_config" (the
// timed-event state of core/TimedEvent): tickets, free refreshes left, cursor
// cell, collected count, the four collected cells and the run number (odd runs pay
// the odd amounts). This file holds the window and the start; the track is the
// layer's.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class BenefitJumperTreasureExpress : public engine::Layer, public TimedEvent<BenefitJumperTreasureExpress> {
public:
    static constexpr const char* kConfigKey = "treasure_express_config";
    static constexpr size_t kConfigSlots = 9;
    static constexpr const char* kEndKey = "treasure_express_endtime";
    static constexpr int kWindow = 86400;

    // A new run: 10 tickets, one free refresh, the cursor on cell 8, nothing
    // collected, the run number + 1; saved.
    static void reset();
};
