#pragma once
// The notification centre: named broadcasts without payload, delivered at once to
// every observer of the name, in the order the observers registered.
//
// - One registration per (target, name): a second addObserver for the same pair is
//   ignored. Targets are not retained; an observer removes itself (usually with
//   removeAllObservers(this) in its destructor) before it dies.
// - A post walks a snapshot of the registrations taken when it starts. An entry
//   removed during the post is skipped from then on and never called again; an entry
//   added during the post is first called by the next post. Posts may nest. Removed
//   entries are dropped when the outermost post returns.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* sender)>;

    // One post, as the recorder keeps it.
    struct PostRecord {
        std::string name;
        Ref* sender = nullptr;
        size_t observersReached = 0;  // callbacks actually called by this post
        int depth = 0;                // 0 for a post made outside any post
    };

    static NotificationCenter& instance();

    void addObserver(Ref* target, Callback callback, const std::string& name);
    template <class T>
    void addObserver(T* target, void (T::*method)(Ref*), const std::string& name) {
        static_assert(std::is_base_of<Ref, T>::value, "observers are Ref objects");
        addObserver(static_cast<Ref*>(target), Callback([target, method](Ref* sender) { (target->*method)(sender); }),
                    name);
    }
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* sender = nullptr);

    // ---- tests
    bool hasObserver(Ref* target, const std::string& name) const;
    size_t observerCount(const std::string& name) const;
    // Every post since reset() or clearPosts(), in the order the posts started.
    const std::vector<PostRecord>& posts() const { return posts_; }
    void clearPosts() { posts_.clear(); }
    // Back to a new process: no observers, no records. Not to be called during a post.
    void reset();

private:
    NotificationCenter() = default;
    struct Entry {
        Ref* target;
        std::string name;
        Callback callback;
        bool alive = true;
    };
    void kill(const std::shared_ptr<Entry>& e);
    // Drops removed entries unless a post is running.
    void compact();

    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<PostRecord> posts_;
    int depth_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace engine
