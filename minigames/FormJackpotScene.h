#pragma once
// The jackpot coin-drop mini game: a 48-hour round with a physics scene of its
// own. Keys: "dropFreeCount" (free drops, default 0), "jackpot_ticket",
// "last_jack_showtime" (the last offer or opening), the good-luck bar and the
// guest. The round's end is "jackpot_endTime" (double); a new round resets
// nothing, so drops and tickets carry over. Its window is kept through
// core/TimedEvent.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class FormJackpotScene : public engine::Layer, public TimedEvent<FormJackpotScene> {
public:
    static constexpr const char* kFreeDropsKey = "dropFreeCount";
    static constexpr const char* kEndKey = "jackpot_endTime";
    static constexpr int kWindow = 172800;
    static constexpr const char* kShowTimeKey = "last_jack_showtime";
    static constexpr int kShowGap = 780;

    // The home queue may open the scene: the round runs, at least two free drops,
    // and never offered, or more than 780 s ago.
    static bool canGate();
    // The offer is now.
    static void StickShowed();

    // free drops += n, with no lower bound.
    static void add1Field(int n);
};
