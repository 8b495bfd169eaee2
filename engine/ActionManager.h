#pragma once
// Runs the actions of all nodes, in the order they were started. A target and
// its running actions are retained while the manager holds them, so an action
// may remove its own node (or that node's parent) safely: an entry removed during
// its own action's step gives up those references once the step is over. Actions started during
// a step first run in the next step; actions of nodes outside the running scene
// are held and their time does not count.
//
// Each running action has one entry. The entries sit in one list in start order
// (what a step walks) and in a list per target that the target itself holds; a
// running action knows its entry. So finding or stopping an action, or the
// actions of a node, costs only that node's actions. The start-order list holds
// the target and the action beside the entry, so a step reads them without
// visiting the entry. A stopped entry is marked dead (its slot loses the action)
// and left in the start-order list; dead entries are swept out after a step once
// they make up a quarter of the list, or outside steps once they make up half.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

// One running action (the manager's bookkeeping).
struct ActionEntry {
    Node* target;
    Action* action;
    // Neighbours in the target's list, in start order.
    ActionEntry* prev;
    ActionEntry* next;
    // The entry's place in the start-order list.
    size_t slot;
    bool dead;
};

// A node's running actions (the manager's bookkeeping, held by the node).
struct ActionList {
    ActionEntry* first = nullptr;
    ActionEntry* last = nullptr;
    size_t count = 0;
};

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
    size_t size() const { return order_.size() - dead_; }

private:
    ActionEntry* newEntry();
    void kill(ActionEntry* e);
    // Sweeps the dead entries out of the start-order list.
    void compact();
    void compactIfMostlyDead();

    // One slot of the start-order list; the action is null once the entry is dead.
    struct Slot {
        Node* target;
        Action* action;
        ActionEntry* entry;
    };
    std::vector<Slot> order_;
    // Entries come from blocks, so that a step reads them close together; the
    // swept ones are used again.
    std::vector<std::unique_ptr<ActionEntry[]>> blocks_;
    size_t usedInLastBlock_ = 0;
    std::vector<ActionEntry*> spare_;
    size_t dead_ = 0;
    int depth_ = 0;
    // The entry whose action is inside its step, and whether it was killed there.
    ActionEntry* stepping_ = nullptr;
    bool steppingKilled_ = false;
};

}  // namespace engine
