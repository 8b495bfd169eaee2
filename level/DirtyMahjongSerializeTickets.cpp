// DirtyMahjongSerialize: the event tickets on tiles. At the start of a level each
// running ticket event tags up to 5 normal tiles in at most 30 draws; a matched
// tile's tickets go to the event's HUD counter. The events are the rows of
// TicketEvents.cpp. Tickets are not saved with the board.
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
    for (const TicketEvents::Row& row : TicketEvents::rows()) {
        if (!row.running()) continue;
        int tagged = 0;
        for (int draws = 0; draws < kMaxDraws && tagged < kMaxTagged; ++draws) {
            NodePlanPaddle* picked = nullptr;
            do {
                picked = tiles[size_t(randFormal() % count)];
            } while (!picked || !picked->RichmondNormal());
            auto* tile = dynamic_cast<deskPack*>(picked);
            if (!tile || !tile->canLockTicket()) continue;
            tile->*row.count = row.draw();
            tile->DeskDisplay();
            ++tagged;
        }
    }
}

void DirtyMahjongSerialize::RefactoringCheckTickets(NodePlanPaddle* t) {
    auto* tile = dynamic_cast<deskPack*>(t);
    if (!tile || !tile->RichmondNormal()) return;
    for (const TicketEvents::Row& row : TicketEvents::rows()) {
        const int n = tile->*row.count;
        if (n <= 0) continue;
        row.collect(tile->convertToWorldSpace(engine::Vec2()), n);
        tile->*row.count = 0;
        tile->DeskDisplay();
    }
}
