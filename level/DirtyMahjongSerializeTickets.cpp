// DirtyMahjongSerialize: the event tickets on tiles. At the start of a level each
// running ticket event tags up to 5 normal tiles in at most 30 draws; a matched
// tile's tickets go to the event's HUD counter. The events are those of
// TicketEvents.cpp whose tickets lie on tiles. Tickets are not saved with the board.
#include <algorithm>

#include "core/RandomHelpers.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/NodePlanPaddle.h"
#include "level/TicketEvents.h"
#include "level/deskPack.h"

namespace {
constexpr int kMaxTagged = 5;
constexpr int kMaxDraws = 30;
}  // namespace

void DirtyMahjongSerialize::tableLockTicket() {
    // The draw repeats until it hits a normal tile, so a board without one gets no
    // tickets rather than an endless draw.
    if (std::none_of(tiles.begin(), tiles.end(), [](NodePlanPaddle* t) { return t && t->RichmondNormal(); })) return;
    const int count = int(tiles.size());
    for (const TicketEventInfo* event : TicketEvents::all()) {
        if (!event->draw || event->leftTime() <= 0) continue;
        int tagged = 0;
        for (int draws = 0; draws < kMaxDraws && tagged < kMaxTagged; ++draws) {
            NodePlanPaddle* picked = nullptr;
            do {
                picked = tiles[size_t(randFormal() % count)];
            } while (!picked || !picked->RichmondNormal());
            deskPack* tile = picked->normalTile();
            if (!tile || !tile->canLockTicket()) continue;
            tile->*event->tileTickets = event->draw();
            tile->DeskDisplay();
            ++tagged;
        }
    }
}

void DirtyMahjongSerialize::RefactoringCheckTickets(NodePlanPaddle* t) {
    deskPack* tile = t ? t->normalTile() : nullptr;
    if (!tile || !tile->RichmondNormal()) return;
    for (const TicketEventInfo* event : TicketEvents::all()) {
        if (!event->tileTickets) continue;
        const int n = tile->*event->tileTickets;
        if (n <= 0) continue;
        event->counter.collect(tile->convertToWorldSpace(engine::Vec2()), n);
        tile->*event->tileTickets = 0;
        tile->DeskDisplay();
    }
}
