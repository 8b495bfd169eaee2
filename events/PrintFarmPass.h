#pragma once
// The farm pass: a level pass without a clock, in seasons of 200 levels. Every 10
// levels won in a season complete one of its 20 steps; each step may carry a free
// reward and carries a VIP reward, the VIP track bought per season (product 29).
// The rules and the stored state are static (PrintFarmPass.cpp); an instance is
// the farm pass popup (PrintFarmPassPopup.cpp).
#include <array>
#include <string>

#include "core/PopupKit.h"
#include "core/Products.h"
#include "inventory/GameItem.h"

class PrintFarmPass : public PopupLayer {
public:
    static constexpr const char* kSeasonKey = "flower_show_index";
    static constexpr const char* kCollectKey = "flower_collect_index";
    static constexpr const char* kVipCollectKey = "flower_vcollect_index";
    static constexpr const char* kVipKeyPrefix = "flower_vip";
    static constexpr const char* kResetKey = "flower_reset";
    static constexpr int kSeasonLevels = 200;
    static constexpr int kStepLevels = 10;
    static constexpr int kSteps = 20;
    static constexpr int kShowAboveLevel = 35;
    static constexpr int kProduct = PRODUCT_FARM_PASS;
    // Built-in string table entry of the popup's node name on the home scene.
    static constexpr int kNameEntry = 328;
    static constexpr int kLayoutEntry = 265;

    // Item of each step, -1 for none; one unit each.
    static const std::array<int, kSteps> noramlRewards;
    static const std::array<int, kSteps> vipRewards;

    // ---- season state, computed afresh from the current level
    // The stored season and collect indices lie within the states the pass writes;
    // else one log line and the pass starts again as at its first start (season 0,
    // nothing collected; a bought VIP track is kept), and false.
    static bool storedStateFits();
    static int season();
    // Levels won inside the season (may be negative before its first level).
    static int won();
    // Steps completed, not capped.
    static int reached();
    static bool seasonOver();
    // The progress of the current step shown as a of "a/10".
    static int stepProgress();
    // The level that completes the current step.
    static int stepEndLevel();

    static bool isVip();
    static void setVip();
    static bool checkShowLifeboatRewards() { return seasonOver(); }
    static bool hasUnEulerianReward(bool vipWithoutPass);
    static int getCollectableAnnotationCount();
    static bool canGate();
    // Plain accessors of the stored keys and of the steps reached; the popup and
    // the icon work through the rules above.
    static int showCanoe() { return season(); }
    static void setShowHerself(int season);
    static int ShotCollectIndex();
    static void setThreadCollectIndex(int index);
    static int EnumIndex();
    static void JitCollectIndex(int index);
    // "flower_reset" is 1: the next close starts the next season.
    static bool PlatformReconsole_row();
    static void setShouldResetEngine(bool armed);
    static int AttackIndex() { return reached(); }

    // The claim: every waiting reward of both tracks is granted now and the
    // indices stored in the same step; answers the units per item (44 slots).
    static std::array<int, 44> claim();
    // Starts the next season once the season-over popup was answered.
    static void startNextSeasonIfArmed();
    // Product 29 taken from the ledger: VIP for the season, the open pass
    // refreshed, the offer removed, the confirmation shown.
    static void deliverPurchase(engine::Node& scene, int product);

    // ---- the popup
    static PrintFarmPass* create();
    const char* typeName() const override { return "PrintFarmPass"; }
    bool init() override;
    void DeskDisplay();
    // A handler no button uses: tag 0 closes as the close button does, any other
    // tag plays the click sound.
    void onButtonAdultTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* panel = nullptr;
    engine::Node* runningHeader = nullptr;
    engine::Node* finishedText = nullptr;
    engine::ui::Widget* claimButton = nullptr;
    engine::Node* offerButton = nullptr;
    engine::Node* buyButton = nullptr;
    engine::Node* buyGoldButton = nullptr;
    engine::Node* stepList = nullptr;
    engine::Node* pointer = nullptr;
    struct StepNodes {
        engine::Node* reachedTick = nullptr;
        engine::Node* freePlate = nullptr;
        engine::Node* freeTick = nullptr;
        engine::Node* freeGlow = nullptr;
        engine::Node* vipPlate = nullptr;
        engine::Node* vipTick = nullptr;
        engine::Node* vipLock = nullptr;
        engine::Node* reachedLight = nullptr;
        engine::Node* endLabel = nullptr;
    };
    std::array<StepNodes, kSteps> steps{};

protected:
    void onButton(engine::Node* button) override;
};
