#pragma once
// Runs the actions of all nodes, in the order they were started. A target and
// its running actions are retained while the manager holds them, so an action
// may remove its own node (or that node's parent) safely. Actions started during
// a step first run in the next step; actions of nodes outside the running scene
// are held and their time does not count.
#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& instance();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    // The actions of a target, in start order (for inspection).
    std::vector<Action*> actionsOf(const Node* target) const;

    // Phase 3 of a director step.
    void update(double dt);
    void clear();
    size_t size() const;

private:
    struct Entry {
        Node* target;
        Action* action;
        bool started;
        bool dead;
    };
    void kill(size_t i);
    void compact();

    std::vector<Entry> entries_;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
