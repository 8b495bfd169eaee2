/*
 * Builds the two boost shops from their Page records and decides which one to offer. The button
 * tags tie init to onButton: 0 closes, and 1 to 3 stand for the three offers. A purchase only
 * sends a request from here; the shop itself grants nothing. offerJourneyShop relies on the
 * board's anchors, whose visibility the boost widgets keep up to date.
 */
#include "journey/JourneyShops.h"

#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/LayerAsiaPick.h"

using namespace engine;

namespace {
constexpr int kContent = 851;
constexpr int kTitlePicture = 9;
constexpr int kTitleLabel = 275;
constexpr int kDescription = 855;
constexpr int kSubtitle = 910;
constexpr int kOfferPrefix = 73;
constexpr int kBuyButton = 375;
constexpr int kValueHolder = 913;
constexpr int kValueLabel = 915;

constexpr int kTitleRow = 0;
constexpr int kSubtitleRow = 6;
constexpr int kValueRow = 45;
}  // namespace

bool JourneyShop::init() {
    if (!PopupLayer::init()) return false;
    const Page p = page();
    Node* content = openLayout(p.layoutEntry, kPopupOpenEndFrame, kPopupTallRaise, kContent);
    // The close button is looked up under the root's popup content, not under the content node
    // that holds the offers.
    wireButton(childByEntry(getRoot(), kPopupContent), kPopupCloseButton, 0);
    const bool picture = BoundsSelectLang() == 0;
    if (Node* title = childByEntry(content, kTitlePicture)) title->setVisible(picture);
    if (ui::Text* title = textByEntry(content, kTitleLabel)) {
        setDropString(title, journeyText(kTitleRow));
        title->setVisible(!picture);
    }
    if (ui::Text* label = textByEntry(content, kDescription)) setDropString(label, journeyText(p.descriptionRow), 2);
    setDropString(textByEntry(content, kSubtitle), journeyText(kSubtitleRow));
    const std::string prefix = getEncEnterBothId(kOfferPrefix);
    for (int i = 0; i < 3; ++i) {
        Node* offer = content ? content->getChildByName(prefix + std::to_string(i)) : nullptr;
        // Tags start at 1 because 0 already belongs to the close button.
        wireButton(offer, kBuyButton, i + 1);
        setDropString(textByEntry(childByEntry(offer, kValueHolder), kValueLabel), journeyText(kValueRow));
    }
    return true;
}

void JourneyShop::onButton(Node* button) {
    const int tag = button->getTag();
    if (tag >= 1 && tag <= 3) {
        playScreenEffect("aab_oth_follow");
        // The three products of a shop must have consecutive numbers: with a first product of 40,
        // tag 2 requests 40 + 2 - 1 = 41. The shop is not closed here after the request.
        sendBuyRequest(page().firstProduct + tag - 1);
        return;
    }
    close();
}

thickOpaqueBoldtypeCoins* thickOpaqueBoldtypeCoins::create() { return createObject<thickOpaqueBoldtypeCoins>(); }

JourneyShop::Page thickOpaqueBoldtypeCoins::page() const { return {902, 5, PRODUCT_ASIA_EXTRA_COINS_1}; }

LayerThereJourneyWarnSuperDice* LayerThereJourneyWarnSuperDice::create() {
    return createObject<LayerThereJourneyWarnSuperDice>();
}

JourneyShop::Page LayerThereJourneyWarnSuperDice::page() const { return {917, 7, PRODUCT_ASIA_SUPER_DICE_1}; }

void offerJourneyShop(LayerAsiaPick* board, Node* parent) {
    if (!parent) return;
    Node* anchor = board ? board->getExtraCoinsAnchor() : nullptr;
    // The visible extra-coins anchor decides, so the offer matches the widget on the board. If
    // both widgets show, extra coins win; without a board or anchor the super-dice shop is
    // offered.
    if (anchor && anchor->isVisible()) {
        const std::string name = getEncEnterBothId(thickOpaqueBoldtypeCoins::kNameEntry);
        // The lookup by name keeps a second copy from being stacked on a shop that is already
        // open.
        if (!parent->getChildByName(name)) parent->addChild(thickOpaqueBoldtypeCoins::create(), 0, name);
        return;
    }
    if (!parent->getChildByName(LayerThereJourneyWarnSuperDice::kNodeName))
        parent->addChild(LayerThereJourneyWarnSuperDice::create(), 0, LayerThereJourneyWarnSuperDice::kNodeName);
}
