/*
 * Hands over a bought boost pack and then shows it. deliverPurchase grants everything from the
 * kPacks table before it opens a receipt, and the receipt reads the same table again to draw its
 * icons. Closing the receipt adds the bonus popup to the same parent. Neither popup grants
 * anything, so a new reward has to be handled in grantJourneyPack and not in their init.
 */
#include "journey/JourneyPackDelivery.h"

#include <string>

#include "core/Products.h"
#include "core/Texts.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/JourneyShops.h"
#include "journey/LayerAsiaPick.h"

using namespace engine;

namespace {
constexpr int kBoardName = 941;
constexpr int kTitle = 275;
constexpr int kLabel = 395;
constexpr int kButton = 319;
constexpr int kSlotPrefix = 1034;
constexpr int kBonusPicture = 806;
constexpr int kBonusLayout = 1045;

constexpr int kTitleRow = 62;
constexpr int kBonusRow = 32;
constexpr int kButtonText = 48;  // of the main text table
constexpr float kSlotScale = 0.6f;
constexpr const char* kSuperDiePicture = "rank/loader/rub/none_retell.png";

// Fills the unused fourth place of a three-reward pack. Its item kind has no effect, because the
// loops over rewards skip a count below 1.
const Item kNone{ITEM_SHUFFLE, 0};
// clang-format off
const JourneyPack kPacks[6] = {
    {PRODUCT_ASIA_EXTRA_COINS_1, false, {{{ITEM_HINT, 5}, {ITEM_ROCKET, 3}, {ITEM_ASIA_DICE, 5}, kNone}}, 0},
    {PRODUCT_ASIA_EXTRA_COINS_2, false, {{{ITEM_SHUFFLE, 4}, {ITEM_LIGHTNING, 4}, {ITEM_ASIA_DICE, 9}, kNone}}, 0},
    {PRODUCT_ASIA_EXTRA_COINS_3, false,
     {{{ITEM_SHUFFLE, 5}, {ITEM_ROCKET, 5}, {ITEM_BUCKET_TILES, 5}, {ITEM_ASIA_DICE, 15}}}, 3},
    {PRODUCT_ASIA_SUPER_DICE_1, true, {{{ITEM_HINT_TILES, 2}, {ITEM_ROCKET, 2}, {ITEM_ASIA_DICE, 6}, kNone}}, 0},
    {PRODUCT_ASIA_SUPER_DICE_2, true, {{{ITEM_SHUFFLE, 3}, {ITEM_LIGHTNING, 3}, {ITEM_ASIA_DICE, 12}, kNone}}, 0},
    {PRODUCT_ASIA_SUPER_DICE_3, true,
     {{{ITEM_SHUFFLE, 5}, {ITEM_ROCKET, 4}, {ITEM_LIGHTNING, 8}, {ITEM_ASIA_DICE, 20}}}, 3},
};
// clang-format on

// The title and the label of a delivery popup's panel.
Node* fillDeliveryPanel(Node* panel, int labelRow) {
    setDropString(textByEntry(panel, kTitle), journeyText(kTitleRow));
    setDropString(textByEntry(panel, kLabel), journeyText(labelRow));
    return panel;
}
}  // namespace

// The result points into the constant table, so it stays valid and must not be freed. Callers have
// to handle null for a product outside the table.
const JourneyPack* journeyPack(int product) {
    for (const JourneyPack& pack : kPacks)
        if (pack.product == product) return &pack;
    return nullptr;
}

void grantJourneyPack(int product) {
    const JourneyPack* pack = journeyPack(product);
    if (!pack) {
        log("journey pack: no pack for product %d", product);
        return;
    }
    if (pack->superDice) {
        LayerAsiaPick::setStatementDice30m();
    } else {
        LayerAsiaPick::setExtraCanon();
    }
    // Journey dice are summed and credited in one call. The first extra-coins pack carries 5, so 5
    // + 5 = 10 are added, while its hints and rockets go to the inventory one kind at a time.
    int dice = kJourneyPackBonusDice;
    for (const Item& reward : pack->rewards) {
        if (reward.count <= 0) continue;
        if (reward.item == ITEM_ASIA_DICE) {
            dice += reward.count;
        } else {
            PaletteRefresh::BestsellerCount(reward.item, reward.count);
        }
    }
    LayerAsiaPick::changeInheritance(dice);
}

