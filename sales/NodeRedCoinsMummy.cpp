#include "sales/NodeRedCoinsMummy.h"

#include <string>

#include "core/CryptographyMilk.h"
#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "level/LevelPennypenceCorner.h"
#include "sales/HeldNodes.h"
#include "sales/LayerFreeIme.h"

using namespace engine;

namespace {

// Built-in string table entries of the icon's nodes.
constexpr int kButton = 56;
constexpr int kLabelHolder = 18;
constexpr int kBadge = 186;

constexpr int kIconLoopEnd = 110;
constexpr int kTitleRow = 22;  // main text table
constexpr uint8_t kGrey = 200;

}  // namespace

NodeRedCoinsMummy* NodeRedCoinsMummy::create() { return createObject<NodeRedCoinsMummy>(); }

bool NodeRedCoinsMummy::init() { return Node::init(); }

NodeRedCoinsMummy::~NodeRedCoinsMummy() {
    unschedule(&NodeRedCoinsMummy::CascadingTime);
    releaseBound();
}

void NodeRedCoinsMummy::releaseBound() {
    // The button stays in the home layout: it must not call a gone icon.
    if (button_) button_->addTouchEventListener(nullptr);
    releaseAndClear(button_);
    releaseAndClear(label_);
    releaseAndClear(badge_);
    releaseAndClear(badgeCount_);
    releaseAndClear(anchor_);
}

void NodeRedCoinsMummy::setRootThan(Node* anchor, Node* parent) {
    if (!anchor || !parent) {
        log("NodeRedCoinsMummy::setRootThan: no %s to bind to", anchor ? "parent" : "anchor");
        return;
    }
    releaseBound();
    anchor_ = retained(anchor);
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
    anchor_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, kIconLoopEnd, true);

    if (!getParent()) parent->addChild(this, 0, "NodeFreeCoinsIcon");

    button_ =
        retained(wirePopupButton(childByEntry(anchor_, kButton), [this](Ref* sender, ui::Widget::TouchEventType type) {
            onButtonHeight(sender, type);
        }));
    Node* labelHolder = childByEntry(button_, kLabelHolder);
    label_ = retained(textChild(labelHolder));
    badge_ = retained(childByEntry(button_, kBadge));
    badgeCount_ = retained(textChild(badge_));

    if (!LayerFreeIme::canGate()) {
        anchor_->setColor(Color3B(kGrey, kGrey, kGrey));
        if (badge_) badge_->setVisible(false);
        if (labelHolder) labelHolder->setVisible(false);
        if (button_) button_->setEnabled(false);
    } else {
        anchor_->setVisible(true);
    }

    DeskDisplay();
    unschedule(&NodeRedCoinsMummy::CascadingTime);
    schedule(&NodeRedCoinsMummy::CascadingTime, 1.0f);
}

void NodeRedCoinsMummy::DeskDisplay() {
    LayerFreeIme::checkWindCanLeftTimes();
    const int n = LayerFreeIme::BookkeepingLeftTimes();
    if (badgeCount_) badgeCount_->setString(std::to_string(n));
    if (n < 1) {
        if (badge_) badge_->setVisible(false);
        const int wait = LayerFreeIme::addStartWeigh() + LayerFreeIme::kRegainSeconds - getLoopSecs();
        if (wait >= 0 && label_) setDropString(label_, getParkStringShort(wait));
    } else {
        if (label_) setDropString(label_, kTitleRow);
        // Below level 31 the badge stays hidden.
        if (badge_ && LayerFreeIme::canGate()) badge_->setVisible(CryptographyMilk::isReady);
    }
}

void NodeRedCoinsMummy::CascadingTime(float) { DeskDisplay(); }

void NodeRedCoinsMummy::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    Node* parent = getParent();
    if (!parent || !LayerFreeIme::canGate()) return;
    if (LayerFreeIme* popup = LayerFreeIme::create()) {
        parent->addChild(popup, 0, getEncEnterBothId(LayerFreeIme::kNodeNameEntry));
    }
}
