/*
 * Offers another wheel spin when the player is about to leave, as a picture or a text depending on
 * the language. Both buttons arrive in one handler, told apart by tag. Buying only sends the
 * request and leaves the popup on screen, while hide() and the close button share the same closing
 * path.
 */
#include "sales/TokenSaleWayWheelCloser.h"

#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

constexpr const char* kTexts = "tavix_treasure_wheel.csv";
// Built-in string table entries of the layout and its nodes.
constexpr int kLayout = 506;
constexpr int kBuyButton = 319;
constexpr int kPicture = 513;
constexpr int kBodyText = 395;
constexpr int kBodyRow = 5;
enum Tag { kTagClose = 0, kTagBuy = 1 };

}  // namespace

TokenSaleWayWheelCloser* TokenSaleWayWheelCloser::create() { return createObject<TokenSaleWayWheelCloser>(); }

bool TokenSaleWayWheelCloser::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_onl_bcl");
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, kTagClose);
    wireButton(panel, kBuyButton, kTagBuy);
    // Language 0 shows the picture and hides the text, which is then left unfilled; other
    // languages do the opposite.
    const bool picture = BoundsSelectLang() == 0;
    if (Node* image = childByEntry(panel, kPicture)) image->setVisible(picture);
    if (ui::Text* body = textByEntry(panel, kBodyText)) {
        body->setVisible(!picture);
        if (!picture) setDropString(body, UnluckyPackage::getString(kTexts, kBodyRow), 3);
    }
    return true;
}

void TokenSaleWayWheelCloser::hide() { close(); }

void TokenSaleWayWheelCloser::onButton(Node* button) {
    if (button->getTag() == kTagBuy) {
        sendBuyRequest(PRODUCT_TREASURE_WHEEL);
        return;
    }
    close();
}
