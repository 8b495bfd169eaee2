/*
 * Binds an icon to layout nodes it does not own. Anchor, button and timeline each pass through
 * hold, which retains them, and releaseBound gives everything back in one go. The anchor comes
 * first: runTimeline and showTimeLeft do nothing without one, and a new binding drops the earlier
 * button and timeline. Touches and the one-second tick both end in virtual methods of the derived
 * icon.
 */
#include "core/HomeIcon.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;

template <class Base>
HomeIconOf<Base>::~HomeIconOf() {
    this->unschedule(&HomeIconOf::CascadingTime);
    releaseBound();
}

template <class Base>
void HomeIconOf<Base>::releaseBound() {
    // The button stays in the home layout: it must not call a gone icon.
    if (button_) button_->addTouchEventListener(nullptr);
    // Each entry stands for one retain, so a node held twice is released twice. Clearing the list
    // lets the destructor run this again after a rebind.
    for (Ref* r : held_) r->release();
    held_.clear();
    anchor_ = nullptr;
    button_ = nullptr;
    timeline_ = nullptr;
}

template <class Base>
void HomeIconOf<Base>::holdAnchor(Node* anchor) {
    releaseBound();
    anchor_ = hold(anchor);
}

template <class Base>
bool HomeIconOf<Base>::bindAnchor(Node* anchor, Node* parent, const char* name) {
    if (!anchor || !parent) {
        engine::log("%s::setRootThan: no %s to bind to", this->typeName(), anchor ? "parent" : "anchor");
        return false;
    }
    holdAnchor(anchor);
    if (!this->getParent()) {
        if (name) {
            parent->addChild(static_cast<Node*>(this), 0, name);
        } else {
            parent->addChild(static_cast<Node*>(this));
        }
    }
    return true;
}

template <class Base>
Timeline* HomeIconOf<Base>::runTimeline(int timelineEntry, int lastFrame, bool loop) {
    if (!anchor_) return nullptr;
    timeline_ = hold(Layouts::createTimeline(getEncEnterBothId(timelineEntry)));
    if (!timeline_) return nullptr;
    anchor_->runAction(timeline_);
    if (lastFrame == kRestOnFirstFrame) {
        timeline_->gotoFrameAndPause(0);
    } else {
        timeline_->gotoFrameAndPlay(0, lastFrame, loop);
    }
    return timeline_;
}

template <class Base>
ui::Widget* HomeIconOf<Base>::wireButton(Node* holder, int entry) {
    // The old button's callback captures this, so it is cut before button_ moves to another
    // widget.
    if (button_) button_->addTouchEventListener(nullptr);
    button_ = hold(wirePopupButton(childByEntry(holder, entry), [this](Ref* sender, ui::Widget::TouchEventType type) {
        onButtonHeight(sender, type);
    }));
    return button_;
}

template <class Base>
void HomeIconOf<Base>::tickEverySecond() {
    // Unscheduling first leaves a single tick running however often this is called.
    this->unschedule(&HomeIconOf::CascadingTime);
    this->schedule(&HomeIconOf::CascadingTime, 1.0f);
}

template <class Base>
void HomeIconOf<Base>::CascadingTime(float) {
    DeskDisplay();
}

template <class Base>
void HomeIconOf<Base>::showTimeLeft(int left, ui::Text* label) {
    if (!anchor_) return;
    anchor_->setVisible(left > 0);
    // At 0 or below the anchor is hidden and the label keeps its last text.
    if (left > 0 && label) setDropString(label, RankTimeString(left));
}

// The template bodies live in this source file, so an icon on another base needs its own line here
// to link.
template class HomeIconOf<Node>;
template class HomeIconOf<Layer>;
