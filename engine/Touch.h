#pragma once
// Touches, input events and the listeners that receive them. Listeners are
// registered with the EventDispatcher, either at the place of a node in draw
// order (scene-graph priority) or at a fixed priority.
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Node;
class EventDispatcher;

// One finger on the screen. Locations are in world (design) coordinates.
class Touch : public Ref {
public:
    Touch() = default;
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    // Movement since the previous event of this touch.
    Vec2 getDelta() const { return location_ - previous_; }

    // The first call sets all three locations; later calls move the touch.
    void setTouchInfo(int id, const Vec2& location);

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 location_, previous_, start_;
};

class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };
    explicit Event(Type t) : type_(t) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // The node whose listener is being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return target_; }
    void setCurrentTarget(Node* n) { target_ = n; }
    // Stops the event from reaching further listeners.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    Node* target_ = nullptr;
    bool stopped_ = false;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    explicit EventTouch(EventCode c) : Event(Type::TOUCH), code_(c) {}
    EventCode getEventCode() const { return code_; }

private:
    EventCode code_;
};

class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE,
        KEY_BACK,
        KEY_ESCAPE,
        KEY_ENTER,
        KEY_SPACE,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        KEY_0,
        KEY_1,
        KEY_2,
        KEY_3,
        KEY_4,
        KEY_5,
        KEY_6,
        KEY_7,
        KEY_8,
        KEY_9,
        KEY_A,
        KEY_B,
        KEY_C,
        KEY_D,
        KEY_E,
        KEY_F,
        KEY_G,
        KEY_H,
        KEY_I,
        KEY_J,
        KEY_K,
        KEY_L,
        KEY_M,
        KEY_N,
        KEY_O,
        KEY_P,
        KEY_Q,
        KEY_R,
        KEY_S,
        KEY_T,
        KEY_U,
        KEY_V,
        KEY_W,
        KEY_X,
        KEY_Y,
        KEY_Z,
    };
    EventKeyboard(KeyCode k, bool pressed) : Event(Type::KEYBOARD), key_(k), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name) : Event(Type::CUSTOM), name_(name) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* d) { userData_ = d; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_ = nullptr;
};

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };
    Type getType() const { return type_; }
    // A disabled listener receives nothing but stays registered.
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener, null for a fixed-priority one.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return priority_; }

protected:
    explicit EventListener(Type t) : type_(t) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int priority_ = 0;
    unsigned order_ = 0;  // order of registration, for equal priorities
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    // Returning true claims the touch: the later callbacks then come to this listener.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A claiming listener that swallows hides the touch from everything behind it.
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return eventName_; }

    std::function<void(EventCustom*)> onEvent;

    EventListenerCustom() : EventListener(Type::CUSTOM) {}

private:
    std::string eventName_;
};

}  // namespace engine
