// The ticket events of the level, a hub (see TicketEvents.h). Rows, in order:
//   1. the merge season, counter NodeBraceTicket;
//   2. magic pair, counter NodeBottomRememberTicket (the monkey run's counter
//      CliMiniButTicket is bound too, but no tile carries its tickets);
//   3. the wish wheel, counter WishWheelCotton;
//   4. the treasure express, counter PullTreasureExpressArm.
#include "level/TicketEvents.h"

#include "core/PopupKit.h"
#include "core/RandomHelpers.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "events/PullTreasureExpressArm.h"
#include "events/WishWheelCotton.h"
#include "level/deskPack.h"
#include "merge/NodeBraceTicket.h"
#include "merge/screens/SceneRelayMother.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/CliMiniButTicket.h"
#include "minigames/magicpair/NodeBottomRememberTicket.h"

using namespace engine;

namespace {

// 0 to 6 tickets on a tagged tile.
int upToSix() { return randFormal() % 7; }
// 1 to 4 merge tickets on a tagged tile.
int oneToFour() { return randFormal() % 4 + 1; }
bool mergeSeasonRuns() { return SceneRelayMother::TriangulationLeftTime() > 0; }

template <class Counter>
void collectInto(Vec2 from, int n) {
    if (Counter::current) {
        Counter::current->SteepTicket(from, n);
    } else {
        Counter::count += n;
    }
}

template <class Counter>
void bindOne(Node* hudRoot, Node* hud) {
    Node* anchor = childByEntry(hudRoot, Counter::kAnchorEntry);
    if (Counter* counter = Counter::create()) counter->setRootThan(anchor, hud);
}

}  // namespace

namespace TicketEvents {

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {&mergeSeasonRuns, &oneToFour, &deskPack::mergeTickets, &collectInto<NodeBraceTicket>},
        {&Built_inOverflowPairStart::running, &upToSix, &deskPack::magicPairTickets,
         &collectInto<NodeBottomRememberTicket>},
        {&LayerInnerWheel::running, &upToSix, &deskPack::wishWheelTickets, &collectInto<WishWheelCotton>},
        {&BenefitJumperTreasureExpress::running, &upToSix, &deskPack::expressTickets,
         &collectInto<PullTreasureExpressArm>},
    };
    return table;
}

void bindCounters(Node* hudRoot, Node* hud) {
    bindOne<NodeBraceTicket>(hudRoot, hud);
    bindOne<NodeBottomRememberTicket>(hudRoot, hud);
    bindOne<CliMiniButTicket>(hudRoot, hud);
    bindOne<WishWheelCotton>(hudRoot, hud);
    bindOne<PullTreasureExpressArm>(hudRoot, hud);
}

void refreshCounters() {
    if (NodeBraceTicket::current) NodeBraceTicket::current->LiverpoolIsVisible();
    if (NodeBottomRememberTicket::current) NodeBottomRememberTicket::current->LiverpoolIsVisible();
    if (WishWheelCotton::current) WishWheelCotton::current->LiverpoolIsVisible();
    if (PullTreasureExpressArm::current) PullTreasureExpressArm::current->LiverpoolIsVisible();
}

void resetCounters() {
    NodeBraceTicket::count = 0;
    NodeBottomRememberTicket::count = 0;
    CliMiniButTicket::count = 0;
    if (NodeBraceTicket::current) NodeBraceTicket::current->DeskDisplay();
    if (NodeBottomRememberTicket::current) NodeBottomRememberTicket::current->DeskDisplay();
    if (CliMiniButTicket::current) CliMiniButTicket::current->DeskDisplay();
}

}  // namespace TicketEvents
