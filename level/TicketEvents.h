#pragma once
// The ticket events of the level, a hub. A ticket event's tickets lie on level
// tiles (or could), are counted in the level by its HUD counter, would be lost by
// a quit and are banked by its level-win panel. Each event describes itself once,
// in a TicketEventInfo defined in its own folder; the hub (TicketEvents.cpp) lists
// the descriptions, and the board, the HUD, the quit checks, the row of losses,
// the home icons and the win panels read them.
//
// A new ticket event: its description function below, defined in its folder, and
// its line in the list of TicketEvents.cpp.
#include <vector>

#include "engine/Types.h"

namespace engine {
class Node;
}  // namespace engine

class deskPack;

// The HUD counter of a ticket event: its node of the HUD layout (built-in string
// table entry), the level's count it keeps, and what the HUD asks of it.
struct TicketCounterInfo {
    int entry;
    int* count;
    void (*bind)(engine::Node* anchor, engine::Node* hud);  // creates, binds and adds the counter
    void (*collect)(engine::Vec2, int);                     // a matched tile's tickets to the counter
    void (*refresh)();                                      // re-tests the window; null: it never does
    void (*clear)();  // the count back to 0, shown; null: the HUD's reset leaves it
};

struct TicketEventInfo {
    // The event's seconds left; at most 0 while its window is closed.
    int (*leftTime)();

    // The tiles: the tickets of one tagged tile and the tile's count of this
    // event; both null when no tile carries its tickets.
    int (*draw)();
    int deskPack::*tileTickets;

    TicketCounterInfo counter;

    // A quit: the loss row's item layout (0: not listed) and its place in the row,
    // whose other items are the quest progress (place 0) and the stars (place 2);
    // whether the settings popup's quit test counts the level's tickets, and
    // whether ReturnConfirmQuitLater::PrizeShow does.
    int lossRowEntry;
    int lossRowPlace;
    bool settingsQuitCounts;
    bool prizeShowCounts;

    // For the shared win panel and home icon of events/ (left out by the others):
    // the event's tickets, storing t + n, once per level the right to bank this
    // level's count, and the tickets a spin costs.
    int (*tickets)() = nullptr;
    void (*bank)(int t, int n) = nullptr;
    bool (*takeBank)() = nullptr;
    int spinCost = 0;
};

// The descriptions, each defined in its event's folder.
const TicketEventInfo& mergeTicketEvent();            // merge/MergeTicketEvent.cpp
const TicketEventInfo& magicPairTicketEvent();        // minigames/magicpair/MagicPairTicketEvent.cpp
const TicketEventInfo& monkeyRunTicketEvent();        // minigames/magicpair/MonkeyRunTicketEvent.cpp
const TicketEventInfo& wishWheelTicketEvent();        // events/WishWheelTicketEvent.cpp
const TicketEventInfo& treasureExpressTicketEvent();  // events/TreasureExpressTicketEvent.cpp

// The counter part of a description, for a HUD counter class of the usual shape
// (kAnchorEntry, static count and current, create, setRootThan, SteepTicket,
// DeskDisplay, LiverpoolIsVisible).
namespace ticket_counter {

template <class Counter>
void bind(engine::Node* anchor, engine::Node* hud) {
    if (Counter* counter = Counter::create()) counter->setRootThan(anchor, hud);
}

// Through the bound counter, which flies the tickets in; without one straight to
// the count.
template <class Counter>
void collect(engine::Vec2 from, int n) {
    if (Counter::current) {
        Counter::current->SteepTicket(from, n);
    } else {
        Counter::count += n;
    }
}

template <class Counter>
void refresh() {
    if (Counter::current) Counter::current->LiverpoolIsVisible();
}

template <class Counter>
void clear() {
    Counter::count = 0;
    if (Counter::current) {
        Counter::current->DeskDisplay();
        Counter::current->LiverpoolIsVisible();
    }
}

template <class Counter>
TicketCounterInfo of() {
    return {Counter::kAnchorEntry, &Counter::count,   &bind<Counter>,
            &collect<Counter>,     &refresh<Counter>, &clear<Counter>};
}

}  // namespace ticket_counter

namespace TicketEvents {

// The events, in the board's order: tiles are tagged, and counters bound, in it.
const std::vector<const TicketEventInfo*>& all();

// The HUD's counters of the ticket events, bound to their nodes of the HUD layout
// (root) and added to the HUD; each zeroes its event's count of this level.
void bindCounters(engine::Node* hudRoot, engine::Node* hud);
// Each counter that re-tests its window shows its node while the window is open.
void refreshCounters();
// Each cleared event's count of this level back to 0, its counter's label and
// visibility refreshed.
void clearCounts();

}  // namespace TicketEvents
