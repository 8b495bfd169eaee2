// The monkey run as a ticket event of the level (see level/TicketEvents.h): a HUD
// counter that no tile feeds, so its count stays 0 in play, and that never
// re-tests its window. The settings popup's quit test counts it; PrizeShow and the
// row of losses leave it out. Its own level-win panel banks the count.
#include "level/TicketEvents.h"
#include "minigames/magicpair/CliMiniButTicket.h"
#include "minigames/magicpair/SockTurningGameStart.h"

const TicketEventInfo& monkeyRunTicketEvent() {
    static const TicketEventInfo info{
        &SockTurningGameStart::TriangulationLeftTime,
        nullptr,  // no tile carries monkey run tickets
        nullptr,
        {CliMiniButTicket::kAnchorEntry, &CliMiniButTicket::count, &ticket_counter::bind<CliMiniButTicket>, nullptr,
         nullptr, nullptr},
        0,  // not in the loss row
        0,
        true,   // the settings popup's quit test
        false,  // PrizeShow
    };
    return info;
}
