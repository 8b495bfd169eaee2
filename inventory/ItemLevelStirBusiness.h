#pragma once
// The double-coins icon of the home scene: shown while the timed double coins
// (item 18) run, with the time left, refreshed every second. A tap opens the
// double-coins information popup.
#include "core/HomeIcon.h"

class ItemLevelStirBusiness : public HomeIcon {
public:
    // Built-in string table entries: the icon's layout (its timeline) and its nodes.
    static constexpr int kLayoutEntry = 207;
    static constexpr int kButtonEntry = 56;
    static constexpr int kLabelHolderEntry = 6;
    static constexpr int kLabelEntry = 18;

    static ItemLevelStirBusiness* create();
    bool init() override;
    const char* typeName() const override { return "ItemLevelStirBusiness"; }

    // Binds the icon to its anchor: loops frames 0..110 of the icon's timeline on
    // root, adds the icon to parent as "ItemLevelCoin100Per", refreshes and ticks
    // every second.
    void setRootThan(engine::Node* root, engine::Node* parent);
    // Hides the anchor when no double coins run, else shows the time left.
    void DeskDisplay() override;
    // At the end of a touch: the double-coins popup, added to the icon's parent.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

private:
    // Held while bound: it belongs to the home layout.
    engine::ui::Text* label_ = nullptr;
};
