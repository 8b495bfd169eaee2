#pragma once
// The monkey run: magic pair's twin on its own keys ("monkey_run_ticket",
// "monkey_level", "monkey_level_finish", "monkey_run_showtime",
// "monkey_restart_times"; the end "monkey_run_endtime", double). Its minimum level
// lies above the last level, so the scheduler never starts it. This file holds
// the window (core/TimedEvent), the start and the home popup tests; the panel is
// the layer's.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class SockTurningGameStart : public engine::Layer, public TimedEvent<SockTurningGameStart> {
public:
    static constexpr const char* kEndKey = "monkey_run_endtime";
    static constexpr int kWindow = 172800;
    static constexpr const char* kTicketKey = "monkey_run_ticket";
    static constexpr const char* kLevelKey = "monkey_level";
    static constexpr const char* kLevelFinishKey = "monkey_level_finish";
    static constexpr const char* kShowTimeKey = "monkey_run_showtime";
    static constexpr const char* kRestartTimesKey = "monkey_restart_times";
    static constexpr int kDefaultTickets = 30;
    static constexpr int kShowGap = 480;

    // The panel must be shown again on the home scene (set when the game is left).
    static bool isRestart;

    // As magic pair's test, with a gap of 480 s.
    static bool canGate();
    // A new cycle: level 1, 30 tickets, not finished, no restarts, the end key
    // again (now + 172,800).
    static void resetThanksgiving();

    // max(0, stored tickets).
    static int ticket();
    // "monkey_level".
    static int level();
    // The ticket cost of the current level.
    static int getLevelNeededSubset();
};
