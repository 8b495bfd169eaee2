#pragma once
// The home icons of magic pair (MagicPairShip) and the monkey run
// (MonkeyRunModule): bound to a node of the home layout, visible only while the
// event's window is open, with the countdown and a badge of how many levels the
// balance pays for; a tap opens the start popup or the panel on the icon's parent.
// Refreshed once a second.
#include "core/HomeIcon.h"

struct TicketEventState;

class PairEventIcon : public HomeIcon {
public:
    // Builds the icon on iconNode and adds it to parent under its name.
    void setRootThan(engine::Node* iconNode, engine::Node* parent);
    void DeskDisplay() override;
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

    engine::Node* badge() const { return badge_; }

protected:
    virtual const TicketEventState& state() const = 0;
    virtual int timelineEntry() const = 0;
    virtual const char* nodeName() const = 0;
    // Opens the event's popup on parent.
    virtual void openEvent(engine::Node* parent) = 0;

private:
    // Held while bound: the home layout owns them.
    engine::ui::Text* countdown_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
};

class MagicPairShip : public PairEventIcon {
public:
    static MagicPairShip* create();

protected:
    const TicketEventState& state() const override;
    int timelineEntry() const override { return 1585; }
    const char* nodeName() const override { return "MagicPairIcon"; }
    void openEvent(engine::Node* parent) override;
};

class MonkeyRunModule : public PairEventIcon {
public:
    static MonkeyRunModule* create();

protected:
    const TicketEventState& state() const override;
    int timelineEntry() const override { return 2678; }
    const char* nodeName() const override { return "MonkeyRunIcon"; }
    void openEvent(engine::Node* parent) override;
};
