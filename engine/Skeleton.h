#pragma once
// Skeletal animation kept as state: per track the current animation, its loop
// flag, its time and the queue of animations to follow. Poses are not computed.
//
// The skeleton file (under its ".skel" name) is the project's own JSON: the
// skeleton's animations in order, with their durations in seconds:
//     {"animations": [{"name": "idle1", "duration": 1.0}, {"name": "idle2", "duration": 0.5}]}
// The ".atlas" file is not read. A missing or unparsable skeleton file gives a
// skeleton without animations (durations 0, index lookups ""); names given to
// setAnimation are still recorded.
//
// Timing. Skeletons advance in the director's clock phase, only while they are
// part of the running scene, by dt times the time scale. An animation started
// during a step first advances in the next step. A once animation holds its last
// pose when its time reaches its duration; a loop wraps. A queued animation starts
// `delay` seconds after the one before it completes (a loop completes at the end of
// its current cycle) and receives the time left over in that step.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/StepMark.h"

namespace engine {

class Skeleton : public Node {
public:
    static Skeleton* create(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1);
    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);
    Skeleton();
    ~Skeleton() override;
    const char* typeName() const override { return "Skeleton"; }

    // ---- the skeleton's data
    const std::string& getSkeletonFile() const { return skeletonFile_; }
    const std::string& getAtlasFile() const { return atlasFile_; }
    float getSkeletonScale() const { return skeletonScale_; }
    size_t getAnimationCount() const { return animations_.size(); }
    bool hasAnimation(const std::string& name) const;
    // Seconds; 0 for an unknown name.
    float getAnimationDuration(const std::string& name) const;
    // The k-th animation of the file; the first one when k is out of range; "" without animations.
    const std::string& getAnimationName(int k) const;

    // ---- playing
    // Replaces the track's animation at once and drops its queue.
    void setAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last animation; on an empty track it starts at once.
    void addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    // ---- state
    // "" when the track plays nothing.
    const std::string& getCurrentAnimationName(int track = 0) const;
    bool isLoop(int track = 0) const;
    // Seconds since the current animation started (scaled time, not wrapped).
    double getTrackTime(int track = 0) const;
    // The pose time: wrapped into one cycle for a loop, held at the duration once complete.
    double getAnimationTime(int track = 0) const;
    // True when a once animation has reached its end, or the track plays nothing.
    bool isComplete(int track = 0) const;
    // Names waiting on the track, in order.
    std::vector<std::string> getQueuedAnimations(int track = 0) const;

    // Moves every track on by dt seconds (times the time scale). The clock calls it.
    void advance(double dt);

    void onEnter() override;
    void onExit() override;
    void draw(Renderer* renderer, const Affine& transform, uint32_t flags) override;

private:
    struct Entry {
        std::string name;
        bool loop = false;
        float duration = 0;
        float delay = 0;
        double startAt = 0;  // track time of the entry before it at which this one starts
    };
    struct Track {
        bool active = false;
        Entry current;
        double time = 0;
        std::deque<Entry> queue;
        unsigned long freshStep = kNoStepMark;  // the step during which it was started, if any
    };
    Entry makeEntry(const std::string& name, bool loop, float delay) const;
    static double startTime(const Entry& current, double now, float delay);
    const Track* track(int k) const;
    static void stepClocks(double dt);

    std::string skeletonFile_;
    std::string atlasFile_;
    float skeletonScale_ = 1;
    std::vector<std::pair<std::string, float>> animations_;
    std::map<int, Track> tracks_;
    float timeScale_ = 1;
    unsigned long freshStep_ = kNoStepMark;
};

}  // namespace engine
