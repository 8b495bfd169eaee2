#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager& ActionManager::instance() {
    static ActionManager m;
    return m;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    for (const Entry& e : entries_)
        if (!e.dead && e.action == action) return;  // an action instance runs on one node only
    action->retain();
    target->retain();
    ++target->engineEntryCount();
    // Start values are captured now; the first time step comes with the next step.
    action->startWithTarget(target);
    entries_.push_back({target, action, true, false});
}

void ActionManager::kill(size_t i) {
    Entry& e = entries_[i];
    if (e.dead) return;
    e.dead = true;
    dirty_ = true;
    Action* a = e.action;
    Node* t = e.target;
    --t->engineEntryCount();
    a->stop();
    if (depth_ == 0) compact();
    a->release();
    t->release();
}

void ActionManager::compact() {
    if (!dirty_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
    dirty_ = false;
}

void ActionManager::removeAction(Action* action) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].dead && entries_[i].action == action) {
            kill(i);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || target->engineEntryCount() == 0) return;
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].dead && entries_[i].target == target) kill(i);
    --depth_;
    if (depth_ == 0) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].dead && entries_[i].target == target && entries_[i].action->getTag() == tag) {
            kill(i);
            return;
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    size_t n = 0;
    for (const Entry& e : entries_) n += (!e.dead && e.target == target);
    return n;
}

std::vector<Action*> ActionManager::actionsOf(const Node* target) const {
    std::vector<Action*> out;
    for (const Entry& e : entries_)
        if (!e.dead && e.target == target) out.push_back(e.action);
    return out;
}

void ActionManager::update(double dt) {
    ++depth_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].dead || !entries_[i].target->isRunning()) continue;
        Action* a = entries_[i].action;
        Node* t = entries_[i].target;
        a->retain();
        t->retain();
        a->step(dt);
        // The action may have been removed during its own step (RemoveSelf, stopAllActions).
        if (!entries_[i].dead && a->isDone()) kill(i);
        a->release();
        t->release();
    }
    --depth_;
    if (depth_ == 0) compact();
}

void ActionManager::clear() {
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) kill(i);
    --depth_;
    compact();
}

size_t ActionManager::size() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += !e.dead;
    return n;
}

}  // namespace engine
