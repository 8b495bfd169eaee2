#pragma once
// The two popups of the magic pair card board: the quit confirmation
// DispidMagicPairTrain (quit: the board goes and a new start popup comes; the
// level's tickets are not returned) and the board-cleared celebration
// JourneyGrabPairWin, which plays for 3 s and removes itself.
#include "core/PopupKit.h"

class DispidMagicPairTrain : public PopupLayer {
public:
    enum Tag { kTagStay = 0, kTagQuit = 1 };
    static DispidMagicPairTrain* create();
    bool init() override;
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onPopupTouch(sender, type); }

protected:
    void onButton(engine::Node* button) override;
    void onClosed() override;

private:
    bool quit_ = false;
};

class JourneyGrabPairWin : public engine::Layer {
public:
    static JourneyGrabPairWin* create();
    bool init() override;
};
