// The ticket events of the level, a hub (see TicketEvents.h): one line per event,
// in the board's order. The monkey run has a HUD counter and counts for the
// settings popup's quit test, but no tile carries its tickets.
#include "level/TicketEvents.h"

#include "core/PopupKit.h"

using namespace engine;

namespace TicketEvents {

const std::vector<const TicketEventInfo*>& all() {
    static const std::vector<const TicketEventInfo*> table = {
        &mergeTicketEvent(),     &magicPairTicketEvent(),       &monkeyRunTicketEvent(),
        &wishWheelTicketEvent(), &treasureExpressTicketEvent(),
    };
    return table;
}

void bindCounters(Node* hudRoot, Node* hud) {
    for (const TicketEventInfo* event : all()) {
        if (event->counter.bind) event->counter.bind(childByEntry(hudRoot, event->counter.entry), hud);
    }
}

void refreshCounters() {
    for (const TicketEventInfo* event : all()) {
        if (event->counter.refresh) event->counter.refresh();
    }
}

void clearCounts() {
    for (const TicketEventInfo* event : all()) {
        if (event->counter.clear) event->counter.clear();
    }
}

}  // namespace TicketEvents
