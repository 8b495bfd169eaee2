#pragma once
// Base classes of actions. An action is run on one node by the action manager,
// which calls step(dt) once per director step. Interval actions map their
// elapsed time to a progress 0..1 and apply it through update(t); composite
// actions (sequence, repeat, spawn, eases) drive their children through
// update(t) so that time left over at the end of one child goes to the next.
#include "engine/Ref.h"

namespace engine {

class Node;
struct ActionEntry;

// Elapsed time is compared with durations within this tolerance.
constexpr double kTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    // Called when the action begins on target: captures start values.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is removed.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // One frame of time.
    virtual void step(double dt) {}
    // Progress 0..1 (interval actions); instants act when t reaches 1.
    virtual void update(double t) {}
    // Time left until done, for inspection (-1 when unbounded).
    virtual double timeLeft() const { return 0; }
    virtual const char* kindName() const { return "Action"; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    // The node the action was last started on, kept after it stopped.
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;

private:
    friend class ActionManager;
    // The manager's entry while the action runs on a node, else null.
    ActionEntry* managerEntry_ = nullptr;
};

class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    void setDuration(double d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;

protected:
    double duration_ = 0;
};

// An action that takes no time: it acts once, on its first update.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(double dt) override { update(1); }
    void update(double t) override;
    ActionInstant* clone() const override = 0;
    const char* kindName() const override { return "ActionInstant"; }

protected:
    // What the instant does.
    virtual void execute() = 0;
    bool done_ = false;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(double d);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= duration_ - kTimeEpsilon; }
    void step(double dt) override;
    double getElapsed() const { return elapsed_; }
    double timeLeft() const override { return duration_ - elapsed_ > 0 ? duration_ - elapsed_ : 0; }
    ActionInterval* clone() const override = 0;
    const char* kindName() const override { return "ActionInterval"; }

protected:
    double elapsed_ = 0;
};

}  // namespace engine
