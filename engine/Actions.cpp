/*
 * Changes a node over time or at one moment, alone or in combinations. A tween captures the node's
 * state in startWithTarget, and update(t) then sets a value between that start and the end, so a
 * start must come before the updates. The By forms work out their end from the captured start,
 * while the To forms take it as given; each such pair shares one update. Composites retain their
 * children, turn their own t into elapsed time, and start, update and stop the children
 * themselves. Their run_ counter changes on every start and stop, which lets an update in progress
 * notice either one.
 */
#include "engine/Actions.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/Node.h"
#include "engine/Percent.h"
#include "engine/Scene.h"

namespace engine {

namespace {

// a + (b − a)·t in double; t = 1 gives b exactly and t = 0 gives a.
float lerp(float a, float b, double t) {
    // The sum alone can miss b when the sizes differ widely: with a = 1e30 and b = 1 it rounds to
    // 0. Other values of t are not clamped, so one outside 0..1 goes past the ends.
    if (t == 1.0) return b;
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

Vec2 lerp(const Vec2& a, const Vec2& b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

Vec3 lerp(const Vec3& a, const Vec3& b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }

// A channel value tweened linearly, truncated and kept inside 0..255.
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
    // Going from 0 to 255, t = 0.5 gives 127.5 and so 127.
    if (t == 1.0) return b;
    double v = a + (static_cast<double>(b) - a) * t;
    // The limits come before the cast because converting a double outside the range of uint8_t is
    // undefined.
    if (v <= 0) return 0;
    if (v >= 255) return 255;
    return static_cast<uint8_t>(v);
}

// Local progress of a child that starts at `start` and lasts `d`, clamped below at 0.
double localProgress(double time, double start, double d) {
    // A child without length counts as complete, which also avoids a division by zero. There is no
    // upper clamp: the composites finish a child before asking for its progress at or past its
    // end. With time 3, start 2 and d 4 the result is 0.25.
    if (d <= 0) return 1;
    return std::max(0.0, (time - start) / d);
}

void retainAll(const std::vector<FiniteTimeAction*>& v) {
    for (FiniteTimeAction* a : v) a->retain();
}

// Clearing the list along with the references means a second call releases nothing twice. The
// composites call it from both init and the destructor.
void releaseAll(std::vector<FiniteTimeAction*>& v) {
    for (FiniteTimeAction* a : v) a->release();
    v.clear();
}

// Copies the children themselves, because a child holds the state of its own run and cannot serve
// two composites at once. The copies are not retained here; the init that receives the list does
// that.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& v) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(v.size());
    for (const FiniteTimeAction* a : v) out.push_back(a->clone());
    return out;
}

// Order is kept. The composites rely on this filter, since they call their children without a null
// check.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& v) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(v.size());
    for (FiniteTimeAction* a : v)
        if (a) out.push_back(a);
    return out;
}

}  // namespace

// ================================================================== instants

