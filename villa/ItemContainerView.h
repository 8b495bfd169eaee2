#pragma once
// The villa-view button of the home scene: a tap opens the villa's piece-select
// popup; it also tells the home popup queue whether the villa hint may be offered,
// at most once per home scene.
#include "engine/Node.h"
#include "engine/UIWidget.h"

class ItemContainerView : public engine::Node {
public:
    // The villa hint has been offered since the last button was bound.
    static bool selectHasShowed;

    static ItemContainerView* create();
    bool init() override;

    // Frame 0 of the button layout's timeline on root, this node added to parent,
    // the button wired (tag 0), root 160 lower on a tall screen; the hint may be
    // offered again.
    void setRootThan(engine::Node* root, engine::Node* parent);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void DeskDisplay() {}

    // Not offered yet and more than two pieces affordable.
    static bool canGate();
    static void StickShowed();
};
