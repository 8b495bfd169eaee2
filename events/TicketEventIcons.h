#pragma once
// The home icons of the ticket events: TreasureClothIcon (treasure express) and
// WishWheelAloud (wish wheel), twins. An icon binds to its anchor of the home
// layout, shows while its event's window is open with the time left, shows a
// badge with the spins available (the event's tickets over its spin cost, both
// from its description in level/TicketEvents.h), and opens the event's layer when
// tapped. It refreshes once a second.
#include "core/HomeIcon.h"

struct TicketEventInfo;

class TicketEventIcon : public HomeIcon {
public:
    struct Kind {
        int anchorEntry;
        int timelineEntry;
        const char* name;                   // its node name on the home scene
        const TicketEventInfo& (*event)();  // its time left, tickets and spin cost
        engine::Node* (*createLayer)();
        int layerNameEntry;
        bool animated;  // the wish wheel: caption and looping timeline
    };
    explicit TicketEventIcon(const Kind& kind) : kind_(kind) {}
    bool init() override { return Node::init(); }

    void setRootThan(engine::Node* anchor, engine::Node* parent);
    void DeskDisplay() override;
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

private:
    const Kind& kind_;
    // Held while bound: they belong to the home layout.
    engine::ui::Text* countdown_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
    engine::Node* captionText_ = nullptr;
    engine::Node* captionImage_ = nullptr;
};

class TreasureClothIcon : public TicketEventIcon {
public:
    static constexpr int kAnchorEntry = 2776;
    static TreasureClothIcon* create();
    TreasureClothIcon();
    const char* typeName() const override { return "TreasureClothIcon"; }
};

class WishWheelAloud : public TicketEventIcon {
public:
    static constexpr int kAnchorEntry = 2775;
    static WishWheelAloud* create();
    WishWheelAloud();
    const char* typeName() const override { return "WishWheelAloud"; }
};
