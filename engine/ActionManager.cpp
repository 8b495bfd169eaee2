#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

namespace {
// Below this many dead entries a sweep outside a step is not worth it.
constexpr size_t kMinDeadToSweep = 64;
constexpr size_t kEntriesPerBlock = 256;
// How many slots ahead a step asks for the memory of an action and its target.
constexpr size_t kPrefetchAhead = 4;
}  // namespace

ActionManager& ActionManager::instance() {
    static ActionManager m;
    return m;
}

ActionEntry* ActionManager::newEntry() {
    if (!spare_.empty()) {
        ActionEntry* e = spare_.back();
        spare_.pop_back();
        return e;
    }
    if (blocks_.empty() || usedInLastBlock_ == kEntriesPerBlock) {
        blocks_.emplace_back(new ActionEntry[kEntriesPerBlock]);
        usedInLastBlock_ = 0;
    }
    return &blocks_.back()[usedInLastBlock_++];
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    if (action->managerEntry_) return;  // an action instance runs on one node only
    action->retain();
    target->retain();
    ++target->engineEntryCount();
    ActionEntry* e = newEntry();
    ActionList& list = target->actionList_;
    *e = ActionEntry{target, action, list.last, nullptr, order_.size(), false};
    (list.last ? list.last->next : list.first) = e;
    list.last = e;
    ++list.count;
    action->managerEntry_ = e;
    order_.push_back(Slot{target, action, e});
    // Start values are captured now; the first time step comes with the next step.
    action->startWithTarget(target);
}

void ActionManager::kill(ActionEntry* e) {
    if (e->dead) return;
    e->dead = true;
    order_[e->slot].action = nullptr;
    ++dead_;
    Action* a = e->action;
    Node* t = e->target;
    a->managerEntry_ = nullptr;
    ActionList& list = t->actionList_;
    (e->prev ? e->prev->next : list.first) = e->next;
    (e->next ? e->next->prev : list.last) = e->prev;
    e->prev = e->next = nullptr;
    --list.count;
    --t->engineEntryCount();
    // The entry is not touched again: stop() and the releases may call back in.
    ++depth_;
    a->stop();
    if (e == stepping_) {
        // The action is inside its own step: its references go once the step is over.
        steppingKilled_ = true;
    } else {
        a->release();
        t->release();
    }
    --depth_;
}

void ActionManager::compact() {
    if (dead_ == 0 || depth_ != 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        const Slot s = order_[i];
        if (!s.action) {
            spare_.push_back(s.entry);
        } else {
            if (kept != i) {
                s.entry->slot = kept;
                order_[kept] = s;
            }
            ++kept;
        }
    }
    order_.resize(kept);
    dead_ = 0;
}

void ActionManager::compactIfMostlyDead() {
    if (dead_ >= kMinDeadToSweep && 2 * dead_ >= order_.size()) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managerEntry_) return;
    kill(action->managerEntry_);
    compactIfMostlyDead();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    // In start order; an action that a stop starts on the target is stopped too.
    while (ActionEntry* e = target->actionList_.first) kill(e);
    compactIfMostlyDead();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    for (ActionEntry* e = target->actionList_.first; e; e = e->next) {
        if (e->action->getTag() == tag) {
            kill(e);
            compactIfMostlyDead();
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target) return nullptr;
    for (const ActionEntry* e = target->actionList_.first; e; e = e->next)
        if (e->action->getTag() == tag) return e->action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    return target ? target->actionList_.count : 0;
}

std::vector<Action*> ActionManager::actionsOf(const Node* target) const {
    std::vector<Action*> out;
    if (!target) return out;
    out.reserve(target->actionList_.count);
    for (const ActionEntry* e = target->actionList_.first; e; e = e->next) out.push_back(e->action);
    return out;
}

void ActionManager::update(double dt) {
    ++depth_;
    // Entries are swept only at depth 0, so the pointers stay valid here.
    const size_t n = order_.size();
    ActionEntry* const outerStepping = stepping_;
    const bool outerKilled = steppingKilled_;
    for (size_t i = 0; i < n; ++i) {
        // The targets and actions lie all over the heap: ask for those of a later
        // slot now, so that they are at hand when the loop gets there.
        if (i + kPrefetchAhead < n) {
            const Slot& ahead = order_[i + kPrefetchAhead];
            if (ahead.action) {
                // An action's step reads its first 144 bytes at most, which lie
                // on three cache lines at most.
                __builtin_prefetch(ahead.action);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.action) + 64);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.action) + 128);
                __builtin_prefetch(ahead.target);
                __builtin_prefetch(&ahead.target->running_);
            }
        }
        const Slot s = order_[i];
        if (!s.action || !s.target->isRunning()) continue;
        Action* a = s.action;
        Node* t = s.target;
        // The entry's own references keep the action and the target alive through
        // the step: a removal of the entry during the step (RemoveSelf,
        // stopAllActions) defers its releases to here.
        stepping_ = s.entry;
        steppingKilled_ = false;
        a->step(dt);
        stepping_ = nullptr;
        if (steppingKilled_) {
            a->release();
            t->release();
        } else if (a->isDone()) {
            kill(s.entry);
        }
    }
    stepping_ = outerStepping;
    steppingKilled_ = outerKilled;
    --depth_;
    // A step skips dead slots for the cost of reading them; sweeping moves every
    // live slot behind the first dead one, so it waits until a quarter are dead.
    if (4 * dead_ >= order_.size()) compact();
}

void ActionManager::clear() {
    ++depth_;
    for (size_t i = 0; i < order_.size(); ++i) kill(order_[i].entry);
    --depth_;
    compact();
}

}  // namespace engine
