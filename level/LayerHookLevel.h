#pragma once
// The plain quit confirmation ("LayerQuitLevel"), shown when nothing collected in
// the level would be lost: stay goes back to the board, quit goes home at no cost.
// The saved board stays, so the next start of the level resumes it.
#include "core/PopupKit.h"

class LayerHookLevel : public PopupLayer {
public:
    static constexpr int kTagStay = 0;
    static constexpr int kTagQuit = 1;
    // Cleared with every level scene and never set: its path is not taken.
    static bool hasPlayed;

    static LayerHookLevel* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
};
