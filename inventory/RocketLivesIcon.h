#pragma once
// The lives icon of the home scene's top bar: the count (an infinity sign while
// unlimited lives run), the time to the next life or of unlimited lives left, and
// the regeneration bonus badge. Its one-second tick runs the lives regeneration.
// A tap opens the lives popup, or the refill popup when no life is left.
#include "core/HomeIcon.h"

class RocketLivesIcon : public HomeIcon {
public:
    static RocketLivesIcon* create();
    bool init() override;
    const char* typeName() const override { return "RocketLivesIcon"; }

    // Binds the icon to its layout node in the top bar: holds frame 0 of the icon's
    // timeline on root, adds the icon to parent, wires the button, finds the labels
    // and the badge, refreshes, and ticks every second.
    void setRootThan(engine::Node* root, engine::Node* parent);
    // Also called by the home scene when the language changes.
    void DeskDisplay() override;
    // At the end of a touch: the lives popup ("LayerLives") while unlimited lives run
    // or a life is left, else the refill popup ("LayerLivesRefill"), added to the
    // icon's parent at z 0. No press feedback.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

private:
    // Held while bound: they belong to the top bar's layout, which may outlive the
    // icon or lose them first.
    engine::ui::Text* timeLabel_ = nullptr;
    engine::ui::Text* countLabel_ = nullptr;
    engine::Node* badge_ = nullptr;
};
