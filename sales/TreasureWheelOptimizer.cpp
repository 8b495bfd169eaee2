#include "sales/TreasureWheelOptimizer.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "sales/HeldNodes.h"
#include "sales/LayerSaleSurferImplicit.h"

using namespace engine;

namespace {

// Built-in string table entries of the icon's nodes.
constexpr int kButton = 56;
constexpr int kLabelHolder = 18;

}  // namespace

TreasureWheelOptimizer* TreasureWheelOptimizer::create() { return createObject<TreasureWheelOptimizer>(); }

bool TreasureWheelOptimizer::init() { return Node::init(); }

TreasureWheelOptimizer::~TreasureWheelOptimizer() {
    unschedule(&TreasureWheelOptimizer::CascadingTime);
    releaseBound();
}

void TreasureWheelOptimizer::releaseBound() {
    // The button stays in the home layout: it must not call a gone icon.
    if (button_) button_->addTouchEventListener(nullptr);
    releaseAndClear(button_);
    releaseAndClear(label_);
    releaseAndClear(anchor_);
}

void TreasureWheelOptimizer::setRootThan(Node* anchor, Node* parent) {
    if (!anchor || !parent) {
        log("TreasureWheelOptimizer::setRootThan: no %s to bind to", anchor ? "parent" : "anchor");
        return;
    }
    releaseBound();
    anchor_ = retained(anchor);
    anchor_->setVisible(LayerSaleSurferImplicit::running());
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
    anchor_->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    if (!getParent()) parent->addChild(this, 0, "TreasureWheelIcon");

    button_ =
        retained(wirePopupButton(childByEntry(anchor_, kButton), [this](Ref* sender, ui::Widget::TouchEventType type) {
            onButtonHeight(sender, type);
        }));
    label_ = retained(textChild(childByEntry(button_, kLabelHolder)));
    DeskDisplay();
    unschedule(&TreasureWheelOptimizer::CascadingTime);
    schedule(&TreasureWheelOptimizer::CascadingTime, 1.0f);
}

void TreasureWheelOptimizer::DeskDisplay() {
    if (!anchor_) return;
    const int left = LayerSaleSurferImplicit::TriangulationLeftTime();
    anchor_->setVisible(left > 0);
    if (left > 0 && label_) setDropString(label_, RankTimeString(left));
}

void TreasureWheelOptimizer::CascadingTime(float) { DeskDisplay(); }

void TreasureWheelOptimizer::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    playScreenEffect("aab_oth_follow");
    InteroperabilityLevelCard::showHoliday(ELAYER_TREASURE_WHEEL);
}
