#pragma once
// The ticket events of the level, a hub: every event whose tickets lie on level
// tiles adds its row here, in the board's fixed order (merge season, magic pair,
// wish wheel, treasure express), and its HUD counter to the binding below.
#include <vector>

#include "engine/Types.h"

namespace engine {
class Node;
}  // namespace engine

class deskPack;

namespace TicketEvents {

struct Row {
    bool (*running)();                   // the event's window is open
    int (*draw)();                       // the tickets of one tagged tile
    int deskPack::*count;                // the tile's count of this event
    void (*collect)(engine::Vec2, int);  // a matched tile's tickets go to the counter
};

// The rows, in the board's order.
const std::vector<Row>& rows();

// The HUD's counters of the ticket events, bound to their nodes of the HUD layout
// (root) and added to the HUD; each zeroes its event's count of this level.
void bindCounters(engine::Node* hudRoot, engine::Node* hud);
// Each counter shows its node while its event's window is open.
void refreshCounters();
// The merge, magic pair and monkey run counters back to 0, shown.
void resetCounters();

}  // namespace TicketEvents
