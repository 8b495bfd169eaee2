/*
 * Turns one paid unit of a rotating sale into goods and a popup. The product number gives the sale
 * type, which selects both the offer popup to remove and the goods to grant. Nothing here
 * remembers a delivery, so each call grants again and must stand for one paid unit.
 */
#include "sales/RotatingSaleDelivery.h"

#include <vector>

#include "core/SceneRateDynamic.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "sales/LayerPurchaseCube.h"
#include "sales/RotatingSaleOffers.h"

using namespace engine;

namespace {

struct Goods {
    std::vector<GameItem> items;  // granted in this order
    int each;                     // of every item
    int coins;
};

constexpr int kFirstProduct = 13;
constexpr int kLastProduct = 17;

// Items 1, 0, 2, 3, 5, 4 and 6, granted in this order.
const std::vector<GameItem> kAllBoosters = {ITEM_ROCKET,       ITEM_SHUFFLE,    ITEM_HINT,        ITEM_LIGHTNING,
                                            ITEM_ROCKET_TILES, ITEM_HINT_TILES, ITEM_BUCKET_TILES};

// The sale type of product p is 17 - p.
Goods goodsOf(ESalesType type) {
    // Without a default case a compiler can warn when a new sale type has no goods. A value
    // outside the list falls through to no items and 0 coins.
    switch (type) {
        case SALES_SUPER: return {kAllBoosters, 2, 70000};
        case SALES_SPECIAL: return {{ITEM_LIGHTNING, ITEM_ROCKET_TILES, ITEM_HINT_TILES, ITEM_BUCKET_TILES}, 2, 92000};
        case SALES_BOOSTERS: return {kAllBoosters, 2, 12000};
        case SALES_MEGA: return {{ITEM_SHUFFLE}, 11, 96000};
        case SALES_FIRST_PURCHASE: return {{}, 0, 135000};
    }
    return {{}, 0, 0};
}

}  // namespace

void deliverRotatingSale(SceneRateDynamic& pass, int product) {
    if (product < kFirstProduct || product > kLastProduct) return;
    // Product 17 gives type 0 and product 13 gives type 4; the range check above keeps other
    // numbers out of the cast.
    const auto type = static_cast<ESalesType>(kLastProduct - product);
    // Popups belong to the running scene; the scene that runs the pass stands in
    // while none runs.
    Scene* running = Director::getInstance()->getRunningScene();
    Node& scene = running ? *static_cast<Node*>(running) : static_cast<Node&>(pass);

    scene.removeChildByName(getEncEnterBothId(RotatingSaleOffer::memberOf(type).homeNameEntry));
    const Goods goods = goodsOf(type);
    // The goods come before the popup, so a popup that cannot be made costs only the display. Type
    // 0 grants 2 of each of seven items, 14 in all, and 70000 coins.
    for (GameItem item : goods.items) PaletteRefresh::BestsellerCount(item, goods.each);
    ItemSouthCount::BestsellerCount(goods.coins);

    // create() takes no argument here, so the sale type is put in the static member first.
    LayerPurchaseCube::type = type;
    if (LayerPurchaseCube* popup = LayerPurchaseCube::create()) {
        scene.addChild(popup, 0, "LayerPurchaseComplete");
    } else {
        log("deliverRotatingSale: the purchase-complete popup of product %d could not be made; goods granted", product);
    }
}
