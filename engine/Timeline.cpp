/*
 * Turns elapsed time into a frame number and writes that frame's track values to the nodes below
 * the bound one. The goto methods set the range and show its first frame; step then derives later
 * frames and calls applyFrame when the number changes. applyFrame finds each track's node through
 * lookups kept between frames. A TimelineLink on the node holds a reference to each bound
 * timeline, while the timeline's node_ is a plain pointer that the link clears when it is
 * destroyed.
 */
#include "engine/Timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {

const char* const kLinkName = "engine.TimelineLink";

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds half away from zero (as std::round) into 0..255, without the library
// call: v - float(int(v)) is exact, so comparing it with 0.5 finds the halves.
uint8_t toByte(float v) {
    // Written as a negated test so that NaN also gives 0 and never reaches the int conversion.
    if (!(v >= 0.5f)) return 0;
    if (v >= 254.5f) return 255;
    const int whole = static_cast<int>(v);
    // 127.5 has whole 127 and a rest of 0.5, so it gives 128; 127.4 gives 127.
    return static_cast<uint8_t>(v - float(whole) >= 0.5f ? whole + 1 : whole);
}

}  // namespace

// Kept on a node as a component: it holds the timelines bound to the node, so
// they live at least as long as the node, and when the node is destroyed it
// tells them the node is gone.
class TimelineLink : public Component {
public:
    static TimelineLink* of(Node* node, bool create) {
        Component* c = node->getComponent(kLinkName);
        if (auto* link = dynamic_cast<TimelineLink*>(c)) return link;
        if (!create) return nullptr;
        TimelineLink* link = createObject<TimelineLink>();
        if (link) node->addComponent(link);
        return link;
    }

    bool init() { return Component::init(kLinkName, ""); }

    ~TimelineLink() override {
        std::vector<Timeline*> held;
        // The list is emptied first, so nothing that a release sets off can change the vector
        // being walked.
        held.swap(timelines_);
        for (Timeline* t : held) {
            // The fields are cleared before the release, which may drop the last reference and
            // destroy the timeline.
            t->node_ = nullptr;
            t->resolved_.clear();
            t->attached_ = false;
            t->release();
        }
    }

    // Takes one reference per timeline however often it is added, matching the single release in
    // remove or the destructor.
    void add(Timeline* t) {
        if (std::find(timelines_.begin(), timelines_.end(), t) != timelines_.end()) return;
        t->retain();
        timelines_.push_back(t);
    }

    void remove(Timeline* t) {
        auto it = std::find(timelines_.begin(), timelines_.end(), t);
        if (it == timelines_.end()) return;
        timelines_.erase(it);
        t->release();
    }

private:
    std::vector<Timeline*> timelines_;
};

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) { return createObject<Timeline>(std::move(data)); }

bool Timeline::init(std::shared_ptr<const TimelineData> data) {
    // Null data becomes an empty set, so data_ can be read without a check after init.
    data_ = data ? std::move(data) : std::make_shared<const TimelineData>();
    return true;
}

Timeline::~Timeline() = default;

Timeline* Timeline::clone() const { return Timeline::create(data_); }

int Timeline::getDuration() const { return data_->duration; }

void Timeline::bindTo(Node* node) {
    if (node == node_) return;
    // Keep this alive while moving between links.
    retain();
    unbind();
    if (TimelineLink* link = TimelineLink::of(node, true)) {
        link->add(this);
        node_ = node;
    }
    release();
}

void Timeline::unbind() {
    if (!node_) return;
    Node* old = node_;
    // Everything in this object is cleared before the link lets go, because that release may
    // destroy the timeline unless the caller holds a reference, as bindTo does.
    node_ = nullptr;
    resolved_.clear();
    if (TimelineLink* link = TimelineLink::of(old, false)) link->remove(this);
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bindTo(target);
    attached_ = true;
    // A play or pause issued before the timeline was run shows its frame now.
    if (shown_) applyFrame(current_);
}

// node_ and the link stay as they are, which is what lets reattach run the timeline on the same
// node later.
void Timeline::stop() {
    Action::stop();
    attached_ = false;
    playing_ = false;
}

void Timeline::reattach() {
    if (!attached_ && node_) node_->runAction(this);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    if (startFrame < 0 || endFrame < startFrame) {
        log("Timeline: refused to play frames %d..%d", startFrame, endFrame);
        return;
    }
    start_ = startFrame;
    end_ = endFrame;
    loop_ = loop;
    elapsed_ = 0;
    current_ = startFrame;
    // A once-play of a single frame is over as soon as it shows.
    playing_ = loop || endFrame > startFrame;
    // The play state is complete before reattach, since startWithTarget shows current_ whenever
    // shown_ is set.
    shown_ = true;
    reattach();
    applyFrame(current_);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    // The max keeps the end from falling below the start, which the other overload refuses: start
    // 90 with duration 60 plays 90..90.
    gotoFrameAndPlay(startFrame, std::max(startFrame, getDuration()), loop);
}

void Timeline::gotoFrameAndPause(int frame) {
    if (frame < 0) {
        log("Timeline: refused to pause at frame %d", frame);
        return;
    }
    current_ = frame;
    elapsed_ = 0;
    playing_ = false;
    shown_ = true;
    reattach();
    applyFrame(current_);
}

