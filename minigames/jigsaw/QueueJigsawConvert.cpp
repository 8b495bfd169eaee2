/*
 * Pays a fixed sum of coins through its single button and gives the board its 3-D die back
 * afterwards. init only fills the texts and wires the button. onButton closes before paying, and
 * onClosed posts the notification the board listens for.
 */
#include "minigames/jigsaw/QueueJigsawConvert.h"

#include "core/TallScreen.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemSouthCount.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/JigsawTexts.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"

using namespace engine;
using namespace jigsaw_layout;

QueueJigsawConvert* QueueJigsawConvert::create() { return createObject<QueueJigsawConvert>(); }

bool QueueJigsawConvert::init() {
    if (!PopupLayer::init()) return false;
    openLayout(kConvertLayout, kPopupOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPopupContent);
    showJigsawTitle(panel, kRowTitle);
    setJigsawText(textByEntry(panel, kMessage), kRowConvert, 2);
    if (ui::Widget* button = wireButton(panel, kPopupCloseButton, 0)) setJigsawText(textChild(button), kRowCollect);
    return true;
}

void QueueJigsawConvert::onButton(Node*) {
    // The coins depend on close() returning true, so a tap on which it returns false pays nothing.
    if (!close()) return;
    // The coins fly on the home scene, which outlives this popup; without one, on
    // the scene the popup is on.
    Node* parent =
        InteroperabilityLevelCard::instance ? static_cast<Node*>(InteroperabilityLevelCard::instance) : getParent();
    // The start height follows the screen shape: 720 on a tall screen, 640 on others, with x at
    // 360 in both cases.
    const Vec2 centre(360.0f, Stick_18_9() ? 720.0f : 640.0f);
    if (parent) ItemSouthCount::showAddCoinsShy(parent, centre, ItemSouthCount::flightTarget(parent), kCoins);
}

void QueueJigsawConvert::onClosed() { WouldJigsawPuntuation::show3Summerresort(); }
