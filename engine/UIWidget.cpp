/*
 * Decides whether a world point hits a widget and turns the touches handed to it into callbacks.
 * The handle methods map touch phases to event types, with hitTest() deciding how a release
 * counts, and emitTouchEvent() runs the listeners.
 */
#include "engine/UIWidget.h"

#include <cmath>

#include "engine/Touch.h"

namespace engine {
namespace ui {

Widget* Widget::create() { return createObject<Widget>(); }

Widget::Widget() {
    kinds_ |= kKindWidget;
    anchor_ = Vec2(0.5f, 0.5f);
    cascadeColor_ = true;
    cascadeOpacity_ = true;
}

bool Widget::init() { return Node::init(); }

bool Widget::boxContains(const Vec2& worldPoint) const {
    Affine t = getNodeToWorldTransform();
    float det = t.a * t.d - t.b * t.c;
    // A zero scale collapses the box: nothing can hit it.
    if (det == 0 || !std::isfinite(det)) return false;
    // Testing in local space keeps this a plain rectangle check even when the widget is rotated or
    // flipped. Points on the edges count as inside.
    Vec2 p = t.inverse().apply(worldPoint);
    const Size& s = getContentSize();
    return p.x >= 0 && p.x <= s.width && p.y >= 0 && p.y <= s.height;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    if (!boxContains(worldPoint)) return false;
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (!p->isWidget()) continue;
        auto* w = static_cast<const Widget*>(p);
        if (w->clipsChildTouches() && !w->boxContains(worldPoint)) return false;
    }
    return true;
}

bool Widget::isTouchEligible() const { return enabled_ && touchEnabled_ && isRunning() && isVisibleInTree(); }

void Widget::emitTouchEvent(TouchEventType type) {
    // Copies: a handler may replace the callbacks or destroy what they capture.
    ccWidgetTouchCallback touchCb = touchCallback_;
    ccWidgetClickCallback clickCb = type == TouchEventType::ENDED ? clickCallback_ : nullptr;
    // A callback may drop the last other reference to this widget, so this one keeps it alive
    // until both have run.
    retain();
    if (touchCb) touchCb(this, type);
    if (clickCb) clickCb(this);
    release();
}

void Widget::handleTouchBegan(Touch*) { emitTouchEvent(TouchEventType::BEGAN); }

void Widget::handleTouchMoved(Touch*) { emitTouchEvent(TouchEventType::MOVED); }

void Widget::handleTouchEnded(Touch* touch) {
    // A release outside the box, or outside a clipping ancestor, is reported as CANCELED and so
    // never reaches the click callback.
    emitTouchEvent(hitTest(touch->getLocation()) ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::handleTouchCancelled(Touch*) { emitTouchEvent(TouchEventType::CANCELED); }

}  // namespace ui
}  // namespace engine
