#pragma once
// A layout timeline: plays a range of frames at 60 frames per second of engine
// time, once or looping, and applies the layout's keyframe tracks to the named
// descendants of the node it runs on.
//
// A timeline is an action: node->runAction(timeline) binds it to that node. It is
// never done, so after a once-play it stays attached and idle and can be played
// again. stopAllActions() on its node detaches it; a later play or pause attaches
// it again to the node it last ran on, as long as that node lives. The node keeps
// the timeline alive while it is bound to it, and a destroyed node clears the
// timeline's link, so a timeline never touches a node that is gone.
#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"

namespace engine {

// The keyframe data of one layout file, shared by every timeline made from it.
struct TimelineData {
    enum class Prop { Visible, Position, Scale, Rotation, Opacity, Color };
    struct Key {
        int frame = 0;
        // visible: v[0] is 0 or 1; position and scale: x, y; rotation and
        // opacity: v[0]; colour: r, g, b.
        float v[3] = {0, 0, 0};
    };
    struct Track {
        // Names of a chain of direct-child lookups; empty = the node itself.
        std::vector<std::string> path;
        Prop prop = Prop::Visible;
        std::vector<Key> keys;  // sorted by frame
    };
    int duration = 0;  // in frames
    std::vector<Track> tracks;
};

class Timeline : public Action {
public:
    static constexpr int kFramesPerSecond = 60;

    // A timeline over the given data; null data gives an empty timeline of 0
    // frames that still counts frames when played.
    static Timeline* create(std::shared_ptr<const TimelineData> data = nullptr);
    bool init(std::shared_ptr<const TimelineData> data);
    ~Timeline() override;

    // A fresh, unbound copy over the same data, at frame 0 and idle.
    Timeline* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(double dt) override;
    double timeLeft() const override;
    const char* kindName() const override { return "Timeline"; }

    // Plays start..end (0 <= start <= end, also beyond the duration). Frame start
    // shows at once; the first advance comes with the next step. Once: it holds
    // end after (end - start)/60 s and stops playing. Loop: wraps from end to
    // start, a period of (end - start + 1) frames. Replaces any running play.
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Plays start..duration (a rest on start when start lies beyond the duration).
    void gotoFrameAndPlay(int startFrame, bool loop);
    // Shows the frame and stops playing.
    void gotoFrameAndPause(int frame);

    int getCurrentFrame() const { return current_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    bool isLoop() const { return loop_; }
    bool isPlaying() const { return playing_; }
    // The file's length in frames.
    int getDuration() const;

    // The node the timeline is bound to (running on it or detached from it), or
    // null when it was never bound or that node is gone.
    Node* getNode() const { return node_; }
    // True while the action manager runs it on its node.
    bool isAttached() const { return attached_; }

private:
    friend class TimelineLink;
    // Runs again on the node it last ran on, when it was detached and that node lives.
    void reattach();
    void bindTo(Node* node);
    void unbind();
    void applyFrame(int frame);
    // The node a track's path leads to from node_ (null when it leads nowhere).
    // The lookups are kept with the childNameVersion of each node they were made
    // on, and made again from the first of those that changed (each kept node is
    // checked only once the one above it held, so it is still alive). Tracks with
    // the same path share the lookups of the first of them.
    Node* trackNode(size_t track);
    // Sizes resolved_ to the tracks and finds the tracks that share a path.
    void prepareTracks();

    struct Resolved {
        struct Step {
            Node* from = nullptr;
            unsigned long version = 0;
        };
        Node* root = nullptr;           // node_ when they were made
        unsigned long nameVersion = 0;  // Node::nameVersion() when last found to hold
        Node* node = nullptr;
        size_t sameAs = 0;       // the first track of the same path (this track when none before)
        size_t steps = 0;        // lookups made: up to the path's length
        Step first;              // the first lookup: most paths have one name
        std::vector<Step> more;  // the others
        Step& step(size_t i) { return i == 0 ? first : more[i - 1]; }
    };

    // What every step reads comes first, close to the base class's fields.
    double elapsed_ = 0;
    int start_ = 0;
    int end_ = 0;
    int current_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool attached_ = false;
    bool shown_ = false;    // a play or pause has set a frame
    Node* node_ = nullptr;  // weak: cleared by the node's link when the node goes
    std::shared_ptr<const TimelineData> data_;
    std::vector<Resolved> resolved_;  // per track; kept between frames
};

}  // namespace engine
