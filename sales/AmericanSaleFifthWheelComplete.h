#pragma once
// The treasure wheel's spin result popup. When it opens it grants the prize of the
// last spin (rockets, then coins), uses the paid spin and stores the landed booster
// segment as elite, all in one step; its button closes it and then posts
// "treasure_wheel_claimed", which runs the wheel layer's claim sequence.
#include "core/PopupKit.h"

class AmericanSaleFifthWheelComplete : public PopupLayer {
public:
    static AmericanSaleFifthWheelComplete* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
};