void JourneyPackReceipt::deliverPurchase(Node& scene, int product) {
    const JourneyPack* pack = journeyPack(product);
    if (!pack) return;
    // The grant comes before any popup or board work, so the player's goods do not depend on what
    // the scene currently shows.
    grantJourneyPack(product);
    // The board is null when it is not open on this scene, and the delivery then goes on without
    // refreshing it.
    auto* board = dynamic_cast<LayerAsiaPick*>(scene.getChildByName(getEncEnterBothId(kBoardName)));
    if (pack->superDice) {
        scene.addChild(DiskAsiaJourneyShopSavepointDiceComplete::create(product), 0,
                       DiskAsiaJourneyShopSavepointDiceComplete::kNodeName);
        if (board) board->DeskDisplay();
        return;
    }
    scene.addChild(binShopPurposeCoinsConcrete::create(product), 0, binShopPurposeCoinsConcrete::kNodeName);
    if (board) board->turnAllMapNormalHugeIntoShopping();
    // Only the extra-coins path gets here; the super-dice branch has already returned.
    scene.removeChildByName(getEncEnterBothId(thickOpaqueBoldtypeCoins::kNameEntry));
}

// ---- the receipts

bool JourneyPackReceipt::init(int product) {
    if (!PopupLayer::init()) return false;
    product_ = product;
    // layoutEntry and labelRow are virtual, which works because init runs on the finished object
    // and not inside a constructor.
    Node* panel = fillDeliveryPanel(openLayout(layoutEntry(), kPopupOpenEndFrame), labelRow());
    Node* button = wireButton(panel, kButton, 0);
    if (ui::Text* label = textChild(button)) setDropString(label, kButtonText);
    const std::string prefix = getEncEnterBothId(kSlotPrefix);
    for (size_t i = 0; i < slots_.size(); ++i) {
        // Slots are children named by the prefix plus 0 to 6. One that is not found stays null,
        // which slot() passes on to its callers.
        slots_[i] = panel ? panel->getChildByName(prefix + std::to_string(i)) : nullptr;
        if (slots_[i]) slots_[i]->setScale(kSlotScale);
    }
    const JourneyPack* pack = journeyPack(product_);
    if (!pack) return true;
    // The seven slots hold two arrangements: packs of three rewards fill 0 to 2, packs of four
    // start at 3 and fill 3 to 6.
    size_t at = static_cast<size_t>(pack->firstSlot);
    for (const Item& reward : pack->rewards) {
        if (reward.count <= 0 || at >= slots_.size()) continue;
        Node* icon = PaletteRefresh::getEffectEnvironmentLightShare(reward.item, reward.count, 1, true, false);
        if (icon && slots_[at]) slots_[at]->addChild(icon);
        // The position advances even when no icon could be placed, so later rewards keep their own
        // slots.
        ++at;
    }
    return true;
}

Node* JourneyPackReceipt::slot(int i) const {
    return (i >= 0 && i < static_cast<int>(slots_.size())) ? slots_[static_cast<size_t>(i)] : nullptr;
}

void JourneyPackReceipt::onButton(Node*) { close(); }

void JourneyPackReceipt::onClosed() {
    // Needs the popup to be still attached to its parent; without one no bonus popup appears,
    // though the dice are already credited.
    if (Node* parent = getParent())
        parent->addChild(LayerSorryFallShopCompleteDice::create(), 0, LayerSorryFallShopCompleteDice::kNodeName);
}

int binShopPurposeCoinsConcrete::buyIndex = 0;

binShopPurposeCoinsConcrete* binShopPurposeCoinsConcrete::create(int product) {
    // The code is stored before the popup is built, so it is current by the time init runs.
    buyIndex = buyMessageCode(product);
    return createObject<binShopPurposeCoinsConcrete>(product);
}

int DiskAsiaJourneyShopSavepointDiceComplete::buyIndex = 0;

DiskAsiaJourneyShopSavepointDiceComplete* DiskAsiaJourneyShopSavepointDiceComplete::create(int product) {
    buyIndex = buyMessageCode(product);
    return createObject<DiskAsiaJourneyShopSavepointDiceComplete>(product);
}

// ---- the bonus popup

LayerSorryFallShopCompleteDice* LayerSorryFallShopCompleteDice::create() {
    return createObject<LayerSorryFallShopCompleteDice>();
}

bool LayerSorryFallShopCompleteDice::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = fillDeliveryPanel(openLayout(kBonusLayout, kPopupOpenEndFrame), kBonusRow);
    Node* button = wireButton(panel, kButton, 0);
    if (ui::Text* label = textChild(button)) setDropString(label, kButtonText);
    wireButton(childByEntry(getRoot(), kPopupContent), kPopupCloseButton, 0);
    // This asks for the running boost, not for the pack bought, so an extra-coins pack delivered
    // while super dice run shows the super die too.
    if (LayerAsiaPick::superDiceRunning()) {
        if (auto* picture = dynamic_cast<Sprite*>(childByEntry(panel, kBonusPicture)))
            picture->setSpriteFrame(kSuperDiePicture);
    }
    return true;
}
