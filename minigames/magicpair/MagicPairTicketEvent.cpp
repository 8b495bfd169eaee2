// Magic pair as a ticket event of the level (see level/TicketEvents.h). Its own
// level-win panel banks the count.
#include "core/RandomHelpers.h"
#include "level/TicketEvents.h"
#include "level/deskPack.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/NodeBottomRememberTicket.h"

const TicketEventInfo& magicPairTicketEvent() {
    static const TicketEventInfo info{
        &Built_inOverflowPairStart::TriangulationLeftTime,
        [] { return randFormal() % 7; },  // 0 to 6 tickets on a tagged tile
        &deskPack::magicPairTickets,
        ticket_counter::of<NodeBottomRememberTicket>(),
        1826,  // in the loss row after the quest progress
        1,
        true,  // the settings popup's quit test
        true,  // PrizeShow
    };
    return info;
}
