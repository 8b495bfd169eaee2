/*
 * Maps between frame pixels and world coordinates under a resolution policy and feeds touches to
 * the event dispatcher. Accepted size changes end in updateScale(), which derives the scales and
 * viewport that viewToWorld() and worldToView() share. The touch entry points differ only in the
 * phase they pass to handle(), and doTap() converts backwards first so that it can use the same
 * path.
 */
#include "engine/View.h"

#include <algorithm>

#include "engine/EventDispatcher.h"

namespace engine {

GLView* GLView::createWithRect(const std::string& name, const Rect& rect, float frameZoom) {
    return createObject<GLView>(name, rect, frameZoom);
}

bool GLView::init(const std::string& name, const Rect& rect, float frameZoom) {
    // Written as negated comparisons so that NaN is refused too. A zero size would later be a
    // divisor in updateScale().
    if (!(rect.size.width > 0) || !(rect.size.height > 0)) return false;
    name_ = name;
    frameZoom_ = frameZoom;
    frameSize_ = rect.size;
    designSize_ = rect.size;
    updateScale();
    return true;
}

void GLView::setFrameSize(float w, float h) {
    if (!(w > 0) || !(h > 0)) return;
    frameSize_ = Size(w, h);
    updateScale();
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    if (!(w > 0) || !(h > 0)) return;
    designSize_ = Size(w, h);
    policy_ = policy;
    updateScale();
}

// With a 960x640 frame and a 480x400 design, sx is 2 and sy is 1.6. SHOW_ALL takes 1.6, giving a
// 768x640 viewport at (96, 0); NO_BORDER takes 2, giving 960x800 at (0, -80), so the design
// overflows the frame.
void GLView::updateScale() {
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::EXACT_FIT: break;
        case ResolutionPolicy::NO_BORDER: sx = sy = std::max(sx, sy); break;
        case ResolutionPolicy::SHOW_ALL: sx = sy = std::min(sx, sy); break;
        case ResolutionPolicy::FIXED_HEIGHT: sx = sy; break;
        case ResolutionPolicy::FIXED_WIDTH: sy = sx; break;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    float w = designSize_.width * sx, h = designSize_.height * sy;
    viewPort_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Vec2 GLView::viewToWorld(float x, float y) const {
    // The viewport origin is in frame pixels, so it comes off before the division. Points in the
    // border are not clamped and map outside the design area.
    Vec2 design((x - viewPort_.origin.x) / scaleX_, (y - viewPort_.origin.y) / scaleY_);
    return Director::getInstance()->convertToGL(design);
}

Vec2 GLView::worldToView(const Vec2& world) const {
    Vec2 design = Director::getInstance()->convertToUI(world);
    return Vec2(design.x * scaleX_ + viewPort_.origin.x, design.y * scaleY_ + viewPort_.origin.y);
}

void GLView::handle(Phase phase, int num, const intptr_t ids[], const float xs[], const float ys[]) {
    if (num <= 0 || !ids || !xs || !ys) return;
    retain();  // a handler may drop the view
    EventDispatcher& d = EventDispatcher::instance();
    for (int i = 0; i < num; ++i) {
        int id = int(ids[i]);
        // Converted inside the loop, so a handler that changes the resolution affects the
        // remaining touches of the batch.
        Vec2 p = viewToWorld(xs[i], ys[i]);
        switch (phase) {
            case Phase::Begin: d.dispatchTouchBegan(id, p); break;
            case Phase::Move: d.dispatchTouchMoved(id, p); break;
            case Phase::End: d.dispatchTouchEnded(id, p); break;
            case Phase::Cancel: d.dispatchTouchCancelled(id, p); break;
        }
    }
    release();
}

void GLView::handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    handle(Phase::Begin, num, ids, xs, ys);
}

void GLView::handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    handle(Phase::Move, num, ids, xs, ys);
}

void GLView::handleTouchesEnd(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    handle(Phase::End, num, ids, xs, ys);
}

void GLView::handleTouchesCancel(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    handle(Phase::Cancel, num, ids, xs, ys);
}

void GLView::doTap(const Vec2& worldPoint) {
    Vec2 v = worldToView(worldPoint);
    intptr_t id = 0;
    float x = v.x, y = v.y;
    // handle() holds the view only during one call; this reference also covers the gap between
    // begin and end.
    retain();
    handleTouchesBegin(1, &id, &x, &y);
    handleTouchesEnd(1, &id, &x, &y);
    release();
}

}  // namespace engine
