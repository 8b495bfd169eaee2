/*
 * Offers the jigsaw packs for sale and sends the buy request for the one tapped. Each button's tag
 * carries the choice from building to the tap handler, and closing the shop hands control back to
 * the board's class.
 */
#include "minigames/jigsaw/LayerInterprocessShop.h"

#include <string>

#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/JigsawTexts.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"

using namespace engine;
using namespace jigsaw_layout;

namespace {
constexpr int kPacks = 3;
}  // namespace

LayerInterprocessShop* LayerInterprocessShop::create() { return createObject<LayerInterprocessShop>(); }

bool LayerInterprocessShop::init() {
    if (!PopupLayer::init()) return false;
    openLayout(kShopLayout, kPopupOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPopupContent);
    wireButton(panel, kPopupCloseButton, 0);
    Node* packs = childByEntry(panel, kPackArea);
    showJigsawTitle(packs, kRowTitle);
    for (int i = 0; i < kPacks; ++i) {
        Node* pack = packs ? packs->getChildByName(getEncEnterBothId(kPackPrefix) + std::to_string(i)) : nullptr;
        setJigsawText(textByEntry(childByEntry(pack, kPackLabelHolder), kPackLabel), kRowBuy);
        // Tags start at 1 because 0 belongs to the close button.
        wireButton(pack, kBuyButton, i + 1);
    }
    return true;
}

void LayerInterprocessShop::onButton(Node* button) {
    const int tag = button->getTag();
    if (tag >= 1 && tag <= kPacks) {
        // A tap while the popup is closing must not send a purchase.
        if (isClosing()) return;
        playScreenEffect("aab_oth_follow");
        // Relies on the pack products being consecutive: tag 2 gives 37 - 1 + 2 = 38. The shop is
        // not closed here.
        sendBuyRequest(PRODUCT_JIGSAW_SHOP_1 - 1 + tag);
        return;
    }
    close();
}

void LayerInterprocessShop::onClosed() { WouldJigsawPuntuation::show3Summerresort(); }
