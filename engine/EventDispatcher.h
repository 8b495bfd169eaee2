#pragma once
// Delivers touches, key presses and custom events.
//
// Touches: one at a time. On BEGAN the dispatcher builds one list of targets,
// front-most first: fixed-priority listeners below 0, then the touch-enabled
// widgets and scene-graph listeners of the running scene in reverse draw order
// (global z first, then tree order), then fixed-priority listeners from 0 up.
// A listener claims by returning true from onTouchBegan; an eligible widget
// claims when the point hits it. A claim that swallows ends the walk. MOVED,
// ENDED and CANCELED go to the claimers only. New touches are dropped while
// the director fades between scenes.
//
// Targets are retained while an event is delivered, so a handler may remove
// its own node, popup or listener; removed targets are skipped.
//
// The order of the scene's targets is kept between events until the running
// tree moves a target (Node::treeVersion), the running scene or the listeners
// change; each event then only picks the targets that may take it now.
#include <functional>
#include <string>
#include <vector>

#include "engine/Touch.h"
#include "engine/Types.h"

namespace engine {

class Node;
namespace ui {
class Widget;
}

class EventDispatcher {
public:
    static EventDispatcher& instance();

    // ---- listeners
    // The listener takes the node's place in draw order, receives nothing while
    // the node is not running, and is removed when the node is cleaned up. The
    // dispatcher retains the listener and the node until then.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addListener(EventListener* listener, Node* node) { addEventListenerWithSceneGraphPriority(listener, node); }
    // Below 0: before every scene-graph target; 0 and above: after them.
    // Equal priorities keep the order of registration.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom listener at fixed priority 1; returns it (for removal).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    // Removes the listeners of this node (not of its children) and drops its touch claims.
    void removeListenersForTarget(Node* target);
    // Some touch is claimed now (a cleanup then has claims to look through).
    bool hasTouchClaims() const { return !claims_.empty(); }
    size_t listenerCount() const { return listeners_.size(); }

    // ---- events
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchKeyPressed(EventKeyboard::KeyCode code);
    void dispatchKeyReleased(EventKeyboard::KeyCode code);

    // ---- touches, locations in world coordinates (the view converts and calls these)
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    // Sends CANCELED to the claimers of the touch that is down, if any.
    void cancelAllTouches();
    bool isTouchActive() const { return touch_ != nullptr; }
    // The nodes that claimed the touch that is down (widgets, or the nodes of
    // scene-graph listeners), in dispatch order.
    std::vector<Node*> touchClaimers() const;

    // Drops every listener and touch without calling anything.
    void reset();

private:
    EventDispatcher() = default;

    struct Target {
        EventListener* listener = nullptr;
        ui::Widget* widget = nullptr;
        Node* node = nullptr;
        bool operator==(const Target& o) const { return listener == o.listener && widget == o.widget; }
    };
    // A list of targets that holds one reference to each for its lifetime.
    class HeldTargets;

    std::vector<Target> orderedTargets(EventListener::Type type, const std::function<bool(EventListener*)>& accept,
                                       bool withWidgets) const;
    // Every touch-enabled widget and scene-graph listener of the running scene,
    // eligible or not, front-most first.
    const std::vector<Target>& sceneTargets() const;
    void registerListener(EventListener* listener, Node* node, int priority);
    void unregister(const std::vector<EventListener*>& gone);
    void dropClaims(const std::function<bool(const Target&)>& which);
    void finishTouch(int id, const Vec2& location, bool cancelled);
    void dispatchKey(EventKeyboard::KeyCode code, bool pressed);

    std::vector<EventListener*> listeners_;  // retained, in order of registration
    unsigned nextOrder_ = 0;
    unsigned listenerChanges_ = 0;
    struct SceneOrder {
        bool valid = false;
        Node* scene = nullptr;
        unsigned long treeVersion = 0;
        unsigned listenerChanges = 0;
        std::vector<Target> targets;  // not retained: valid only while nothing changed
    };
    mutable SceneOrder sceneOrder_;
    Touch* touch_ = nullptr;      // the touch that is down, owned
    std::vector<Target> claims_;  // retained
};

}  // namespace engine
