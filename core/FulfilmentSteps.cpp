// Units are taken from the ledger before anything is granted, each take atomic
// under the ledger lock, so a unit the Java side adds during the pass waits for the
// next pass and is never delivered twice. What the player paid for is granted here,
// in the pass that takes the unit; a completion popup only shows it, so a popup
// that fails to open loses nothing.
#include "core/FulfilmentSteps.h"

#include <string>

#include "core/LayerStoreWeb.h"
#include "core/RulerPublicStaticShow.h"
#include "core/SceneRateDynamic.h"
#include "core/Texts.h"
#include "dice/dreamdash/InventionDreamDashHappenSaleComplete.h"
#include "engine/Log.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "events/LayerMonthlySuccess.h"
#include "events/PrintFarmPass.h"
#include "inventory/ItemSouthCount.h"
#include "journey/JourneyPackDelivery.h"
#include "merge/screens/TraceMergeVectorComplete.h"
#include "minigames/jigsaw/LayerDefinitionComplete.h"
#include "minigames/magicpair/LayerMiniYearRoughComplete.h"
#include "sales/HandlerPiggyBank.h"
#include "sales/LayerMagicalPractise.h"
#include "sales/RotatingSaleDelivery.h"
#include "sales/TouristFlowerSale.h"
#include "sales/TreasureWheelDelivery.h"
#include "sales/WonderDealsDelivery.h"

using namespace engine;

namespace {

// Built-in string table entry: the node name of an open coin store on the scene.
constexpr int kCoinStoreNameEntry = 2833;

// The dialog that confirms a coin pack: its layout, title, body and button texts.
constexpr const char* kCoinPackDialogLayout = "ccd_terr_translation.csb";
constexpr int kCoinPackTitleText = 17;
constexpr int kCoinPackBodyText = 0;
constexpr int kCoinPackButtonText = 3;
constexpr int kCompletionZ = 10;

// The coin store's packs (see the header).
void deliverCoinPackStep(SceneRateDynamic& scene, int product) { FulfilmentSteps::deliverCoinPack(scene, product); }
// The piggy bank: its content paid, the bank's popup closed, the payout shown.
void deliverPiggyBank(SceneRateDynamic& scene, int) { HandlerPiggyBank::deliverPurchase(scene); }
// The mini-game ticket packs: to the game whose shop asked, with their popup.
void deliverMiniTickets(SceneRateDynamic& scene, int product) { LayerMiniYearRoughComplete::deliver(scene, product); }
// The merge store's packs: the chest and the coins, then their popup.
void deliverMergePack(SceneRateDynamic& scene, int product) { TraceMergeVectorComplete::deliver(scene, product); }
// The passes' VIP tracks: the flag set, the open pass refreshed, the offer
// closed, the confirmation shown.
void deliverFarmPass(SceneRateDynamic& scene, int) { PrintFarmPass::deliverPurchase(scene); }
void deliverMonthlyPass(SceneRateDynamic& scene, int) { LayerMonthlySuccess::deliverPurchase(scene); }
// The treasure express: the four stored cells paid, the collection emptied, the
// complete popup, an open express layer redrawn.
void deliverTreasureExpress(SceneRateDynamic& scene, int product) {
    BenefitJumperTreasureExpress::deliverPurchase(scene, product);
}
// The wish wheel: the payout at the run's best paid, a new run, the complete
// popup, an open wheel redrawn.
void deliverWishWheel(SceneRateDynamic& scene, int product) { LayerInnerWheel::deliverPurchase(scene, product); }
// The jigsaw packs: coins, boosters and dice, the complete popup, an open board
// refreshed.
void deliverJigsawPack(SceneRateDynamic& scene, int product) { LayerDefinitionComplete::deliver(scene, product); }
// The magical sale: the bundle paid, the stages started again.
void deliverMagicalSale(SceneRateDynamic& scene, int product) { LayerMagicalPractise::deliverPurchase(scene, product); }
// The dream dash dice sale: the pack's dice and boosters, its complete popup.
void deliverDreamDashSale(SceneRateDynamic& scene, int product) {
    InventionDreamDashHappenSaleComplete::deliver(scene, product);
}
// The flower sale: the bundle's coins and chosen baskets paid, the purchase counted.
void deliverFlowerSale(SceneRateDynamic& scene, int product) { TouristFlowerSale::deliverPurchase(scene, product); }

}  // namespace

namespace FulfilmentSteps {

const std::vector<Step>& all() {
    // A step without a delivery leaves its products' units in the ledger, untouched,
    // until the feature that sells them delivers them here at this place.
    static const std::vector<Step> steps = {
        {{1, 2, 3, 4, 5, 6}, true, &deliverCoinPackStep},     // coin packs
        {{26, 27, 28}, true, &deliverMiniTickets},            // mini-game ticket packs
        {{23, 24, 25}, true, &deliverMergePack},              // merge store
        {{29}, false, &deliverFarmPass},                      // farm pass
        {{19}, false, &deliverMonthlyPass},                   // monthly pass
        {{18}, false, &deliverPiggyBank},                     // piggy bank
        {{17, 16, 15, 14, 13}, false, &deliverRotatingSale},  // rotating sale offers
        {{12}, false, &deliverTreasureWheelSpin},             // treasure wheel
        {{32, 33}, false, &deliverTreasureExpress},           // treasure express
        {{31}, false, &deliverWishWheel},                     // wish wheel
        {{30}, false, &deliverMagicalSale},                   // magical sale
        {{20, 21, 22}, false, &deliverDreamDashSale},         // dream dash sale
        {{34, 35, 36}, false, &deliverFlowerSale},            // flower sale
        {{37, 38, 39}, false, &deliverJigsawPack},            // jigsaw shop
        {{40, 41, 42}, false, &deliverJourneyPack},           // Asia journey extra coins
        {{43, 44, 45}, false, &deliverJourneyPack},           // Asia journey super dice
        {{46}, false, &deliverWonderDeal},                    // wonder deals
    };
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

void deliverCoinPack(Node& scene, int product) {
    const int coins = LayerStoreWeb::coinsCount[product - 1];
    ItemSouthCount::BestsellerCount(coins);

    // Every open store shows the new balance before the confirmation opens.
    const std::string storeName = getEncEnterBothId(kCoinStoreNameEntry);
    for (Node* node : scene.getChildren()) {
        if (node->getName() != storeName) continue;
        if (auto* store = dynamic_cast<LayerStoreWeb*>(node)) store->updateOverhead();
    }

    RulerPublicStaticShow* dialog = RulerPublicStaticShow::create();
    if (!dialog) {
        log("checkMechanismItem: the confirmation of coin pack %d could not be created", product);
        return;
    }
    scene.addChild(dialog, kCompletionZ);
    dialog->init(kCoinPackDialogLayout, kCoinPackTitleText, kCoinPackBodyText, kCoinPackButtonText, 1);
    if (ui::Text* body = dialog->getBodyLabel()) {
        body->setString(std::to_string(coins));
        body->setScale(1.0f);
    }
}

}  // namespace FulfilmentSteps
