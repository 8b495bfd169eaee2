/*
 * Delivers touches, keys and custom events to registered listeners, and touches to widgets as
 * well. Each dispatch builds an ordered target list: fixed listeners with negative priority, scene
 * targets from front to back, then the other fixed listeners. A touch down decides who claims the
 * touch, and the later events of that touch go only to the claimers. Handlers may remove nodes or
 * listeners, or start and end touches, while a dispatch runs. For this reason targets are held by
 * reference for its duration and checked again just before each call.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {

namespace {

void logLine(const char* what) { std::fprintf(stderr, "[EventDispatcher] %s\n", what); }

// A listener that may be called now: registered, enabled, and for a
// scene-graph listener its node is running.
bool isLive(const EventListener* l) {
    return l->isRegistered() && l->isEnabled() && (!l->getAssociatedNode() || l->getAssociatedNode()->isRunning());
}

// A claimed widget keeps getting the events of its touch while it stays
// enabled, touch-enabled and running.
bool keepsClaim(const ui::Widget* w) { return w->isEnabled() && w->isTouchEnabled() && w->isRunning(); }

}  // namespace

// Keeps the targets of one dispatch alive until its loop is done, even if a handler drops the last
// other reference to one of them. A widget target also carries its node pointer, so holding the
// node holds the widget.
class EventDispatcher::HeldTargets {
public:
    // Takes its own copy of the list, so changes to the claims or listeners during the loop do not
    // affect the iteration.
    explicit HeldTargets(std::vector<Target> v) : v_(std::move(v)) {
        for (const Target& t : v_) {
            if (t.listener) t.listener->retain();
            if (t.node) t.node->retain();
        }
    }
    ~HeldTargets() {
        for (const Target& t : v_) {
            if (t.node) t.node->release();
            if (t.listener) t.listener->release();
        }
    }
    // A copy would release the same references a second time.
    HeldTargets(const HeldTargets&) = delete;
    HeldTargets& operator=(const HeldTargets&) = delete;
    const std::vector<Target>& get() const { return v_; }

private:
    std::vector<Target> v_;
};

EventDispatcher& EventDispatcher::instance() {
    // Never destroyed: whatever is still registered at exit stays reachable.
    static EventDispatcher* d = new EventDispatcher();
    return *d;
}

// ---------------------------------------------------------------- registration

void EventDispatcher::registerListener(EventListener* l, Node* node, int priority) {
    // The dispatcher owns one reference to the listener and one to its node for as long as the
    // registration lasts; unregister and reset give them back.
    l->retain();
    if (node) {
        node->retain();
        // Lets removeListenersForTarget skip nodes that have no listener without searching the
        // list.
        node->countListener(true);
    }
    l->registered_ = true;
    l->node_ = node;
    l->priority_ = priority;
    // A rising number that breaks ties between equal fixed priorities: the listener registered
    // first runs first.
    l->order_ = ++nextOrder_;
    listeners_.push_back(l);
    // Makes the cached scene order stale, so the next use rebuilds it.
    ++listenerChanges_;
}

// The priority passed on is 0 but plays no part here, since listeners on nodes are sorted by draw
// order. A listener can be registered only once at a time, as it stores a single node and
// priority.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return logLine("scene-graph listener refused: listener or node missing");
    if (listener->registered_) return logLine("listener refused: already registered");
    registerListener(listener, node, 0);
}

// Negative priorities run before the scene's targets; zero and above run after them, lowest first.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return logLine("fixed-priority listener refused: listener missing");
    if (listener->registered_) return logLine("listener refused: already registered");
    registerListener(listener, nullptr, priority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* l = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 puts the listener after those on scene nodes, so one of these can stop the event
    // before it gets here.
    if (l) addEventListenerWithFixedPriority(l, 1);
    return l;
}

// Takes the listeners out of the list and the claims before it releases anything. Each listener
// may appear only once in gone, because each entry gives back one reference.
void EventDispatcher::unregister(const std::vector<EventListener*>& gone) {
    if (gone.empty()) return;
    ++listenerChanges_;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](EventListener* l) {
                                        return std::find(gone.begin(), gone.end(), l) != gone.end();
                                    }),
                     listeners_.end());
    // A removed listener gets no further events of a touch it had claimed.
    dropClaims([&](const Target& t) { return std::find(gone.begin(), gone.end(), t.listener) != gone.end(); });
    for (EventListener* l : gone) {
        // A dispatch already under way may still have this listener in its held list; the cleared
        // flag makes isLive fail, so it is skipped there.
        l->registered_ = false;
        Node* n = l->node_;
        l->node_ = nullptr;
        if (n) n->countListener(false);
        // Deferred: this may run inside the node's own cleanup.
        if (n) n->autorelease();
        // Comes last because it may destroy the listener.
        l->release();
    }
}

void EventDispatcher::dropClaims(const std::function<bool(const Target&)>& which) {
    // Claims are first moved out and released only after the loop, since a release can run a
    // destructor that calls back into the dispatcher and changes claims_ during the walk.
    std::vector<Target> dropped;
    for (auto it = claims_.begin(); it != claims_.end();) {
        if (which(*it)) {
            dropped.push_back(*it);
            it = claims_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Target& t : dropped) {
        // The node goes through the pool because this can run while the node itself is being
        // cleaned up.
        if (t.node) t.node->autorelease();
        if (t.listener) t.listener->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Removing a null or already removed listener does nothing, so calling this twice has no
    // further effect.
    if (!listener || !listener->registered_) return;
    unregister({listener});
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> gone;
    // Collected first, because unregister changes the list being walked.
    for (EventListener* l : listeners_)
        if (l->getType() == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(l)->getEventName() == eventName)
            gone.push_back(l);
    unregister(gone);
}

void EventDispatcher::removeListenersForTarget(Node* target) {
    if (!target) return;
    // Every node is cleaned up when it leaves: most hold no listener, and with
    // no touch down there is no claim to drop.
    if (target->touchTargetCount() == 0 && claims_.empty()) return;
    std::vector<EventListener*> gone;
    for (EventListener* l : listeners_)
        if (l->node_ == target) gone.push_back(l);
    unregister(gone);
    // The call above drops only claims made through listeners. A claim the widget made itself has
    // no listener and is found by its node here.
    dropClaims([&](const Target& t) { return t.node == target; });
}

// ---------------------------------------------------------------- ordering

namespace {

// One target of the scene in the walk: its place in draw order, for the sort.
struct OrderEntry {
    float globalZ;
    // Position in the draw walk; a higher number is drawn later and so lies further in front.
    unsigned draw;
    // Position among the targets of the same node.
    unsigned sub;
    // Index into the list of found targets, so the sort moves small entries instead of the
    // targets.
    size_t target;
};

}  // namespace

// Cached, since walking the whole tree for each event would be costly. The list is reused while
// the scene, the tree version and the listener count of changes are all the same. It does not
// filter by running or enabled state; orderedTargets does that at each dispatch. The returned
// reference is valid only until the next rebuild, so callers copy from it before any handler runs.
const std::vector<EventDispatcher::Target>& EventDispatcher::sceneTargets() const {
    Node* scene = Director::getInstance()->getRunningScene();
    SceneOrder& o = sceneOrder_;
    if (o.valid && o.scene == scene && o.treeVersion == Node::treeVersion() && o.listenerChanges == listenerChanges_)
        return o.targets;
    o.valid = true;
    o.scene = scene;
    o.treeVersion = Node::treeVersion();
    o.listenerChanges = listenerChanges_;
    o.targets.clear();
    if (!scene) return o.targets;

    // Groups listeners by node once, so the walk needs one lookup per node. Each group keeps
    // registration order because new listeners are appended to the list.
    std::unordered_map<Node*, std::vector<EventListener*>> byNode;
    for (EventListener* l : listeners_)
        if (l->node_) byNode[l->node_].push_back(l);
    std::vector<Target> found;
    std::vector<OrderEntry> entries;
    unsigned counter = 0;
    // Draw order: children with local z < 0, the node, then the other children.
    struct Walk {
        // A struct with a call operator instead of a lambda, so that it can call itself.
        const std::unordered_map<Node*, std::vector<EventListener*>>& byNode;
        std::vector<Target>& found;
        std::vector<OrderEntry>& entries;
        unsigned& counter;
        void operator()(Node* n) const {
            auto* w = n->isWidget() ? static_cast<ui::Widget*>(n) : nullptr;
            const NodeList& kids = w ? w->getTreeChildren() : n->getChildren();
            size_t i = 0;
            // Relies on the children being sorted by local z, as it stops at the first one that is
            // not negative. For childless children with z -1, 0 and 2 the draw numbers are 0 for
            // the first, 1 for the node, then 2 and 3.
            for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) (*this)(kids[i]);
            const unsigned draw = counter++;
            unsigned sub = 0;
            auto add = [&](const Target& t) {
                entries.push_back({n->getGlobalZOrder(), draw, sub++, found.size()});
                found.push_back(t);
            };
            // A widget that takes no touches is no target (making it take
            // them moves Node::treeVersion).
            if (w && w->isTouchEnabled()) add({nullptr, w, n});
            if (!byNode.empty()) {
                auto it = byNode.find(n);
                if (it != byNode.end())
                    for (EventListener* l : it->second) add({l, nullptr, n});
            }
            for (; i < kids.size(); ++i) (*this)(kids[i]);
        }
    };
    Walk{byNode, found, entries, counter}(scene);
    // Front-most first: higher global z, then later in draw order. A node's own
    // targets keep widget first, then its listeners in registration order.
    std::stable_sort(entries.begin(), entries.end(), [](const OrderEntry& a, const OrderEntry& b) {
        // Global z outranks the tree: a node with global z 1 and draw number 0 comes before one
        // with global z 0 and draw number 9.
        if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
        if (a.draw != b.draw) return a.draw > b.draw;
        // Ascending, unlike the two keys above, so that a widget is asked before the listeners on
        // the same node.
        return a.sub < b.sub;
    });
    o.targets.reserve(entries.size());
    for (const OrderEntry& e : entries) o.targets.push_back(found[e.target]);
    return o.targets;
}

std::vector<EventDispatcher::Target> EventDispatcher::orderedTargets(EventListener::Type type,
                                                                     const std::function<bool(EventListener*)>& accept,
                                                                     bool withWidgets) const {
    // Fixed listeners are split by sign. With priorities -5, 0 and 1, the first runs before the
    // scene and the other two after it.
    std::vector<EventListener*> before, after;
    bool onNodes = false;
    for (EventListener* l : listeners_) {
        if (l->getType() != type) continue;
        if (l->node_)
            onNodes = true;
        else if (accept(l))
            (l->priority_ < 0 ? before : after).push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->priority_ != b->priority_) return a->priority_ < b->priority_;
        return a->order_ < b->order_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    std::vector<Target> out;
    out.reserve(before.size() + after.size());
    for (EventListener* l : before) out.push_back({l, nullptr, nullptr});
    // Key and custom events skip the scene walk entirely when no listener of their type sits on a
    // node.
    if (withWidgets || onNodes) {
        for (const Target& t : sceneTargets()) {
            // The type is compared before accept is called, because accept may cast the listener
            // to the class that belongs to that type.
            if (t.widget ? withWidgets && t.widget->isTouchEligible()
                         : t.listener->getType() == type && t.node->isRunning() && accept(t.listener))
                out.push_back(t);
        }
    }
    for (EventListener* l : after) out.push_back({l, nullptr, nullptr});
    return out;
}

// ---------------------------------------------------------------- touches

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    // Only new touches are dropped during a transition; a touch that is already down can still
    // move and end.
    if (Director::getInstance()->isInTransition()) return;
    if (touch_) {
        if (touch_->getId() != id) return;  // one touch at a time
        // A second begin for the touch that is down ends the old one first.
        cancelAllTouches();
    }
    // The reference from new belongs to touch_ and is given back by finishTouch or reset.
    Touch* touch = new Touch();
    touch->setTouchInfo(id, location);
    touch_ = touch;
    touch->retain();  // our own hold while handlers run

    HeldTargets held(orderedTargets(EventListener::Type::TOUCH_ONE_BY_ONE, isLive, true));
    EventTouch event(EventTouch::EventCode::BEGAN);
    for (const Target& t : held.get()) {
        // touch_ differs once a handler has ended this touch or begun another. The extra hold
        // keeps the old object alive, so a new touch cannot get the same address and pass this
        // test.
        if (event.isStopped() || touch_ != touch) break;
        if (t.listener) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(t.listener);
            if (!isLive(l)) continue;
            // Called through a copy, so a handler may replace or clear its own callback while it
            // is running.
            auto began = l->onTouchBegan;
            if (!began) continue;
            event.setCurrentTarget(t.node);
            // A listener that answers false makes no claim, and the touch goes on to the next
            // target. Position is the listener's own concern; only widgets are hit-tested here.
            if (!began(touch, &event)) continue;
            // The handler may have removed its own listener or ended the touch; a claim added then
            // would never be dropped by that removal or ending.
            if (isLive(l) && touch_ == touch) {
                t.listener->retain();
                if (t.node) t.node->retain();
                claims_.push_back(t);
            }
            // Applies even when no claim was stored: having answered true, a swallowing listener
            // keeps the touch from the targets behind it.
            if (l->isSwallowTouches()) break;
        } else {
            ui::Widget* w = t.widget;
            if (!w->isTouchEligible() || !w->hitTest(touch->getLocation())) continue;
            // This is the claim's reference to its node, which for a widget target is the same
            // object; it is later released through the node pointer.
            w->retain();
            // Stored before the handler runs, so a handler that removes the widget also removes
            // this claim.
            claims_.push_back(t);
            w->handleTouchBegan(touch);
            if (w->isSwallowTouches()) break;
        }
    }
    touch->release();
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    if (!touch_ || touch_->getId() != id) return;
    Touch* touch = touch_;
    touch->retain();
    touch->setTouchInfo(id, location);
    // Works on a copy of the claims, since handlers may drop some of them.
    HeldTargets held(claims_);
    EventTouch event(EventTouch::EventCode::MOVED);
    for (const Target& t : held.get()) {
        if (event.isStopped() || touch_ != touch) break;
        // Skips a target whose claim an earlier handler in this loop has dropped.
        if (std::find(claims_.begin(), claims_.end(), t) == claims_.end()) continue;
        if (t.listener) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(t.listener);
            auto moved = l->onTouchMoved;
            if (!isLive(l) || !moved) continue;
            event.setCurrentTarget(t.node);
            moved(touch, &event);
        } else if (keepsClaim(t.widget)) {
            t.widget->handleTouchMoved(touch);
        }
    }
    touch->release();
}

void EventDispatcher::finishTouch(int id, const Vec2& location, bool cancelled) {
    if (!touch_ || touch_->getId() != id) return;
    // The touch is over before any handler runs, so a handler may start a new
    // one (an injected tap) without disturbing this delivery.
    Touch* touch = touch_;
    touch_ = nullptr;
    touch->setTouchInfo(id, location);
    std::vector<Target> ending;
    // Moves the claims and their references out, which leaves claims_ empty for a touch that a
    // handler may start.
    ending.swap(claims_);
    {
        HeldTargets held(ending);
        EventTouch event(cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED);
        for (const Target& t : held.get()) {
            if (event.isStopped()) break;
            if (t.listener) {
                auto* l = static_cast<EventListenerTouchOneByOne*>(t.listener);
                auto fn = cancelled ? l->onTouchCancelled : l->onTouchEnded;
                // A listener removed by an earlier handler is still in the moved-out list, but it
                // is no longer registered and so is passed over.
                if (!isLive(l) || !fn) continue;
                event.setCurrentTarget(t.node);
                fn(touch, &event);
            } else if (keepsClaim(t.widget)) {
                if (cancelled)
                    t.widget->handleTouchCancelled(touch);
                else
                    t.widget->handleTouchEnded(touch);
            }
        }
    }
    // Gives back the claims' own references, including those of targets skipped after the event
    // was stopped.
    for (const Target& t : ending) {
        if (t.node) t.node->release();
        if (t.listener) t.listener->release();
    }
    // The reference that touch_ held until the start of this call.
    touch->release();
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) { finishTouch(id, location, false); }

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) { finishTouch(id, location, true); }

void EventDispatcher::cancelAllTouches() {
    // Cancels at the last known position, since no new one is given.
    if (touch_) finishTouch(touch_->getId(), touch_->getLocation(), true);
}

// Claims of fixed-priority listeners have no node and are left out, so an empty result does not
// prove that nobody claimed the touch. The order is that of claiming, and the pointers carry no
// reference of their own.
std::vector<Node*> EventDispatcher::touchClaimers() const {
    std::vector<Node*> out;
    for (const Target& t : claims_)
        if (t.node) out.push_back(t.node);
    return out;
}

// ---------------------------------------------------------------- other events

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed) {
    // Widgets are left out: keys reach listeners only.
    HeldTargets held(orderedTargets(EventListener::Type::KEYBOARD, isLive, false));
    EventKeyboard event(code, pressed);
    for (const Target& t : held.get()) {
        if (event.isStopped()) break;
        auto* l = static_cast<EventListenerKeyboard*>(t.listener);
        auto fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!isLive(l) || !fn) continue;
        event.setCurrentTarget(t.node);
        fn(code, &event);
    }
}

void EventDispatcher::dispatchKeyPressed(EventKeyboard::KeyCode code) { dispatchKey(code, true); }

void EventDispatcher::dispatchKeyReleased(EventKeyboard::KeyCode code) { dispatchKey(code, false); }

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    auto accept = [&](EventListener* l) {
        // The cast holds because orderedTargets has already matched the listener type when it
        // asks.
        return isLive(l) && static_cast<EventListenerCustom*>(l)->getEventName() == eventName;
    };
    HeldTargets held(orderedTargets(EventListener::Type::CUSTOM, accept, false));
    EventCustom event(eventName);
    // Passed on as it is. All handlers run before this call returns, so the data needs to live
    // only that long, unless a handler keeps the pointer.
    event.setUserData(userData);
    for (const Target& t : held.get()) {
        if (event.isStopped()) break;
        auto* l = static_cast<EventListenerCustom*>(t.listener);
        auto fn = l->onEvent;
        if (!isLive(l) || !fn) continue;
        event.setCurrentTarget(t.node);
        fn(&event);
    }
}

// ---------------------------------------------------------------- reset

void EventDispatcher::reset() {
    // All state is moved out or cleared before the first release, so a destructor that calls back
    // finds an empty dispatcher instead of a half-cleared list.
    std::vector<Target> claims;
    claims.swap(claims_);
    std::vector<EventListener*> listeners;
    listeners.swap(listeners_);
    // The cached order holds plain pointers to nodes and listeners, which may be destroyed below.
    sceneOrder_ = SceneOrder();
    Touch* touch = touch_;
    touch_ = nullptr;
    nextOrder_ = 0;
    // Released only now: destructors may call back into the dispatcher.
    for (const Target& t : claims) {
        if (t.node) t.node->release();
        if (t.listener) t.listener->release();
    }
    for (EventListener* l : listeners) {
        // Cleared before the release, so a destructor that tries to remove this listener returns
        // at once.
        l->registered_ = false;
        Node* n = l->node_;
        l->node_ = nullptr;
        if (n) n->release();
        l->release();
    }
    if (touch) touch->release();
}

}  // namespace engine
