/*
 * Treats each particle system as a timer: its times come from a JSON file, and whether it emits or
 * is finished is worked out from the elapsed seconds. Entering the running scene puts a system on
 * a shared list and sets the clock-phase hook, which advances the listed systems and takes
 * finished ones off their parent if they ask for it. Creation, restart and entry during a step
 * record the current step mark, which makes advance skip that step. A second shared list logs the
 * requested file names for tests.
 */
#include "engine/Particles.h"

#include <cjson/cJSON.h>

#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/StepMark.h"

namespace engine {

namespace {

const char* const kClockKey = "particles";

SteppedNodes<ParticleSystem>& runningSystems() {
    static SteppedNodes<ParticleSystem> list;
    return list;
}

std::vector<std::string>& createdLog() {
    static std::vector<std::string> log;
    return log;
}

float numberOr(const cJSON* root, const char* key, float fallback) {
    const cJSON* v = cJSON_GetObjectItemCaseSensitive(root, key);
    return cJSON_IsNumber(v) ? float(v->valuedouble) : fallback;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) { return createObject<ParticleSystem>(plistFile); }

ParticleSystem::ParticleSystem() { anchor_ = Vec2(0.5f, 0.5f); }

ParticleSystem::~ParticleSystem() { runningSystems().remove(this); }

bool ParticleSystem::init(const std::string& plistFile) {
    if (!Node::init()) return false;
    file_ = plistFile;
    createdLog().push_back(plistFile);
    freshStep_ = currentStepMark();
    FileUtils& fu = FileUtils::instance();
    if (!fu.isFileExist(plistFile)) {
        log("ParticleSystem: file not found: %s", plistFile.c_str());
        return true;
    }
    std::string text = fu.getStringFromFile(plistFile);
    cJSON* root = cJSON_Parse(text.c_str());
    // A failed parse gives null, which fails this check too; the defaults then stand, and
    // cJSON_Delete accepts null.
    if (!cJSON_IsObject(root)) {
        log("ParticleSystem: cannot parse %s", plistFile.c_str());
    } else {
        duration_ = numberOr(root, "duration", duration_);
        life_ = std::max(0.0f, numberOr(root, "life", life_));
        lifeVar_ = std::max(0.0f, numberOr(root, "lifeVar", lifeVar_));
    }
    cJSON_Delete(root);
    return true;
}

double ParticleSystem::emissionEnd() const {
    // A stop overrides the duration, even an endless one, and a later setDuration cannot shift it.
    if (stopped_) return stoppedAt_;
    if (duration_ < 0) return -1;  // for ever
    return duration_;
}

bool ParticleSystem::isActive() const {
    double end = emissionEnd();
    return end < 0 || elapsed_ < end - kTimeEpsilon;
}

bool ParticleSystem::isFinished() const {
    if (isActive()) return false;
    double end = emissionEnd();
    // Nothing was ever emitted: nothing has to die out.
    if (end <= kTimeEpsilon) return true;
    // With duration 0.5, life 1 and variance 0.25 the last particle dies at 1.75 s. setLifeVar
    // stores negative values as given, hence the clamp.
    double longest = double(life_) + double(std::max(0.0f, lifeVar_));
    return elapsed_ >= end + longest - kTimeEpsilon;
}

void ParticleSystem::resetSystem() {
    elapsed_ = 0;
    stopped_ = false;
    stoppedAt_ = 0;
    freshStep_ = currentStepMark();
}

void ParticleSystem::stopSystem() {
    // A second stop, or one after emission has run out, must not move the end later and so prolong
    // the dying out.
    if (!isActive()) return;
    stopped_ = true;
    stoppedAt_ = elapsed_;
}

void ParticleSystem::advance(double dt) {
    if (freshThisStep(freshStep_) || isFinished()) return;
    elapsed_ += dt;
}

void ParticleSystem::stepClocks(double dt) {
    std::vector<ParticleSystem*> list = runningSystems().snapshot();
    // Removing one system can release others in the snapshot, so all of them are held until the
    // loop is over.
    for (ParticleSystem* p : list) p->retain();
    for (ParticleSystem* p : list) {
        // A system removed earlier in this loop (by another one's removal) is skipped.
        if (runningSystems().contains(p)) {
            p->advance(dt);
            if (p->autoRemove_ && p->isFinished() && p->getParent()) p->removeFromParent();
        }
    }
    for (ParticleSystem* p : list) p->release();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    runningSystems().add(this);
    if (Director::getInstance()->isInStep()) freshStep_ = currentStepMark();
    Director::getInstance()->setStepHook(StepPhase::Clocks, kClockKey, &ParticleSystem::stepClocks);
}

void ParticleSystem::onExit() {
    runningSystems().remove(this);
    Node::onExit();
}

void ParticleSystem::draw(Renderer* renderer, const Affine& transform, uint32_t flags) {
    if (renderer && !isFinished()) renderer->addCommand(RenderCommand::Kind::Quad, this, nullptr, globalZ_);
}

const std::vector<std::string>& ParticleSystem::createdFiles() { return createdLog(); }

void ParticleSystem::clearCreatedFiles() { createdLog().clear(); }

}  // namespace engine
