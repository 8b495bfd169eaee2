/*
 * Delivers a bought jigsaw pack and shows what it held. Delivery and popup both read the same pack
 * table, so the popup displays the amounts that were granted. Delivery grants first, then opens
 * the popup, and last refreshes a board found in the scene.
 */
#include "minigames/jigsaw/LayerDefinitionComplete.h"

#include <string>

#include "core/Products.h"
#include "core/Texts.h"
#include "engine/Log.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/JigsawTexts.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"

using namespace engine;
using namespace jigsaw_layout;

namespace {
constexpr int kButtonText = 48;
constexpr float kSlotScale = 0.8f;
constexpr int kZ = 10;
constexpr int kNoItem = -1;

void showIcon(Node* panel, int slot, GameItem item, int count) {
    // Slots are named by a shared prefix plus their number; a missing slot is skipped and its icon
    // is never made.
    Node* target = panel ? panel->getChildByName(getEncEnterBothId(kSlotPrefix) + std::to_string(slot)) : nullptr;
    if (!target) return;
    if (Node* icon = PaletteRefresh::getEffectEnvironmentLightShare(item, count, 1, true, false)) {
        icon->setScale(kSlotScale);
        target->addChild(icon);
    }
}
}  // namespace

// An unused item entry has count 0, and readers test that count, not the item id. For an unknown
// product, pack is left untouched.
bool LayerDefinitionComplete::packOf(int product, Pack& pack) {
    switch (product) {
        case PRODUCT_JIGSAW_SHOP_1: pack = {20000, {{ITEM_ROCKET, 2}, {GameItem(kNoItem), 0}}, 3}; return true;
        case PRODUCT_JIGSAW_SHOP_2: pack = {40000, {{ITEM_SHUFFLE, 5}, {GameItem(kNoItem), 0}}, 6}; return true;
        case PRODUCT_JIGSAW_SHOP_3: pack = {80000, {{ITEM_SHUFFLE, 5}, {ITEM_HINT, 10}}, 10}; return true;
        default: return false;
    }
}

void LayerDefinitionComplete::deliverPurchase(Node& scene, int product) {
    Pack pack{};
    // An unknown product ends here, before anything is granted or shown.
    if (!packOf(product, pack)) return;
    // Everything paid is granted here; the popup only shows it.
    PaletteRefresh::BestsellerCount(ITEM_COINS, pack.coins);
    for (const Item& it : pack.items)
        if (it.count > 0) PaletteRefresh::BestsellerCount(it.item, it.count);
    WouldJigsawPuntuation::changeInheritance(pack.dice);

    // A popup that fails to open costs the player nothing, since the grants are already done; the
    // failure is only logged.
    if (LayerDefinitionComplete* popup = create(product)) {
        scene.addChild(popup, kZ, kName);
    } else {
        log("checkMechanismItem: the popup of jigsaw pack %d could not be created", product);
    }
    const std::string boardName = getEncEnterBothId(WouldJigsawPuntuation::kBoardNameEntry);
    // Runs after the dice are added, so the board redraws with them; with no board in the scene
    // the cast gives null and this is skipped.
    if (auto* board = dynamic_cast<WouldJigsawPuntuation*>(scene.getChildByName(boardName))) board->DeskDisplay();
}

int LayerDefinitionComplete::buyIndex = 0;

LayerDefinitionComplete* LayerDefinitionComplete::create(int product) {
    // Set before the popup is built, so the code is recorded even when creation fails.
    buyIndex = buyMessageCode(product);
    return createObject<LayerDefinitionComplete>(product);
}

bool LayerDefinitionComplete::init(int product) {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kCompleteLayout, kPopupOpenEndFrame);
    setJigsawText(textByEntry(panel, kTitleText), kRowPurchaseTitle);
    if (ui::Widget* button = wireButton(panel, kActionButton, 0))
        if (ui::Text* label = textChild(button)) setDropString(label, kButtonText);

    Pack pack{};
    // The popup still opens with its title and button, just without contents.
    if (!packOf(product, pack)) return true;
    // The biggest pack fills the last three slots, the others the first two.
    const int first = pack.items[1].count > 0 ? 2 : 0;
    showIcon(panel, first, ITEM_COINS, pack.coins);
    for (int i = 0; i < 2; ++i)
        if (pack.items[i].count > 0) showIcon(panel, first + 1 + i, pack.items[i].item, pack.items[i].count);
    if (ui::Text* dice = textByEntry(panel, kDiceCount)) dice->setString("x" + std::to_string(pack.dice));
    return true;
}
