#pragma once
// The Asia journey dice event. Its whole persistent state is one list of 32
// integers under "asiajourney_config", loaded on first use and written back whole
// after every change; its window ends at "asiajourney_endtime" (the timed-event
// state of core/TimedEvent).
//
// Slots used here: 1 the dice the player owns (never below 0), 6 the end of the
// super-dice boost on the game clock.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class LayerAsiaPick : public engine::Layer, public TimedEvent<LayerAsiaPick> {
public:
    static constexpr const char* kConfigKey = "asiajourney_config";
    static constexpr size_t kConfigSlots = 32;
    static constexpr const char* kEndKey = "asiajourney_endtime";
    static constexpr int kWindow = 432000;

    // dice = max(0, dice + delta); posts "aisa_dice_changed"; saves.
    static void changeInheritance(int delta);
    // Seconds left of the super-dice boost when that lies in 1..35999, else 0.
    static int tavix_coachAncientTelegraph();
};
