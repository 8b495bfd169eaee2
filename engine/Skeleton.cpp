/*
 * Tracks which animation each skeleton track plays and for how long, with durations read from a
 * JSON file. setAnimation() and addAnimation() fill a track's current entry and queue; advance()
 * moves the time on and promotes queued entries when their start time is reached. Entering the
 * scene puts the skeleton in a shared list that a director hook walks in the clock phase. Step
 * marks on the skeleton and on its tracks hold back whatever began during the running step.
 */
#include "engine/Skeleton.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/StepMark.h"

namespace engine {

namespace {

// Returned by the name getters, which hand out references and so need a string that outlives the
// call.
const std::string kEmpty;
const char* const kClockKey = "skeletons";

// Skeletons in the running scene, in the order they entered it.
SteppedNodes<Skeleton>& runningSkeletons() {
    static SteppedNodes<Skeleton> list;
    return list;
}

}  // namespace

Skeleton* Skeleton::create(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    return createObject<Skeleton>(skeletonFile, atlasFile, scale);
}

Skeleton::Skeleton() { anchor_ = Vec2(0.5f, 0.5f); }

Skeleton::~Skeleton() { runningSkeletons().remove(this); }

bool Skeleton::init(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    skeletonFile_ = skeletonFile;
    atlasFile_ = atlasFile;
    skeletonScale_ = scale;
    FileUtils& fu = FileUtils::instance();
    if (!fu.isFileExist(skeletonFile)) {
        log("Skeleton: file not found: %s", skeletonFile.c_str());
        // Still a success: the caller gets a usable node that merely has no animations.
        return true;
    }
    std::string text = fu.getStringFromFile(skeletonFile);
    cJSON* root = cJSON_Parse(text.c_str());
    const cJSON* list = cJSON_GetObjectItemCaseSensitive(root, "animations");
    // cJSON's look-ups accept null, so text that failed to parse ends up here as well as a missing
    // list, and deleting a null root does nothing.
    if (!cJSON_IsArray(list)) {
        log("Skeleton: cannot parse %s", skeletonFile.c_str());
        cJSON_Delete(root);
        return true;
    }
    for (const cJSON* a = list->child; a; a = a->next) {
        const cJSON* name = cJSON_GetObjectItemCaseSensitive(a, "name");
        const cJSON* dur = cJSON_GetObjectItemCaseSensitive(a, "duration");
        // Nameless entries are skipped, so an index counts named animations, not positions in the
        // file.
        if (!cJSON_IsString(name)) continue;
        float d = cJSON_IsNumber(dur) && dur->valuedouble > 0 ? float(dur->valuedouble) : 0.0f;
        animations_.emplace_back(name->valuestring, d);
    }
    cJSON_Delete(root);
    return true;
}

bool Skeleton::hasAnimation(const std::string& name) const {
    for (const auto& a : animations_)
        if (a.first == name) return true;
    return false;
}

float Skeleton::getAnimationDuration(const std::string& name) const {
    for (const auto& a : animations_)
        if (a.first == name) return a.second;
    return 0;
}

const std::string& Skeleton::getAnimationName(int k) const {
    // Has to come before the range check, whose fallback to index 0 needs at least one animation.
    if (animations_.empty()) return kEmpty;
    if (k < 0 || size_t(k) >= animations_.size()) k = 0;
    return animations_[size_t(k)].first;
}

Skeleton::Entry Skeleton::makeEntry(const std::string& name, bool loop, float delay) const {
    // An unknown name is logged but still played, with duration 0. A skeleton that has no
    // animations at all stays quiet here.
    if (!animations_.empty() && !hasAnimation(name))
        log("Skeleton: animation not found: %s in %s", name.c_str(), skeletonFile_.c_str());
    Entry e;
    e.name = name;
    e.loop = loop;
    e.duration = getAnimationDuration(name);
    e.delay = delay > 0 ? delay : 0;
    return e;
}

// The track time of `current` at which an entry queued behind it starts, when
// that entry joins the head of the queue at track time `now`.
double Skeleton::startTime(const Entry& current, double now, float delay) {
    double d = current.duration;
    // For a loop of 2 seconds at time 5, floor(2.5) + 1 gives 3 cycles, so the end is 6 and a
    // delay of 0.5 makes it 6.5. The epsilon counts a time just short of a cycle's end as the next
    // cycle. A once animation that is already over ends now, not in the past.
    double end;
    if (d <= 0)
        end = now;
    else if (current.loop)
        end = d * (1 + std::floor(now / d + kTimeEpsilon));
    else
        end = std::max(d, now);
    return end + delay;
}

void Skeleton::setAnimation(int trackIndex, const std::string& name, bool loop) {
    Track& t = tracks_[trackIndex];
    t.active = true;
    t.current = makeEntry(name, loop, 0);
    t.time = 0;
    t.queue.clear();
    t.freshStep = currentStepMark();
}

void Skeleton::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    Track& t = tracks_[trackIndex];
    // The index operator above creates a missing track as inactive. An entry that starts a track
    // this way loses its delay.
    if (!t.active) {
        setAnimation(trackIndex, name, loop);
        return;
    }
    Entry e = makeEntry(name, loop, delay);
    // The start time is known only for the head of the queue. Entries behind it get theirs in
    // advance(), when their predecessor becomes current.
    if (t.queue.empty()) e.startAt = startTime(t.current, t.time, e.delay);
    t.queue.push_back(std::move(e));
}

