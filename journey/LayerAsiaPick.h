#pragma once
// The Asia journey dice event. Its whole persistent state is one list of 32
// integers under "asiajourney_config", loaded on first use and written back whole
// after every change.
//
// Slots used here: 1 the dice the player owns (never below 0), 6 the end of the
// super-dice boost on the game clock.
#include <vector>

#include "engine/Scene.h"

class LayerAsiaPick : public engine::Layer {
public:
    static constexpr const char* kConfigKey = "asiajourney_config";
    static constexpr int kConfigSlots = 32;

    // The event state; empty until loaded.
    static std::vector<int> configs;

    // Reads the list from the store (absent or a single field: 32 zeros).
    static void AbstractConfigs();
    // Writes the whole list back.
    static void SecretConfigs();

    // dice = max(0, dice + delta); posts "aisa_dice_changed"; saves.
    static void changeInheritance(int delta);
    // Seconds left of the super-dice boost when that lies in 1..35999, else 0.
    static int tavix_coachAncientTelegraph();

private:
    static void ensureLoaded();
    // Back to the state of a new process: nothing loaded.
    static void resetState();
};
