#pragma once
// Base of the UI widgets: a node that can take touches by itself. The event
// dispatcher finds touch-enabled widgets in the running scene and offers them
// touches in draw order, front-most first (see EventDispatcher).
#include <functional>

#include "engine/Node.h"

namespace engine {

class EventDispatcher;
class Touch;

namespace ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where an image name is looked up: an image file or a sprite-sheet frame.
    enum class TextureResType { LOCAL, PLIST };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    Widget();
    bool init() override;
    const char* typeName() const override { return "Widget"; }

    // A disabled widget gets no touch events at all.
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // Only a touch-enabled widget is a touch target (Node::touchTargetCount).
    void setTouchEnabled(bool e) {
        if (e == touchEnabled_) return;
        touchEnabled_ = e;
        touchTargetsChanged(e ? 1 : -1);
    }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Widgets swallow by default: a claim hides the touch from what lies behind.
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

    void addTouchEventListener(ccWidgetTouchCallback cb) { touchCallback_ = std::move(cb); }
    // Called after the touch callback when a touch ends inside the widget.
    void addClickEventListener(ccWidgetClickCallback cb) { clickCallback_ = std::move(cb); }

    // True when the world point lies inside the content box (0, 0, w, h) as
    // transformed to world space, and inside every clipping ancestor.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Enabled, touch-enabled, running, and visible together with all ancestors.
    bool isTouchEligible() const;

    // The children as drawn, even where getChildren() answers for an inner
    // container (scroll views); the dispatcher walks these.
    const NodeList& getTreeChildren() const { return ownChildren(); }

protected:
    friend class engine::EventDispatcher;
    // The dispatcher's calls for a touch this widget has claimed.
    virtual void handleTouchBegan(Touch* touch);
    virtual void handleTouchMoved(Touch* touch);
    virtual void handleTouchEnded(Touch* touch);
    virtual void handleTouchCancelled(Touch* touch);

    // Widgets whose box limits the touches of their descendants (scroll views).
    virtual bool clipsChildTouches() const { return false; }
    bool boxContains(const Vec2& worldPoint) const;

    void emitTouchEvent(TouchEventType type);

private:
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    ccWidgetTouchCallback touchCallback_;
    ccWidgetClickCallback clickCallback_;
};

}  // namespace ui
}  // namespace engine
