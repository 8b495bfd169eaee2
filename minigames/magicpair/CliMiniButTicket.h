#pragma once
// The monkey run ticket counter of the level HUD (see PairTicketCounter): shown
// while the monkey run's window is open, flights of 0.5 s. No tile carries monkey
// run tickets, so in play the count stays 0.
#include "minigames/magicpair/PairTicketCounter.h"

class CliMiniButTicket : public PairTicketCounter {
public:
    // The HUD node it binds to (built-in string table entry).
    static constexpr int kAnchorEntry = 2869;
    // Tickets collected in this level.
    static int count;
    // The counter last bound to a HUD, while it lives; null otherwise.
    static CliMiniButTicket* current;

    static CliMiniButTicket* create();
    ~CliMiniButTicket() override;

protected:
    int& counted() override { return CliMiniButTicket::count; }
    void bound() override { current = this; }
    int timelineEntry() const override { return 2712; }
    double flightTime() const override { return 0.5; }
    int windowLeft() const override;
};
