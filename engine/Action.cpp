/*
 * Keeps the time for actions: instants fire once when progress reaches 1, and intervals turn
 * elapsed seconds into progress.
 */
#include "engine/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::update(double t) {
    // Progress below 1 is ignored, and done_ stops a repeated 1 from firing twice until the next
    // start resets it.
    if (done_ || t < 1.0 - kTimeEpsilon) return;
    done_ = true;
    execute();
}

bool ActionInterval::initWithDuration(double d) {
    duration_ = d < 0 ? 0 : d;
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(double dt) {
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kTimeEpsilon) {
        // Lifts a time that ended just short of the duration up to it, but keeps any overshoot.
        elapsed_ = std::max(elapsed_, duration_);
        update(1.0);
    } else {
        update(duration_ > 0 ? elapsed_ / duration_ : 1.0);
    }
}

}  // namespace engine
