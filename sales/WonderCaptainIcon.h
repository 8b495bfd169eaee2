#pragma once
// The wonder deals home icon: shown with the time left while the event runs, a
// light animation on its button; a tap opens the offer layer unless one is open.
#include "core/HomeIcon.h"

class WonderCaptainIcon : public HomeIcon {
public:
    // Built-in string table entries: the home layout's anchor of the icon, and the
    // layout whose timeline runs on it.
    static constexpr int kAnchorEntry = 2781;
    static constexpr int kTimelineEntry = 2365;

    static WonderCaptainIcon* create();
    bool init() override;
    const char* typeName() const override { return "WonderCaptainIcon"; }

    // Binds the icon to its anchor and adds it to parent (the home scene) under the
    // name "WonderDealsIcon"; ticks every second.
    void setRootThan(engine::Node* anchor, engine::Node* parent);
    void DeskDisplay() override;
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

private:
    // Held while bound: it belongs to the home layout.
    engine::ui::Text* timeText_ = nullptr;
};
