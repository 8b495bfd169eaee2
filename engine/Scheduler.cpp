/*
 * Runs node updates and timed callbacks from two vectors of entries that share one life cycle.
 * Scheduling appends an entry, retains its target and raises the target's entry count; kill()
 * undoes both and marks the entry dead, and compact() erases it later. While runUpdates() or
 * runIntervals() walks a vector, depth_ is above zero, so a removal from a callback leaves
 * positions unchanged. The vectors are swept once the outermost run ends.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {
// Slack for sums of float steps: with a wait of 0.5, an accumulated 0.4999995 already counts as
// due.
constexpr double kEps = 1e-6;
}

Scheduler& Scheduler::instance() {
    static Scheduler s;
    return s;
}

void Scheduler::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    dirty_ = true;
    --e.target->engineEntryCount();
    e.fn = nullptr;
    // Copied out first, because compact() may erase the entry behind e. The release comes last
    // since it can destroy the target, and the lists are consistent by then.
    Node* t = e.target;
    if (depth_ == 0) compact();
    t->release();
}

void Scheduler::compact() {
    if (!dirty_) return;
    auto dead = [](const Entry& e) { return e.dead; };
    // remove_if keeps the survivors in order, so callbacks go on running in the order they were
    // scheduled.
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), dead), updates_.end());
    intervals_.erase(std::remove_if(intervals_.begin(), intervals_.end(), dead), intervals_.end());
    dirty_ = false;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    for (const Entry& e : updates_)
        if (!e.dead && e.target == target) return;
    target->retain();
    ++target->engineEntryCount();
    // Update entries carry no key and no function; runUpdates() calls the target's update()
    // directly.
    Entry e{target, "", nullptr};
    updates_.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (size_t i = 0; i < updates_.size(); ++i)
        if (!updates_[i].dead && updates_[i].target == target) {
            // scheduleUpdate() admits one live entry per target, so the search can end here. It
            // also must not go on with i, as kill() may have compacted the vector.
            kill(updates_[i]);
            return;
        }
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         int repeat, float delay) {
    if (!target || !fn) return;
    for (Entry& e : intervals_)
        if (!e.dead && e.target == target && e.key == key) {
            // Scheduling a key again only changes its interval.
            e.interval = std::max(0.0f, interval);
            return;
        }
    target->retain();
    ++target->engineEntryCount();
    Entry e{target, key, std::move(fn)};
    e.interval = std::max(0.0f, interval);
    e.firstWait = delay > 0 ? delay : e.interval;
    // Counts calls, not repeats: repeat 2 gives 3 calls, repeat 0 gives one. A negative repeat
    // stays at -1, which the countdown never touches.
    e.remaining = repeat < 0 ? -1 : long(repeat) + 1;
    intervals_.push_back(std::move(e));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (size_t i = 0; i < intervals_.size(); ++i)
        if (!intervals_[i].dead && intervals_[i].target == target && intervals_[i].key == key) {
            kill(intervals_[i]);
            return;
        }
}

void Scheduler::unscheduleAll(Node* target) {
    if (!target || target->engineEntryCount() == 0) return;
    // kill() may compact when not inside a step, so restart the scan each time.
    for (bool found = true; found;) {
        found = false;
        for (size_t i = 0; i < updates_.size() && !found; ++i)
            if (!updates_[i].dead && updates_[i].target == target) {
                kill(updates_[i]);
                found = true;
            }
        for (size_t i = 0; i < intervals_.size() && !found; ++i)
            if (!intervals_[i].dead && intervals_[i].target == target) {
                kill(intervals_[i]);
                found = true;
            }
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (const Entry& e : intervals_)
        if (!e.dead && e.target == target && e.key == key) return true;
    return false;
}

void Scheduler::runUpdates(double dt) {
    ++depth_;
    // The size is taken once, so entries appended by an update wait for the next step.
    size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        if (updates_[i].dead) continue;
        Node* t = updates_[i].target;
        if (!t->isRunning()) continue;
        // The update may unschedule its own target and so drop the scheduler's reference; this one
        // keeps the node alive until the call returns.
        t->retain();
        t->update(float(dt));
        t->release();
    }
    --depth_;
    if (depth_ == 0) compact();
}

void Scheduler::runIntervals(double dt) {
    ++depth_;
    size_t n = intervals_.size();
    for (size_t i = 0; i < n; ++i) {
        if (intervals_[i].dead || !intervals_[i].target->isRunning()) continue;
        Node* t = intervals_[i].target;
        t->retain();
        intervals_[i].acc += dt;
        // The vector may grow during a callback, so index afresh after each call.
        while (!intervals_[i].dead) {
            Entry& e = intervals_[i];
            double wait = e.started ? e.interval : e.firstWait;
            // A long step is caught up call by call: with interval 0.5 and a step of 1.2, the
            // callback runs at 1.2 and 0.7 accumulated, and 0.2 is carried over.
            if (e.acc < wait - kEps) break;
            e.acc -= wait;
            if (e.acc < 0) e.acc = 0;
            e.started = true;
            if (e.remaining > 0) --e.remaining;
            bool last = e.remaining == 0;
            float arg = float(wait > 0 ? wait : dt);
            std::function<void(float)> fn = e.fn;  // the entry may die inside the call
            fn(arg);
            if (last) {
                kill(intervals_[i]);
                break;
            }
            if (intervals_[i].interval <= 0) break;  // every-step callbacks run once per step
        }
        t->release();
    }
    --depth_;
    if (depth_ == 0) compact();
}

void Scheduler::clear() {
    // Holding depth_ up stops kill() from compacting, which would invalidate the two range loops.
    ++depth_;
    for (Entry& e : updates_) kill(e);
    for (Entry& e : intervals_) kill(e);
    --depth_;
    compact();
}

size_t Scheduler::entryCount() const {
    size_t n = 0;
    for (const Entry& e : updates_) n += !e.dead;
    for (const Entry& e : intervals_) n += !e.dead;
    return n;
}

}  // namespace engine
