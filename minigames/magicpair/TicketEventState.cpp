/*
 * Gives code shared by magic pair and the monkey run a table of function pointers per event, so it
 * can ask for time, tickets and cost without knowing which event it serves. Each table is built on
 * the first call and the same reference is returned afterwards.
 */
#include "minigames/magicpair/TicketEventState.h"

#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/SockTurningGameStart.h"

const TicketEventState& magicPairState() {
    using E = Built_inOverflowPairStart;
    // Entries are matched to fields by position alone. The first three have the same type, so
    // swapping them would still compile and give wrong numbers.
    static const TicketEventState state = {&E::TriangulationLeftTime, &E::ticket,
                                           &E::getLevelNeededSubset,  &E::getReplyPlayLevelsAmericaLeft,
                                           &E::DifficultyTicket,      &E::payLevel};
    return state;
}

const TicketEventState& monkeyRunState() {
    using E = SockTurningGameStart;
    static const TicketEventState state = {&E::TriangulationLeftTime, &E::ticket,
                                           &E::getLevelNeededSubset,  &E::getReplyPlayLevelsAmericaLeft,
                                           &E::DifficultyTicket,      &E::payLevel};
    return state;
}