Show* Show::create() { return createObject<Show>(); }
Show* Show::clone() const { return create(); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createObject<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) { return createObject<Place>(position); }
bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}
Place* Place::clone() const { return create(position_); }
void Place::execute() {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() { return createObject<RemoveSelf>(); }
RemoveSelf* RemoveSelf::clone() const { return create(); }
// Nothing may follow the removal in here, as it can stop this action and the composite around it.
void RemoveSelf::execute() {
    // The manager keeps the node alive until the step returns.
    if (target_) target_->removeFromParentAndCleanup(true);
}

CallFunc* CallFunc::create(std::function<void()> fn) { return createObject<CallFunc>(std::move(fn)); }
bool CallFunc::init(std::function<void()> fn) {
    // An empty function is refused here because execute calls fn_ unchecked.
    if (!fn) return false;
    fn_ = std::move(fn);
    return true;
}
// The copy gets its own std::function: values captured by copy are duplicated, while captured
// pointers and references still lead to the same objects.
CallFunc* CallFunc::clone() const { return create(fn_); }
void CallFunc::execute() { fn_(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return createObject<CallFuncN>(std::move(fn)); }
bool CallFuncN::init(std::function<void(Node*)> fn) {
    if (!fn) return false;
    fn_ = std::move(fn);
    return true;
}
CallFuncN* CallFuncN::clone() const { return create(fn_); }
// The function is handed target_ as it stands, with no null check.
void CallFuncN::execute() { fn_(target_); }

RunOn* RunOn::create(Node* node, Action* action) { return createObject<RunOn>(node, action); }
// Both references are held until the destructor, so the node and the action outlive the wait
// before execute. Arguments are checked before anything is stored or retained.
bool RunOn::init(Node* node, Action* action) {
    if (!node || !action) return false;
    node_ = node;
    action_ = action;
    node_->retain();
    action_->retain();
    return true;
}
RunOn::~RunOn() {
    if (action_) action_->release();
    if (node_) node_->release();
}
// The copy acts on the same node but has its own action.
RunOn* RunOn::clone() const { return create(node_, action_->clone()); }
void RunOn::execute() {
    // The first execution runs the given instance and later ones run a clone.
    // ActionManager::addAction ignores an action that still has an entry, so inside a Repeat a
    // second run of the same instance could be lost.
    Action* a = used_ ? action_->clone() : action_;
    used_ = true;
    node_->runAction(a);
}

// ================================================================== tweens

DelayTime* DelayTime::create(double duration) { return createObject<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }

// ------------------------------------------------------------------ move

MoveBy* MoveBy::create(double duration, const Vec2& delta) {
    // The z value is only filler here; the false flag makes readStart and update use the 2D
    // position.
    return createObject<MoveBy>(duration, Vec3(delta.x, delta.y, 0), false);
}
MoveBy* MoveBy::create(double duration, const Vec3& delta) { return createObject<MoveBy>(duration, delta, true); }

bool MoveBy::init(double duration, const Vec3& amount, bool is3D) {
    initWithDuration(duration);
    amount_ = amount;
    is3D_ = is3D;
    return true;
}

// Passes is3D_ on directly. Going through create with the Vec3 amount_ would choose the 3D
// overload and turn a 2D move into a camera move.
MoveBy* MoveBy::clone() const { return createObject<MoveBy>(duration_, amount_, is3D_); }

// Fills start_ from the target and reports whether the move can run at all. A 3D move needs a
// Camera; for another node the result is false and update then does nothing.
bool MoveBy::readStart() {
    if (!target_) return false;
    if (is3D_) {
        auto* cam = dynamic_cast<Camera*>(target_);
        if (!cam) return false;
        start_ = cam->getPosition3D();
    } else {
        const Vec2& p = target_->getPosition();
        start_ = Vec3(p.x, p.y, 0);
    }
    return true;
}

// The offset is added to the position found at this start, so running the action again moves the
// node on. From (10, 20) with a delta of (5, 0) the end is (15, 20), and the next run ends at (20,
// 20).
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    active_ = readStart();
    end_ = start_ + amount_;
}

// The position is worked out from start_ and end_, not from where the node is now, so a position
// set by other code during the move is overwritten. The static_cast to Camera depends on active_,
// which is true for a 3D move only after the dynamic_cast in readStart succeeded.
void MoveBy::update(double t) {
    if (!target_ || !active_) return;
    Vec3 p = lerp(start_, end_, t);
    if (is3D_)
        static_cast<Camera*>(target_)->setPosition3D(p);
    else
        target_->setPosition(Vec2(p.x, p.y));
}

MoveTo* MoveTo::create(double duration, const Vec2& position) {
    return createObject<MoveTo>(duration, Vec3(position.x, position.y, 0), false);
}
MoveTo* MoveTo::create(double duration, const Vec3& position) { return createObject<MoveTo>(duration, position, true); }

MoveTo* MoveTo::clone() const { return createObject<MoveTo>(duration_, amount_, is3D_); }

// Here amount_ is the destination itself. It goes through ActionInterval rather than MoveBy, whose
// version would add amount_ to the start.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    active_ = readStart();
    end_ = amount_;
}

// ------------------------------------------------------------------ jump

