#pragma once
// The level-win panel of the minigames whose bar fills step by step: the ticket
// the won level brought slides the bar of `steps` steps from the old count to the
// new one in 2 s, frame by frame; the counter reads "<count>/<steps>". Each panel
// says where its tickets come from and what else a frame refreshes.
#include <string>

#include "level/WinBarPanel.h"

class TicketFillWinPanel : public WinBarPanel {
public:
    // The bar's animation, per frame until it is full (2 s).
    void update(float dt) override;
    // Visible, timeline frames 0..35 once.
    void show() { replayShow(); }
    float progress() const { return progress_; }

    // The count the bar starts from for t tickets: min(t, steps) - 1.
    static int baseCount(int tickets, int steps);
    // The counter text at progress p (0..1): (base + whole p) followed by "/steps".
    static std::string fillText(int tickets, float progress, int steps);

protected:
    explicit TicketFillWinPanel(int steps) : steps_(steps) {}
    // The tickets the bar slides to.
    virtual int fillTickets() const = 0;
    // What else a frame of the animation refreshes.
    virtual void onFillFrame() {}
    // The bar back at its start, shown.
    void restartFill();

private:
    void showFill();

    const int steps_;
    float progress_ = 0.0f;
};
