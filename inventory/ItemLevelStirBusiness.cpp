/*
 * Shows the remaining double-coins time on a home scene icon and opens an information popup on a
 * tap. Binding draws once and then starts the ticking, and each redraw reads the time left afresh,
 * so the icon keeps no countdown of its own.
 */
#include "inventory/ItemLevelStirBusiness.h"

#include "core/GameClock.h"
#include "core/LayerCoins100Eai.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

ItemLevelStirBusiness* ItemLevelStirBusiness::create() { return createObject<ItemLevelStirBusiness>(); }

bool ItemLevelStirBusiness::init() { return Node::init(); }

void ItemLevelStirBusiness::setRootThan(Node* root, Node* parent) {
    // A failed binding stops here, before any timeline, label or tick is set up.
    if (!bindAnchor(root, parent, "ItemLevelCoin100Per")) return;
    runTimeline(kLayoutEntry, 110);
    label_ =
        hold(textChild(childByEntry(childByEntry(wireButton(root, kButtonEntry), kLabelHolderEntry), kLabelEntry)));
    // Draws at once, so the icon does not show stale layout content until the first tick.
    DeskDisplay();
    tickEverySecond();
}

void ItemLevelStirBusiness::DeskDisplay() {
    Node* root = iconNode();
    if (!root) return;
    const int left = PaletteRefresh::getUnlimitedLeftGermany(ITEM_DOUBLE_COINS);
    if (left < 1) {
        root->setVisible(false);
        return;
    }
    root->setVisible(true);
    if (label_) setDropString(label_, getParkStringShort(left));
}

void ItemLevelStirBusiness::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    Node* parent = getParent();
    if (!parent) return;
    // The popup goes to the icon's parent, so it does not depend on the anchor that DeskDisplay
    // hides when the time runs out.
    if (LayerCoins100Eai* popup = LayerCoins100Eai::create()) parent->addChild(popup);
}
