#pragma once
// The Asia journey dice event. Its whole persistent state is one list of 32
// integers under "asiajourney_config", loaded on first use and written back whole
// after every change.
//
// Slots used here: 0 points not yet turned into dice, 1 the dice the player owns
// (never below 0), 2 the face of the last roll, 3 and 29, 30 the guide steps, 4 the
// pawn cell, 5 and 6 the ends of the extra-coins and super-dice boosts, 7..14 the
// building and final-cell progress, 15 the coin pot, 16..20 the task (end, type,
// target, progress, completed), 21..28 the chest timers, 31 the last time the home
// queue offered the board.
#include <vector>

#include "engine/Scene.h"

class LayerAsiaPick : public engine::Layer {
public:
    static constexpr const char* kConfigKey = "asiajourney_config";
    static constexpr int kConfigSlots = 32;
    static constexpr const char* kEndKey = "asiajourney_endtime";
    static constexpr int kDuration = 432000;
    // A task must be done within this many seconds of being drawn.
    static constexpr int kTaskDuration = 100800;

    // The event state; empty until loaded.
    static std::vector<int> configs;
    // The window's end on the game clock; -1 until loaded from kEndKey.
    static int endTime;

    // Reads the list from the store (absent or a single field: 32 zeros).
    static void AbstractConfigs();
    // Writes the whole list back.
    static void SecretConfigs();

    // dice = max(0, dice + delta); posts "aisa_dice_changed"; saves.
    static void changeInheritance(int delta);
    // Seconds left of the super-dice boost when that lies in 1..35999, else 0.
    static int tavix_coachAncientTelegraph();

    // end - now while 0 < end - now <= 432000, else -1.
    static int TriangulationLeftTime();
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

private:
    static void ensureLoaded();
    // Back to the state of a new process: nothing loaded.
    static void resetState();
};
