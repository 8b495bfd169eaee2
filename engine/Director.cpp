/*
 * Runs the main loop and owns the scene on show. step() advances the scheduler, actions, hooks,
 * audio and any fade in a fixed order, then drains the autorelease pool, so objects released
 * during a step last until its end. During a fade two scenes are live: running_ is already the
 * incoming one and outgoing_ the one leaving, while held_ keeps at most one further request until
 * finishTransition() takes it up. A scene is retained by enterScene() and given back by
 * leaveScene(), so the two calls must stay paired.
 */
#include "engine/Director.h"

#include <cmath>

#include "engine/ActionManager.h"
#include "engine/AudioEngine.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/View.h"

namespace engine {

Director* Director::getInstance() {
    static Director d;
    return &d;
}

void Director::setOpenGLView(GLView* v) {
    if (v == view_) return;
    if (v) v->retain();
    if (view_) view_->release();
    view_ = v;
}

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    designSize_ = Size(w, h);
    policy_ = policy;
    if (view_) view_->setDesignResolutionSize(w, h, policy);
}

// Flips y between a bottom-left and a top-left origin. With a design height of 1280, y = 100
// becomes 1180, and the same formula turns 1180 back into 100.
Vec2 Director::convertToUI(const Vec2& world) const { return Vec2(world.x, designSize_.height - world.y); }
Vec2 Director::convertToGL(const Vec2& view) const { return Vec2(view.x, designSize_.height - view.y); }

void Director::enterScene(Scene* s) {
    s->retain();
    s->onEnter();
}

// Gives up the reference taken in enterScene(). The release is deferred because the call may come
// from code that belongs to the scene itself, such as one of its actions.
void Director::leaveScene(Scene* s) {
    if (s->isRunning()) s->onExit();
    s->cleanup();
    // Destructors run when the pool drains at the end of this step.
    s->autorelease();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    enterScene(scene);
}

void Director::startFade(Scene* in, double duration) {
    // Touches begun on the old scene are cancelled before the new one enters, so none carries
    // over.
    EventDispatcher::instance().cancelAllTouches();
    outgoing_ = running_;
    running_ = in;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    enterScene(in);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    Scene* in = scene;
    double duration = 0;
    // The fade object only carries the incoming scene and the duration; it is unwrapped here and
    // never entered itself.
    if (auto* fade = dynamic_cast<TransitionFade*>(scene)) {
        in = fade->getInScene();
        duration = fade->getDuration();
    }
    if (!running_) {
        running_ = in;
        enterScene(in);
        return;
    }
    if (in == running_) return;
    if (outgoing_) {
        // A fade is running: hold the request; a later one takes its place.
        in->retain();
        // The new request is retained first, so asking again for the scene already held does not
        // destroy it.
        if (held_) held_->release();
        held_ = in;
        heldDuration_ = duration;
        return;
    }
    // Without a fade the old scene leaves before the new one enters; with one, the new scene
    // enters first and the old one leaves when the fade ends.
    if (duration <= 0) {
        Scene* old = running_;
        running_ = in;
        EventDispatcher::instance().cancelAllTouches();
        leaveScene(old);
        enterScene(in);
        return;
    }
    startFade(in, duration);
}

void Director::finishTransition() {
    Scene* old = outgoing_;
    // Cleared before the scene leaves, so a replaceScene() made from its exit code is not mistaken
    // for one made during a fade.
    outgoing_ = nullptr;
    leaveScene(old);
    if (held_) {
        Scene* next = held_;
        double d = heldDuration_;
        held_ = nullptr;
        if (d > 0) {
            startFade(next, d);
        } else {
            Scene* prev = running_;
            running_ = next;
            leaveScene(prev);
            enterScene(next);
        }
        next->release();  // enterScene took its own reference
    }
}

void Director::setStepHook(StepPhase phase, const std::string& key, std::function<void(double)> fn) {
    hooks_[int(phase)][key] = std::move(fn);
}

void Director::removeStepHook(StepPhase phase, const std::string& key) { hooks_[int(phase)].erase(key); }

void Director::step(double dt) {
    if (paused_ || ended_) return;
    inStep_ = true;
    platform::advanceIfFollowing(dt);
    Scheduler::instance().runUpdates(dt);
    Scheduler::instance().runIntervals(dt);
    ActionManager::instance().update(dt);
    for (int phase : {int(StepPhase::Clocks), int(StepPhase::Physics)}) {
        // Iterates over a copy, so a hook may add or remove hooks while running. A hook removed by
        // another in the same phase still runs this step.
        auto copy = hooks_[phase];
        for (auto& kv : copy) kv.second(dt);
    }
    AudioEngine::instance().update(dt);
    if (outgoing_) {
        fadeElapsed_ += dt;
        // The tolerance covers rounding in the summed steps: a 0.5 s fade lasts 30 steps of 1/60.
        // A fade started earlier in this step already counts this step's dt.
        if (fadeElapsed_ >= fadeDuration_ - 1e-6) finishTransition();
    }
    if (Renderer::instance().recordEveryStep()) Renderer::instance().renderScene(running_);
    {
        auto copy = hooks_[int(StepPhase::Render)];
        for (auto& kv : copy) kv.second(dt);
    }
    ++frames_;
    time_ += dt;
    KeyValueStore::instance().flushIfDirty();
    inStep_ = false;
    AutoreleasePool::instance().drain();
}

void Director::advance(double seconds) {
    // Rounds to whole steps: 0.5 s gives 30, 0.01 s gives 1 and 0.008 s gives none.
    long n = std::lround(seconds * 60.0);
    for (long i = 0; i < n && !ended_; ++i) step(1.0 / 60);
}

void Director::end() {
    if (ended_) return;
    ended_ = true;
    // The held scene was never entered, so it is only released, without exit or cleanup.
    if (held_) {
        held_->release();
        held_ = nullptr;
    }
    if (outgoing_) {
        leaveScene(outgoing_);
        outgoing_ = nullptr;
    }
    if (running_) {
        leaveScene(running_);
        running_ = nullptr;
    }
    // Unchanged values are on disk already: a run that changed nothing writes nothing.
    KeyValueStore::instance().flushIfDirty();
    // Inside a step the drain is left to step(), whose callers up the stack may still be using the
    // scenes just released.
    if (!inStep_) AutoreleasePool::instance().drain();
}

void Director::reset() {
    if (held_) held_->release();
    held_ = nullptr;
    if (outgoing_) leaveScene(outgoing_);
    outgoing_ = nullptr;
    if (running_) leaveScene(running_);
    running_ = nullptr;
    AutoreleasePool::instance().drain();
    ActionManager::instance().clear();
    Scheduler::instance().clear();
    // Drains again for objects that clearing the managers, and then dropping the view, put in the
    // pool.
    AutoreleasePool::instance().drain();
    setOpenGLView(nullptr);
    AutoreleasePool::instance().drain();
    hooks_.clear();
    designSize_ = Size(720, 1280);
    policy_ = ResolutionPolicy::EXACT_FIT;
    animationInterval_ = 1.0 / 60;
    paused_ = false;
    ended_ = false;
    inStep_ = false;
    frames_ = 0;
    time_ = 0;
}

}  // namespace engine
