#pragma once
// Particle systems kept as state: emission time, particle life, whether the
// system still emits and whether its last particle has died. No particles are
// simulated.
//
// The file (under its ".plist" name) is the project's own JSON: how long the
// system emits, and how long a particle lives, with its variance, in seconds:
//     {"duration": 0.5, "life": 1.0, "lifeVar": 0.25}
// A duration of -1 emits for ever. A missing or unparsable file, or a missing key,
// uses duration 1 s, life 1 s, variance 0 (so auto-removal still happens).
//
// Timing. Systems advance in the director's clock phase, only while they are part
// of the running scene; one created, entered or restarted during a step first
// advances in the next step. A system is finished when it has stopped emitting
// and its last particle has died: emission end + life + variance. With
// auto-remove on, it removes itself from its parent in the clock phase of the step
// in which it finishes.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/StepMark.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;

    static ParticleSystem* create(const std::string& plistFile);
    bool init(const std::string& plistFile);
    ParticleSystem();
    ~ParticleSystem() override;
    const char* typeName() const override { return "ParticleSystem"; }

    const std::string& getFile() const { return file_; }
    // Emission time in seconds; -1 for ever. Takes effect on the running emission.
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setLife(float l) { life_ = l; }
    float getLife() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getLifeVar() const { return lifeVar_; }
    void setAutoRemoveOnFinish(bool b) { autoRemove_ = b; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Starts emitting again from time 0.
    void resetSystem();
    // Stops emitting; particles already out live their life.
    void stopSystem();
    // Emitting.
    bool isActive() const;
    // Not emitting, and the last particle has died.
    bool isFinished() const;
    // Seconds since the system (re)started.
    double getElapsed() const { return elapsed_; }

    // Moves the system on by dt seconds. The clock calls it.
    void advance(double dt);

    void onEnter() override;
    void onExit() override;
    void draw(Renderer* renderer, const Affine& transform, uint32_t flags) override;

    // Test hook: the file of every system created since the last clear, in order.
    static const std::vector<std::string>& createdFiles();
    static void clearCreatedFiles();

private:
    double emissionEnd() const;
    static void stepClocks(double dt);

    std::string file_;
    float duration_ = 1;
    float life_ = 1;
    float lifeVar_ = 0;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    bool stopped_ = false;  // stopSystem was called
    double stoppedAt_ = 0;
    unsigned long freshStep_ = kNoStepMark;
};

}  // namespace engine
