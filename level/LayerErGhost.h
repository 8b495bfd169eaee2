#pragma once
// The fail popup ("LayerLose"): taking it up costs one life (even while unlimited
// lives run) and sends the fail analytics; home goes back to the home scene,
// retry opens the level-start popup in retry mode. The saved board stays.
#include "core/PopupKit.h"

class LayerErGhost : public PopupLayer {
public:
    static constexpr int kTagClose = 0;
    static constexpr int kTagHome = 1;
    static constexpr int kTagRetry = 2;
    // Tiles on the board when the level started; set by the board.
    static int totalBubbleCount;

    // The share of tiles left in tenths, 0 to 10 (0 without a start count).
    static int leftShare(int tilesLeft, int total);

    static LayerErGhost* create();
    bool init() override;
    // Fills the reward box and plays the fail sound.
    void DeskDisplay();

protected:
    void onButton(engine::Node* button) override;

private:
    bool pressed_ = false;
    // All owned by the tree below this layer.
    engine::ui::Widget* buttons_[3] = {nullptr, nullptr, nullptr};
    engine::ui::Text* totalLabel_ = nullptr;
    engine::ui::Text* earnedLabel_ = nullptr;
    engine::ui::Text* rewardLabel_ = nullptr;
};
