#pragma once
// Per-frame updates and interval callbacks of nodes. Entries are keyed by
// (target, key); a target is retained while it has entries. Entries added
// during a step first run in the next step; removed ones are skipped at once.
// A target that is not part of the running scene neither ticks nor accumulates time.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    static Scheduler& instance();

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // repeat: further calls after the first, -1 for ever. delay: time before the
    // first call (0 means one interval).
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval, int repeat,
                  float delay);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;

    // Phase 1 and 2 of a director step.
    void runUpdates(double dt);
    void runIntervals(double dt);

    void clear();
    size_t entryCount() const;

private:
    struct Entry {
        Node* target;
        std::string key;
        std::function<void(float)> fn;
        double interval = 0;
        double firstWait = 0;
        double acc = 0;
        long remaining = -1;  // calls left, -1 = for ever
        bool started = false;
        bool dead = false;
    };
    void kill(Entry& e);
    void compact();

    std::vector<Entry> updates_;
    std::vector<Entry> intervals_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
