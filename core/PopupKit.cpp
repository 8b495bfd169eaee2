/*
 * Implements popups as a layer that loads a layout, dims what is behind it, plays the opening
 * frames and later plays the closing frames before removing itself. Touches on wired buttons run
 * through one path: press feedback first, then, at the end of a touch, the virtual onButton, which
 * closes by default. Node lookups and wiring pass null along, so a layout lacking a node loses
 * that feature instead of stopping the popup. A popup calls init, then openLayout, then wires
 * buttons in the panel it got back; the closing flag lets the closing run happen once.
 */
#include "core/PopupKit.h"

#include <cstdint>

#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

constexpr float kPressedScale = 0.9f;
constexpr float kHolderGrownScale = 1.05f;
constexpr double kHolderScaleTime = 0.05;

// The pressed (or released) look of button.
void showPressed(Node* button, const PressLook& look, bool pressed) {
    // Release sets scale 1 and, below, white outright instead of restoring earlier values, so a
    // button using these looks should rest at scale 1 and untinted.
    if (look.scaleButton) button->setScale(pressed ? kPressedScale : 1.0f);
    if (look.grey) button->setColor(pressed ? Color3B(look.greyLevel, look.greyLevel, look.greyLevel) : Color3B::WHITE);
    if (look.growHolder)
        if (Node* holder = button->getParent())
            holder->runAction(ScaleTo::create(kHolderScaleTime, pressed ? kHolderGrownScale : 1.0f));
}

}  // namespace

Node* pressFeedback(Ref* sender, ui::Widget::TouchEventType type, const PressLook& look) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return nullptr;
    switch (type) {
        case ui::Widget::TouchEventType::BEGAN: showPressed(button, look, true); return nullptr;
        case ui::Widget::TouchEventType::MOVED: return nullptr;
        case ui::Widget::TouchEventType::CANCELED: showPressed(button, look, false); return nullptr;
        // The look is restored before the button is handed back, so the caller may close or remove
        // things without leaving it pressed.
        case ui::Widget::TouchEventType::ENDED: showPressed(button, look, false); return button;
    }
    return nullptr;
}

void continueHomeQueue() { NotificationCenter::instance().postNotification(notify::kCheckShowLayer); }

ui::Widget* wirePopupButton(Node* node, const PopupTouchHandler& handler) {
    // The cast gives null both for a null node and for a node that is no widget, so callers can
    // pass a lookup result unchecked.
    auto* button = dynamic_cast<ui::Widget*>(node);
    if (button) button->addTouchEventListener(handler);
    return button;
}

ui::Widget* wirePopupButton(Node* node, int tag, const PopupTouchHandler& handler) {
    ui::Widget* button = wirePopupButton(node, handler);
    if (button) button->setTag(tag);
    return button;
}

Node* childByEntry(Node* parent, int entry) {
    return parent ? parent->getChildByName(getEncEnterBothId(entry)) : nullptr;
}

ui::Text* textByEntry(Node* parent, int entry) { return dynamic_cast<ui::Text*>(childByEntry(parent, entry)); }

// A missing content node makes the inner lookup null, and the outer one then answers null too.
Node* popupPanel(Node* root, int panelEntry) { return childByEntry(childByEntry(root, kPopupContent), panelEntry); }

ui::Text* textChild(Node* node) { return node ? node->getChildByName<ui::Text>("Text") : nullptr; }

bool addDimLayer(Node* root, uint8_t alpha) {
    Node* holder = childByEntry(root, kPopupDimHolder);
    if (!holder) return false;
    // The size is read once, here; a holder resized later keeps a dim layer of the old size. Order
    // -1 draws it beneath the holder's other children.
    const Size& size = holder->getContentSize();
    holder->addChild(LayerColor::create(Color4B(0, 0, 0, alpha), size.width, size.height), -1);
    return true;
}

EntryLayout loadEntryLayout(int entry) {
    EntryLayout out;
    const std::string file = getEncEnterBothId(entry);
    out.root = Layouts::createNode(file);
    out.timeline = Layouts::createTimeline(file);
    out.root->runAction(out.timeline);
    out.timeline->gotoFrameAndPause(0);
    return out;
}

