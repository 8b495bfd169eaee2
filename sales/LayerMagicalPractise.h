#pragma once
// The magical sale: a timed event whose one bundle's bonus grows with the stages
// that won levels fill. Its state is four integers under "magical_sale_config":
// stage (0..4), bar (0..3), pending progress, times the home queue offered it.
// This file holds the window, the start and the home popup test.
#include <vector>

#include "engine/Scene.h"

class LayerMagicalPractise : public engine::Layer {
public:
    static constexpr const char* kEndKey = "magical_sale_endtime";
    static constexpr const char* kConfigKey = "magical_sale_config";
    static constexpr int kConfigSlots = 4;
    static constexpr int kDuration = 172800;

    // The event's end on the game clock; -1 until loaded from kEndKey.
    static int endTime;
    // The event state; empty until loaded.
    static std::vector<int> configs;

    // Reads the list (absent or one field: four zeros).
    static void AbstractConfigs();
    // Writes the whole list back.
    static void SecretConfigs();

    // end - now while 0 < end - now <= 172800, else -1.
    static int TriangulationLeftTime();
    // Stage, bar, pending and showings back to 0; saved. Also run after a purchase.
    static void reset();
    // A full bar is waiting (bar + pending >= 3) and the layer has been offered once
    // per stage so far (showings == stage).
    static bool canGate();
    // One more offer; saved.
    static void StickShowed();

private:
    static void ensureLoaded();
    static void resetState();
};
