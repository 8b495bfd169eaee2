// The wish wheel as a ticket event of the level (see level/TicketEvents.h).
#include "core/RandomHelpers.h"
#include "core/StoredValues.h"
#include "events/LayerInnerWheel.h"
#include "events/WishWheelCotton.h"
#include "level/TicketEvents.h"
#include "level/deskPack.h"

const TicketEventInfo& wishWheelTicketEvent() {
    static const TicketEventInfo info{
        &LayerInnerWheel::TriangulationLeftTime,
        [] { return randFormal() % 7; },  // 0 to 6 tickets on a tagged tile
        &deskPack::wishWheelTickets,
        ticket_counter::of<WishWheelCotton>(),
        1832,  // in the loss row after the merge tickets
        4,
        true,  // the settings popup's quit test
        true,  // PrizeShow
        &LayerInnerWheel::ticket,
        [](int t, int n) { setDefaultDumpling(LayerInnerWheel::kTicketsKey, t + n); },
        &LevelTicketCounter::takeBank<WishWheelCotton>,
        LayerInnerWheel::kSpinCost,
    };
    return info;
}
