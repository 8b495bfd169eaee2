/*
 * Builds the two ticket pack popups and turns a tap on a pack into a purchase request for the
 * right game. MiniTicketShop::init lays out what both shops share and takes the layout, the game
 * and the title from the subclass. The tag given to a button at wiring carries the choice to
 * onButton: 0 closes, 1 to 3 pick a pack.
 */
#include "minigames/magicpair/MiniTicketShops.h"

#include <string>

#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "minigames/magicpair/LayerMiniYearRoughComplete.h"

using namespace engine;

namespace {
constexpr int kTitleText = 275;
constexpr int kBuyHolder = 78;
constexpr int kBuyButton = 375;
constexpr int kCloseStart = 163;
constexpr int kCloseEnd = 183;
// One below the first pack, because pack tags start at 1: tag 2 gives 25 + 2 = 27.
constexpr int kPackBase = PRODUCT_MINI_TICKETS_1 - 1;

template <class Shop>
Shop* openShop(Node* parent) {
    if (!parent) return nullptr;
    Shop* shop = Shop::create();
    if (shop) parent->addChild(shop, 0, kMiniTicketShopName);
    return shop;
}
}  // namespace

bool MiniTicketShop::init() {
    if (!PopupLayer::init()) return false;
    openLayout(layoutEntry(), 50);
    Node* content = childByEntry(getRoot(), kPopupContent);
    wireButton(content, kPopupCloseButton, 0);
    setTitle(content);
    Node* holder = childByEntry(content, kBuyHolder);
    for (int i = 1; i <= 3; ++i) {
        // The loop index is both the suffix of the node's name and the button's tag, so the
        // layout's numbering decides which product a button buys.
        Node* pack = holder ? holder->getChildByName("Node" + std::to_string(i)) : nullptr;
        wireButton(pack, kBuyButton, i);
    }
    return true;
}

void MiniTicketShop::onButton(Node* button) {
    const int tag = button->getTag();
    if (tag >= 1 && tag <= 3) {
        playScreenEffect("aab_oth_follow");
        // Both shops sell the same product numbers, so the game has to be noted before the request
        // goes out; the product alone would not tell the two apart.
        LayerMiniYearRoughComplete::type = game();
        LayerMiniYearRoughComplete::recordRequest(kPackBase + tag, game());
        sendBuyRequest(kPackBase + tag);
        return;
    }
    close(kCloseStart, kCloseEnd);
}

LayerMagicHeapRecursive* LayerMagicHeapRecursive::create() { return createObject<LayerMagicHeapRecursive>(); }

LayerMagicHeapRecursive* LayerMagicHeapRecursive::open(Node* parent) {
    return openShop<LayerMagicHeapRecursive>(parent);
}

int LayerMagicHeapRecursive::game() const { return LayerMiniYearRoughComplete::kMagicPair; }

void LayerMagicHeapRecursive::setTitle(Node* content) {
    if (ui::Text* title = textByEntry(content, kTitleText)) setDropString(title, 499);
}

LayerMiniMulti_taskingUsa* LayerMiniMulti_taskingUsa::create() { return createObject<LayerMiniMulti_taskingUsa>(); }

LayerMiniMulti_taskingUsa* LayerMiniMulti_taskingUsa::open(Node* parent) {
    return openShop<LayerMiniMulti_taskingUsa>(parent);
}

int LayerMiniMulti_taskingUsa::game() const { return LayerMiniYearRoughComplete::kMonkeyRun; }

void LayerMiniMulti_taskingUsa::setTitle(Node* content) {
    // Language 0 shows the title as a picture and the others as text, so the two visibilities must
    // stay opposite.
    const bool picture = BoundsSelectLang() == 0;
    if (Node* title = childByEntry(content, kPopupTitleHolder)) title->setVisible(picture);
    if (ui::Text* title = textByEntry(content, kTitleText)) {
        setDropString(title, 349);
        title->setVisible(!picture);
    }
}
