#pragma once
// A scroll view: a box that shows part of a larger inner container.
//
// Children added to the scroll view go into the inner container, and the child
// lookups answer for it. The inner container's position is kept as given
// (unclamped): y = 0 shows its bottom, y = viewH - innerH its top. Percents:
// vertically 0 is the top and 100 the bottom, y = (viewH - innerH)(1 - p/100);
// horizontally x = (viewW - innerW) p/100. Animated scrolls move linearly as
// the director steps. The event listener hears every change of the inner position.
#include <functional>
#include <vector>

#include "engine/UILayout.h"

namespace engine {
namespace ui {

class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        CONTAINER_MOVED,  // sent on every change of the inner position
        AUTOSCROLL_ENDED,
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    static ScrollView* create();
    ScrollView();
    bool init() override;
    const char* typeName() const override { return "ScrollView"; }

    Layout* getInnerContainer() const { return inner_; }
    // Showing the top-left of the container again (x = 0, y = viewH - innerH).
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    // Resizing the view keeps the top of the container at the top of the view;
    // until an inner size is set, the container takes the view's size.
    void setContentSize(const Size& size) override;

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setScrollBarEnabled(bool e) { scrollBarEnabled_ = e; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarWidth(float w) { scrollBarWidth_ = w; }
    float getScrollBarWidth() const { return scrollBarWidth_; }

    // Percents are clamped to 0..100. A time of 0 (or less) jumps at once;
    // attenuation is accepted and ignored (the motion is linear).
    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated = false);
    void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated = false);
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScrolling_; }

    void addEventListener(const ccScrollViewCallback& cb) { eventCallback_ = cb; }

    // ---- children live in the inner container
    using Node::getChildByName;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    const NodeList& getChildren() const override;
    size_t getChildrenCount() const override;
    Node* getChildByName(const std::string& name) const override;
    // Lookups by name go to the inner container.
    unsigned long childNameVersion() const override;
    Node* getChildByTag(int tag) const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeChildByName(const std::string& name, bool cleanup = true) override;
    void removeChildByTag(int tag, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    bool clipsChildTouches() const override { return true; }
    // A simple drag along the scroll direction, kept within the scroll range.
    void handleTouchMoved(Touch* touch) override;

private:
    void startAutoScroll(const Vec2& target, float timeInSec);
    void autoScrollStep(float dt);
    void moveInner(const Vec2& position);

    Layout* inner_ = nullptr;  // a child of this node
    bool innerSizeSet_ = false;
    Direction direction_ = Direction::VERTICAL;
    bool scrollBarEnabled_ = true;
    float scrollBarWidth_ = 2;
    ccScrollViewCallback eventCallback_;

    bool autoScrolling_ = false;
    Vec2 autoStart_, autoTarget_;
    double autoDuration_ = 0, autoElapsed_ = 0;
};

}  // namespace ui
}  // namespace engine
