/*
 * Delivers named notifications synchronously to registered callbacks and logs each post. Observers
 * may be added or removed from inside a callback: removal only marks an entry dead, and dead
 * entries are erased once no post is running. Registration, removal and posting share one entry
 * list, and lookups and delivery skip its dead entries.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

namespace {

// Restores the post depth however a post ends, callbacks that throw included.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

}  // namespace

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter c;
    return c;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name) {
    // A second registration of a live target and name pair is ignored, so the first callback
    // stays. A dead entry doesn't count, so an observer can remove and re-add itself within one
    // callback.
    if (!callback || hasObserver(target, name)) return;
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->name = name;
    e->callback = std::move(callback);
    entries_.push_back(std::move(e));
}

void NotificationCenter::kill(const std::shared_ptr<Entry>& e) {
    // Marking instead of erasing keeps the callers' loops over entries_ valid.
    e->alive = false;
    needsCompaction_ = true;
}

void NotificationCenter::compact() {
    if (depth_ > 0 || !needsCompaction_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->alive; }),
                   entries_.end());
    needsCompaction_ = false;
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto& e : entries_)
        if (e->alive && e->target == target && e->name == name) kill(e);
    compact();
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (auto& e : entries_)
        if (e->alive && e->target == target) kill(e);
    compact();
}

void NotificationCenter::postNotification(const std::string& name, Ref* sender) {
    // Observers added by a callback miss this post, but nested posts see them.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : entries_)
        if (e->alive && e->name == name) snapshot.push_back(e);
    // An index, because a nested post can grow posts_ and move its records.
    const size_t record = posts_.size();
    posts_.push_back(PostRecord{name, sender, 0, depth_});
    {
        DepthGuard guard(depth_);
        for (const auto& e : snapshot) {
            // An earlier callback may have removed this observer.
            if (!e->alive) continue;
            ++posts_[record].observersReached;
            // The snapshot keeps the entry, and so the callback, alive while it runs,
            // even when the observer removes itself.
            e->callback(sender);
        }
    }
    // Runs after the guard has lowered the depth; inside its scope this would return at once.
    compact();
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->alive && e->target == target && e->name == name; });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->alive && e->name == name; }));
}

void NotificationCenter::reset() {
    entries_.clear();
    posts_.clear();
    depth_ = 0;
    needsCompaction_ = false;
}

}  // namespace engine
