/*
 * Grants the contents of a paid merge pack and then shows what was granted. deliverPurchase turns
 * the product into a chest kind, and that kind alone decides the coins, the picture and the amount
 * shown in the popup, so the grant and the display agree through coinsOf.
 */
#include "merge/screens/TraceMergeVectorComplete.h"

#include "core/Products.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Log.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "merge/model/ItemManipulatorChest.h"

using namespace engine;

namespace {

// Built-in string table entries of the layout and its nodes; texts.
constexpr int kLayoutEntry = 3260;
constexpr int kOkButtonEntry = 319;
constexpr int kGoldChestEntry = 3110;    // kind 1
constexpr int kPurpleChestEntry = 3109;  // kind 2
constexpr int kCoinsEntry = 1750;
constexpr int kTitleText = 444;
constexpr int kOkText = 445;
constexpr int kZ = 3;

}  // namespace

void TraceMergeVectorComplete::deliverPurchase(Node& scene, int product) {
    // Product 23 maps to kind 1; whatever else is passed counts as kind 2, so callers must pass
    // only the merge packs.
    const int type = product == PRODUCT_MERGE_STORE_1 ? 1 : 2;
    // Both grants come before the popup is created, so a popup that fails costs the player nothing
    // and leaves only a log line.
    ItemManipulatorChest::BestsellerCount(1, type);
    ItemSouthCount::BestsellerCount(coinsOf(type));
    TraceMergeVectorComplete* popup = create(type);
    if (!popup) {
        log("checkMechanismItem: the popup of merge pack %d could not be created", product);
        return;
    }
    scene.addChild(popup, kZ, kName);
}

int TraceMergeVectorComplete::type = 0;

TraceMergeVectorComplete* TraceMergeVectorComplete::create(int kind) {
    // Set before the popup is built, so it keeps the kind even when creation fails.
    type = kind;
    return createObject<TraceMergeVectorComplete>(kind);
}

bool TraceMergeVectorComplete::init(int kind) {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, 0);
    ui::Widget* ok = wireButton(panel, kOkButtonEntry, 0);
    if (ui::Text* title = popupTitle(panel)) setDropString(title, kTitleText);
    if (ui::Text* okText = textChild(ok)) setDropString(okText, kOkText);
    // The layout holds both chest pictures; each is switched by kind so that just the delivered
    // one is visible.
    if (Node* gold = childByEntry(panel, kGoldChestEntry)) gold->setVisible(kind == 1);
    if (Node* purple = childByEntry(panel, kPurpleChestEntry)) purple->setVisible(kind == 2);
    if (ui::Text* coins = textByEntry(panel, kCoinsEntry))
        coins->setString(UnluckyPackage::getSaveString(coinsOf(kind)));
    return true;
}
