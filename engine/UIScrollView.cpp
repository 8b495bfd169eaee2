/*
 * Scrolls by moving an inner container, to which all child operations are forwarded. Resizes,
 * direct positioning, timed scrolls and drags all end in moveInner(), which also notifies the
 * listener. A timed scroll is set up by startAutoScroll(), advanced by autoScrollStep() and ended
 * by stopAutoScroll(), which share the auto fields. init() has to succeed before the inner
 * container is used, since most methods dereference it without a null test.
 */
#include "engine/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Touch.h"

namespace engine {
namespace ui {

namespace {
// Scheduling and unscheduling must use this same key, or a stopped scroll would stay scheduled.
const char* const kAutoScrollKey = "ui.ScrollView.autoScroll";
// Tolerance in seconds, so that summed frame times falling just short of the duration still finish
// the scroll.
constexpr double kEps = 1e-6;

float clampPercent(float p) { return p < 0 ? 0 : p > 100 ? 100 : p; }
}  // namespace

ScrollView* ScrollView::create() { return createObject<ScrollView>(); }

ScrollView::ScrollView() {
    kinds_ |= kKindScrollView;
    setTouchEnabled(true);
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    inner_ = Layout::create();
    if (!inner_) return false;
    inner_->setAnchorPoint(Vec2(0, 0));
    inner_->setContentSize(getContentSize());
    // The qualified call attaches the container to this node. The class's own addChild() would
    // forward to inner_ and try to add it to itself.
    Node::addChild(inner_, 0);
    return true;
}

// ---------------------------------------------------------------- geometry

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // Before init() creates the container, a size reaches only the widget; init() then copies it
    // over.
    if (!inner_) return;
    if (!innerSizeSet_) inner_->setContentSize(size);
    // Keeps x but realigns the tops: a view 200 high over a container 500 high gives y = -300.
    moveInner(Vec2(inner_->getPositionX(), size.height - inner_->getContentSize().height));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    innerSizeSet_ = true;
    inner_->setContentSize(size);
    moveInner(Vec2(0, getContentSize().height - size.height));
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // A running scroll would overwrite the new position on its next step.
    stopAutoScroll();
    moveInner(position);
}

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

// An unchanged position returns early and sends no event. The callback is copied because it may
// replace eventCallback_ while running, and the retain() keeps this object alive until the call
// returns.
void ScrollView::moveInner(const Vec2& position) {
    if (position == inner_->getPosition()) return;
    inner_->setPosition(position);
    ccScrollViewCallback cb = eventCallback_;
    if (!cb) return;
    retain();
    cb(this, EventType::CONTAINER_MOVED);
    release();
}

// ---------------------------------------------------------------- scrolling

void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool) {
    // clampPercent() lets NaN through, because both its comparisons are false, so it has to be
    // caught here.
    if (std::isnan(percent)) return;
    float minY = getContentSize().height - inner_->getContentSize().height;
    // With a view of 200 and a container of 500, minY is -300, so 25 percent gives -300 * 0.75 =
    // -225.
    startAutoScroll(Vec2(inner_->getPositionX(), minY * (1.0f - clampPercent(percent) / 100.0f)), timeInSec);
}

void ScrollView::scrollToPercentHorizontal(float percent, float timeInSec, bool) {
    if (std::isnan(percent)) return;
    float minX = getContentSize().width - inner_->getContentSize().width;
    startAutoScroll(Vec2(minX * clampPercent(percent) / 100.0f, inner_->getPositionY()), timeInSec);
}

void ScrollView::startAutoScroll(const Vec2& target, float timeInSec) {
    // Written as a negation so that a NaN time also jumps at once.
    if (!(timeInSec > 0)) {
        stopAutoScroll();
        moveInner(target);
        return;
    }
    autoStart_ = inner_->getPosition();
    autoTarget_ = target;
    autoDuration_ = timeInSec;
    autoElapsed_ = 0;
    // A scroll already under way keeps its scheduled step; the fields reset above redirect it from
    // the current position.
    if (!autoScrolling_) {
        autoScrolling_ = true;
        schedule([this](float dt) { autoScrollStep(dt); }, 0.0f, kAutoScrollKey);
    }
}

void ScrollView::autoScrollStep(float dt) {
    if (!autoScrolling_) return;
    autoElapsed_ += dt;
    if (autoElapsed_ >= autoDuration_ - kEps) {
        Vec2 target = autoTarget_;
        // Stopping comes before the move so that the callback sees the scroll as finished and can
        // start another without it being cancelled here. The exact target is used, which removes
        // any interpolation error.
        stopAutoScroll();
        moveInner(target);
        return;
    }
    float t = float(autoElapsed_ / autoDuration_);
    // Interpolates from the fixed start, so errors do not build up: from -300 to 0 over 1 second,
    // 0.25 seconds gives -225.
    moveInner(autoStart_ + (autoTarget_ - autoStart_) * t);
}

// Leaves the container where the last step put it and sends no event.
void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::handleTouchMoved(Touch* touch) {
    // The finger takes over from a timed scroll, which would otherwise pull the container back.
    stopAutoScroll();
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    Vec2 p = inner_->getPosition();
    Vec2 d = touch->getDelta();
    if (direction_ == Direction::VERTICAL || direction_ == Direction::BOTH) {
        // For a view of 200 and a container of 500 the range is -300..0. A container shorter than
        // the view, say 200 in 300, gets lo = hi = 100 and stays at the top.
        float lo = view.height - inner.height, hi = std::max(lo, 0.0f);
        p.y = std::min(hi, std::max(lo, p.y + d.y));
    }
    if (direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH) {
        // A container narrower than the view gives lo = 0, which pins it to the left edge.
        float lo = std::min(view.width - inner.width, 0.0f);
        p.x = std::min(0.0f, std::max(lo, p.x + d.x));
    }
    moveInner(p);
    Widget::handleTouchMoved(touch);
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }
const NodeList& ScrollView::getChildren() const { return inner_->getChildren(); }
size_t ScrollView::getChildrenCount() const { return inner_->getChildrenCount(); }
Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

// Has to come from the inner container, because that is where getChildByName() searches.
unsigned long ScrollView::childNameVersion() const { return inner_->childNameVersion(); }
Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
void ScrollView::removeChild(Node* child, bool cleanup) { inner_->removeChild(child, cleanup); }
void ScrollView::removeChildByName(const std::string& name, bool cleanup) { inner_->removeChildByName(name, cleanup); }
void ScrollView::removeChildByTag(int tag, bool cleanup) { inner_->removeChildByTag(tag, cleanup); }
void ScrollView::removeAllChildren() { inner_->removeAllChildren(); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

}  // namespace ui
}  // namespace engine
