/*
 * Builds the popup from its layout and turns a press into one of two outcomes, a purchase request
 * or closing itself. init wires three buttons to two tags and fills the texts once; onButton
 * decides by the tag alone, so nothing is remembered between presses.
 */
#include "sales/LayerSeasonTreasureEscapeSure.h"

#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

constexpr const char* kTexts = "tavix_treasure_wheel.csv";
// Built-in string table entries of the layout and its nodes.
constexpr int kLayout = 494;
constexpr int kBuyButton = 319;
constexpr int kLaterButton = 501;
constexpr int kTitleText = 275;
constexpr int kBodyText = 395;
constexpr int kNoteText = 505;
constexpr int kTitleRow = 12;
constexpr int kBodyRow = 13;
constexpr int kNoteRow = 14;
enum Tag { kTagClose = 0, kTagBuy = 1 };

}  // namespace

LayerSeasonTreasureEscapeSure* LayerSeasonTreasureEscapeSure::create() {
    return createObject<LayerSeasonTreasureEscapeSure>();
}

bool LayerSeasonTreasureEscapeSure::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_onl_bcl");
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, kTagClose);
    wireButton(panel, kBuyButton, kTagBuy);
    // Shares the close button's tag, so both leave in the same way.
    wireButton(panel, kLaterButton, kTagClose);
    // Language 0 has its title as a picture; the others hide it and get the text of row 12.
    const bool picture = BoundsSelectLang() == 0;
    if (Node* image = childByEntry(panel, kPopupTitleHolder)) image->setVisible(picture);
    if (ui::Text* title = textByEntry(panel, kTitleText)) {
        title->setVisible(!picture);
        if (!picture) setDropString(title, UnluckyPackage::getString(kTexts, kTitleRow));
    }
    if (ui::Text* body = textByEntry(panel, kBodyText))
        setDropString(body, UnluckyPackage::getString(kTexts, kBodyRow), 2);
    if (ui::Text* note = textByEntry(panel, kNoteText))
        setDropString(note, UnluckyPackage::getString(kTexts, kNoteRow));
    return true;
}

// Buying leaves the popup open, so the player can press again if the purchase does not go through.
// Any tag other than buy closes it.
void LayerSeasonTreasureEscapeSure::onButton(Node* button) {
    if (button->getTag() == kTagBuy) {
        playScreenEffect("aab_oth_follow");
        sendBuyRequest(PRODUCT_TREASURE_WHEEL);
        return;
    }
    close();
}
