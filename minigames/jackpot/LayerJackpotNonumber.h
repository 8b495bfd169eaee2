#pragma once
// The jackpot's panel in the level-win layer: the ticket the won level brought
// slides the five-step bar from the old count to the new one in 2 s, and a badge
// shows the free drops owned. When the tickets reach five the after-win chain's
// row turns them into a free drop a moment later and refreshes the panel; the bar
// keeps showing the count it slid to.
#include <string>

#include "minigames/TicketFillWinPanel.h"

class LayerJackpotNonumber : public TicketFillWinPanel {
public:
    static LayerJackpotNonumber* create();
    LayerJackpotNonumber();
    bool init() override;
    // The after-win chain's jackpot row: while the round runs, adds the won level's
    // ticket and answers a new panel; else null.
    static engine::Node* afterWinPanel(int startCount);

    // The title, and the bar at its start.
    void updateSpring();

    // The counter text for t stored tickets at progress p (0..1): (min(t, 5) - 1 +
    // whole p) followed by "/5".
    static std::string counterText(int tickets, float progress);

    void onEnter() override;

protected:
    // The conversion to a free drop empties the store's tickets before the bar ends:
    // the bar stays on the count it slides to.
    int fillTickets() const override { return tickets_; }
    // The badge shows the free drops owned.
    void onFillFrame() override;

private:
    // Five tickets become a free drop, and the panel shows it.
    void convertTickets();

    int tickets_ = 0;  // the tickets the bar slides to, read once when the panel is built
    bool conversionPlanned_ = false;
};
