// The treasure express popups: the purchase-complete popup (it shows what the
// fulfilment paid) and the help popup.
#include <string>

#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {
const char* const kTexts = "tavix_treasure_express.csv";
constexpr int kCompleteLayout = 387, kClaimButton = 319, kClaimText = 3, kTitleText = 275, kCaption = 395;
constexpr int kRowCompleteTitle = 13, kRowCaption = 10;
constexpr int kHelpLayout = 397, kHelpTitlePicture = 406;
constexpr int kHelpTexts[3] = {311, 403, 404};
constexpr int kRowHelpTitle = 5, kRowHelpFirst = 6;

// Image title in language 0, text in the others (only when the image exists).
void titleByLanguage(Node* panel, int pictureEntry, int row, int lines) {
    // The text is filled in either case, but its visibility is switched only when the layout has
    // the picture; without one it keeps the layout's own visibility, in language 0 too.
    ui::Text* text = textByEntry(panel, kTitleText);
    if (text) setDropString(text, UnluckyPackage::getString(kTexts, row), lines);
    Node* picture = childByEntry(panel, pictureEntry);
    if (!picture) return;
    picture->setVisible(BoundsSelectLang() == 0);
    if (text) text->setVisible(BoundsSelectLang() != 0);
}
}  // namespace

BoorbellSaleBinaryExpressComplete* BoorbellSaleBinaryExpressComplete::create() {
    return createObject<BoorbellSaleBinaryExpressComplete>();
}

bool BoorbellSaleBinaryExpressComplete::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kCompleteLayout, kPopupOpenEndFrame);
    ui::Widget* claim = wireButton(panel, kClaimButton, 0);
    // kClaimText is passed as a number and not as a row of kTexts, unlike the other texts here.
    if (ui::Text* label = textChild(claim)) setDropString(label, kClaimText);
    titleByLanguage(panel, kPopupTitleHolder, kRowCompleteTitle, 1);
    if (ui::Text* caption = textByEntry(panel, kCaption))
        setDropString(caption, UnluckyPackage::getString(kTexts, kRowCaption), 2);
    if (!panel) return true;
    // The four stored cells, as the fulfilment paid them.
    for (int k = 0; k < BenefitJumperTreasureExpress::kSlotCount; ++k) {
        // The cells are read while the popup opens; OfferMove() clears the collected count only
        // after this popup has closed.
        const int c = BenefitJumperTreasureExpress::config(BenefitJumperTreasureExpress::kFirstCell + size_t(k));
        // An index outside the track is skipped. The position below follows k, so a skipped cell
        // leaves a gap in the row.
        if (c < 0 || c >= BenefitJumperTreasureExpress::kCellCount) continue;
        Node* icon = PaletteRefresh::getNode(GameItem(BenefitJumperTreasureExpress::rewardItems[c]),
                                             BenefitJumperTreasureExpress::cellAmount(c), 5, true);
        if (!icon) continue;
        // The icons stand 108 apart: x is 113, 221, 329 and 437 for k from 0 to 3.
        icon->setPosition(Vec2(113.0f + 108.0f * float(k), 238.0f));
        icon->setScale(0.6f);
        panel->addChild(icon, 0, "reward_" + std::to_string(k));
    }
    return true;
}

void BoorbellSaleBinaryExpressComplete::onButton(Node*) { close(); }

// Starts the departure on the express layer, which is found by name among the children of the same
// parent. If the layer is not there, nothing moves.
void BoorbellSaleBinaryExpressComplete::onClosed() {
    Node* parent = getParent();
    if (!parent) return;
    if (auto* layer = parent->getChildByName<BenefitJumperTreasureExpress>(
            getEncEnterBothId(BenefitJumperTreasureExpress::kNameEntry)))
        layer->OfferMove();
}

BetterSaleTreasureFiniteHelp* BetterSaleTreasureFiniteHelp::create() {
    return createObject<BetterSaleTreasureFiniteHelp>();
}

bool BetterSaleTreasureFiniteHelp::init() {
    if (!PopupLayer::init()) return false;
    setDimAlpha(250);
    openLayout(kHelpLayout, 108);
    Node* panel = childByEntry(getRoot(), kPopupContent);
    wireButton(panel, kPopupCloseButton, 0);
    // Rows 6, 7 and 8 of the table fill the nodes 311, 403 and 404 in that order, so the rows and
    // kHelpTexts have to keep matching.
    for (int i = 0; i < 3; ++i) {
        if (ui::Text* t = textByEntry(panel, kHelpTexts[i]))
            setDropString(t, UnluckyPackage::getString(kTexts, kRowHelpFirst + i), 3);
    }
    titleByLanguage(panel, kHelpTitlePicture, kRowHelpTitle, 1);
    return true;
}

// The closing frames 120 to 140 lie past the opening ones, which end at 108.
void BetterSaleTreasureFiniteHelp::onButton(Node*) { close(120, 140); }
