#pragma once
// The action forms run on nodes.
//
// Instants (Show, Hide, Place, RemoveSelf, CallFunc, CallFuncN, RunOn) act once
// and take no time. Tweens (DelayTime, MoveTo/By, JumpTo/By, BezierTo/By,
// ScaleTo/By, RotateTo/By, TintTo, FadeIn/Out/To, ProgressTo, ProgressFromTo,
// ActionFloat) capture their start values in startWithTarget and map a progress
// u in 0..1 to a value; update(1) always applies the exact end value.
//
// Composites (Sequence, Spawn, Repeat, RepeatForever) drive their children
// through update(t), so time left over when one child ends goes to the next in
// the same frame. A child of a Sequence or Repeat captures its start values when
// it begins. A child may remove the node that runs the whole action (CallFunc,
// RemoveSelf): the manager then stops the top action, and a composite checks
// after every child update that it still runs before touching anything else.
//
// Every form has a static create(...) that answers null for bad input, a deep
// clone(), kindName() and timeLeft().
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/Action.h"
#include "engine/Types.h"

namespace engine {

// ------------------------------------------------------------------ instants

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    const char* kindName() const override { return "Show"; }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    const char* kindName() const override { return "Hide"; }

protected:
    void execute() override;
};

// Sets the position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override;
    const char* kindName() const override { return "Place"; }

protected:
    void execute() override;

private:
    Vec2 position_;
};

// Removes the target from its parent with cleanup: every action of the target
// stops, the one holding this instant included.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override;
    const char* kindName() const override { return "RemoveSelf"; }

protected:
    void execute() override;
};

// Calls a function once. An empty function is refused.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    CallFunc* clone() const override;
    const char* kindName() const override { return "CallFunc"; }

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

// Calls a function once with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;
    const char* kindName() const override { return "CallFuncN"; }

protected:
    void execute() override;

private:
    std::function<void(Node*)> fn_;
};

// Starts an action on another node and takes no time itself: the started action
// runs beside the rest of the sequence from the next step on. The node and the
// action are retained. The first run starts the given action; later runs (inside
// a Repeat) start copies of it, since an action instance runs on one node at a time.
class RunOn : public ActionInstant {
public:
    static RunOn* create(Node* node, Action* action);
    bool init(Node* node, Action* action);
    ~RunOn() override;
    RunOn* clone() const override;
    const char* kindName() const override { return "RunOn"; }
    Node* getNode() const { return node_; }
    Action* getAction() const { return action_; }

protected:
    void execute() override;

private:
    Node* node_ = nullptr;
    Action* action_ = nullptr;
    bool used_ = false;
};

// ------------------------------------------------------------------ tweens

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double duration);
    bool init(double duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    const char* kindName() const override { return "DelayTime"; }
};

// p0 + d·u. The Vec3 form moves a Camera's 3-D position and leaves other nodes alone.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double duration, const Vec2& delta);
    static MoveBy* create(double duration, const Vec3& delta);
    bool init(double duration, const Vec3& delta, bool is3D);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    const char* kindName() const override { return "MoveBy"; }

protected:
    // Reads the current position into start_; false when the target cannot move.
    bool readStart();
    bool is3D_ = false;
    bool active_ = false;
    Vec3 amount_;  // the offset for MoveBy, the destination for MoveTo
    Vec3 start_, end_;
};

// p0 + (p − p0)·u. MoveTo(0, p) places at once. The Vec3 form moves a Camera.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(double duration, const Vec2& position);
    static MoveTo* create(double duration, const Vec3& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    const char* kindName() const override { return "MoveTo"; }
};

// p0 + d·u + (0, h·4f(1 − f)) with f = frac(u·jumps): the hop offset is 0 at the
// end. A zero offset hops in place. A negative number of jumps is refused.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(double duration, const Vec2& delta, float height, int jumps);
    bool init(double duration, const Vec2& amount, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    const char* kindName() const override { return "JumpBy"; }

protected:
    Vec2 amount_;  // the offset for JumpBy, the destination for JumpTo
    float height_ = 0;
    int jumps_ = 0;
    Vec2 start_, end_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(double duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    const char* kindName() const override { return "JumpTo"; }
};

// A cubic Bezier: two control points and the end point, written {c1, c2, end}.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// (1−u)³p0 + 3(1−u)²u·c1 + 3(1−u)u²·c2 + u³e with the points taken relative to p0.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(double duration, const BezierConfig& config);
    bool init(double duration, const BezierConfig& config);
    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    const char* kindName() const override { return "BezierBy"; }

protected:
    BezierConfig config_;
    // Absolute points of the running curve.
    Vec2 p0_, c1_, c2_, end_;
};

// The same curve with absolute points in parent space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(double duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    const char* kindName() const override { return "BezierTo"; }
};

// Linear from the scale at the start; negative targets allowed.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    bool init(double duration, float sx, float sy);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    const char* kindName() const override { return "ScaleTo"; }

protected:
    float amountX_ = 1, amountY_ = 1;  // the target for ScaleTo, the factor for ScaleBy
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Linear to the scale at the start times the factor.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float factor);
    static ScaleBy* create(double duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;
    const char* kindName() const override { return "ScaleBy"; }
};

