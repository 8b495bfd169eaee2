/*
 * Bends the progress of a wrapped interval action. The outer action keeps the time: its inherited
 * step calls update, which passes the eased progress to the inner action's update, so the inner
 * action's own step isn't used. Start and stop are forwarded so that the inner action has its
 * target and start values.
 */
#include "engine/ActionEase.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Copies the inner action and wraps the copy in a new ease of the same kind.
template <class E>
E* cloneEase(const ActionInterval* inner) {
    // The inner action is cloned too, because it holds running state that two eases must not
    // share.
    return E::create(inner->clone());
}
}  // namespace

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) return false;
    inner_ = inner;
    // Held until the destructor releases it. A refused null leaves inner_ null, which is why the
    // destructor checks.
    inner_->retain();
    // The duration is read once here, so a later change to the inner action's duration doesn't
    // reach the ease.
    initWithDuration(inner->getDuration());
    return true;
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(double t) {
    // stop clears target_, so an update that comes afterwards does nothing.
    if (target_) inner_->update(ease(t));
}

double ActionEase::ease(double t) const {
    // The ends are returned directly because the formulas can miss them by a rounding error;
    // cos(kPi / 2), for one, isn't exactly 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return curve(t);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createObject<EaseSineIn>(action); }
EaseSineIn* EaseSineIn::clone() const { return cloneEase<EaseSineIn>(inner_); }
double EaseSineIn::curve(double t) const { return 1.0 - std::cos(t * kPi / 2); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createObject<EaseSineOut>(action); }
EaseSineOut* EaseSineOut::clone() const { return cloneEase<EaseSineOut>(inner_); }
double EaseSineOut::curve(double t) const { return std::sin(t * kPi / 2); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createObject<EaseSineInOut>(action); }
EaseSineInOut* EaseSineInOut::clone() const { return cloneEase<EaseSineInOut>(inner_); }
double EaseSineInOut::curve(double t) const { return -(std::cos(kPi * t) - 1.0) / 2; }

EaseCubicIn* EaseCubicIn::create(ActionInterval* action) { return createObject<EaseCubicIn>(action); }
EaseCubicIn* EaseCubicIn::clone() const { return cloneEase<EaseCubicIn>(inner_); }
double EaseCubicIn::curve(double t) const { return t * t * t; }

EaseCubicOut* EaseCubicOut::create(ActionInterval* action) { return createObject<EaseCubicOut>(action); }
EaseCubicOut* EaseCubicOut::clone() const { return cloneEase<EaseCubicOut>(inner_); }
double EaseCubicOut::curve(double t) const {
    double v = t - 1.0;
    return v * v * v + 1.0;
}

EaseCubicInOut* EaseCubicInOut::create(ActionInterval* action) { return createObject<EaseCubicInOut>(action); }
EaseCubicInOut* EaseCubicInOut::clone() const { return cloneEase<EaseCubicInOut>(inner_); }
double EaseCubicInOut::curve(double t) const {
    // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
    if (t < 0.5) return 4.0 * t * t * t;
    double v = 2.0 - 2.0 * t;
    return 1.0 - v * v * v / 2;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return createObject<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return cloneEase<EaseBackOut>(inner_); }
double EaseBackOut::curve(double t) const {
    // At t = 0.5, v is -0.5 and the result is 0.25 * 0.35079 + 1, about 1.088, already past the
    // end value.
    double v = t - 1.0;
    return v * v * (2.70158 * v + 1.70158) + 1.0;
}

}  // namespace engine
