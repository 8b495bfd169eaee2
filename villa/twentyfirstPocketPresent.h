#pragma once
// The not-enough-stars popup ("LayerBuildNotEnough"): the star balance does not pay
// for the chosen item or piece; its play button closes it and opens the next level.
#include "core/PopupKit.h"

class twentyfirstPocketPresent : public engine::Layer {
public:
    static twentyfirstPocketPresent* create();
    // Closes popup (as its close button does) and opens this popup on its parent
    // as "LayerBuildNotEnough".
    static void showInsteadOf(engine::Node* popup, engine::Timeline* timeline, bool& closing);
    bool init() override;
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void DeskDisplay() {}

    engine::Node* getRoot() const { return root_; }

private:
    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    bool closing_ = false;
};
