/*
 * Rebuilds the view of a delivered bundle from its number alone: the coins come from the sale's
 * reward table and the items from the same rule the delivery uses. Nothing is granted here. The
 * number travels as an argument from create to init, while buyIndex merely records it.
 */
#include "sales/LayerFlowerCoupleWashroom.h"

#include <string>
#include <utility>

#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"
#include "sales/TouristFlowerSale.h"

using namespace engine;

namespace {
constexpr int kLayout = 1196, kButton = 319, kTitleText = 275, kCoinLabel = 488;
constexpr int kButtonMainRow = 48;
constexpr const char* kTexts = "tavix_flower_sale.csv";
constexpr int kTitleRow = 4;
}  // namespace

int LayerFlowerCoupleWashroom::buyIndex = 0;

LayerFlowerCoupleWashroom* LayerFlowerCoupleWashroom::create(int bundle) {
    buyIndex = bundle;
    return createObject<LayerFlowerCoupleWashroom>(bundle);
}

bool LayerFlowerCoupleWashroom::init(int bundle) {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);
    ui::Widget* button = wireButton(panel, kButton, 0);
    if (ui::Text* label = textChild(button)) setDropString(label, kButtonMainRow);
    if (ui::Text* title = textByEntry(panel, kTitleText))
        setDropString(title, UnluckyPackage::getString(kTexts, kTitleRow));
    // The number indexes the reward table below, so any other value ends here; returning true
    // still lets the popup open with its texts.
    if (bundle < 0 || bundle > 2 || !panel) return true;
    if (auto* coins = dynamic_cast<ui::TextBMFont*>(childByEntry(panel, kCoinLabel)))
        coins->setString(UnluckyPackage::getSaveString(TouristFlowerSale::rewardCoins[bundle]));
    // Baskets go to holders 0 and 1 (bundles 0 and 1) or 2 to 4 (bundle 2); the
    // grant rule of the delivery decides the item, so a reset choice shows what
    // was granted.
    const bool big = bundle == 2;
    for (int basket = 0; basket < (big ? 3 : 2); ++basket) {
        Node* holder = panel->getChildByName("Node_" + std::to_string(big ? basket + 2 : basket));
        if (!holder) continue;
        // The grant rule counts baskets from 1, the loop from 0. For bundle 2 the baskets 1, 2 and
        // 3 land in Node_2, Node_3 and Node_4; for bundle 0 or 1 the baskets 1 and 2 land in
        // Node_0 and Node_1.
        const std::pair<GameItem, int> grant = TouristFlowerSale::TrafficBuyItem(bundle, basket + 1);
        Node* reward = PaletteRefresh::getEffectEnvironmentLightShare(grant.first, grant.second, 5, true, true);
        if (!reward) continue;
        reward->setScale(big ? 0.8f : 0.9f);
        holder->addChild(reward);
    }
    return true;
}
