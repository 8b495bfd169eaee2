#pragma once
// The jigsaw's icon on the home scene: the cycle's countdown and a badge with the
// dice waiting (dice + points / 10), shown only inside the cycle; a tap opens the
// board on the home scene.
#include "core/HomeIcon.h"

class StreetIconClosed : public HomeIcon {
public:
    static StreetIconClosed* create();
    bool init() override;
    const char* typeName() const override { return "StreetIconClosed"; }

    // Binds the icon to its node of the home layout and adds it to the home scene
    // (named by built-in entry 2779); ticks every second.
    void setRootThan(engine::Node* iconNode, engine::Node* homeScene);
    void DeskDisplay() override;
    // On release: the board on the home scene (once).
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

    engine::Node* badge() const { return badge_; }
    engine::ui::Text* badgeLabel() const { return badgeLabel_; }
    engine::ui::Text* countdownLabel() const { return label_; }

private:
    // Where a tap adds the event's layer.
    engine::Node* home_ = nullptr;
    // Held while bound: they belong to the home layout.
    engine::ui::Text* label_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
};
