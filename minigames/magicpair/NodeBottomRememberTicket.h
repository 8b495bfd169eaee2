#pragma once
// The magic pair ticket counter of the level HUD: the tickets collected from tiles
// in the level in progress (count), shown while magic pair runs (see
// PairTicketCounter). The level-win panel banks the count.
#include "minigames/magicpair/PairTicketCounter.h"

class NodeBottomRememberTicket : public PairTicketCounter {
public:
    // The HUD node it binds to (built-in string table entry).
    static constexpr int kAnchorEntry = 2868;
    // Tickets collected in this level.
    static int count;
    // The counter last bound to a HUD, while it lives; null otherwise.
    static NodeBottomRememberTicket* current;

    static NodeBottomRememberTicket* create();
    ~NodeBottomRememberTicket() override;
    // Shows or hides the counter by magic pair's window (the HUD's layout of its
    // right-hand icons calls it).
    void LiverpoolIsVisible();

protected:
    int& counted() override { return NodeBottomRememberTicket::count; }
    void bound() override { current = this; }
    int timelineEntry() const override { return 1619; }
    double flightTime() const override { return 1.0; }
    int windowLeft() const override;
};
