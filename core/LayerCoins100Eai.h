#pragma once
// The information popup of the timed double-coins item: a title, two lines of
// explanation and two buttons, both of which close it. Creating it builds and
// shows it; the opener only adds it to a parent.
#include "core/PopupKit.h"

class LayerCoins100Eai : public PopupLayer {
public:
    // Button tags.
    static constexpr int kTagClose = 0;
    static constexpr int kTagOk = 1;

    static LayerCoins100Eai* create();
    bool init() override;

    // Touch handler of both buttons: press feedback; at the end of a touch the popup
    // closes (frames 80..100, removed 1/3 s later). The tag is not looked at.
    void onButtonHeight(engine::Ref* button, engine::ui::Widget::TouchEventType type) { onPopupTouch(button, type); }
};
