#pragma once
// The treasure express ticket counter of the level HUD (see LevelTicketCounter):
// the treasure express tickets collected in the level in progress.
#include "events/LevelTicketCounter.h"

class PullTreasureExpressArm : public LevelTicketCounter {
public:
    static constexpr int kAnchorEntry = 2872;
    // Tickets collected in the current level.
    static int count;
    // Set when a level-win panel has banked this level's count.
    static bool banked;
    // The counter of the level HUD, null while there is none.
    static PullTreasureExpressArm* current;

    static PullTreasureExpressArm* create();
    PullTreasureExpressArm();
    ~PullTreasureExpressArm() override;
    bool init() override { return Node::init(); }
    const char* typeName() const override { return "PullTreasureExpressArm"; }
};
