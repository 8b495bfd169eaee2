/*
 * Runs an endless chain of deals, some free and some paid, from a fixed table. A deal number only
 * grows and dealRow maps it to a table row, so the price, item and amount getters accept any
 * number. For a purchase, saveBuyContainerIndex stores the deal number; deliverPurchase later
 * grants the deal it reads back, moves the chain on and redraws the layer if it is open.
 */
#include "sales/LayerThoseDeals.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Saturate.h"
#include "inventory/PaletteRefresh.h"
#include "level/LevelPennypenceCorner.h"
#include "sales/TbTagDealsComplete.h"

namespace {
constexpr size_t kDealSlot = 0;
constexpr size_t kShownAtSlot = 1;
constexpr size_t kPaidSlot = 2;
constexpr int kMinLevelAbove = 31;
// After the table's last row the chain repeats rows 12 to 32.
constexpr int kCycleFirstRow = 12;
constexpr int kCycleRows = 21;
constexpr int kPairsFrom = 2;
}  // namespace

// Each row holds the item count, the price in cents, then up to four pairs of item and amount,
// with zeros after the last. Row 4 costs 299 cents and gives four items: 2 of item 3, 2 of item 4,
// 10000 of item 14 and 2 of item 1.
const int LayerThoseDeals::rewards[kRows][10] = {
    {1, 0, 14, 1000, 0, 0, 0, 0, 0, 0}, {1, 0, 6, 1, 0, 0, 0, 0, 0, 0},        {1, 0, 14, 1000, 0, 0, 0, 0, 0, 0},
    {1, 0, 2, 2, 0, 0, 0, 0, 0, 0},     {4, 299, 3, 2, 4, 2, 14, 10000, 1, 2}, {1, 0, 14, 2000, 0, 0, 0, 0, 0, 0},
    {1, 0, 2, 2, 0, 0, 0, 0, 0, 0},     {4, 0, 6, 2, 4, 2, 0, 1, 5, 2},        {1, 0, 7, 20, 0, 0, 0, 0, 0, 0},
    {1, 0, 6, 1, 0, 0, 0, 0, 0, 0},     {1, 0, 5, 1, 0, 0, 0, 0, 0, 0},        {2, 0, 14, 1000, 7, 20, 0, 0, 0, 0},
    {4, 299, 4, 2, 6, 2, 0, 1, 3, 2},   {1, 0, 8, 20, 0, 0, 0, 0, 0, 0},       {1, 0, 6, 1, 0, 0, 0, 0, 0, 0},
    {4, 0, 5, 2, 4, 2, 1, 2, 3, 2},     {1, 0, 2, 2, 0, 0, 0, 0, 0, 0},        {1, 0, 14, 2000, 0, 0, 0, 0, 0, 0},
    {1, 0, 4, 1, 0, 0, 0, 0, 0, 0},     {1, 0, 14, 2000, 0, 0, 0, 0, 0, 0},    {1, 0, 14, 1000, 0, 0, 0, 0, 0, 0},
    {1, 0, 3, 1, 0, 0, 0, 0, 0, 0},     {1, 0, 2, 2, 0, 0, 0, 0, 0, 0},        {4, 299, 4, 2, 6, 2, 14, 10000, 1, 2},
    {1, 0, 14, 2000, 0, 0, 0, 0, 0, 0}, {1, 0, 2, 2, 0, 0, 0, 0, 0, 0},        {4, 0, 4, 2, 3, 2, 0, 2, 6, 2},
    {1, 0, 5, 2, 0, 0, 0, 0, 0, 0},     {1, 0, 7, 20, 0, 0, 0, 0, 0, 0},       {1, 0, 4, 1, 0, 0, 0, 0, 0, 0},
    {1, 0, 14, 2000, 0, 0, 0, 0, 0, 0}, {1, 0, 14, 1000, 0, 0, 0, 0, 0, 0},    {1, 0, 3, 1, 0, 0, 0, 0, 0, 0},
};

void LayerThoseDeals::reset() {
    resetConfigs();
    SecretConfigs();
}

bool LayerThoseDeals::canGate() {
    // Both limits are strict: level 32 is the first that passes, and the gap since the last
    // showing must be exceeded.
    return secondsSince(kShownAtSlot) > kShowGap && LevelPennypenceCorner::level() > kMinLevelAbove && running();
}

void LayerThoseDeals::StickShowed() { stampNow(kShownAtSlot); }

int LayerThoseDeals::dealRow(int deal) {
    // A stored deal below 0 shows the first row.
    if (deal < kRows) return deal < 0 ? 0 : deal;
    // With 33 rows, deal 33 gives row 12, deal 53 gives row 32 and deal 54 is back at row 12.
    return (deal - kRows) % kCycleRows + kCycleFirstRow;
}

int LayerThoseDeals::itemCount(int deal) { return rewards[dealRow(deal)][0]; }

int LayerThoseDeals::priceCents(int deal) { return rewards[dealRow(deal)][1]; }

int LayerThoseDeals::getInnerData(int deal, int k) { return (k >= 0 && k < 10) ? rewards[dealRow(deal)][k] : 0; }

// A pair outside the row's count gives ITEM_SHUFFLE, while dealAmount gives 0 for it, so check the
// amount and not the item.
GameItem LayerThoseDeals::dealItem(int deal, int k) {
    if (k < 0 || k >= itemCount(deal)) return ITEM_SHUFFLE;
    return static_cast<GameItem>(rewards[dealRow(deal)][kPairsFrom + 2 * k]);
}

int LayerThoseDeals::dealAmount(int deal, int k) {
    if (k < 0 || k >= itemCount(deal)) return 0;
    return rewards[dealRow(deal)][kPairsFrom + 2 * k + 1];
}

void LayerThoseDeals::grantDeal(int deal) {
    for (int k = 0; k < itemCount(deal); ++k) PaletteRefresh::BestsellerCount(dealItem(deal, k), dealAmount(deal, k));
}

// Moves on only from the current deal, so delivering deal 4 twice advances to 5 once and skips
// nothing. The sum is held between 0 and kMaxDeal.
bool LayerThoseDeals::advancePast(int deal) {
    if (deal != currentDeal()) return false;
    setConfig(kDealSlot, engine::saturatingAdd(deal, 1, 0, kMaxDeal));
    return true;
}

void LayerThoseDeals::saveBuyContainerIndex(int deal) { setConfig(kPaidSlot, deal); }

void LayerThoseDeals::deliverPurchase(engine::Node& pass, int product) {
    const int deal = readBuyHatIndex();
    // Granting comes before any popup work, so a popup that cannot be made costs the player
    // nothing. The result of advancePast is ignored: a paid deal is granted even when the chain
    // has already moved on.
    grantDeal(deal);
    advancePast(deal);

    // Popups belong to the running scene; the scene that runs the pass stands in
    // while none runs.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    engine::Node* scene = running ? static_cast<engine::Node*>(running) : &pass;
    auto* layer = dynamic_cast<LayerThoseDeals*>(childByEntry(scene, kNodeNameEntry));
    if (TbTagDealsComplete* popup = TbTagDealsComplete::create()) {
        scene->addChild(popup, 0, TbTagDealsComplete::kNodeName);
    } else {
        engine::log("wonder deals: the purchase-complete popup of product %d could not be made; deal granted", product);
    }
    // Redrawn after the advance, so the layer shows the next deal.
    if (layer) layer->DeskDisplay();
}