JumpBy* JumpBy::create(double duration, const Vec2& delta, float height, int jumps) {
    return createObject<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(double duration, const Vec2& amount, float height, int jumps) {
    // Zero jumps is allowed and gives a straight move, because the hop in update is then 0.
    if (jumps < 0) return false;
    initWithDuration(duration);
    amount_ = amount;
    height_ = height;
    jumps_ = jumps;
    return true;
}

JumpBy* JumpBy::clone() const { return create(duration_, amount_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2();
    end_ = start_ + amount_;
}

void JumpBy::update(double t) {
    if (!target_) return;
    if (t == 1.0) {
        target_->setPosition(end_);
        return;
    }
    // The whole part of x counts finished jumps and f is the progress within the current one. The
    // factor 4f(1 - f) is a parabola that is 0 at both ends of a jump and 1 in its middle. With 2
    // jumps and height 40, t = 0.125 gives f = 0.25 and a hop of 30, and t = 0.25 gives the full
    // 40.
    double x = t * jumps_;
    double f = x - std::floor(x);
    double hop = height_ * 4.0 * f * (1.0 - f);
    Vec2 p = lerp(start_, end_, t);
    target_->setPosition(Vec2(p.x, static_cast<float>(p.y + hop)));
}

JumpTo* JumpTo::create(double duration, const Vec2& position, float height, int jumps) {
    return createObject<JumpTo>(duration, position, height, jumps);
}

JumpTo* JumpTo::clone() const { return create(duration_, amount_, height_, jumps_); }

// Only the end differs from JumpBy: amount_ is a position here, not an offset. The hops come from
// the shared update.
void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2();
    end_ = amount_;
}

// ------------------------------------------------------------------ bezier

BezierBy* BezierBy::create(double duration, const BezierConfig& config) {
    return createObject<BezierBy>(duration, config);
}

bool BezierBy::init(double duration, const BezierConfig& config) {
    initWithDuration(duration);
    config_ = config;
    return true;
}

BezierBy* BezierBy::clone() const { return create(duration_, config_); }

// Both control points and the end are offsets from the node's position at the start, so the whole
// curve shifts with the node.
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    p0_ = target ? target->getPosition() : Vec2();
    c1_ = p0_ + config_.controlPoint1;
    c2_ = p0_ + config_.controlPoint2;
    end_ = p0_ + config_.endPosition;
}

void BezierBy::update(double t) {
    if (!target_) return;
    if (t == 1.0) {
        target_->setPosition(end_);
        return;
    }
    double s = 1.0 - t;
    // Weights of a cubic Bezier curve, which add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375
    // and 0.125, so the curve is drawn towards the control points without having to pass through
    // them.
    double k0 = s * s * s, k1 = 3.0 * s * s * t, k2 = 3.0 * s * t * t, k3 = t * t * t;
    auto curve = [&](float a, float b, float c, float d) {
        return static_cast<float>(k0 * a + k1 * b + k2 * c + k3 * d);
    };
    target_->setPosition(Vec2(curve(p0_.x, c1_.x, c2_.x, end_.x), curve(p0_.y, c1_.y, c2_.y, end_.y)));
}

BezierTo* BezierTo::create(double duration, const BezierConfig& config) {
    return createObject<BezierTo>(duration, config);
}

BezierTo* BezierTo::clone() const { return create(duration_, config_); }

// The configured points are used as positions; only p0_ depends on where the node is.
void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    p0_ = target ? target->getPosition() : Vec2();
    c1_ = config_.controlPoint1;
    c2_ = config_.controlPoint2;
    end_ = config_.endPosition;
}

// ------------------------------------------------------------------ scale

