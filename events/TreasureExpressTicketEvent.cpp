// The treasure express as a ticket event of the level (see level/TicketEvents.h).
#include <algorithm>

#include "core/RandomHelpers.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/PullTreasureExpressArm.h"
#include "level/TicketEvents.h"
#include "level/deskPack.h"

const TicketEventInfo& treasureExpressTicketEvent() {
    static const TicketEventInfo info{
        &BenefitJumperTreasureExpress::TriangulationLeftTime,
        [] { return randFormal() % 7; },  // 0 to 6 tickets on a tagged tile
        &deskPack::expressTickets,
        ticket_counter::of<PullTreasureExpressArm>(),
        1834,  // last in the loss row
        5,
        true,  // the settings popup's quit test
        true,  // PrizeShow
        &BenefitJumperTreasureExpress::tickets,
        [](int t, int n) {
            BenefitJumperTreasureExpress::setConfig(BenefitJumperTreasureExpress::kTickets, std::max(0, t + n));
        },
        &LevelTicketCounter::takeBank<PullTreasureExpressArm>,
        BenefitJumperTreasureExpress::kSpinCost,
    };
    return info;
}
