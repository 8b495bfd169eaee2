#include "villa/twentyfirstPocketPresent.h"

#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/UIText.h"
#include "villa/VillaHomeLink.h"

using namespace engine;

namespace {
// Built-in string table entries of the popup layout: the layout, its play button
// and the message.
constexpr int kLayoutEntry = 1893;
constexpr int kPlayButton = 319;
constexpr int kMessage = 1400;
constexpr double kLevelDelay = 1.0 / 3.0;
}  // namespace

twentyfirstPocketPresent* twentyfirstPocketPresent::create() { return createObject<twentyfirstPocketPresent>(); }

void twentyfirstPocketPresent::showInsteadOf(PopupLayer* popup) {
    Node* parent = popup->getParent();
    popup->close();
    if (parent) parent->addChild(create(), 0, "LayerBuildNotEnough");
}

bool twentyfirstPocketPresent::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    Node* play = wireButton(panel, kPlayButton, 1);
    wireButton(panel, kPopupCloseButton, 0);
    if (ui::Text* title = popupTitle(panel)) setDropString(title, 295);
    if (ui::Text* label = textChild(play)) setDropString(label, 297);
    if (ui::Text* message = textByEntry(panel, kMessage)) setDropString(message, 296);
    return true;
}

void twentyfirstPocketPresent::onButton(Node* button) {
    if (!close()) return;
    if (button->getTag() == 0) return;
    // The level opens as the popup goes, a third of a second after the tap.
    Node* parent = getParent();
    if (!parent) return;
    Node* timer = Node::create();
    parent->addChild(timer);
    timer->runAction(Sequence::create(DelayTime::create(kLevelDelay),
                                      CallFunc::create([] { villahome::showPlayLevelIde(); }), RemoveSelf::create()));
}
