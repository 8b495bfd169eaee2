#pragma once
// Anything that progress actions (ProgressTo, ProgressFromTo) can drive:
// loading bars and progress timers.
namespace engine {

class PercentHolder {
public:
    virtual ~PercentHolder() = default;
    virtual float getProgressPercent() const = 0;
    virtual void setProgressPercent(float percent) = 0;
};

}  // namespace engine
