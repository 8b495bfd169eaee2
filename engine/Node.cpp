#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
unsigned g_arrival = 0;
constexpr float kPi = 3.14159265358979323846f;

// Calls fn on each of the children as they are now, each retained until its call
// is over: the calls may add or remove children. The copies of the longer lists
// share one stack per thread, which keeps its room from walk to walk (walks
// nest: a child's walk copies its own list above its parent's).
std::vector<Node*>& heldChildren() {
    static thread_local std::vector<Node*> stack;
    return stack;
}

template <class F>
void forEachChildHeld(const NodeList& list, F&& fn) {
    const size_t n = list.size();
    if (n == 0) return;
    // Most nodes have one child or a few: their copy stays in registers or on
    // the stack.
    if (n == 1) {
        Node* c = list[0];
        c->retain();
        fn(c);
        c->release();
        return;
    }
    constexpr size_t kOnStack = 8;
    if (n <= kOnStack) {
        Node* kids[kOnStack];
        for (size_t i = 0; i < n; ++i) kids[i] = list[i];
        for (size_t i = 0; i < n; ++i) kids[i]->retain();
        for (size_t i = 0; i < n; ++i) {
            fn(kids[i]);
            kids[i]->release();
        }
        return;
    }
    std::vector<Node*>& held = heldChildren();
    const size_t base = held.size();
    held.insert(held.end(), list.begin(), list.end());
    for (size_t i = 0; i < n; ++i) held[base + i]->retain();
    // Indexes, not pointers: a nested walk may move the stack.
    for (size_t i = 0; i < n; ++i) {
        Node* c = held[base + i];
        fn(c);
        c->release();
    }
    held.resize(base);
}

}  // namespace

Component* Component::create(const std::string& name, const std::string& customProperty) {
    return createObject<Component>(name, customProperty);
}

namespace {
// Every component name in use, each once; never freed (not even at exit), so
// a name outlives every component that carries it. The names are few (the layouts' custom
// data, the timelines' link), so a scan finds one.
const std::string* componentName(const char* name, size_t length) {
    static std::mutex lock;
    static auto* names = new std::vector<std::unique_ptr<const std::string>>;
    std::lock_guard<std::mutex> hold(lock);
    for (const auto& n : *names)
        if (n->size() == length && n->compare(0, length, name, length) == 0) return n.get();
    names->push_back(std::make_unique<const std::string>(name, length));
    return names->back().get();
}

// The name every component starts with, looked up once.
const std::string* noComponentName() {
    static const std::string* const none = componentName("", 0);
    return none;
}
}  // namespace

Component::Component() : name_(noComponentName()) {}

bool Component::init(const std::string& name, const std::string& customProperty) {
    name_ = componentName(name.data(), name.size());
    custom_ = customProperty;
    return true;
}

bool Component::init(const char* name, const std::string& customProperty) {
    name_ = componentName(name, std::strlen(name));
    custom_ = customProperty;
    return true;
}

unsigned long Node::treeVersion_ = 0;
unsigned long Node::nameVersion_ = 0;

Node* Node::create() { return createObject<Node>(); }

Node::Node() = default;

Node::~Node() {
    if (physicsListener_) PhysicsWorld::removeListenersOfNode(this);
    if (physicsBody_) setPhysicsBody(nullptr);
    for (Node* c : ownChildren()) {
        c->parent_ = nullptr;
        c->release();
    }
    if (firstComponent_) firstComponent_->release();
    if (moreComponents_) {
        for (Component* c : *moreComponents_) c->release();
        delete moreComponents_;
    }
}

bool Node::init() { return true; }

// ---------------------------------------------------------------- tree

