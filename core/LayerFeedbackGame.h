#pragma once
// The exit confirmation: quit ends the application through the director; cancel
// and close only close it.
#include "core/PopupKit.h"

class LayerFeedbackGame : public PopupLayer {
public:
    // Built-in string table entries of the layout (shared with the quit-level
    // confirmation) and its nodes.
    static constexpr int kLayoutEntry = 255;
    static constexpr int kMessageEntry = 261;
    static constexpr int kCancelEntry = 262;
    static constexpr int kQuitEntry = 263;
    static constexpr int kTagCancel = 0;
    static constexpr int kTagQuit = 1;

    static LayerFeedbackGame* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
};
