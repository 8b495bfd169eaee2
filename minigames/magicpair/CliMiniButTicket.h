#pragma once
// The monkey run ticket counter of the level HUD (see PairTicketCounter): shown
// while the monkey run's window is open, flights of 0.5 s. No tile carries monkey
// run tickets, so in play the count stays 0.
#include "minigames/magicpair/PairTicketCounter.h"

class CliMiniButTicket : public PairTicketCounter {
public:
    // Tickets collected in this level.
    static int count;

    static CliMiniButTicket* create();

protected:
    int& counted() override { return CliMiniButTicket::count; }
    int timelineEntry() const override { return 2712; }
    double flightTime() const override { return 0.5; }
    int windowLeft() const override;
};