void Node::insertChild(Node* child, int z) {
    child->retain();
    if (child->parent_) child->removeFromParentAndCleanup(false);
    child->parent_ = this;
    if (child->touchTargets_) addTouchTargets(long(child->touchTargets_));
    if (!child->name_.empty()) childNamesChanged();
    child->localZ_ = z;
    child->arrival_ = ++g_arrival;
    // Keep (z, arrival) order: a new child goes after every sibling with z <= its z.
    // In a list still to be sorted it goes last; the sort puts it there too, as
    // it arrived last.
    if (childrenUnsorted_ || children_.empty() || children_.back()->localZ_ <= z) {
        children_.push_back(child);
    } else {
        auto it = std::upper_bound(children_.begin(), children_.end(), z,
                                   [](int zz, const Node* n) { return zz < n->localZ_; });
        children_.insert(it, child);
    }
    if (running_) child->onEnter();
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZ_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child == this) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child == this) return;
    // The child may leave a parent under its old name.
    if (child->parent_) child->parent_->childNamesChanged();
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::removeFromParentAndCleanup(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::removeChild(Node* child, bool doCleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    child->parent_ = nullptr;
    if (child->touchTargets_) addTouchTargets(-long(child->touchTargets_));
    if (!child->name_.empty()) childNamesChanged();
    // The last reference may go here; the pool keeps autoreleased ones until the step ends.
    child->release();
}

void Node::removeChildByName(const std::string& name, bool doCleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, doCleanup);
}

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    ownChildren();
    // The list is taken whole: the node is left with an empty one, as a walk
    // over it during the removals sees.
    NodeList old(std::move(children_));
    for (Node* c : old) {
        if (c->running_) c->onExit();
        if (doCleanup) c->cleanup();
        c->parent_ = nullptr;
        if (c->touchTargets_) addTouchTargets(-long(c->touchTargets_));
        if (!c->name_.empty()) childNamesChanged();
        c->release();
    }
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : ownChildren())
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : ownChildren())
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::findDescendant(const std::string& name) const {
    for (Node* c : getChildren()) {
        if (c->name_ == name) return c;
        if (Node* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

void Node::sortChildren() const {
    childrenUnsorted_ = false;
    // Arrival numbers are unique, so the order is total: any sort gives the one
    // order. A list comes here after a few z changes, mostly still in order, so
    // an insertion sort runs first; past a few moves per child it gives way to
    // a full sort of what it has left.
    auto before = [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    };
    Node** const first = children_.begin();
    const size_t n = children_.size();
    size_t budget = 4 * n;
    for (size_t i = 1; i < n; ++i) {
        Node* const x = first[i];
        size_t j = i;
        for (; j > 0 && before(x, first[j - 1]); --j) {
            if (budget == 0) {
                first[j] = x;
                std::sort(first, first + n, before);
                return;
            }
            --budget;
            first[j] = first[j - 1];
        }
        first[j] = x;
    }
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    if (running_ && touchTargets_) ++treeVersion_;
    if (parent_ && !name_.empty()) parent_->childNamesChanged();
    localZ_ = z;
    if (parent_) parent_->childrenUnsorted_ = true;
}

void Node::onEnter() {
    if (touchTargets_) ++treeVersion_;
    running_ = true;
    if (physicsBody_) {
        Scene* scene = getScene();
        if (scene && scene->getPhysicsWorld()) physicsBody_->enterWorld(scene->getPhysicsWorld());
    }
    // Children may be added or removed by an onEnter; walk a retained copy.
    forEachChildHeld(ownChildren(), [this](Node* c) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    });
}

void Node::onExit() {
    if (touchTargets_) ++treeVersion_;
    running_ = false;
    if (physicsBody_) physicsBody_->leaveWorld();
    forEachChildHeld(ownChildren(), [](Node* c) {
        if (c->running_) c->onExit();
    });
}

void Node::cleanup() {
    // Every running action and every schedule of the node counts in its entry
    // count: with none there is nothing to stop, nor to look up.
    if (entryCount_ != 0) {
        stopAllActions();
        unscheduleAllCallbacks();
    }
    // A subtree without a touch target holds no listener: with no touch claimed
    // there is nothing to remove (the dispatcher asks the same).
    // The dispatcher lives as long as the process: asked for once, not per node.
    static EventDispatcher& dispatcher = EventDispatcher::instance();
    if (touchTargets_ || dispatcher.hasTouchClaims()) dispatcher.removeListenersForTarget(this);
    if (physicsListener_) PhysicsWorld::removeListenersOfNode(this);
    forEachChildHeld(ownChildren(), [](Node* c) { c->cleanup(); });
}

// ---------------------------------------------------------------- physics

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body == physicsBody_) return;
    if (body) body->retain();
    if (physicsBody_) {
        physicsBody_->leaveWorld();
        physicsBody_->attachTo(nullptr);
        physicsBody_->release();
    }
    physicsBody_ = body;
    if (!body) return;
    body->attachTo(this);
    if (running_) {
        Scene* scene = getScene();
        if (scene && scene->getPhysicsWorld()) body->enterWorld(scene->getPhysicsWorld());
    }
}

