#pragma once
// The Asia journey dice event. Its whole persistent state is one list of 32
// integers under "asiajourney_config", loaded on first use and written back whole
// after every change; its window ends at "asiajourney_endtime" (the timed-event
// state of core/TimedEvent).
//
// Slots used here: 0 points not yet turned into dice, 1 the dice the player owns
// (never below 0), 2 the face of the last roll, 3, 29 and 30 the guide steps, 5 and
// 6 the ends of the extra-coins and super-dice boosts, 16..20 the task (end, type,
// target, progress, completed), 31 the last time the home queue offered the board.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class LayerAsiaPick : public engine::Layer, public TimedEvent<LayerAsiaPick> {
public:
    static constexpr const char* kConfigKey = "asiajourney_config";
    static constexpr size_t kConfigSlots = 32;
    static constexpr const char* kEndKey = "asiajourney_endtime";
    static constexpr int kWindow = 432000;
    // A task must be done within this many seconds of being drawn.
    static constexpr int kTaskWindow = 100800;

    // dice = max(0, dice + delta); posts "aisa_dice_changed"; saves.
    static void changeInheritance(int delta);
    // Seconds left of the super-dice boost when that lies in 1..35999, else 0.
    static int tavix_coachAncientTelegraph();

    // A new journey: every slot 0 but the guide steps (3, 29, 30) and the boost
    // ends (5, 6), which are kept; two dice, face 7, a new task; saved.
    static void reset();
    // More than 1200 s since the last offer and at least two dice available (the
    // points counted as dice). It does not look at the window.
    static bool canGate();
    // The last offer is now; saved.
    static void StickShowed();

    // A new task: type rand() % 5, due in 100,800 s, no progress, a target drawn
    // for its type; saved; posts "aisa_task_changed". The completed count stays.
    static void renewPrimary();
};
