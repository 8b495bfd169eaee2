#pragma once
// The level-win panels of magic pair (LayerYouPairNiceAdd) and the monkey run
// (DependentMiniGameBbAdd), stacked by the after-win chain: each banks the
// tickets its level counter collected into its event and moves its bar and
// slider from the share of the next level's cost held before to the share held
// after; when the balance crossed a level's cost the bar runs to the end and
// starts again from 0.
#include "level/WinBarPanel.h"

struct TicketEventState;

class PairPathWinPanel : public WinBarPanel {
public:
    static constexpr float kSliderWidth = kTrack;

    bool init() override;
    // Visible, and frames 0..35.
    void show() { replayShow(); }
    // The title again.
    void updateSpring();
    void update(float) override {}

    // The share of the next cost before and after banking (percent).
    float before() const { return p0_; }
    float after() const { return p1_; }
    engine::ui::LoadingBar* bar() const { return bar_; }
    engine::Node* slider() const { return pointer_; }
    engine::ui::Text* restLabel() const { return countLabel_; }
    engine::Node* badge() const { return badge_; }

protected:
    virtual const TicketEventState& state() const = 0;
    virtual int layoutEntry() const = 0;
    virtual int titleText() const = 0;
    // The counter's count, banked once at init.
    virtual int collected() const = 0;
    // When the bar starts to move.
    virtual double startDelay() const { return 0.5; }
    // Whether the badge shows (by default: the balance pays a level).
    virtual bool badgeShown(const TicketEventState& s) const;

private:
    void refreshLabels();
    void animate();

    float p0_ = 0;
    float p1_ = 0;
};

class LayerYouPairNiceAdd : public PairPathWinPanel {
public:
    static LayerYouPairNiceAdd* create();
    // The after-win chain's row: a new panel while magic pair runs, else null.
    static engine::Node* forWin(int startCount);

protected:
    const TicketEventState& state() const override;
    int layoutEntry() const override { return 1620; }
    int titleText() const override { return 499; }
    int collected() const override;
};

class DependentMiniGameBbAdd : public PairPathWinPanel {
public:
    static DependentMiniGameBbAdd* create();
    // The after-win chain's row: a new panel while the monkey run runs, else null.
    static engine::Node* forWin(int startCount);

protected:
    const TicketEventState& state() const override;
    int layoutEntry() const override { return 2713; }
    int titleText() const override { return 349; }
    int collected() const override;
};
