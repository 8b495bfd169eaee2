#pragma once
// The director: owns the running scene, the design size and the frame loop.
// Nothing advances by itself: step(dt) runs one frame in a fixed order
// (updates, interval callbacks, actions, clocks of skeletons and particles,
// physics, the scene transition, an optional render pass, the store flush,
// the autorelease pool).
#include <functional>
#include <map>
#include <string>

#include "engine/Types.h"

namespace engine {

class Scene;
class GLView;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

// Phases of a step in which subsystems outside the core hook their clocks.
enum class StepPhase { Clocks = 4, Physics = 5, Render = 7 };

class Director {
public:
    static Director* getInstance();

    // ---- view and sizes
    GLView* getOpenGLView() const { return view_; }
    GLView* getView() const { return view_; }
    void setOpenGLView(GLView* v);
    void setView(GLView* v) { setOpenGLView(v); }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
    Size getWinSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    void setAnimationInterval(double interval) { animationInterval_ = interval; }
    double getAnimationInterval() const { return animationInterval_; }
    // View coordinates have their origin top-left and y down.
    Vec2 convertToUI(const Vec2& world) const;
    Vec2 convertToGL(const Vec2& view) const;

    // ---- scenes
    void runWithScene(Scene* scene);
    // A TransitionFade plays out over its duration; any other scene replaces at once.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    // The scene being faded out, or null.
    Scene* outgoingScene() const { return outgoing_; }
    bool isInTransition() const { return outgoing_ != nullptr; }

    // ---- loop
    void step(double dt);
    // Steps whole frames of 1/60 s: round(seconds * 60) of them.
    void advance(double seconds);
    void stopAnimation() { paused_ = true; }
    void startAnimation() { paused_ = false; }
    bool isAnimationStopped() const { return paused_; }
    void end();
    bool isEnded() const { return ended_; }
    unsigned long frameCount() const { return frames_; }
    double totalTime() const { return time_; }
    bool isInStep() const { return inStep_; }

    void setStepHook(StepPhase phase, const std::string& key, std::function<void(double)> fn);
    void removeStepHook(StepPhase phase, const std::string& key);

    // Back to the state of a new process (tests, host start): scenes released,
    // schedules and actions dropped, pool drained.
    void reset();

private:
    Director() = default;
    void finishTransition();
    void startFade(Scene* in, double duration);
    void enterScene(Scene* s);
    void leaveScene(Scene* s);

    GLView* view_ = nullptr;
    Size designSize_{720, 1280};
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
    double animationInterval_ = 1.0 / 60;
    Scene* running_ = nullptr;
    Scene* outgoing_ = nullptr;
    Scene* held_ = nullptr;
    double heldDuration_ = 0;
    double fadeDuration_ = 0;
    double fadeElapsed_ = 0;
    bool paused_ = false;
    bool ended_ = false;
    bool inStep_ = false;
    unsigned long frames_ = 0;
    double time_ = 0;
    std::map<int, std::map<std::string, std::function<void(double)>>> hooks_;
};

}  // namespace engine
