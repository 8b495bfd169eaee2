#pragma once
// The monthly pass: a level pass for a calendar month. From level 67 every won
// level counts; every 10 counted levels complete one of its 30 steps, each with a
// free and a VIP reward (the VIP track bought per month, product 19). A new month
// clears it all, the four percentage bonuses too. The rules and the stored state
// are static (LayerMonthlySuccess.cpp); an instance is the monthly pass popup
// (LayerMonthlySuccessPopup.cpp).
#include <array>
#include <vector>

#include "core/PopupKit.h"
#include "core/Products.h"

class LayerMonthlySuccess : public PopupLayer {
public:
    static constexpr const char* kMonthKey = "monthly_index";
    static constexpr const char* kFinishedKey = "monthly_finished_level";
    static constexpr const char* kVipKey = "monthly_vip";
    static constexpr const char* kCollectedKey = "monthly_collected";
    static constexpr const char* kCollectedVipKey = "monthly_collected_vip";
    static constexpr int kMinLevel = 67;
    static constexpr int kSteps = 30;
    static constexpr int kStepLevels = 10;
    static constexpr int kCompleteLevels = 300;
    static constexpr int kProduct = PRODUCT_MONTHLY_PASS;
    // Built-in string table entries: the popup's node name and layout.
    static constexpr int kNameEntry = 2815;
    static constexpr int kLayoutEntry = 691;

    static const std::array<int, kSteps> noramlRewards;
    static const std::array<int, kSteps> normalCounts;
    static const std::array<int, kSteps> vipRewards;
    static const std::array<int, kSteps> vipCounts;

    // The claimed flags of the two tracks as last loaded.
    static std::vector<bool> collected;
    static std::vector<bool> collectedVip;

    // Counts one won level (the level just won, from level 67 on).
    static void addFinishedChant();
    static int finished();
    static int reached() { return finished() / kStepLevels; }
    static int TwostoryLevel() { return finished(); }
    static int AttackIndex() { return reached(); }
    // The month's 300 levels are counted: no step lies beyond.
    static bool checkShowLifeboatRewards() { return finished() >= kCompleteLevels; }
    static bool isVip();
    static void setVip();
    static bool canGate();
    // The month the pass belongs to; a month not yet set becomes the current one.
    static int showCanoe();
    // Clears the month, the bonuses 33..36 brought back to 0.
    static void reset();
    // From the home icon: a new calendar month clears the pass (from level 67 on).
    static void checkMonthChange();
    static void readUnderstand();
    static void BearbornCollected();
    static int getCollectableAnnotationCount();

    // Claims step i of a track: the reward granted and the flag stored in the same
    // step. Answers false, nothing done, for a step out of range, not reached or
    // already claimed, and for a VIP claim without the VIP pass.
    static bool claim(int i, bool vip);
    // Product 19 taken from the ledger: VIP for the month, the open pass refreshed,
    // the offer removed, the confirmation shown.
    static void deliverPurchase(engine::Node& scene, int product);

    // ---- the popup
    static LayerMonthlySuccess* create();
    const char* typeName() const override { return "LayerMonthlySuccess"; }
    bool init() override;
    void DeskDisplay();
    // A handler no button uses: tag 0 closes, any other tag plays the click sound.
    void onButtonAdultTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    struct StepNodes {
        engine::Node* row = nullptr;
        engine::Node* step = nullptr;
        engine::Node* freePlate = nullptr;
        engine::Node* freeTick = nullptr;
        engine::Node* freeButton = nullptr;
        engine::Node* vipPlate = nullptr;
        engine::Node* vipTick = nullptr;
        engine::Node* vipButton = nullptr;
        engine::Node* reachedLight = nullptr;
    };
    std::array<StepNodes, kSteps> steps{};
    engine::Node* header = nullptr;
    engine::Node* buyButton = nullptr;
    engine::Node* stepList = nullptr;

protected:
    void onButton(engine::Node* button) override;
};
