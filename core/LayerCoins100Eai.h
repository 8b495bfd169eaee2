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
    // Both buttons close the popup through the kit's default onButton (frames
    // 80..100, removed 1/3 s later); the tag is not looked at.
    bool init() override;
};
