#pragma once
// The shell event's panel in the level-win layer: the ticket just earned fills a
// ten-step bar in 2 s, from the old count to the new one (the after-win chain adds
// the ticket before it builds the panel).
#include <string>

#include "minigames/TicketFillWinPanel.h"

class LayerTeachWin : public TicketFillWinPanel {
public:
    static LayerTeachWin* create();
    LayerTeachWin();
    bool init() override;
    // The after-win chain's shell row: while the cycle runs and the tickets are 9 or
    // fewer, adds the won level's ticket and answers a new panel; else null.
    static engine::Node* afterWinPanel(int startCount);

    // The title again.
    void updateSpring();

    // The count the bar starts from for t stored tickets: t - 1 below 10, else 9.
    static int baseCount(int tickets);
    // The counter text at progress p (0..1): (base + whole p) followed by "/10".
    static std::string counterText(int tickets, float progress);

protected:
    // The stored tickets, read at every frame.
    int fillTickets() const override;
};
