#pragma once
// The shell event: a three-day cycle in which the player climbs a tower of 30
// floors, opening one of four shells per floor. Keys: "shell_ticket" (default 10;
// ten make a free run), "shell_floor" (-1 no run), "ghost_floor", "treat_idx",
// "last_shell_showtime" (the last automatic opening) and "shell_rewards" (the
// run's 13 reward counts). The cycle's end is "shell_endTime" (double). This file
// holds the window (core/TimedEvent), the start and the home popup test; the tower
// is the layer's.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class SubroutineShellMethod : public engine::Layer, public TimedEvent<SubroutineShellMethod> {
public:
    static constexpr const char* kEndKey = "shell_endTime";
    static constexpr int kWindow = 259200;
    static constexpr const char* kTicketKey = "shell_ticket";
    static constexpr const char* kFloorKey = "shell_floor";
    static constexpr const char* kGhostFloorKey = "ghost_floor";
    static constexpr const char* kTreatKey = "treat_idx";
    static constexpr const char* kShowTimeKey = "last_shell_showtime";
    static constexpr int kDefaultTickets = 10;
    static constexpr int kShowGap = 900;

    // The home queue may open the tower: in the cycle's first 14 s, or later in the
    // cycle with a free run waiting (10 tickets); and never opened by itself, or
    // more than 900 s ago.
    static bool canGate();
    // The automatic opening is now.
    static void StickShowed();
    // A new cycle: no tickets, no run, no ghost, no treats. The run's reward
    // counts stay.
    static void resetThanksgiving();
};