ui::Text* popupTitle(Node* panel) { return textChild(childByEntry(panel, kPopupTitleHolder)); }

ui::Text* languageTitle(Node* panel, int pictureEntry, int textEntry) {
    // Exactly one of the two is shown: language 0 shows the picture, language 3 the label. The
    // label is returned even while hidden, so the caller can fill it without checking the
    // language.
    const bool picture = BoundsSelectLang() == 0;
    if (Node* image = childByEntry(panel, pictureEntry)) image->setVisible(picture);
    ui::Text* title = textByEntry(panel, textEntry);
    if (title) title->setVisible(!picture);
    return title;
}

// ---- PopupLayer

bool PopupLayer::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_thi_dhtml");
    return true;
}

Node* PopupLayer::openLayout(const std::string& layoutFile, int openEndFrame, float tallRaise, int panelEntry) {
    root_ = Layouts::createNode(layoutFile);
    addChild(root_);
    root_->setPosition(0.0f, Stick_18_9() ? tallRaise : 0.0f);

    // dimAlpha_ is read at this point, so setDimAlpha has an effect only when called before
    // openLayout. A layout without a holder still opens, just undimmed.
    if (!addDimLayer(root_, dimAlpha_)) log("popup layout %s has no dim holder", layoutFile.c_str());

    timeline_ = Layouts::createTimeline(layoutFile);
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, openEndFrame, false);
    return popupPanel(root_, panelEntry);
}

Node* PopupLayer::openLayout(int layoutEntry, int openEndFrame, float tallRaise, int panelEntry) {
    return openLayout(getEncEnterBothId(layoutEntry), openEndFrame, tallRaise, panelEntry);
}

ui::Widget* PopupLayer::wireButton(Node* parent, int entry) {
    // The handler captures this popup, so the wired button must not outlive it; buttons inside the
    // popup's own layout meet that.
    return wirePopupButton(childByEntry(parent, entry),
                           [this](Ref* sender, ui::Widget::TouchEventType type) { onPopupTouch(sender, type); });
}

ui::Widget* PopupLayer::wireButton(Node* parent, int entry, int tag) {
    ui::Widget* button = wireButton(parent, entry);
    if (button) button->setTag(tag);
    return button;
}

void PopupLayer::onPopupTouch(Ref* sender, ui::Widget::TouchEventType type) {
    if (Node* button = pressFeedback(sender, type)) onButton(button);
}

void PopupLayer::onButton(Node*) { close(); }

// The sound is a scoped enum that does not convert to double, so this picks the overload with
// closing frames and the default delay, not the one taking removeDelay.
bool PopupLayer::close(CloseSound sound) { return close(kPopupCloseStartFrame, kPopupCloseEndFrame, sound); }

bool PopupLayer::close(int startFrame, int endFrame, CloseSound sound) {
    return close(startFrame, endFrame, kPopupRemoveDelay, sound);
}

bool PopupLayer::close(int startFrame, int endFrame, double removeDelay, CloseSound sound) {
    // A second tap while the closing frames play changes nothing.
    if (closing_) return false;
    // Set before anything else runs, so a close() made from onClosed or during the delay returns
    // false and cannot queue a second removal.
    closing_ = true;
    if (sound == CloseSound::Play) playScreenEffect("aab_she_container");
    // Without openLayout there is no timeline; the popup then just waits out the delay and goes.
    if (timeline_) timeline_->gotoFrameAndPlay(startFrame, endFrame, false);
    // The order matters: onClosed and the queue step run while the popup is still in the tree, and
    // the removal comes last. continueHomeQueue_ is read when the delay ends, so onClosed can
    // still change it.
    runAction(Sequence::create(DelayTime::create(removeDelay), CallFunc::create([this] {
                                   onClosed();
                                   if (continueHomeQueue_) continueHomeQueue();
                               }),
                               RemoveSelf::create()));
    return true;
}
