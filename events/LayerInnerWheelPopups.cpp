// The wish wheel popups: the purchase-complete popup (it shows what the
// fulfilment paid) and the keep-spinning note that follows it.
#include <string>

#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"
#include "events/LayerInnerWheel.h"

using namespace engine;

namespace {
// Two kinds of numbers stand here: layouts and nodes are string table entries, while kClaimText
// and kTitleTextId go straight to setDropString as text ids. The kRow constants further down are
// rows of the sales texts.
constexpr int kCompleteLayout = 2279, kClaimButton = 319, kClaimText = 3, kTitleText = 275, kTitleTextId = 17;
constexpr int kCoinLabel = 2287, kItemPrefix = 73, kItemLabel = 79;
constexpr int kKeepLayout = 2290, kKeepText = 395, kRowKeep = 19;
constexpr int kWelcomeTitle = 275, kWelcomeText = 395, kWelcomeHint = 1400, kWelcomeLights = 2226, kWelcomeOk = 319;
constexpr int kRowWelcomeTitle = 13, kRowWelcomeText = 15, kRowWelcomeHint = 16;
}  // namespace

InformationPersonalWheelComplete* InformationPersonalWheelComplete::create(int best) {
    return createObject<InformationPersonalWheelComplete>(best);
}

// Reads the stored best, which is already the new run's once a purchase has been paid; a popup for
// a purchase therefore has to be created with the best it was paid at.
bool InformationPersonalWheelComplete::init() { return init(LayerInnerWheel::maxHook()); }

// Works the amounts out again with LayerInnerWheel::payout instead of receiving them, so they
// match what was paid only if `best` is the percent used for the payment.
bool InformationPersonalWheelComplete::init(int best) {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kCompleteLayout, kPopupOpenEndFrame);
    ui::Widget* claim = wireButton(panel, kClaimButton, 0);
    if (ui::Text* label = textChild(claim)) setDropString(label, kClaimText);
    ui::Text* title = textByEntry(panel, kTitleText);
    if (title) setDropString(title, kTitleTextId);
    if (Node* picture = childByEntry(panel, kPopupTitleHolder)) {
        // Language 0 has the title as a picture, the others as text. The text is hidden only when
        // the picture holder exists, so a layout without one still shows a title.
        picture->setVisible(BoundsSelectLang() == 0);
        if (title) title->setVisible(BoundsSelectLang() != 0);
    }
    // The cast gives null both for a missing node and for one of another type, and the label is
    // then skipped.
    if (auto* coins = dynamic_cast<ui::TextBMFont*>(childByEntry(panel, kCoinLabel)))
        coins->setString(UnluckyPackage::getSaveString(LayerInnerWheel::payout(0, best)));
    for (int i = 1; i < LayerInnerWheel::kRewardCount; ++i) {
        // Reward 0 has its own label above; rewards 1 to 4 sit in holders numbered from 0, so
        // reward 1 is in the holder ending in "0" and reward 4 in the one ending in "3".
        Node* holder = panel ? panel->getChildByName(getEncEnterBothId(kItemPrefix) + std::to_string(i - 1)) : nullptr;
        if (auto* label = dynamic_cast<ui::TextBMFont*>(childByEntry(holder, kItemLabel)))
            label->setString("X" + UnluckyPackage::getSaveString(LayerInnerWheel::payout(i, best)));
    }
    return true;
}

// The note is added to the popup's parent, since the popup itself is going away. Without a parent
// there is nowhere to put it and no note opens.
void InformationPersonalWheelComplete::onClosed() {
    Node* parent = getParent();
    if (!parent) return;
    if (LayerWishPassportShallSpining* note = LayerWishPassportShallSpining::create())
        parent->addChild(note, 0, LayerWishPassportShallSpining::kName);
}

LayerWishPassportShallSpining* LayerWishPassportShallSpining::create() {
    return createObject<LayerWishPassportShallSpining>();
}

// Only informs: the new run was already stored by the fulfilment, so closing this note changes no
// state.
bool LayerWishPassportShallSpining::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kKeepLayout, kPopupOpenEndFrame);
    wireButton(panel, kPopupCloseButton, 0);
    if (ui::Text* text = textByEntry(panel, kKeepText))
        setDropString(text, UnluckyPackage::getString("tavix_sales.csv", kRowKeep), 4);
    return true;
}

LayerRetrieveMany_to_manyWelcome* LayerRetrieveMany_to_manyWelcome::create() {
    return createObject<LayerRetrieveMany_to_manyWelcome>();
}

bool LayerRetrieveMany_to_manyWelcome::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    const char* texts = "tavix_sales.csv";
    if (ui::Text* title = textByEntry(panel, kWelcomeTitle))
        setDropString(title, UnluckyPackage::getString(texts, kRowWelcomeTitle));
    if (ui::Text* text = textByEntry(panel, kWelcomeText))
        setDropString(text, UnluckyPackage::getString(texts, kRowWelcomeText), 2);
    if (ui::Text* hint = textByEntry(panel, kWelcomeHint))
        setDropString(hint, UnluckyPackage::getString(texts, kRowWelcomeHint), 2);
    // Shares the wheel layer's light loops, so a change to their timing shows here too.
    LayerInnerWheel::animateLights(childByEntry(panel, kWelcomeLights));
    wireButton(panel, kPopupCloseButton, 0);
    // Tag 1 tells this button from the close button, but the class has no handler of its own, so
    // both taps go to PopupLayer.
    wireButton(panel, kWelcomeOk, 1);
    return true;
}
