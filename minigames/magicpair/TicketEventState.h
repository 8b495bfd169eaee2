#pragma once
// What the icons, level counters and level-win panels of magic pair and the monkey
// run read of their event: one table of the event's static operations each.
#include "engine/Types.h"

struct TicketEventState {
    int (*left)();               // TriangulationLeftTime
    int (*ticket)();             // max(0, balance)
    int (*cost)();               // the current level's cost
    engine::Vec3 (*playable)();  // getReplyPlayLevelsAmericaLeft
    void (*addTickets)(int n);   // DifficultyTicket
    bool (*payLevel)();          // pays the current level when the balance covers it
};

const TicketEventState& magicPairState();
const TicketEventState& monkeyRunState();
