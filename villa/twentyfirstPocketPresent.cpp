#include "villa/twentyfirstPocketPresent.h"

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "villa/VillaHomeLink.h"

using namespace engine;

namespace {
// Built-in string table entries of the popup layout: the layout, its play button
// and the message.
constexpr int kLayoutEntry = 1893;
constexpr int kPlayButton = 319;
constexpr int kMessage = 1400;
constexpr int kOpenEndFrame = 20;
constexpr double kCloseDelay = 1.0 / 3.0;
}  // namespace

twentyfirstPocketPresent* twentyfirstPocketPresent::create() { return createObject<twentyfirstPocketPresent>(); }

void twentyfirstPocketPresent::showInsteadOf(Node* popup, Timeline* timeline, bool& closing) {
    Node* parent = popup->getParent();
    closePopup(popup, timeline, closing);
    if (parent) parent->addChild(create(), 0, "LayerBuildNotEnough");
}

bool twentyfirstPocketPresent::init() {
    if (!Layer::init()) return false;
    const PopupParts parts = openPopupLayout(this, getEncEnterBothId(kLayoutEntry), kOpenEndFrame);
    root_ = parts.root;
    timeline_ = parts.timeline;
    Node* panel = popupPanel(root_);
    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); };
    Node* play = childByEntry(panel, kPlayButton);
    wirePopupButton(play, 1, handler);
    wirePopupButton(childByEntry(panel, kPopupCloseButton), 0, handler);
    if (ui::Text* title = popupTitle(panel)) setDropString(title, 295);
    if (ui::Text* label = textChild(play)) setDropString(label, 297);
    if (auto* message = dynamic_cast<ui::Text*>(childByEntry(panel, kMessage))) setDropString(message, 296);
    return true;
}

void twentyfirstPocketPresent::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    Node* button = pressFeedback(sender, type);
    if (!button || closing_) return;
    closing_ = true;
    const bool play = button->getTag() != 0;
    playScreenEffect("aab_she_container");
    if (timeline_) timeline_->gotoFrameAndPlay(80, 100, false);
    runAction(Sequence::create(DelayTime::create(kCloseDelay), CallFunc::create([play] {
                                   if (play) villahome::showPlayLevelIde();
                               }),
                               RemoveSelf::create()));
}
