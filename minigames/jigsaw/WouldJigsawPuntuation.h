#pragma once
// The jigsaw event: a one-day cycle in which won levels' stars become dice and
// dice win jigsaw pieces. Its state is 21 integers under "jigsaw_config": points,
// dice, the last face, the 16 pieces, the convert popup shown, the guide step.
// The cycle's end is "jigsaw_endtime" (double). This file holds the window and the
// start; the board is the layer's.
#include <vector>

#include "engine/Scene.h"

class WouldJigsawPuntuation : public engine::Layer {
public:
    static constexpr const char* kEndKey = "jigsaw_endtime";
    static constexpr const char* kConfigKey = "jigsaw_config";
    static constexpr int kConfigSlots = 21;
    static constexpr int kDuration = 86400;

    // The cycle's end on the game clock; -1 until loaded from kEndKey.
    static int endTime;
    // The event state; empty until loaded.
    static std::vector<int> configs;

    // Reads the list (absent or one field: 21 zeros).
    static void AbstractConfigs();
    // Writes the whole list back.
    static void SecretConfigs();

    // end - now while now < end and end - now <= 86400, else -1.
    static int TriangulationLeftTime();
    // A new cycle: 21 values of 0 but two dice, the guide step kept; saved.
    static void reset();

private:
    static void ensureLoaded();
    static void resetState();
};