// Linear from the rotation at the start to the target, with no shortest-path
// normalising, ending exactly on the target. The Vec3 form turns rotation3D.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double duration, float degrees);
    static RotateTo* create(double duration, const Vec3& degrees);
    bool init(double duration, const Vec3& amount, bool is3D);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    const char* kindName() const override { return "RotateTo"; }

protected:
    void readStart();
    bool is3D_ = false;
    Vec3 amount_;  // the target for RotateTo, the turn for RotateBy
    Vec3 start_, end_;
};

// a0 + deg·u, unbounded.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(double duration, float degrees);
    static RotateBy* create(double duration, const Vec3& degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    const char* kindName() const override { return "RotateBy"; }
};

// Linear per channel from the colour at the start, truncated to 0..255.
class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(double duration, const Color3B& color);
    bool init(double duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    const char* kindName() const override { return "TintTo"; }

private:
    Color3B to_, from_;
};

// Linear from the opacity at the start, truncated to 0..255. FadeTo(0, a) acts at once.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, uint8_t opacity);
    bool init(double duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    const char* kindName() const override { return "FadeTo"; }

protected:
    uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    FadeIn* clone() const override;
    const char* kindName() const override { return "FadeIn"; }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    FadeOut* clone() const override;
    const char* kindName() const override { return "FadeOut"; }
};

// Drives the percent of anything that holds one (loading bars, progress timers),
// from its percent at the start. Other targets are left alone.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(double duration, float percent);
    bool init(double duration, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    const char* kindName() const override { return "ProgressTo"; }

protected:
    float from_ = 0, to_ = 0;
};

// The same from a given percent.
class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(double duration, float fromPercent, float toPercent);
    bool init(double duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    void startWithTarget(Node* target) override;
    const char* kindName() const override { return "ProgressFromTo"; }

private:
    float fixedFrom_ = 0;
};

// A generic tween: calls setter(value) on every update, the exact `to` last.
// An empty setter is refused.
class ActionFloat : public ActionInterval {
public:
    static ActionFloat* create(double duration, float from, float to, std::function<void(float)> setter);
    bool init(double duration, float from, float to, std::function<void(float)> setter);
    ActionFloat* clone() const override;
    void update(double t) override;
    const char* kindName() const override { return "ActionFloat"; }

private:
    float from_ = 0, to_ = 0;
    std::function<void(float)> setter_;
};

// ------------------------------------------------------------------ composites

// Runs its children one after another; its duration is their sum. Null entries
// are skipped, so a list ending in nullptr works too.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A, class = std::enable_if_t<(std::is_convertible_v<A, FiniteTimeAction*> && ...)>>
    static Sequence* create(A... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    const char* kindName() const override { return "Sequence"; }
    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

private:
    // What a frame reads comes first, close to the base class's fields.
    size_t current_ = 0;  // the child in progress
    // Read when the child in progress begins, so that a frame inside it touches
    // only the sequence and that child: the child, its start time and duration,
    // and whether it is a plain DelayTime (whose progress does nothing until its end).
    FiniteTimeAction* currentAction_ = nullptr;
    double currentStart_ = 0;
    double currentDuration_ = 0;
    unsigned run_ = 0;  // changes whenever the sequence starts or stops
    bool currentStarted_ = false;
    bool currentWaits_ = false;
    std::vector<FiniteTimeAction*> actions_;
    std::vector<double> starts_;  // start time of each child
};

// Runs its children side by side; its duration is that of the longest. A shorter
// child ends on its end value and is not updated again.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A, class = std::enable_if_t<(std::is_convertible_v<A, FiniteTimeAction*> && ...)>>
    static Spawn* create(A... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    const char* kindName() const override { return "Spawn"; }
    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

private:
    // A child and whether it is over, side by side, so that a frame reads one list.
    struct Part {
        FiniteTimeAction* action;
        bool finished;
    };
    std::vector<FiniteTimeAction*> actions_;
    std::vector<Part> parts_;
    unsigned run_ = 0;
};

// Runs a child `times` times (0 = not at all). Each iteration restarts the child,
// which captures new start values, so repeated MoveBys add up; leftover time of
// one iteration goes to the next. A null child or a negative count is refused.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, int times);
    bool init(FiniteTimeAction* action, int times);
    ~Repeat() override;
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    const char* kindName() const override { return "Repeat"; }
    FiniteTimeAction* getInnerAction() const { return inner_; }
    int getTimes() const { return times_; }

private:
    FiniteTimeAction* inner_ = nullptr;
    int times_ = 0;
    int completed_ = 0;
    bool innerStarted_ = false;
    unsigned run_ = 0;
};

// Runs a child for ever, restarting it each iteration and carrying leftover
// time. A child that takes no time runs once per step. Never done; it cannot be
// put in a Sequence, a Spawn or an ease.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(double dt) override;
    double timeLeft() const override { return -1; }
    const char* kindName() const override { return "RepeatForever"; }
    FiniteTimeAction* getInnerAction() const { return inner_; }

private:
    FiniteTimeAction* inner_ = nullptr;
    double local_ = 0;  // time into the current iteration
    bool innerStarted_ = false;
    unsigned run_ = 0;
};

}  // namespace engine
