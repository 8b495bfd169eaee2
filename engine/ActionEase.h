#pragma once
// Eases: wrap an interval action (a tween, a Sequence, a Spawn, a Repeat) and
// feed it an eased progress f(u) instead of u. Every curve maps 0 to 0 and 1 to
// 1 exactly, so the wrapped action still ends on its exact end value.
// EaseBackOut overshoots above 1 on the way: a single tween follows the
// overshoot, while a Sequence, Spawn or Repeat under it ends where the curve
// first reaches 1.
// "Sine out twice" is EaseSineOut::create(EaseSineOut::create(action)).
#include "engine/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    // Null inner actions are refused.
    bool init(ActionInterval* inner);
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    ActionInterval* getInnerAction() const { return inner_; }
    // The curve; f(0) = 0 and f(1) = 1 exactly (inputs outside 0..1 are clamped).
    double ease(double t) const;

protected:
    virtual double curve(double t) const = 0;
    ActionInterval* inner_ = nullptr;
};

// 1 − cos(u·π/2)
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
    const char* kindName() const override { return "EaseSineIn"; }

protected:
    double curve(double t) const override;
};

// sin(u·π/2)
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    const char* kindName() const override { return "EaseSineOut"; }

protected:
    double curve(double t) const override;
};

// −(cos(π·u) − 1)/2
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;
    const char* kindName() const override { return "EaseSineInOut"; }

protected:
    double curve(double t) const override;
};

// u³
class EaseCubicIn : public ActionEase {
public:
    static EaseCubicIn* create(ActionInterval* action);
    EaseCubicIn* clone() const override;
    const char* kindName() const override { return "EaseCubicIn"; }

protected:
    double curve(double t) const override;
};

// (u − 1)³ + 1
class EaseCubicOut : public ActionEase {
public:
    static EaseCubicOut* create(ActionInterval* action);
    EaseCubicOut* clone() const override;
    const char* kindName() const override { return "EaseCubicOut"; }

protected:
    double curve(double t) const override;
};

// u < ½ ? 4u³ : 1 − (2 − 2u)³/2
class EaseCubicInOut : public ActionEase {
public:
    static EaseCubicInOut* create(ActionInterval* action);
    EaseCubicInOut* clone() const override;
    const char* kindName() const override { return "EaseCubicInOut"; }

protected:
    double curve(double t) const override;
};

// v = u − 1; v²·(2.70158·v + 1.70158) + 1 (overshoots, then settles on 1)
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    const char* kindName() const override { return "EaseBackOut"; }

protected:
    double curve(double t) const override;
};

}  // namespace engine