void Skeleton::clearTrack(int trackIndex) { tracks_.erase(trackIndex); }

void Skeleton::clearTracks() { tracks_.clear(); }

const Skeleton::Track* Skeleton::track(int k) const {
    auto it = tracks_.find(k);
    // Uses find(), so asking about a track never creates one; the state getters all go through
    // here.
    return it != tracks_.end() && it->second.active ? &it->second : nullptr;
}

const std::string& Skeleton::getCurrentAnimationName(int k) const {
    const Track* t = track(k);
    return t ? t->current.name : kEmpty;
}

bool Skeleton::isLoop(int k) const {
    const Track* t = track(k);
    return t && t->current.loop;
}

double Skeleton::getTrackTime(int k) const {
    const Track* t = track(k);
    return t ? t->time : 0;
}

double Skeleton::getAnimationTime(int k) const {
    const Track* t = track(k);
    if (!t) return 0;
    double d = t->current.duration;
    if (d <= 0) return 0;
    if (t->current.loop) {
        double w = std::fmod(t->time, d);
        // Rounding can leave the remainder a hair below a full cycle; that is reported as the
        // start of the next one, not as the end pose.
        return d - w <= kTimeEpsilon ? 0 : w;
    }
    return std::min(t->time, d);
}

bool Skeleton::isComplete(int k) const {
    const Track* t = track(k);
    if (!t) return true;
    // A loop is never complete, and a once animation of duration 0 is complete from the start.
    return !t->current.loop && t->time >= t->current.duration - kTimeEpsilon;
}

std::vector<std::string> Skeleton::getQueuedAnimations(int k) const {
    std::vector<std::string> names;
    if (const Track* t = track(k))
        for (const Entry& e : t->queue) names.push_back(e.name);
    return names;
}

void Skeleton::advance(double dt) {
    if (freshThisStep(freshStep_)) return;
    double scaled = dt * double(timeScale_);
    for (auto& kv : tracks_) {
        Track& t = kv.second;
        if (!t.active || freshThisStep(t.freshStep)) continue;
        t.time += scaled;
        // One step may pass several entries. With a 1.0 second animation at 0.9, a step of 0.8
        // reaches 1.7: the next entry starts with 0.7 left over, and if it lasts 0.5, the one
        // after it starts at 0.2 in the same step.
        while (!t.queue.empty() && t.time >= t.queue.front().startAt - kTimeEpsilon) {
            // The epsilon lets an entry start slightly early, which would otherwise give a
            // negative time.
            double leftover = std::max(0.0, t.time - t.queue.front().startAt);
            t.current = std::move(t.queue.front());
            t.queue.pop_front();
            t.time = leftover;
            // Measured from time 0, not from the leftover: a leftover of 2.5 in a 1 second loop
            // would otherwise put the end at 3 instead of 1.
            if (!t.queue.empty()) t.queue.front().startAt = startTime(t.current, 0, t.queue.front().delay);
        }
    }
}

void Skeleton::stepClocks(double dt) {
    std::vector<Skeleton*> list = runningSkeletons().snapshot();
    for (Skeleton* s : list) s->advance(dt);
}

void Skeleton::onEnter() {
    Node::onEnter();
    runningSkeletons().add(this);
    freshStep_ = currentStepMark();
    Director::getInstance()->setStepHook(StepPhase::Clocks, kClockKey, &Skeleton::stepClocks);
}

void Skeleton::onExit() {
    runningSkeletons().remove(this);
    Node::onExit();
}

void Skeleton::draw(Renderer* renderer, const Affine& transform, uint32_t flags) {
    // Track 0 alone decides: a skeleton playing only on other tracks adds no draw command.
    if (renderer && track(0)) renderer->addCommand(RenderCommand::Kind::Triangles, this, nullptr, globalZ_);
}

}  // namespace engine
