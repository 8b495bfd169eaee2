#pragma once
// The jigsaw event: a one-day cycle in which won levels' stars become dice and
// dice win jigsaw pieces. Its state is 21 integers under "jigsaw_config" (the
// timed-event state of core/TimedEvent): points, dice, the last face, the 16
// pieces, the convert popup shown, the guide step. The cycle's end is
// "jigsaw_endtime" (double). This file holds the window and the start; the board
// is the layer's.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class WouldJigsawPuntuation : public engine::Layer, public TimedEvent<WouldJigsawPuntuation> {
public:
    static constexpr const char* kConfigKey = "jigsaw_config";
    static constexpr size_t kConfigSlots = 21;
    static constexpr const char* kEndKey = "jigsaw_endtime";
    static constexpr int kWindow = 86400;

    // A new cycle: 21 values of 0 but two dice, the guide step kept; saved.
    static void reset();
};