void Timeline::step(double dt) {
    if (!playing_) return;
    // The frame comes from the total time since the play began, so a long dt skips frames instead
    // of falling behind.
    elapsed_ += dt;
    // The floor of the frames played, without the library call.
    const double frames = elapsed_ * kFramesPerSecond + kTimeEpsilon;
    int64_t n = static_cast<int64_t>(frames);
    // The cast truncates towards zero, so a negative fraction needs one less: -0.5 becomes 0, then
    // -1.
    if (double(n) > frames) --n;
    int64_t span = int64_t(end_) - start_;
    int frame;
    if (loop_) {
        // For 10..14 the span is 4 and the period 5: n = 4 shows 14 and n = 5 shows 10 again.
        frame = static_cast<int>(start_ + n % (span + 1));
    } else if (n >= span) {
        frame = end_;
        playing_ = false;
    } else {
        frame = static_cast<int>(start_ + n);
    }
    // Steps that stay within one frame write nothing to the nodes.
    if (frame != current_) {
        current_ = frame;
        applyFrame(frame);
    }
}

double Timeline::timeLeft() const {
    if (!playing_) return 0;
    if (loop_) return -1;
    // A once-play of 10..40 with 0.2 s elapsed has 30/60 - 0.2 = 0.3 s left.
    double left = double(end_ - start_) / kFramesPerSecond - elapsed_;
    return left > 0 ? left : 0;
}

void Timeline::prepareTracks() {
    const std::vector<TimelineData::Track>& tracks = data_->tracks;
    resolved_.assign(tracks.size(), Resolved());
    for (size_t track = 0; track < tracks.size(); ++track) {
        // Needs no bounds check: the search stops at the track itself at the latest.
        size_t same = 0;
        while (tracks[same].path != tracks[track].path) ++same;
        resolved_[track].sameAs = same;
    }
}

Node* Timeline::trackNode(size_t track) {
    Resolved& r = resolved_[resolved_[track].sameAs];
    const unsigned long version = Node::nameVersion();
    // A freshly prepared entry has a null root, which never equals the bound node, so its first
    // use always does the lookups.
    if (r.root == node_) {
        // Nothing anywhere changed a name lookup: no need to visit the nodes.
        if (r.nameVersion == version) return r.node;
        bool held = true;
        for (size_t i = 0; i < r.steps; ++i) {
            const Resolved::Step& step = r.step(i);
            if (step.from->childNameVersion() != step.version) {
                held = false;
                break;
            }
        }
        if (held) {
            r.nameVersion = version;
            return r.node;
        }
    }
    r.root = node_;
    r.nameVersion = version;
    r.steps = 0;
    Node* n = node_;
    const std::vector<std::string>& path = data_->tracks[track].path;
    // Sized before the loop because step(i) indexes it from the second name on; a path of three
    // names uses first, more[0] and more[1].
    if (path.size() > 1) r.more.resize(path.size() - 1);
    for (const std::string& name : path) {
        // Recorded before the result is known, so a failed lookup is kept too, and is tried again
        // once the node where it failed changes its version.
        r.step(r.steps++) = Resolved::Step{n, n->childNameVersion()};
        n = n->getChildByName(name);
        if (!n) break;
    }
    r.node = n;
    return n;
}

void Timeline::applyFrame(int frame) {
    if (!node_) return;
    const std::vector<TimelineData::Track>& tracks = data_->tracks;
    // Binding to another node empties resolved_, so the sizes differ here and the lookups start
    // afresh.
    if (resolved_.size() != tracks.size()) prepareTracks();
    for (size_t track = 0; track < tracks.size(); ++track) {
        const TimelineData::Track& tr = tracks[track];
        if (tr.keys.empty()) continue;
        Node* n = trackNode(track);
        // A path that leads nowhere skips only its own track.
        if (!n) continue;

        // The value at this frame: held before the first key and after the last,
        // stepped for visibility, linear in between for the rest.
        const auto& keys = tr.keys;
        // Finds the first key after the frame; among keys sharing a frame, the last one therefore
        // counts as reached.
        auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                     [](int f, const TimelineData::Key& k) { return f < k.frame; });
        float v[3];
        if (next == keys.begin()) {
            std::copy(std::begin(next->v), std::end(next->v), v);
        } else {
            const TimelineData::Key& a = *(next - 1);
            if (next == keys.end() || tr.prop == TimelineData::Prop::Visible) {
                std::copy(std::begin(a.v), std::end(a.v), v);
            } else {
                const TimelineData::Key& b = *next;
                // b lies strictly after the frame and a does not, so the divisor is at least 1.
                // With keys 0 and 30 holding 0 and 90, frame 10 gives t = 1/3 and the value 30.
                float t = float(frame - a.frame) / float(b.frame - a.frame);
                for (int i = 0; i < 3; ++i) v[i] = lerp(a.v[i], b.v[i], t);
            }
        }

        switch (tr.prop) {
            case TimelineData::Prop::Visible: n->setVisible(v[0] != 0); break;
            case TimelineData::Prop::Position: n->setPosition(Vec2(v[0], v[1])); break;
            case TimelineData::Prop::Scale:
                n->setScaleX(v[0]);
                n->setScaleY(v[1]);
                break;
            case TimelineData::Prop::Rotation: n->setRotation(v[0]); break;
            case TimelineData::Prop::Opacity: n->setOpacity(toByte(v[0])); break;
            case TimelineData::Prop::Color: n->setColor(Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2]))); break;
        }
    }
}

}  // namespace engine
