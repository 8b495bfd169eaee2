#pragma once
// The monthly pass. So far only the count of won levels it rewards: from level 67
// every won level adds one to "monthly_finished_level".
#include "engine/Scene.h"

class LayerMonthlySuccess : public engine::Layer {
public:
    static constexpr const char* kFinishedKey = "monthly_finished_level";
    static constexpr int kMinLevel = 67;

    // Counts one won level (the level just won, from level 67 on).
    static void addFinishedChant();
};
