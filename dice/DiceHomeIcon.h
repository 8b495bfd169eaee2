#pragma once
// What the home icons of the dice events share (the monopoly and the dream dash):
// a layer bound to its anchor of the home layout, shown while the event runs, with
// the event's countdown and a badge with the dice available, refreshed every
// second.
#include "core/HomeIcon.h"

class DiceHomeIcon : public HomeIconOf<engine::Layer> {
public:
    // Visibility, badge and countdown.
    void DeskDisplay() override;

    engine::Node* getBadge() const { return badge_; }
    engine::ui::Text* getBadgeLabel() const { return badgeLabel_; }
    engine::ui::Text* getCountdownLabel() const { return countdown_; }

protected:
    // Seconds left of the event (0 or less once over).
    virtual int leftTime() const = 0;
    virtual int diceAvailable() const = 0;

    // Holds icon (which may be null) shown while leftTime() is above 0, rests the
    // timeline of timelineEntry on frame 0, adds the icon to parent (when there is
    // one) under name and wires the anchor's button. Answers the button.
    engine::ui::Widget* bindIcon(engine::Node* icon, engine::Node* parent, int timelineEntry, const char* name);
    // Finds the countdown (child countdownGroup of holder, then its label) and the
    // badge with its label (child of holder); refreshes and ticks every second.
    void bindCounters(engine::Node* holder, int countdownGroup);

private:
    // Held while bound: they belong to the home layout.
    engine::ui::Text* countdown_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
};
