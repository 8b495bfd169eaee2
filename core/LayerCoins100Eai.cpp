#include "core/LayerCoins100Eai.h"

#include <new>

#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout and the node names inside it.
constexpr int kLayout = 1922;
constexpr int kDimHolder = 1;
constexpr int kContent = 6;
constexpr int kPanel = 7;
constexpr int kCloseButton = 8;
constexpr int kTitleHolder = 9;
constexpr int kOkButton = 319;
constexpr int kBodyLabel = 1400;

// Main text table ids.
constexpr int kTitleText = 41;
constexpr int kBodyText = 42;
constexpr int kBodyLines = 2;
constexpr int kOkText = 3;

constexpr float kTallRaise = 80.0f;
constexpr int kOpenEndFrame = 20;
constexpr int kCloseStartFrame = 80;
constexpr int kCloseEndFrame = 100;
constexpr double kRemoveDelay = 1.0 / 3.0;

Node* child(Node* parent, int entry) { return parent ? parent->getChildByName(getEncEnterBothId(entry)) : nullptr; }

}  // namespace

LayerCoins100Eai* LayerCoins100Eai::create() {
    auto* layer = new (std::nothrow) LayerCoins100Eai();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerCoins100Eai::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_thi_dhtml");

    const std::string layout = getEncEnterBothId(kLayout);
    root_ = Layouts::createNode(layout);
    addChild(root_);
    root_->setPosition(0.0f, Stick_18_9() ? kTallRaise : 0.0f);
    timeline_ = Layouts::createTimeline(layout);
    root_->runAction(timeline_);

    if (Node* dim = child(root_, kDimHolder)) {
        const Size& size = dim->getContentSize();
        dim->addChild(LayerColor::create(Color4B(0, 0, 0, 200), size.width, size.height), -1);
    }
    timeline_->gotoFrameAndPlay(0, kOpenEndFrame, false);

    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); };
    Node* panel = child(child(root_, kContent), kPanel);
    closeButton_ = dynamic_cast<ui::Button*>(child(panel, kCloseButton));
    if (closeButton_) {
        closeButton_->setTag(kTagClose);
        closeButton_->addTouchEventListener(handler);
    }
    if (auto* body = dynamic_cast<ui::Text*>(child(panel, kBodyLabel))) setDropString(body, kBodyText, kBodyLines);
    if (auto* ok = dynamic_cast<ui::Widget*>(child(panel, kOkButton))) {
        ok->setTag(kTagOk);
        ok->addTouchEventListener(handler);
        if (auto* label = ok->getChildByName<ui::Text>("Text")) setDropString(label, kOkText);
    }
    if (Node* holder = child(panel, kTitleHolder)) {
        if (auto* title = holder->getChildByName<ui::Text>("Text")) setDropString(title, kTitleText);
    }
    return true;
}

void LayerCoins100Eai::onButtonHeight(Ref* button, ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(button);
    if (!node) return;
    switch (type) {
        case ui::Widget::TouchEventType::BEGAN:
            node->setScale(0.9f);
            node->setColor(Color3B(180, 180, 180));
            break;
        case ui::Widget::TouchEventType::CANCELED:
            node->setScale(1.0f);
            node->setColor(Color3B::WHITE);
            break;
        case ui::Widget::TouchEventType::ENDED:
            node->setScale(1.0f);
            node->setColor(Color3B::WHITE);
            // A second tap while the closing frames play changes nothing.
            if (closing_) break;
            closing_ = true;
            playScreenEffect("aab_she_container");
            timeline_->gotoFrameAndPlay(kCloseStartFrame, kCloseEndFrame, false);
            runAction(Sequence::create(DelayTime::create(kRemoveDelay), RemoveSelf::create()));
            break;
        case ui::Widget::TouchEventType::MOVED:
            break;
    }
}