ScaleTo* ScaleTo::create(double duration, float scale) { return createObject<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(double duration, float sx, float sy) {
    initWithDuration(duration);
    amountX_ = sx;
    amountY_ = sy;
    return true;
}

ScaleTo* ScaleTo::clone() const { return create(duration_, amountX_, amountY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target ? target->getScaleX() : 1;
    startY_ = target ? target->getScaleY() : 1;
    endX_ = amountX_;
    endY_ = amountY_;
}

void ScaleTo::update(double t) {
    if (!target_) return;
    float x = lerp(startX_, endX_, t);
    float y = lerp(startY_, endY_, t);
    // Equal factors go through the single uniform setter, others through one setter per axis.
    if (x == y) {
        target_->setScale(x);
    } else {
        target_->setScaleX(x);
        target_->setScaleY(y);
    }
}

ScaleBy* ScaleBy::create(double duration, float factor) { return createObject<ScaleBy>(duration, factor, factor); }
ScaleBy* ScaleBy::create(double duration, float factorX, float factorY) {
    return createObject<ScaleBy>(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, amountX_, amountY_); }

// The factors multiply the scale found at the start: a node at 2 with a factor of 1.5 ends at 3,
// and a second run takes it to 4.5.
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target ? target->getScaleX() : 1;
    startY_ = target ? target->getScaleY() : 1;
    endX_ = startX_ * amountX_;
    endY_ = startY_ * amountY_;
}

// ------------------------------------------------------------------ rotate

RotateTo* RotateTo::create(double duration, float degrees) {
    // A 2D angle travels in the x component, and the false flag makes readStart and update ignore
    // y and z.
    return createObject<RotateTo>(duration, Vec3(degrees, 0, 0), false);
}
RotateTo* RotateTo::create(double duration, const Vec3& degrees) {
    return createObject<RotateTo>(duration, degrees, true);
}

bool RotateTo::init(double duration, const Vec3& amount, bool is3D) {
    initWithDuration(duration);
    amount_ = amount;
    is3D_ = is3D;
    return true;
}

// The flag is passed on directly, since create with the Vec3 amount_ would always make a 3D
// rotation.
RotateTo* RotateTo::clone() const { return createObject<RotateTo>(duration_, amount_, is3D_); }

void RotateTo::readStart() {
    if (!target_)
        start_ = Vec3();
    else if (is3D_)
        start_ = target_->getRotation3D();
    else
        start_ = Vec3(target_->getRotation(), 0, 0);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    readStart();
    end_ = amount_;
}

// The angle runs straight from start to end without looking for the shorter way round: from 350 to
// 10, the middle is 180. In 3D each axis is interpolated by itself.
void RotateTo::update(double t) {
    if (!target_) return;
    if (is3D_)
        target_->setRotation3D(lerp(start_, end_, t));
    else
        target_->setRotation(lerp(start_.x, end_.x, t));
}

RotateBy* RotateBy::create(double duration, float degrees) {
    return createObject<RotateBy>(duration, Vec3(degrees, 0, 0), false);
}
RotateBy* RotateBy::create(double duration, const Vec3& degrees) {
    return createObject<RotateBy>(duration, degrees, true);
}

RotateBy* RotateBy::clone() const { return createObject<RotateBy>(duration_, amount_, is3D_); }

// The sum is not wrapped: 350 plus 20 ends at 370, which keeps the direction of turning and allows
// more than one full turn.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    readStart();
    end_ = start_ + amount_;
}

// ------------------------------------------------------------------ colour, opacity, percent

TintTo* TintTo::create(double duration, uint8_t r, uint8_t g, uint8_t b) {
    return createObject<TintTo>(duration, Color3B(r, g, b));
}
TintTo* TintTo::create(double duration, const Color3B& color) { return createObject<TintTo>(duration, color); }

bool TintTo::init(double duration, const Color3B& color) {
    initWithDuration(duration);
    to_ = color;
    return true;
}

