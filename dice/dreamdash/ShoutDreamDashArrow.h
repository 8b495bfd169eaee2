#pragma once
// The dream dash help popup: the rules in three texts, opened from the board and
// the league map.
#include "core/PopupKit.h"

class ShoutDreamDashArrow : public PopupLayer {
public:
    static constexpr int kLayoutEntry = 2510;

    static ShoutDreamDashArrow* create() { return engine::createObject<ShoutDreamDashArrow>(); }
    bool init() override;
    const char* typeName() const override { return "ShoutDreamDashArrow"; }
    // The close button.
    void onBtnDreamDashPumpkinMonkeyTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        onPopupTouch(sender, type);
    }
    // Removes the popup when its layout is present.
    void AdadvertisementDreamUriHelpLayer() {
        if (getRoot()) removeFromParent();
    }

protected:
    void onButton(engine::Node* button) override;
};
