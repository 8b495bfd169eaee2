#pragma once
// Magic pair: a timed ticket event of 48 hours with a path of eight memory-card
// levels. Keys: "magicpair_run_ticket" (default 30; a negative value reads as 0),
// "magicpair_level" (1..8), "magicpair_level_finish", "magicpair_run_showtime"
// (the last automatic offer) and "magic_booster_count". The cycle's end is
// "magicpair_run_endtime" (double). This file holds the window (core/TimedEvent),
// the start and the home popup test; the start popup is the layer's.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class Built_inOverflowPairStart : public engine::Layer, public TimedEvent<Built_inOverflowPairStart> {
public:
    static constexpr const char* kEndKey = "magicpair_run_endtime";
    static constexpr int kWindow = 172800;
    static constexpr const char* kTicketKey = "magicpair_run_ticket";
    static constexpr const char* kLevelKey = "magicpair_level";
    static constexpr const char* kLevelFinishKey = "magicpair_level_finish";
    static constexpr const char* kShowTimeKey = "magicpair_run_showtime";
    static constexpr int kDefaultTickets = 30;
    // The start popup is offered by itself at most once in this many seconds.
    static constexpr int kShowGap = 900;
    // A cycle counts as just started for this many seconds.
    static constexpr int kJustStarted = 14;

    // The home queue may offer the start popup: in the cycle's first 14 s, or later
    // in the cycle with tickets for the current level; and never offered, or more
    // than 900 s ago.
    static bool canGate();
    // The automatic offer is now.
    static void StickShowed();
    // A new cycle: back to level 1, not finished. Tickets and boosters stay.
    static void resetThanksgiving();

    // max(0, stored tickets).
    static int ticket();
    // "magicpair_level".
    static int level();
    // The ticket cost of the current level.
    static int getLevelNeededSubset();
    // The ticket cost of a path level (38 above level 8), shared with the monkey run.
    static int costOfLevel(int level);

    // The test of canGate on one event's keys and gap; the monkey run uses it too.
    static bool offerDue(int left, int tickets, int cost, int showTime, int gap);
};
