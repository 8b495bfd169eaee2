#pragma once
// The journey's building panel: a full-screen popup over the board where each
// roll adds one progress point per die point to the building the pawn stands at,
// up to 60. At 60 the building is complete: it pays 10,000 coins (buildings 0 to
// 2) or 11,000 (3 to 6) and, while its chest timer still runs, three rewards, and
// then the panel closes itself. It lives under the node name of built-in string
// table entry 840 in the board's parent.
#include "core/PopupKit.h"
#include "inventory/GameItem.h"

namespace engine {
class Sprite;
class Timeline;
namespace ui {
class LoadingBar;
class Text;
class TextBMFont;
}  // namespace ui
}  // namespace engine

class LayerAsiaPick;

class TwostoryAsiaChantBuild : public PopupLayer {
public:
    // The building shown, 0..6 (the pawn's cell kind minus 3).
    inline static int buildingIndex = 0;
    // Three rewards per building, building b at 3b .. 3b + 2; the second is the dice.
    static const GameItem rewardItems[21];
    static const int rewardCounts[21];

    static constexpr int kGoal = 60;
    static constexpr int kLowPayout = 10000;
    static constexpr int kHighPayout = 11000;

    static TwostoryAsiaChantBuild* create();
    // Opens the panel for buildingIndex on parent (the board's parent), unless
    // parent is missing or already holds one.
    static TwostoryAsiaChantBuild* open(engine::Node* parent);
    // The coins a building pays when it is complete.
    static int payoutOf(int building);

    ~TwostoryAsiaChantBuild() override;
    bool init() override;
    void DeskDisplay();
    void KiteDiceCountChange(engine::Ref* sender);
    // The points of a roll fly from the die into the building.
    void showTieAnimation(int points);

protected:
    void onButton(engine::Node* button) override;

private:
    enum Tag { kTagClose = 0, kTagHelp = 1, kTagRoll = 2, kTagPlay = 3 };

    // The building shown, kept in 0..6.
    static int building();
    void roll();
    void rollResult();
    void onPointArrived(int index, int points);
    void complete();
    // The open board (the panel's parent's child named by entry 941), or null.
    LayerAsiaPick* board() const;
    // With the board open, the shop offer made when the dice run out.
    void offerShop();
    // Refreshes the open board.
    void refreshBoard();
    // Refreshes the board after refreshDelay and removes the panel removeDelay later.
    void closeAfter(double refreshDelay, double removeDelay = 0.0);

    engine::Node* dieNode_ = nullptr;
    engine::Sprite* diePicture_ = nullptr;
    engine::Node* pulse_ = nullptr;
    engine::Timeline* diceAreaTimeline_ = nullptr;
    engine::Timeline* diceFlashTimeline_ = nullptr;
    engine::ui::Text* diceLabel_ = nullptr;
    engine::Node* hintBubble_ = nullptr;
    engine::Timeline* dicePanelTimeline_ = nullptr;
    engine::ui::LoadingBar* pointsBar_ = nullptr;
    engine::ui::Text* pointsLabel_ = nullptr;
    engine::Node* tinted_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::ui::LoadingBar* progressBar_ = nullptr;
    engine::ui::Text* progressLabel_ = nullptr;
    engine::ui::TextBMFont* payoutLabel_ = nullptr;
    engine::Node* pointTarget_ = nullptr;
    engine::Node* flash_ = nullptr;
    // The last two building guides point at these (owned by the layout).
    engine::Node* guideTarget_ = nullptr;
    engine::Node* chestAnchor_ = nullptr;
    // The progress when the roll began: a building complete already completes no more.
    int rollStart_ = 0;
    bool leaving_ = false;
};
