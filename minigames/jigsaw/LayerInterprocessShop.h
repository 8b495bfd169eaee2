#pragma once
// The jigsaw shop (opened on the board's parent under built-in entry 2177): three
// packs of dice with coins and boosters. Buttons 1 to 3 ask the platform for
// product 37, 38 or 39 and leave the shop open; the close button closes it
// and shows the 3-D die again.
#include "core/PopupKit.h"

class LayerInterprocessShop : public PopupLayer {
public:
    static LayerInterprocessShop* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
    void onClosed() override;
};
