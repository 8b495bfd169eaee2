#pragma once
// The magic pair ticket counter of the level HUD: the tickets collected from tiles
// in the level in progress (count), shown while magic pair runs (see
// PairTicketCounter). The level-win panel banks the count.
#include "minigames/magicpair/PairTicketCounter.h"

class NodeBottomRememberTicket : public PairTicketCounter {
public:
    // Tickets collected in this level.
    static int count;

    static NodeBottomRememberTicket* create();
    // Shows or hides the counter by magic pair's window (the HUD's layout of its
    // right-hand icons calls it).
    void LiverpoolIsVisible();

protected:
    int& counted() override { return NodeBottomRememberTicket::count; }
    int timelineEntry() const override { return 1619; }
    double flightTime() const override { return 1.0; }
    int windowLeft() const override;
};