TintTo* TintTo::clone() const { return create(duration_, to_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target ? target->getColor() : Color3B();
}

// Each channel is truncated separately by lerpByte, so a channel going from 200 to 100 is 150
// halfway, and one going from 0 to 255 is 127.
void TintTo::update(double t) {
    if (!target_) return;
    target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

FadeTo* FadeTo::create(double duration, uint8_t opacity) { return createObject<FadeTo>(duration, opacity); }

bool FadeTo::init(double duration, uint8_t opacity) {
    initWithDuration(duration);
    to_ = opacity;
    return true;
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target ? target->getOpacity() : 255;
}

void FadeTo::update(double t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

// Only the end value is fixed. The start is the opacity the node has at that moment, so a node
// that is already at 255 shows no change.
FadeIn* FadeIn::create(double duration) { return createObject<FadeIn>(duration, uint8_t(255)); }
FadeIn* FadeIn::clone() const { return create(duration_); }

FadeOut* FadeOut::create(double duration) { return createObject<FadeOut>(duration, uint8_t(0)); }
FadeOut* FadeOut::clone() const { return create(duration_); }

ProgressTo* ProgressTo::create(double duration, float percent) { return createObject<ProgressTo>(duration, percent); }

bool ProgressTo::init(double duration, float percent) {
    initWithDuration(duration);
    to_ = percent;
    return true;
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The cast gives null for a null target as well as for a node that holds no percentage. The
    // start is then 0, and the same test in update makes the action do nothing.
    auto* holder = dynamic_cast<PercentHolder*>(target);
    from_ = holder ? holder->getProgressPercent() : 0;
}

void ProgressTo::update(double t) {
    if (auto* holder = dynamic_cast<PercentHolder*>(target_)) holder->setProgressPercent(lerp(from_, to_, t));
}

ProgressFromTo* ProgressFromTo::create(double duration, float fromPercent, float toPercent) {
    return createObject<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(double duration, float fromPercent, float toPercent) {
    ProgressTo::init(duration, toPercent);
    fixedFrom_ = fromPercent;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, fixedFrom_, to_); }

// Sets from_ again at every start and does not ask the node, so each run begins at the same
// percentage.
void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = fixedFrom_;
}

ActionFloat* ActionFloat::create(double duration, float from, float to, std::function<void(float)> setter) {
    return createObject<ActionFloat>(duration, from, to, std::move(setter));
}

bool ActionFloat::init(double duration, float from, float to, std::function<void(float)> setter) {
    // Refused before anything is stored, because update calls the setter without testing it.
    if (!setter) return false;
    initWithDuration(duration);
    from_ = from;
    to_ = to;
    setter_ = std::move(setter);
    return true;
}

ActionFloat* ActionFloat::clone() const { return create(duration_, from_, to_, setter_); }

// The target only decides whether the setter is called; the setter itself receives nothing but the
// value.
void ActionFloat::update(double t) {
    if (target_) setter_(lerp(from_, to_, t));
}

// ================================================================== composites
//
// After every child update a composite checks `target_ && run_ == run`: a child
// may have removed the node (the manager then stopped this action) or even
// stopped and restarted it; either way this pass is over.

// ------------------------------------------------------------------ sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createObject<Sequence>(actions); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(actions_);
    actions_ = withoutNulls(actions);
    retainAll(actions_);
    starts_.clear();
    starts_.reserve(actions_.size());
    double total = 0;
    for (FiniteTimeAction* a : actions_) {
        // Each child starts where the ones before it end: durations 1, 0 and 2 give starts 0, 1
        // and 1 and a total of 3. The durations are read once here, so a child's length must not
        // change afterwards.
        starts_.push_back(total);
        total += a->getDuration();
    }
    initWithDuration(total);
    return true;
}

Sequence::~Sequence() { releaseAll(actions_); }

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

// No child is started here. Each one starts when update reaches it, so that a move, for example,
// begins where the previous child left the node.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Changed before the child is stopped, so that an update further up the call stack sees that
    // its pass is over.
    ++run_;
    if (currentStarted_ && current_ < actions_.size()) {
        // Cleared before the call, so a stop that calls back in here does not stop the child a
        // second time.
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

// One call may finish several children, so a long step loses no time. With children of 1 and 2
// seconds, t = 0.5 means time 1.5: the first gets its final update and stop, then the second
// starts and gets progress 0.25. A t that moves backwards does not reopen finished children; the
// current one is held at 0.
void Sequence::update(double t) {
    if (!target_) return;
    const unsigned run = run_;
    const bool atEnd = t >= 1.0;
    const double time = atEnd ? duration_ : std::max(0.0, t * duration_);
    while (current_ < actions_.size()) {
        if (!currentStarted_) {
            FiniteTimeAction* child = actions_[current_];
            // The child begins now and captures its start values.
            child->startWithTarget(target_);
            currentStarted_ = true;
            currentAction_ = child;
            currentStart_ = starts_[current_];
            currentDuration_ = child->getDuration();
            // Matches exactly DelayTime and no class derived from it, since a derived class could
            // do work in its update. A plain delay is skipped while it runs but still gets its
            // final update.
            currentWaits_ = typeid(*child) == typeid(DelayTime);
        }
        const double start = currentStart_;
        const double d = currentDuration_;
        // The tolerance keeps rounding from holding a child back for another step. A child of zero
        // length meets this test in the pass that starts it, and atEnd finishes whatever remains
        // whatever the computed times are.
        if (atEnd || time >= start + d - kTimeEpsilon) {
            FiniteTimeAction* child = currentAction_;
            child->update(1.0);
            if (!target_ || run_ != run) return;
            // The child is marked finished and passed over before its stop runs, so a call to
            // Sequence::stop from there does not stop it again.
            currentStarted_ = false;
            ++current_;
            child->stop();
            continue;
        }
        if (!currentWaits_) currentAction_->update(localProgress(time, start, d));
        return;
    }
}

// ------------------------------------------------------------------ spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createObject<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    releaseAll(actions_);
    actions_ = withoutNulls(actions);
    retainAll(actions_);
    double longest = 0;
    for (FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
    initWithDuration(longest);
    parts_.clear();
    // Parts begin as finished because no child has been started yet, so a stop before the first
    // start leaves the children alone. A part borrows its pointer; the reference belongs to
    // actions_.
    for (FiniteTimeAction* a : actions_) parts_.push_back(Part{a, true});
    return true;
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

// All children start together and so capture the same state of the node. Two moves in one spawn
// therefore do not add up: each sets its own position, and the later in the list wins while both
// run.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    for (Part& p : parts_) p.finished = false;
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    ++run_;
    for (size_t i = 0; i < parts_.size(); ++i)
        if (!parts_[i].finished) {
            parts_[i].finished = true;
            parts_[i].action->stop();
        }
    ActionInterval::stop();
}

// Children end at their own lengths. With children of 1 and 3 seconds, t = 0.5 means time 1.5: the
// first gets its final update and stop and is skipped from then on, while the second gets progress
// 0.5.
void Spawn::update(double t) {
    if (!target_) return;
    const unsigned run = run_;
    const bool atEnd = t >= 1.0;
    const double time = atEnd ? duration_ : std::max(0.0, t * duration_);
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].finished) continue;
        FiniteTimeAction* child = parts_[i].action;
        const double d = child->getDuration();
        if (atEnd || time >= d - kTimeEpsilon) {
            child->update(1.0);
            if (!target_ || run_ != run) return;
            parts_[i].finished = true;
            child->stop();
        } else {
            child->update(localProgress(time, 0, d));
            if (!target_ || run_ != run) return;
        }
    }
}

