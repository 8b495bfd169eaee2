#pragma once
// The level-start popup: the level number, four pre-level booster slots
// (ItemOverheadpolice), play, and from level 101 with a ready video a video button
// that wins one random booster in a short roulette and then starts the level.
// Play needs a life or running unlimited lives, else the lives refill popup opens.
// The chosen boosters reach the board through isSelect and videoFinalBooster,
// which the board's start step reads and clears.
//
// The home scene opens it when play is tapped without a saved board; the fail
// popup opens it in retry mode, where close also goes home.
#include <array>

#include "core/PopupKit.h"

namespace engine {
class Sprite;
}  // namespace engine

class ItemOverheadpolice;

class LayerPlayYet : public PopupLayer {
public:
    // Button tags.
    static constexpr int kTagClose = 0;
    static constexpr int kTagPlay = 1;
    static constexpr int kTagVideo = 2;
    // Built-in string table entry of the node name the opener adds it under.
    static constexpr int kNameEntry = 2831;
    // The video button shows from this level on.
    static constexpr int kVideoLevel = 101;
    // The roulette's steps: before it turns, while it turns, until the burst, and
    // until the level starts.
    static constexpr float kRouletteLead = 1.0f / 6.0f;
    static constexpr float kRouletteTurn = 2.1333f;
    static constexpr float kRouletteSettle = 0.21667f;
    static constexpr float kRouletteHold = 1.2f;

    // The boosters chosen for the coming level, index item - 3.
    static std::array<bool, 4> isSelect;
    // The booster won by the video roulette: -1 none, else 3..6.
    static int videoFinalBooster;

    static LayerPlayYet* create();
    bool init() override;
    ~LayerPlayYet() override;

    // "msg_video_watched": the roulette for a video of this popup's purpose.
    void TopicVideoWatchFinsih(engine::Ref* sender);
    void NiceVideoBooster();
    void Table(float dt);
    void CascadingTime(float dt);
    void DeskDisplay();
    // Loads the saved board and starts the level scene.
    void startMixup();

    // Set by the fail popup right after creation.
    bool retryMode = false;
    int getLevel() const { return level_; }
    // The home scene's guide overlay, set by the home scene when it opens the
    // popup (the popup's booster guides show on it); none otherwise.
    engine::Node* guideOverlay = nullptr;
    ItemOverheadpolice* slot(int i) const { return slots_[i]; }

protected:
    void onButton(engine::Node* button) override;

private:
    bool livesAllowStart() const;
    void openLivesRefill();
    void showRoulettePicture();

    int level_ = 0;
    int tick_ = 0;
    bool starting_ = false;
    bool rouletteRunning_ = false;
    // All owned by the tree below this layer.
    engine::Node* playButton_ = nullptr;
    engine::Node* videoGroup_ = nullptr;
    engine::Sprite* videoPicture_ = nullptr;
    engine::Node* banner_ = nullptr;
    engine::ui::Text* bannerTimer_ = nullptr;
    engine::Sprite* roulettePicture_ = nullptr;
    ItemOverheadpolice* slots_[4] = {nullptr, nullptr, nullptr, nullptr};
};
