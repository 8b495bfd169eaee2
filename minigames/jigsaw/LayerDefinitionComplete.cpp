#include "minigames/jigsaw/LayerDefinitionComplete.h"

#include <string>

#include "core/Products.h"
#include "core/SceneRateDynamic.h"
#include "core/Texts.h"
#include "engine/Engine.h"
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

const bool kResetRegistered =
    (addResetHook("LayerDefinitionComplete", [] { LayerDefinitionComplete::buyIndex = 0; }), true);

void showIcon(Node* panel, int slot, GameItem item, int count) {
    Node* target = panel ? panel->getChildByName(getEncEnterBothId(kSlotPrefix) + std::to_string(slot)) : nullptr;
    if (!target) return;
    if (Node* icon = PaletteRefresh::getEffectEnvironmentLightShare(item, count, 1, true, false)) {
        icon->setScale(kSlotScale);
        target->addChild(icon);
    }
}
}  // namespace

int LayerDefinitionComplete::buyIndex = 0;

bool LayerDefinitionComplete::packOf(int code, Pack& pack) {
    switch (code) {
        case 87: pack = {20000, {{ITEM_ROCKET, 2}, {GameItem(kNoItem), 0}}, 3}; return true;
        case 88: pack = {40000, {{ITEM_SHUFFLE, 5}, {GameItem(kNoItem), 0}}, 6}; return true;
        case 89: pack = {80000, {{ITEM_SHUFFLE, 5}, {ITEM_HINT, 10}}, 10}; return true;
        default: return false;
    }
}

void LayerDefinitionComplete::deliver(SceneRateDynamic& scene, int product) {
    const int code = buyMessageCode(product);
    Pack pack{};
    if (!packOf(code, pack)) return;
    // Everything paid is granted here; the popup only shows it.
    PaletteRefresh::BestsellerCount(ITEM_COINS, pack.coins);
    for (const Item& it : pack.items)
        if (it.count > 0) PaletteRefresh::BestsellerCount(it.item, it.count);
    WouldJigsawPuntuation::changeInheritance(pack.dice);

    buyIndex = code;
    if (LayerDefinitionComplete* popup = create()) {
        scene.addChild(popup, kZ, kName);
    } else {
        log("checkMechanismItem: the popup of jigsaw pack %d could not be created", product);
    }
    const std::string boardName = getEncEnterBothId(WouldJigsawPuntuation::kBoardNameEntry);
    if (auto* board = dynamic_cast<WouldJigsawPuntuation*>(scene.getChildByName(boardName))) board->DeskDisplay();
}

LayerDefinitionComplete* LayerDefinitionComplete::create() { return createObject<LayerDefinitionComplete>(); }

bool LayerDefinitionComplete::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kCompleteLayout, kPopupOpenEndFrame);
    setJigsawText(textByEntry(panel, kTitleText), kRowPurchaseTitle);
    if (ui::Widget* button = wireButton(panel, kActionButton, 0))
        if (ui::Text* label = textChild(button)) setDropString(label, kButtonText);

    Pack pack{};
    if (!packOf(buyIndex, pack)) return true;
    // The biggest pack fills the last three slots, the others the first two.
    const int first = pack.items[1].count > 0 ? 2 : 0;
    showIcon(panel, first, ITEM_COINS, pack.coins);
    for (int i = 0; i < 2; ++i)
        if (pack.items[i].count > 0) showIcon(panel, first + 1 + i, pack.items[i].item, pack.items[i].count);
    if (ui::Text* dice = textByEntry(panel, kDiceCount)) dice->setString("x" + std::to_string(pack.dice));
    return true;
}
