// Units are taken from the ledger before anything is granted, each take atomic
// under the ledger lock, so a unit the Java side adds during the pass waits for the
// next pass and is never delivered twice. What the player paid for is granted in
// the delivery, in the pass that takes the unit; a completion popup only shows it,
// so a popup that fails to open loses nothing.
#include "core/FulfilmentSteps.h"

#include "core/LayerStoreWeb.h"
#include "core/SceneRateDynamic.h"
#include "dice/dreamdash/InventionDreamDashHappenSaleComplete.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "events/LayerMonthlySuccess.h"
#include "events/PrintFarmPass.h"
#include "journey/JourneyPackDelivery.h"
#include "merge/screens/TraceMergeVectorComplete.h"
#include "minigames/jigsaw/LayerDefinitionComplete.h"
#include "minigames/magicpair/LayerMiniYearRoughComplete.h"
#include "sales/HandlerPiggyBank.h"
#include "sales/LayerMagicalPractise.h"
#include "sales/LayerSaleSurferImplicit.h"
#include "sales/LayerThoseDeals.h"
#include "sales/RotatingSaleOffers.h"
#include "sales/TouristFlowerSale.h"

namespace FulfilmentSteps {

const std::vector<Step>& all() {
    // A step without a delivery leaves its products' units in the ledger, untouched,
    // until the feature that sells them delivers them here at this place.
    // clang-format off
    static const std::vector<Step> steps = {
        // coin packs: the coins, an open coin store refreshed, the confirmation dialog
        {{PRODUCT_COINS_15000, PRODUCT_COINS_50000, PRODUCT_COINS_100000, PRODUCT_COINS_220000,
          PRODUCT_COINS_600000, PRODUCT_COINS_1500000},
         true, &LayerStoreWeb::deliverPurchase},
        // mini-game ticket packs: to the game whose shop asked, with their popup
        {{PRODUCT_MINI_TICKETS_1, PRODUCT_MINI_TICKETS_2, PRODUCT_MINI_TICKETS_3},
         true, &LayerMiniYearRoughComplete::deliverPurchase},
        // merge store: the chest and the coins, then their popup
        {{PRODUCT_MERGE_STORE_1, PRODUCT_MERGE_STORE_2, PRODUCT_MERGE_STORE_3},
         true, &TraceMergeVectorComplete::deliverPurchase},
        // the passes' VIP tracks: the flag set, the open pass refreshed, the offer
        // closed, the confirmation shown
        {{PRODUCT_FARM_PASS}, false, &PrintFarmPass::deliverPurchase},
        {{PRODUCT_MONTHLY_PASS}, false, &LayerMonthlySuccess::deliverPurchase},
        // piggy bank: its content paid, the bank's popup closed, the payout shown
        {{PRODUCT_PIGGY_BANK}, false, &HandlerPiggyBank::deliverPurchase},
        // rotating sale offers: the offer closed, the goods, the purchase-complete popup
        {{PRODUCT_ROTATING_SALE_4, PRODUCT_ROTATING_SALE_3, PRODUCT_ROTATING_SALE_2, PRODUCT_ROTATING_SALE_1,
          PRODUCT_FIRST_PURCHASE},
         false, &RotatingSaleOffer::deliverPurchase},
        // treasure wheel: one more paid spin, the open wheel redrawn
        {{PRODUCT_TREASURE_WHEEL}, false, &LayerSaleSurferImplicit::deliverPurchase},
        // treasure express: the four stored cells paid, the collection emptied, the
        // complete popup, an open express layer redrawn
        {{PRODUCT_TREASURE_EXPRESS_1, PRODUCT_TREASURE_EXPRESS_2},
         false, &BenefitJumperTreasureExpress::deliverPurchase},
        // wish wheel: the payout at the run's best paid, a new run, the complete
        // popup, an open wheel redrawn
        {{PRODUCT_WISH_WHEEL}, false, &LayerInnerWheel::deliverPurchase},
        // magical sale: the bundle paid, the stages started again
        {{PRODUCT_MAGICAL_SALE}, false, &LayerMagicalPractise::deliverPurchase},
        // dream dash sale: the pack's dice and boosters, its complete popup
        {{PRODUCT_DREAM_DASH_1, PRODUCT_DREAM_DASH_2, PRODUCT_DREAM_DASH_3},
         false, &InventionDreamDashHappenSaleComplete::deliverPurchase},
        // flower sale: the bundle's coins and chosen baskets paid, the purchase counted
        {{PRODUCT_FLOWER_SALE_1, PRODUCT_FLOWER_SALE_2, PRODUCT_FLOWER_SALE_3},
         false, &TouristFlowerSale::deliverPurchase},
        // jigsaw shop: coins, boosters and dice, the complete popup, an open board refreshed
        {{PRODUCT_JIGSAW_SHOP_1, PRODUCT_JIGSAW_SHOP_2, PRODUCT_JIGSAW_SHOP_3},
         false, &LayerDefinitionComplete::deliverPurchase},
        // Asia journey shop: the pack and its bonus dice, the receipt
        {{PRODUCT_ASIA_EXTRA_COINS_1, PRODUCT_ASIA_EXTRA_COINS_2, PRODUCT_ASIA_EXTRA_COINS_3},
         false, &JourneyPackReceipt::deliverPurchase},
        {{PRODUCT_ASIA_SUPER_DICE_1, PRODUCT_ASIA_SUPER_DICE_2, PRODUCT_ASIA_SUPER_DICE_3},
         false, &JourneyPackReceipt::deliverPurchase},
        // wonder deals: the deal last requested granted, the chain moved on, its popup
        {{PRODUCT_WONDER_DEALS}, false, &LayerThoseDeals::deliverPurchase},
    };
    // clang-format on
    return steps;
}

void runPass(SceneRateDynamic& scene) {
    for (const Step& step : all()) {
        if (!step.deliver) continue;
        for (int product : step.products) {
            if (!LayerStoreWeb::TakeItemBought(product)) continue;
            step.deliver(scene, product);
            if (step.firstOnly) break;
        }
    }
}

}  // namespace FulfilmentSteps