// ---------------------------------------------------------------- transform

void Node::setPosition(const Vec2& p) { position_ = p; }

void Node::setNormalizedPosition(const Vec2& p) {
    if (parent_) {
        const Size& s = parent_->getContentSize();
        setPosition(Vec2(p.x * s.width, p.y * s.height));
    }
}

Affine Node::getNodeToParentTransform() const {
    Vec2 ap = getAnchorPointInPoints();
    Vec2 pos = position_;
    if (ignoreAnchor_) pos += ap;
    // Positive rotation turns clockwise (y up).
    double rad = -double(rotation_) * kPi / 180.0;
    float cr = float(std::cos(rad)), sr = float(std::sin(rad));
    Affine t;
    t.a = cr * scaleX_;
    t.b = sr * scaleX_;
    t.c = -sr * scaleY_;
    t.d = cr * scaleY_;
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    Affine t = getNodeToParentTransform();
    const Size& s = getContentSize();
    Vec2 pts[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}), t.apply({s.width, s.height})};
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---------------------------------------------------------------- colour

void Node::setColor(const Color3B& c) { color_ = c; }
void Node::setOpacity(uint8_t o) { opacity_ = o; }

Color3B Node::getDisplayedColor() const {
    if (!cascadeColor_ || !parent_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return Color3B(uint8_t(color_.r * p.r / 255), uint8_t(color_.g * p.g / 255), uint8_t(color_.b * p.b / 255));
}

uint8_t Node::getDisplayedOpacity() const {
    if (!cascadeOpacity_ || !parent_) return opacity_;
    return uint8_t(opacity_ * parent_->getDisplayedOpacity() / 255);
}

// ---------------------------------------------------------------- scheduling

void Node::scheduleUpdate() { Scheduler::instance().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Scheduler::instance().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, -1, 0.0f, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, int repeat, float delay, const std::string& key) {
    Scheduler::instance().schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Scheduler::instance().schedule(this, key, std::move(fn), 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) { Scheduler::instance().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return Scheduler::instance().isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { Scheduler::instance().unscheduleAll(this); }

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    ActionManager::instance().addAction(action, this);
    return action;
}

void Node::stopAllActions() { ActionManager::instance().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { ActionManager::instance().removeAction(action); }
void Node::stopActionByTag(int tag) { ActionManager::instance().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return actionList_.first ? ActionManager::instance().getActionByTag(tag, this) : nullptr;
}
size_t Node::getNumberOfRunningActions() const { return ActionManager::instance().numberOfRunningActions(this); }

// ---------------------------------------------------------------- components

void Node::addComponent(Component* c) {
    if (!c) return;
    c->retain();
    if (!firstComponent_) {
        firstComponent_ = c;
        return;
    }
    if (!moreComponents_) moreComponents_ = new std::vector<Component*>;
    moreComponents_->push_back(c);
}

namespace {
template <class Name>
Component* findComponent(Component* first, const std::vector<Component*>* more, const Name& name) {
    if (!first) return nullptr;
    if (first->getName() == name) return first;
    if (more)
        for (Component* c : *more)
            if (c->getName() == name) return c;
    return nullptr;
}
}  // namespace

Component* Node::getComponent(const std::string& name) const {
    return findComponent(firstComponent_, moreComponents_, name);
}

Component* Node::getComponent(const char* name) const { return findComponent(firstComponent_, moreComponents_, name); }

// ---------------------------------------------------------------- drawing

void Node::visit() { Renderer::instance().visitNode(this); }

void Node::visit(Renderer* renderer, const Affine& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    Affine t = parentTransform * getNodeToParentTransform();
    const NodeList& kids = ownChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(renderer, t, parentFlags);
    draw(renderer, t, parentFlags);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, t, parentFlags);
}

}  // namespace engine
