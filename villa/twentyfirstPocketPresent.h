#pragma once
// The not-enough-stars popup ("LayerBuildNotEnough"): the star balance does not pay
// for the chosen item or piece; its play button closes it and opens the next level.
#include "core/PopupKit.h"

class twentyfirstPocketPresent : public PopupLayer {
public:
    static twentyfirstPocketPresent* create();
    // Closes popup (as its close button does) and opens this popup on its parent
    // as "LayerBuildNotEnough".
    static void showInsteadOf(PopupLayer* popup);
    bool init() override;
    void DeskDisplay() {}

protected:
    // Either button closes; the play button (tag 1) opens the level as it goes.
    void onButton(engine::Node* button) override;
};
