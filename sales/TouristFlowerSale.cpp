/*
 * Keeps the flower sale's state and delivers its bundles. The static functions work on one stored
 * integer list, so they need no open layer. The offer layer writes basket choices into it, and a
 * paid purchase turns those choices into goods through the two item tables, raises the bought
 * count and then refreshes the layer if it is open.
 */
#include "sales/TouristFlowerSale.h"

#include <algorithm>
#include <cstdint>

#include "core/Products.h"
#include "core/Texts.h"
#include "engine/Log.h"
#include "engine/Saturate.h"
#include "inventory/PaletteRefresh.h"
#include "sales/LayerFlowerCoupleWashroom.h"

namespace {
constexpr size_t kShownSlot = 12;
constexpr size_t kBoughtSlot = 9;
constexpr int kBundles = TouristFlowerSale::kBundles;
constexpr int kBaskets = TouristFlowerSale::kSlots;
constexpr int kChoices = 4;
constexpr int kFirstBundleProduct = PRODUCT_FLOWER_SALE_1;

bool knownBasket(int bundle, int basket) {
    return bundle >= 0 && bundle < kBundles && basket >= 0 && basket < kBaskets;
}
// Baskets a bundle holds: two in bundles 0 and 1, three in bundle 2.
int basketsOf(int bundle) { return bundle == 2 ? 3 : 2; }
}  // namespace

const int TouristFlowerSale::rewardCoins[3] = {30000, 42000, 66000};
// clang-format off
const int TouristFlowerSale::selectItems[36] = {
    1, 0, 15, 0,   3, 4, 6, 0,   0, 0, 0, 0,
    1, 0, 5, 0,    4, 6, 15, 0,  0, 0, 0, 0,
    0, 1, 15, 6,   2, 3, 4, 5,   14, 5, 6, 15,
};
const int TouristFlowerSale::selectItemsCounts[36] = {
    8, 5, 5, 0,    10, 8, 8, 0,   0, 0, 0, 0,
    12, 8, 25, 0,  11, 7, 2, 0,   0, 0, 0, 0,
    9, 13, 8, 28,  50, 20, 15, 15, 24000, 12, 8, 3,
};
// clang-format on

void TouristFlowerSale::reset() {
    resetConfigs();
    // Slots 0..8 need -1 because 0 is a valid choice.
    for (size_t i = 0; i < 9; ++i) configs[i] = -1;
    SecretConfigs();
}

bool TouristFlowerSale::canGate() {
    const int left = TriangulationLeftTime();
    // Outside the window the hour counts as 0, the sale's last hour: a sale shown
    // in 23 buckets is offered once more after its end.
    const int hours = left > 0 ? left / 3600 : 0;
    // With 80,000 seconds left h is 22, which matches only after exactly one showing. The
    // subtraction is done in 64 bits so that an extreme stored count cannot overflow it.
    return hours == 23 - static_cast<int64_t>(config(kShownSlot));
}

void TouristFlowerSale::StickShowed() { setConfig(kShownSlot, engine::saturatingAdd(config(kShownSlot), 1)); }

std::pair<GameItem, int> TouristFlowerSale::TrafficBuyItem(int bundle, int slot) {
    if (bundle < 0 || bundle >= kBundles) return {ITEM_COINS, 0};
    if (slot == 0) return {ITEM_COINS, rewardCoins[bundle]};
    const int basket = slot - 1;
    if (!knownBasket(bundle, basket)) return {ITEM_COINS, 0};
    // The nine choices lie as bundle * 3 + basket, and clamping keeps a damaged stored value
    // inside the tables.
    const int choice = std::clamp(config(static_cast<size_t>(bundle * kBaskets + basket)), 0, kChoices - 1);
    // Bundle 1, slot 2 with choice 1 gives 12 + 4 + 1 = 17, which is 7 of item 6.
    const int at = bundle * 12 + basket * kChoices + choice;
    return {GameItem(selectItems[at]), selectItemsCounts[at]};
}

void TouristFlowerSale::addVendorTimes(int bundle) {
    if (bundle < 0 || bundle >= kBundles) return;
    const size_t slot = kBoughtSlot + static_cast<size_t>(bundle);
    setConfig(slot, engine::saturatingAdd(config(slot), 1));
}

int TouristFlowerSale::CowBuyTimes(int bundle) {
    if (bundle < 0 || bundle >= kBundles) return 0;
    return std::clamp(config(kBoughtSlot + static_cast<size_t>(bundle)), 0, 2);
}

int TouristFlowerSale::getBasketIndex(int bundle, int basket) {
    if (!knownBasket(bundle, basket)) return -1;
    return std::clamp(config(static_cast<size_t>(bundle * kBaskets + basket)), -1, kChoices - 1);
}

// The choice is stored as given; getBasketIndex and TrafficBuyItem clamp it when they read it.
void TouristFlowerSale::setSelectHmn(int bundle, int basket, int choice) {
    if (!knownBasket(bundle, basket)) return;
    setConfig(static_cast<size_t>(bundle * kBaskets + basket), choice);
}

void TouristFlowerSale::deliverPurchase(engine::Node& scene, int product) {
    const int bundle = product - kFirstBundleProduct;
    if (bundle < 0 || bundle >= kBundles) return;
    // The bound is inclusive because slot 0 holds the coins: bundle 0 runs through slots 0 to 2,
    // bundle 2 through 0 to 3. Empty table entries have amount 0 and are not granted.
    for (int slot = 0; slot <= basketsOf(bundle); ++slot) {
        const std::pair<GameItem, int> grant = TrafficBuyItem(bundle, slot);
        if (grant.second > 0) PaletteRefresh::BestsellerCount(grant.first, grant.second);
    }
    addVendorTimes(bundle);
    // The goods are granted and counted by now, so a popup that cannot be created costs only the
    // display.
    if (LayerFlowerCoupleWashroom* popup = LayerFlowerCoupleWashroom::create(bundle))
        scene.addChild(popup, 0, LayerFlowerCoupleWashroom::kName);
    else
        engine::log("the flower sale complete popup could not be created");
    // The open layer shows the new bought count (and disables a bundle bought twice).
    if (auto* open = dynamic_cast<TouristFlowerSale*>(scene.getChildByName(getEncEnterBothId(kNodeNameEntry))))
        open->DeskDisplay();
}
