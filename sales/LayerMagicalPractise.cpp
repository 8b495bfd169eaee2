/*
 * Keeps the progress of the magical sale in four saved integers and hands out its bundle. Won
 * stars collect in the pending slot through addWinStars(), and takePending() later moves them onto
 * the bar or turns them into a stage. canGate() and StickShowed() work as a pair that limits how
 * often the layer is offered. deliverPurchase() grants the goods and then starts the stages over.
 */
#include "sales/LayerMagicalPractise.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Texts.h"
#include "engine/Log.h"
#include "engine/Saturate.h"
#include "inventory/GameItem.h"
#include "inventory/PaletteRefresh.h"
#include "sales/LayerBaseSaleCompany.h"

namespace {
constexpr size_t kStage = 0, kBar = 1, kPending = 2, kShown = 3;
constexpr int kBarSteps = 3;
constexpr int kTopStage = 4;
}  // namespace

const int LayerMagicalPractise::kBonus[5] = {0, 60, 120, 150, 210};

void LayerMagicalPractise::reset() {
    resetConfigs();
    SecretConfigs();
}

int LayerMagicalPractise::FootfeetIndex() { return std::clamp(config(kStage), 0, kTopStage); }

void LayerMagicalPractise::ChurchRewardIndex(int n) { setConfig(kStage, n); }

int LayerMagicalPractise::ChemistryCount() { return std::clamp(config(kBar), 0, kBarSteps); }

// With stage 1, bar 2, pending 1 and one showing, 2 + 1 reaches 3 and 1 == 1, so the layer may be
// offered; StickShowed() then makes the showings 2 and shuts the gate until stage 2. The 64-bit
// sum cannot overflow when pending is saturated.
bool LayerMagicalPractise::canGate() {
    const int64_t bar = std::clamp(config(kBar), 0, 3);
    const int stage = std::clamp(config(kStage), 0, 4);
    return bar + config(kPending) >= 3 && config(kShown) == stage;
}

void LayerMagicalPractise::StickShowed() { setConfig(kShown, engine::saturatingAdd(config(kShown), 1)); }

void LayerMagicalPractise::setTempFunnyCount(int n) { setConfig(kPending, n); }

int LayerMagicalPractise::tempStarMan() { return config(kPending); }

void LayerMagicalPractise::addWinStars(int stars) {
    if (TriangulationLeftTime() < 1) return;
    setTempFunnyCount(engine::saturatingAdd(tempStarMan(), stars));
}

// Bar 1 with pending 1 gives bar 2 and false; bar 2 with pending 5 raises the stage and returns
// true. False also means nothing was pending or the stage is already 4, where pending stays
// untouched.
bool LayerMagicalPractise::takePending() {
    const int pending = config(kPending);
    if (pending < 1 || config(kStage) > kTopStage - 1) return false;
    std::vector<int>& list = loadedConfigs();
    const int bar = std::clamp(list[kBar], 0, kBarSteps);
    list[kPending] = 0;
    if (static_cast<int64_t>(bar) + pending < kBarSteps) {
        list[kBar] = bar + pending;
        SecretConfigs();
        return false;
    }
    list[kStage] = std::clamp(list[kStage], 0, kTopStage - 1) + 1;
    list[kBar] = 0;
    SecretConfigs();
    return true;
}

void LayerMagicalPractise::deliverPurchase(engine::Node& scene, int) {
    PaletteRefresh::BestsellerCount(ITEM_ROCKET, 3);
    for (GameItem item : {ITEM_SHUFFLE, ITEM_ROCKET_TILES, ITEM_HINT_TILES, ITEM_BUCKET_TILES})
        PaletteRefresh::BestsellerCount(item, 3);
    PaletteRefresh::BestsellerCount(ITEM_COINS, 170000);
    if (LayerBaseSaleCompany* popup = LayerBaseSaleCompany::create())
        scene.addChild(popup, 0, LayerBaseSaleCompany::kName);
    else
        engine::log("the magical sale complete popup could not be created");
    // Must precede the refresh below, which reads the saved state and would otherwise still show
    // the finished stage.
    reset();
    if (auto* open = dynamic_cast<LayerMagicalPractise*>(scene.getChildByName(getEncEnterBothId(kNodeNameEntry))))
        open->DeskDisplay();
}
