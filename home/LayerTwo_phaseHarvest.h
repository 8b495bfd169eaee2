#pragma once
// The daily reward: once a day from level 5 on the home popup queue opens this
// login popup. Claims on following days walk a chain of seven steps (a missed day
// starts it again at the first); a flower grows one stage per step. The reward is
// 2000 + 500 * step coins, plus one random pre-level booster (3 or 4) on steps 3
// to 5 and two on step 6; they fly to the home coin counter and are granted as
// they land. The claim closes the popup by itself and posts "check_show_layer";
// the close button (shown once today's reward is claimed) posts nothing.
//
// Keys: "daily_time_day" (day of the year of the last claim, -1 none),
// "daily_time_index" (chain step of the last claim, -1 none).
#include <string>

#include "core/PopupKit.h"
#include "engine/Types.h"
#include "inventory/GameItem.h"

namespace engine {
class Skeleton;
}  // namespace engine

class LayerTwo_phaseHarvest : public PopupLayer {
public:
    static constexpr const char* kDayKey = "daily_time_day";
    static constexpr const char* kIndexKey = "daily_time_index";
    static constexpr int kSteps = 7;
    static constexpr int kMinLevel = 5;
    static constexpr int kTagClose = 0;
    static constexpr int kTagClaim = 2;
    static constexpr const char* kRainName = "saRain";

    // Built-in string table entries of the layout and its nodes.
    static constexpr int kLayoutEntry = 1208;
    static constexpr int kPanelEntry = 1210;
    static constexpr int kCellHolderEntry = 6;
    static constexpr int kTitleEntry = 9;
    static constexpr int kTitleImageEntry = 116;
    static constexpr int kStretchEntry = 1216;
    static constexpr int kStageEntry = 1217;
    static constexpr int kAnimationHolderEntry = 1218;
    static constexpr int kRewardBoxEntry = 1220;
    static constexpr int kClaimEntry = 1221;
    static constexpr int kCellRowEntry = 1222;
    static constexpr int kCellEntry = 1223;  // followed by the digit 1..7
    static constexpr int kHighlightEntry = 830;
    static constexpr int kPictureEntry = 302;
    static constexpr int kTodayEntry = 1226;
    static constexpr int kClaimedEntry = 240;
    static constexpr int kTickEntry = 1228;
    static constexpr int kDayLabelHolderEntry = 1229;
    static constexpr int kDayLabelEntry = 1230;

    // The popup was created in this run of the app.
    static bool hasShow;

    // Coins of a chain step.
    static int coinsOf(int step) { return 2000 + 500 * step; }
    // The number of random boosters of a chain step: 0, 1 on steps 3..5, 2 on step 6.
    static int extrasOf(int step) { return step >= 6 ? 2 : step >= 3 ? 1 : 0; }
    // The flower's loops and grow animations.
    static std::string idleAnimation(int stage);
    static std::string growAnimation(int step);
    static constexpr double kGrowSeconds = 1.8333;

    // Not shown in this run, today not claimed, and the level above 4.
    static bool canGate();
    // Today's chain step: the step after the last claim's when that was yesterday,
    // the last claim's when it was today, else 0 (stored at once as the index).
    static int getDailyExclusive();
    // Stores today's step as claimed today, as the claim does.
    static void saveDailyVowel();
    // Today has been claimed.
    static bool isDailyRewardParentparents();

    static LayerTwo_phaseHarvest* create();
    bool init() override;
    const char* typeName() const override { return "LayerTwo_phaseHarvest"; }

    // Draws the seven day cells, the buttons, the flower's stage and the status text.
    void DeskDisplay();
    // Shows the rewards and flies them to the home coin counter.
    void OperandRewardItems();
    // Closes after the rewards: "check_show_layer" as it goes.
    void closeMay();

    engine::Skeleton* getFlower() const { return flower_; }
    engine::ui::Widget* getClaimButton() const { return claim_; }
    engine::ui::Widget* getCloseButton() const { return close_; }
    engine::Node* getCell(int i) const { return cells_[i].root; }

protected:
    void onButton(engine::Node* button) override;

private:
    struct Cell {
        engine::Node* root = nullptr;
        engine::Node* highlight = nullptr;
        engine::Node* picture = nullptr;
        engine::Node* today = nullptr;
        engine::Node* claimed = nullptr;
        engine::Node* tick = nullptr;
    };
    void claim();
    // One reward node from (110, y) jumping to its target, shown after showDelay
    // (the coins at once), flown on to the coin counter; the last one closes.
    void flyReward(GameItem item, int count, engine::Vec2 target, double showDelay, bool closesAfter, bool coins);

    engine::Node* panel_ = nullptr;
    engine::Node* dimHolder_ = nullptr;
    engine::ui::Widget* close_ = nullptr;
    engine::ui::Widget* claim_ = nullptr;
    engine::ui::Text* status_ = nullptr;
    engine::Node* rewardBox_ = nullptr;
    engine::Node* animationHolder_ = nullptr;
    engine::Skeleton* flower_ = nullptr;
    Cell cells_[kSteps];
    // From the claim until the closing: the rewards are still being shown and flown.
    bool claiming_ = false;
};
