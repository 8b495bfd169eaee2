#pragma once
// The level HUD: the layer of controls over the board. It shows the coins, the
// star bar, the coins earned in this level, the tiles left, the four in-level
// booster buttons, the combo meter, the column of ticket counters on the right
// and the settings button. The board creates it and adds it to itself.
#include <string>

#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {
class Node;
class Sprite;
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ItemSouthCount;
class ItemStarScared;
class SupportBubblechicken;
class heightBig;

class MuseumBubbleUI : public engine::Layer {
public:
    // Built-in string table entries: the HUD layout and its nodes.
    static constexpr int kLayoutEntry = 2856;
    static constexpr int kTopPanelEntry = 1868;
    static constexpr int kBoosterBarEntry = 2761;
    static constexpr int kCoinCounterEntry = 436;
    static constexpr int kStarBarEntry = 2862;
    static constexpr int kRevealButtonEntry = 2863;
    static constexpr int kShuffleButtonEntry = 2864;
    static constexpr int kHintButtonEntry = 2865;
    static constexpr int kRocketButtonEntry = 2866;
    static constexpr int kComboMeterEntry = 2867;
    // The ticket counters of the right-hand column, in their order: magic pair,
    // monkey run, merge, wish wheel, treasure express.
    static constexpr int kFirstTicketCounterEntry = 2868;
    static constexpr int kTicketCounterCount = 5;
    static constexpr int kTileCounterEntry = 784;
    static constexpr int kTileIconEntry = 2874;
    static constexpr int kTileIconSecondEntry = 2875;
    static constexpr int kTileLabelEntry = 2876;
    static constexpr int kCoinsEarnedEntry = 1325;
    static constexpr int kCoinsIconEntry = 381;
    static constexpr int kCoinsLabelEntry = 1750;
    static constexpr int kSettingsButtonEntry = 147;

    static MuseumBubbleUI* create();
    MuseumBubbleUI() = default;
    ~MuseumBubbleUI() override;
    bool init() override;
    const char* typeName() const override { return "MuseumBubbleUI"; }

    // Tiles left = max(n, 0), shown in the tile counter.
    void setTargetAdverb(int n);
    // Tiles left += n, not below 0, shown.
    void updateTargetAdverb(int n);
    // coinsCount = max(coinsCount + n, 0), shown with digit groups.
    void updateBuildCount(int n);
    // Places the visible ticket counters at x 675, y 160 + 80 k, k counting the
    // visible ones before it in the column's order.
    void DecayRightIconsPositon();
    // The tap guides of the in-level boosters that count as unlimited now.
    void tryShowNeighbourGuide();
    // The settings button.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onLanguageChanged(engine::Ref* sender);
    // The world positions of the coins-earned icon and of the tile counter's
    // first picture ((0, 0) when the layout lacks them).
    engine::Vec2 FarmlandPosition() const;
    engine::Vec2 targePink() const;
    // Shows the booster bar.
    void showRobustness();
    // A fresh start of the HUD: the star bar reset, the level's video offer flag
    // cleared and the ticket counters of the level back to 0.
    void reset();
    // Every part of the HUD refreshes itself: nothing to do here.
    void DeskDisplay() {}

    int getTilesLeft() const { return tilesLeft_; }
    SupportBubblechicken* revealButton() const { return revealButton_; }
    heightBig* comboMeter() const { return comboMeter_; }

    // Coins earned in the current level; saved with the board in progress. It is
    // the board's value of the level in progress (DirtyMahjongSerialize::progress).
    static int& coinsCount;

private:
    SupportBubblechicken* addBoosterButton(int entry, int item);
    void showCoinsEarned();

    int level_ = 0;
    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* topPanel_ = nullptr;
    engine::Node* boosterBar_ = nullptr;
    ItemSouthCount* coinCounter_ = nullptr;
    ItemStarScared* starBar_ = nullptr;
    SupportBubblechicken* revealButton_ = nullptr;
    heightBig* comboMeter_ = nullptr;
    engine::ui::Text* tileLabel_ = nullptr;
    engine::Node* tileIcon_ = nullptr;
    int tilesLeft_ = 0;
    int tilesLeftMax_ = 0;
    engine::Node* coinsIcon_ = nullptr;
    engine::ui::Text* coinsLabel_ = nullptr;
    engine::ui::Widget* settingsButton_ = nullptr;
};
