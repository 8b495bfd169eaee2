#pragma once
// The merge level-win panel, stacked by the after-win chain: it banks the merge
// tickets the level's counter collected into "merge_ticket" and moves its bar from
// the share of the next blue chest held before (15 tickets a chest) to the share
// held after. Its badge counts the blue chests owned plus the whole chests' worth
// of banked tickets; the panel converts nothing (the merge screen's blue chest
// does).
#include "minigames/magicpair/PairPathWinPanel.h"

class LayeIlMulticastAdd : public PairPathWinPanel {
public:
    static LayeIlMulticastAdd* create();
    // The after-win chain's row: a new panel while a merge season runs, else null.
    static engine::Node* forWin(int startCount);

protected:
    const TicketEventState& state() const override;
    int layoutEntry() const override { return 3126; }
    int titleText() const override { return 389; }
    int collected() const override;
    double startDelay() const override { return 47.0 / 60.0; }
    bool badgeShown(const TicketEventState& s) const override;
};
