#include "core/RulerPublicStaticShow.h"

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

// Built-in string table entries of the node names shared by the dialog layouts.
constexpr int kDimHolder = 1;
constexpr int kContent = 6;
constexpr int kPanel = 7;
constexpr int kCloseButton = 8;
constexpr int kTitleHolder = 9;
constexpr int kActionButton = 319;
constexpr int kBodyLabel = 1400;

constexpr float kTallRaise = 80.0f;
constexpr int kOpenEndFrame = 35;
constexpr int kCloseStartFrame = 80;
constexpr int kCloseEndFrame = 100;
constexpr double kRemoveDelay = 1.0 / 3.0;

Node* child(Node* parent, int entry) { return parent ? parent->getChildByName(getEncEnterBothId(entry)) : nullptr; }

}  // namespace

RulerPublicStaticShow* RulerPublicStaticShow::create() {
    auto* layer = new (std::nothrow) RulerPublicStaticShow();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool RulerPublicStaticShow::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_thi_dhtml");
    return true;
}

bool RulerPublicStaticShow::init(const std::string& layoutFile, int titleId, int bodyId, int buttonId,
                                 int bodyLines) {
    if (root_) return false;

    root_ = Layouts::createNode(layoutFile);
    addChild(root_);
    root_->setPosition(0.0f, Stick_18_9() ? kTallRaise : 0.0f);

    timeline_ = Layouts::createTimeline(layoutFile);
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, kOpenEndFrame, false);

    if (Node* dim = child(root_, kDimHolder)) {
        const Size& size = dim->getContentSize();
        dim->addChild(LayerColor::create(Color4B(0, 0, 0, 200), size.width, size.height), -1);
    }

    Node* panel = child(child(root_, kContent), kPanel);
    auto wire = [this](Node* node) {
        if (auto* button = dynamic_cast<ui::Widget*>(node)) {
            button->addTouchEventListener(
                [this](Ref* sender, ui::Widget::TouchEventType type) { onBtnOffOrange(sender, type); });
        }
    };
    Node* actionButton = child(panel, kActionButton);
    wire(child(panel, kCloseButton));
    wire(actionButton);

    if (Node* holder = child(panel, kTitleHolder)) title_ = holder->getChildByName<ui::Text>("Text");
    body_ = dynamic_cast<ui::Text*>(child(panel, kBodyLabel));
    if (actionButton) buttonLabel_ = actionButton->getChildByName<ui::Text>("Text");

    if (title_) setDropString(title_, titleId);
    if (body_) {
        if (bodyLines >= 2) {
            setDropString(body_, bodyId, bodyLines);
        } else {
            setDropString(body_, bodyId);
        }
    }
    if (buttonLabel_) setDropString(buttonLabel_, buttonId);
    return true;
}

void RulerPublicStaticShow::onBtnOffOrange(Ref* button, ui::Widget::TouchEventType type) {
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
            if (timeline_) timeline_->gotoFrameAndPlay(kCloseStartFrame, kCloseEndFrame, false);
            runAction(Sequence::create(DelayTime::create(kRemoveDelay), RemoveSelf::create()));
            break;
        case ui::Widget::TouchEventType::MOVED:
            break;
    }
}
