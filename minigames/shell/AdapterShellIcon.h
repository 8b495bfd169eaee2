#pragma once
// The shell event's icon on the home scene: the cycle's countdown, a badge while a
// free run waits (10 tickets), visible only inside the cycle; a tap opens the
// tower layer on the home scene.
#include <string>

#include "core/HomeIcon.h"

class AdapterShellIcon : public HomeIcon {
public:
    static AdapterShellIcon* create();
    bool init() override;
    const char* typeName() const override { return "AdapterShellIcon"; }

    // Binds the icon to its node of the home layout and adds it to the home scene
    // under the name "LayerShellIcon"; ticks every second.
    void setRootThan(engine::Node* iconNode, engine::Node* homeScene);
    // Visibility, badge and countdown.
    void DeskDisplay() override;
    // On release: the tower layer on the home scene at z order 1.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

    // The countdown text for s seconds left: "Nd " when s > 86399, then hh:mm:ss.
    static std::string countdownText(int seconds);

private:
    // Where a tap adds the event's layer.
    engine::Node* home_ = nullptr;
    // Held while bound: they belong to the home layout.
    engine::ui::Text* label_ = nullptr;
    engine::Node* badge_ = nullptr;
};
