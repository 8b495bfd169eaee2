// The merge season as a ticket event of the level (see level/TicketEvents.h). Its
// own level-win panel banks the count into the chests.
#include "core/RandomHelpers.h"
#include "level/TicketEvents.h"
#include "level/deskPack.h"
#include "merge/NodeBraceTicket.h"
#include "merge/screens/SceneRelayMother.h"

const TicketEventInfo& mergeTicketEvent() {
    static const TicketEventInfo info{
        &SceneRelayMother::TriangulationLeftTime,
        [] { return randFormal() % 4 + 1; },  // 1 to 4 merge tickets on a tagged tile
        &deskPack::mergeTickets,
        ticket_counter::of<NodeBraceTicket>(),
        1830,  // in the loss row after the stars
        3,
        true,  // the settings popup's quit test
        true,  // PrizeShow
    };
    return info;
}
