#pragma once
// The merge ticket counter of the level HUD (see LevelTicketCounter): the merge
// tickets collected in the level in progress, shown while a merge season runs.
// The merge level-win panel banks the count into "merge_ticket".
#include "events/LevelTicketCounter.h"

class NodeBraceTicket : public LevelTicketCounter {
public:
    // The HUD node it binds to.
    static constexpr int kAnchorEntry = 2870;
    // Tickets collected in this level.
    static int count;
    // Set once the level's count was banked (the next HUD clears it).
    static bool banked;
    // The counter last bound to a HUD, while it lives; null otherwise.
    static NodeBraceTicket* current;

    static NodeBraceTicket* create();
    NodeBraceTicket();
    ~NodeBraceTicket() override;
    bool init() override { return Node::init(); }
    const char* typeName() const override { return "NodeBraceTicket"; }
};