// ------------------------------------------------------------------ repeat

Repeat* Repeat::create(FiniteTimeAction* action, int times) { return createObject<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, int times) {
    if (!action || times < 0) return false;
    inner_ = action;
    inner_->retain();
    times_ = times;
    // Zero times gives a duration of 0, and the inner action is then neither started nor updated.
    initWithDuration(action->getDuration() * times);
    return true;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++run_;
    completed_ = 0;
    innerStarted_ = false;
    if (times_ > 0) {
        // The first iteration starts at once; update starts the later ones, each after the
        // previous one was finished and stopped.
        inner_->startWithTarget(target);
        innerStarted_ = true;
    }
}

void Repeat::stop() {
    ++run_;
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(double t) {
    if (!target_) return;
    const unsigned run = run_;
    const bool atEnd = t >= 1.0;
    const double time = atEnd ? duration_ : std::max(0.0, t * duration_);
    const double d = inner_->getDuration();
    while (completed_ < times_) {
        if (!innerStarted_) {
            // A new iteration: the child captures fresh start values.
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        // Taken as a product and not as a running sum, so rounding does not build up over many
        // iterations.
        const double start = completed_ * d;
        if (atEnd || time >= start + d - kTimeEpsilon) {
            inner_->update(1.0);
            if (!target_ || run_ != run) return;
            innerStarted_ = false;
            ++completed_;
            inner_->stop();
            continue;
        }
        inner_->update(localProgress(time, start, d));
        return;
    }
}

// ------------------------------------------------------------------ repeat forever

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createObject<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    ++run_;
    // Time spent in the current iteration, not since the start.
    local_ = 0;
    inner_->startWithTarget(target);
    innerStarted_ = true;
}

void RepeatForever::stop() {
    ++run_;
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    Action::stop();
}

// Works from dt directly, as an endless action has no total length to measure progress against.
// Time beyond an iteration's end is carried into the next: with an inner length of 0.5, local_ at
// 0.4 and dt 0.2, the iteration ends, 0.1 remains, and the restarted child gets progress 0.2.
void RepeatForever::step(double dt) {
    if (!target_) return;
    const unsigned run = run_;
    const double d = inner_->getDuration();
    local_ += dt;
    for (;;) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        // Must come before the general case: subtracting a length of 0 would never bring local_
        // below the limit, and the loop would not end.
        if (d <= kTimeEpsilon) {
            // A child that takes no time runs once per step.
            inner_->update(1.0);
            if (!target_ || run_ != run) return;
            innerStarted_ = false;
            inner_->stop();
            local_ = 0;
            return;
        }
        if (local_ >= d - kTimeEpsilon) {
            inner_->update(1.0);
            if (!target_ || run_ != run) return;
            innerStarted_ = false;
            inner_->stop();
            // An iteration may end up to kTimeEpsilon early, which can leave local_ slightly
            // negative. The max below keeps that out of the child's progress, and the small debt
            // is made up by the next step.
            local_ -= d;
            continue;
        }
        inner_->update(std::max(0.0, local_ / d));
        return;
    }
}

}  // namespace engine
