// The treasure express: its state, the rules of a spin and a refresh, and the
// delivery of a bought collection.
#include "events/BenefitJumperTreasureExpress.h"

#include <algorithm>

#include "core/Texts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

const int BenefitJumperTreasureExpress::rewardItems[kCellCount] = {1, 3, 14, 4, 0, 2, 0, 5, 14, 6, 1, 2};
const int BenefitJumperTreasureExpress::rewardCount0[kCellCount] = {1, 2, 20000, 2, 1, 5, 3, 2, 10000, 2, 3, 5};
const int BenefitJumperTreasureExpress::rewardCount1[kCellCount] = {3, 4, 50000, 4, 3, 5, 5, 4, 30000, 4, 5, 5};

namespace {
constexpr int kCoinCellA = 2;
constexpr int kCoinCellB = 8;

int clampCell(int c) { return std::clamp(c, 0, BenefitJumperTreasureExpress::kCellCount - 1); }
bool isCoinCell(int c) { return c == kCoinCellA || c == kCoinCellB; }
}  // namespace

void BenefitJumperTreasureExpress::reset() {
    const int run = config(kRun);
    configs = {10, 1, 8, 0, 0, 0, 0, 0, engine::saturatingAdd(run, 1)};
    SecretConfigs();
}

int BenefitJumperTreasureExpress::cursor() { return clampCell(config(kCursor)); }

int BenefitJumperTreasureExpress::collected() { return std::clamp(config(kCollected), 0, kSlotCount); }

int BenefitJumperTreasureExpress::cell(int slot) {
    if (slot < 0 || slot >= kSlotCount) return 0;
    return clampCell(config(kFirstCell + size_t(slot)));
}

int BenefitJumperTreasureExpress::cellAmount(int c) {
    if (c < 0 || c >= kCellCount) return 0;
    return oddRun() ? rewardCount1[c] : rewardCount0[c];
}

BenefitJumperTreasureExpress::SpinRefusal BenefitJumperTreasureExpress::spinRefusal() {
    if (collected() >= kSlotCount) return SpinRefusal::AllCollected;
    if (tickets() < kSpinCost) return SpinRefusal::FewTickets;
    return SpinRefusal::None;
}

void BenefitJumperTreasureExpress::DifficultyTicket(int n) {
    setConfig(kTickets, engine::saturatingAdd(tickets(), n, 0));
}

void BenefitJumperTreasureExpress::takeSpinTickets() { setConfig(kTickets, std::max(0, tickets() - kSpinCost)); }

int BenefitJumperTreasureExpress::drawSteps(int from) {
    int a = platform::rand() % kCellCount;
    const int n = collected();
    auto noCoinCellIn = [](int slots) {
        for (int k = 0; k < slots; ++k)
            if (isCoinCell(cell(k))) return false;
        return true;
    };
    // The forced draw lands on cell 2 or 8: the cursor moves a + 25 cells, so
    // a = 13 - from lands on 2 and a = 19 - from on 8.
    if (n == 2 && noCoinCellIn(2) && platform::rand() % 100 < 50) {
        a = (platform::rand() % 2) * 6 + 13 - from;
    } else if (n == 3 && noCoinCellIn(3)) {
        a = (platform::rand() % 2) * 6 + 13 - from;
    }
    return a;
}

void BenefitJumperTreasureExpress::land(int c) {
    const int k = std::min(collected(), kSlotCount - 1);
    std::vector<int>& list = loadedConfigs();
    list[kCursor] = clampCell(c);
    list[kFirstCell + size_t(k)] = clampCell(c);
    list[kCollected] = std::min(collected() + 1, kSlotCount);
    SecretConfigs();
}

bool BenefitJumperTreasureExpress::refresh() {
    if (config(kFreeRefreshes) < 1) {
        // Exactly 2000 coins is not enough.
        if (ItemSouthCount::count() <= kRefreshCoins) return false;
        ItemSouthCount::BestsellerCount(-kRefreshCoins);
    }
    std::vector<int>& list = loadedConfigs();
    list[kCollected] = 0;
    list[kFreeRefreshes] = engine::saturatingAdd(list[kFreeRefreshes], -1);
    SecretConfigs();
    return true;
}

void BenefitJumperTreasureExpress::deliverPurchase(engine::Node& scene, int) {
    // Paid with the unit, from the four stored cells whatever the collected count.
    for (int k = 0; k < kSlotCount; ++k) {
        const int c = config(kFirstCell + size_t(k));
        if (c < 0 || c >= kCellCount) continue;
        PaletteRefresh::BestsellerCount(GameItem(rewardItems[c]), cellAmount(c));
    }
    // The bought collection is gone even when the layer is not open to play its
    // departure: the player spins again at once.
    setConfig(kCollected, 0);
    if (BoorbellSaleBinaryExpressComplete* popup = BoorbellSaleBinaryExpressComplete::create()) {
        scene.addChild(popup, 0, BoorbellSaleBinaryExpressComplete::kName);
    } else {
        log("the treasure express complete popup could not be created");
    }
    if (auto* layer = scene.getChildByName<BenefitJumperTreasureExpress>(getEncEnterBothId(kNameEntry)))
        layer->DeskDisplay();
}
