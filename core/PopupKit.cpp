#include "core/PopupKit.h"

#include <cstdint>

#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

constexpr uint8_t kDimAlpha = 200;
constexpr float kPressedScale = 0.9f;
constexpr uint8_t kPressedGrey = 180;
constexpr int kCloseStartFrame = 80;
constexpr int kCloseEndFrame = 100;
constexpr double kRemoveDelay = 1.0 / 3.0;

}  // namespace

Node* childByEntry(Node* parent, int entry) {
    return parent ? parent->getChildByName(getEncEnterBothId(entry)) : nullptr;
}

Node* popupPanel(Node* root, int panelEntry) { return childByEntry(childByEntry(root, kPopupContent), panelEntry); }

ui::Text* textChild(Node* node) { return node ? node->getChildByName<ui::Text>("Text") : nullptr; }

ui::Text* popupTitle(Node* panel) { return textChild(childByEntry(panel, kPopupTitleHolder)); }

Node* addPopupRoot(Node* popup, const std::string& layoutFile, float tallRaise) {
    Node* root = Layouts::createNode(layoutFile);
    popup->addChild(root);
    root->setPosition(0.0f, Stick_18_9() ? tallRaise : 0.0f);
    return root;
}

bool dimPopup(Node* root) {
    Node* holder = childByEntry(root, kPopupDimHolder);
    if (!holder) return false;
    const Size& size = holder->getContentSize();
    holder->addChild(LayerColor::create(Color4B(0, 0, 0, kDimAlpha), size.width, size.height), -1);
    return true;
}

Timeline* playPopupOpening(Node* root, const std::string& layoutFile, int openEndFrame) {
    Timeline* timeline = Layouts::createTimeline(layoutFile);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, openEndFrame, false);
    return timeline;
}

PopupParts openPopupLayout(Node* popup, const std::string& layoutFile, int openEndFrame, float tallRaise) {
    PopupParts parts;
    parts.root = addPopupRoot(popup, layoutFile, tallRaise);
    dimPopup(parts.root);
    parts.timeline = playPopupOpening(parts.root, layoutFile, openEndFrame);
    return parts;
}

ui::Widget* wirePopupButton(Node* node, const PopupTouchHandler& handler) {
    auto* button = dynamic_cast<ui::Widget*>(node);
    if (button) button->addTouchEventListener(handler);
    return button;
}

ui::Widget* wirePopupButton(Node* node, int tag, const PopupTouchHandler& handler) {
    ui::Widget* button = wirePopupButton(node, handler);
    if (button) button->setTag(tag);
    return button;
}

Node* pressFeedback(Ref* sender, ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return nullptr;
    switch (type) {
        case ui::Widget::TouchEventType::BEGAN:
            button->setScale(kPressedScale);
            button->setColor(Color3B(kPressedGrey, kPressedGrey, kPressedGrey));
            return nullptr;
        case ui::Widget::TouchEventType::MOVED:
            return nullptr;
        case ui::Widget::TouchEventType::CANCELED:
            button->setScale(1.0f);
            button->setColor(Color3B::WHITE);
            return nullptr;
        case ui::Widget::TouchEventType::ENDED:
            button->setScale(1.0f);
            button->setColor(Color3B::WHITE);
            return button;
    }
    return nullptr;
}

bool closePopup(Node* popup, Timeline* timeline, bool& closing, CloseSound sound) {
    // A second tap while the closing frames play changes nothing.
    if (closing) return false;
    closing = true;
    if (sound == CloseSound::Play) playScreenEffect("aab_she_container");
    if (timeline) timeline->gotoFrameAndPlay(kCloseStartFrame, kCloseEndFrame, false);
    popup->runAction(Sequence::create(DelayTime::create(kRemoveDelay), RemoveSelf::create()));
    return true;
}
