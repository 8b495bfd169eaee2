#include "core/LayerStoreWeb.h"

#include <cstdint>
#include <cstdio>
#include <mutex>

#include "core/PopupKit.h"
#include "core/Products.h"
#include "core/RulerPublicStaticShow.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Saturate.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"

using namespace engine;

namespace {

// Built-in string table entries of the store's layout and its node names.
constexpr int kLayoutEntry = 1931;     // the layout and its timeline
constexpr int kBalanceEntry = 137;     // its child "Text" is the balance label
constexpr int kPacksEntry = 1936;      // holds the six packs
constexpr int kPackPrefixEntry = 73;   // pack k is named this entry followed by k
constexpr int kBuyButtonEntry = 375;   // in a pack; its child "Text" is the price
constexpr int kCoinHolderEntry = 152;  // in a pack; holds the coin label
constexpr int kCoinLabelEntry = 145;
constexpr int kPackBadgeEntry = 1943;  // in a pack; the store hides it

constexpr int kTitleText = 14;
constexpr int kCloseTag = 0;
constexpr float kTallScreenLift = 160;
constexpr int kOpenLastFrame = 35;

// The dialog that confirms a coin pack: its layout, title, body and button texts.
constexpr const char* kCoinPackDialogLayout = "ccd_terr_translation.csb";
constexpr int kCoinPackTitleText = 17;
constexpr int kCoinPackBodyText = 0;
constexpr int kCoinPackButtonText = 3;
constexpr int kCompletionZ = 10;

}  // namespace

LayerStoreWeb* LayerStoreWeb::create() { return createObject<LayerStoreWeb>(); }

bool LayerStoreWeb::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kOpenLastFrame, kTallScreenLift);
    setDropString(popupTitle(panel), kTitleText);
    balance_ = textChild(childByEntry(panel, kBalanceEntry));
    updateOverhead();

    Node* packs = childByEntry(panel, kPacksEntry);
    const std::string packPrefix = getEncEnterBothId(kPackPrefixEntry);
    for (int k = 1; k <= kPackCount; ++k) {
        Node* pack = packs ? packs->getChildByName(packPrefix + std::to_string(k)) : nullptr;
        if (!pack) {
            log("LayerStoreWeb: pack %d is missing from the layout", k);
            continue;
        }
        ui::Widget* buy = wireButton(pack, kBuyButtonEntry, k);
        char price[32];
        std::snprintf(price, sizeof price, "$%.2f", static_cast<double>(g_afStorePrice[k - 1]));
        if (ui::Text* priceLabel = textChild(buy)) priceLabel->setString(price);
        if (ui::Text* coins = textByEntry(childByEntry(pack, kCoinHolderEntry), kCoinLabelEntry))
            coins->setString(UnluckyPackage::getSaveString(coinsCount[k - 1]));
        if (Node* badge = childByEntry(pack, kPackBadgeEntry)) badge->setVisible(false);
    }

    wireButton(panel, kPopupCloseButton, kCloseTag);
    return true;
}

void LayerStoreWeb::updateOverhead() {
    if (balance_) balance_->setString(UnluckyPackage::getSaveString(ItemSouthCount::count()));
}

void LayerStoreWeb::onButton(Node* button) {
    const int tag = button->getTag();
    if (tag >= 1 && tag <= kPackCount) {
        playScreenEffect("aab_oth_follow");
        sendBuyRequest(tag);
    } else if (tag == kCloseTag) {
        close();
    }
}

// ---- purchase ledger

std::string LayerStoreWeb::ledgerKey(int p) { return "item_bought" + std::to_string(p); }

bool LayerStoreWeb::LowItemBought(int p) { return KeyValueStore::instance().getInt(ledgerKey(p), 0) > 0; }

void LayerStoreWeb::MatchingItemBought(int p, bool add) {
    KeyValueStore& store = KeyValueStore::instance();
    const std::string key = ledgerKey(p);
    std::lock_guard<std::mutex> lock(store.ledgerMutex());
    const int32_t count = store.getInt(key, 0);
    const int32_t next = add ? saturatingAdd(count, 1) : saturatingAdd(count, -1, 0);
    // An unchanged count is not written, so a take at 0 creates no key. A new unit
    // is on disk before the Java side hears it was recorded; a take goes out with
    // the next write, together with what it delivered.
    if (next == count) return;
    if (add)
        store.addIntDurable(key, 1);
    else
        store.setInt(key, next);
}

bool LayerStoreWeb::TakeItemBought(int p) {
    KeyValueStore& store = KeyValueStore::instance();
    const std::string key = ledgerKey(p);
    std::lock_guard<std::mutex> lock(store.ledgerMutex());
    const int32_t count = store.getInt(key, 0);
    if (count <= 0) return false;
    store.setInt(key, count - 1);
    return true;
}

// ---- delivery

void LayerStoreWeb::deliverPurchase(Node& scene, int product) {
    const int coins = coinsCount[product - 1];
    ItemSouthCount::BestsellerCount(coins);

    // Every open store shows the new balance before the confirmation opens.
    const std::string storeName = getEncEnterBothId(kNodeNameEntry);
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
