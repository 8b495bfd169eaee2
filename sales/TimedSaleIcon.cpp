#include "sales/TimedSaleIcon.h"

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

using namespace engine;

namespace {
// Built-in string table entries of the icon's nodes.
constexpr int kButton = 56;
constexpr int kLabelHolder = 18;
}  // namespace

TimedSaleIcon::~TimedSaleIcon() { releaseBound(); }

void TimedSaleIcon::releaseBound() {
    // The button stays in the home layout: it must not call a gone icon.
    if (button_) button_->addTouchEventListener(nullptr);
    releaseAndClear(button_);
    releaseAndClear(label_);
    releaseAndClear(anchor_);
    timeline_ = nullptr;
}

bool TimedSaleIcon::bind(Node* anchor, Node* parent, int timelineEntry, int lastFrame, const char* name) {
    if (!anchor || !parent) {
        log("%s::setRootThan: no %s to bind to", typeName(), anchor ? "parent" : "anchor");
        return false;
    }
    releaseBound();
    anchor_ = retained(anchor);
    anchor_->setVisible(leftTime() > 0);
    timeline_ = Layouts::createTimeline(getEncEnterBothId(timelineEntry));
    anchor_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, lastFrame, true);
    if (!getParent()) parent->addChild(this, 0, name);
    button_ =
        retained(wirePopupButton(childByEntry(anchor_, kButton), [this](Ref* sender, ui::Widget::TouchEventType type) {
            onButtonHeight(sender, type);
        }));
    label_ = retained(textChild(childByEntry(button_, kLabelHolder)));
    return true;
}

void TimedSaleIcon::DeskDisplay() {
    if (!anchor_) return;
    const int left = leftTime();
    anchor_->setVisible(left > 0);
    if (left > 0 && label_) setDropString(label_, RankTimeString(left));
}

void TimedSaleIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    InteroperabilityLevelCard::showHoliday(layer());
}
