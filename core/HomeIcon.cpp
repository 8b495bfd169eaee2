#include "core/HomeIcon.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;

HomeIcon::~HomeIcon() {
    unschedule(&HomeIcon::CascadingTime);
    releaseBound();
}

void HomeIcon::releaseBound() {
    // The button stays in the home layout: it must not call a gone icon.
    if (button_) button_->addTouchEventListener(nullptr);
    for (Ref* r : held_) r->release();
    held_.clear();
    anchor_ = nullptr;
    button_ = nullptr;
    timeline_ = nullptr;
}

void HomeIcon::holdAnchor(Node* anchor) {
    releaseBound();
    anchor_ = hold(anchor);
}

bool HomeIcon::bindAnchor(Node* anchor, Node* parent, const char* name) {
    if (!anchor || !parent) {
        log("%s::setRootThan: no %s to bind to", typeName(), anchor ? "parent" : "anchor");
        return false;
    }
    holdAnchor(anchor);
    if (!getParent()) {
        if (name) {
            parent->addChild(this, 0, name);
        } else {
            parent->addChild(this);
        }
    }
    return true;
}

Timeline* HomeIcon::runTimeline(int timelineEntry, int lastFrame) {
    if (!anchor_) return nullptr;
    timeline_ = hold(Layouts::createTimeline(getEncEnterBothId(timelineEntry)));
    if (!timeline_) return nullptr;
    anchor_->runAction(timeline_);
    if (lastFrame == kRestOnFirstFrame) {
        timeline_->gotoFrameAndPause(0);
    } else {
        timeline_->gotoFrameAndPlay(0, lastFrame, true);
    }
    return timeline_;
}

ui::Widget* HomeIcon::wireButton(Node* holder, int entry) {
    if (button_) button_->addTouchEventListener(nullptr);
    button_ = hold(wirePopupButton(childByEntry(holder, entry), [this](Ref* sender, ui::Widget::TouchEventType type) {
        onButtonHeight(sender, type);
    }));
    return button_;
}

void HomeIcon::tickEverySecond() {
    unschedule(&HomeIcon::CascadingTime);
    schedule(&HomeIcon::CascadingTime, 1.0f);
}

void HomeIcon::CascadingTime(float) { DeskDisplay(); }

void HomeIcon::showTimeLeft(int left, ui::Text* label) {
    if (!anchor_) return;
    anchor_->setVisible(left > 0);
    if (left > 0 && label) setDropString(label, RankTimeString(left));
}
