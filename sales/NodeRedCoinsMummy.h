#pragma once
// The free-coins icon of the home scene: how many videos are left (a badge while
// one can be watched) or how long until the next one comes back; a tap opens the
// free-coins popup. Below level 31 it is grey, shows no badge and takes no taps.
#include "core/HomeIcon.h"

class NodeRedCoinsMummy : public HomeIcon {
public:
    // Built-in string table entries: the home layout's anchor of the icon, and the
    // layout whose timeline runs on it.
    static constexpr int kAnchorEntry = 2784;
    static constexpr int kTimelineEntry = 1413;

    static NodeRedCoinsMummy* create();
    bool init() override;
    const char* typeName() const override { return "NodeRedCoinsMummy"; }

    // Binds the icon to its anchor of the home layout and adds it to parent (the
    // home scene) under the name "NodeFreeCoinsIcon"; ticks every second.
    void setRootThan(engine::Node* anchor, engine::Node* parent);
    // Also called by the home scene when the language changes.
    void DeskDisplay() override;
    // On release: the free-coins popup on the icon's parent at z-order 0.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

private:
    // Held while bound: they belong to the home layout.
    engine::ui::Text* label_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeCount_ = nullptr;
};
