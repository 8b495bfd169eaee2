/*
 * Rolls a touch's locations forward on each update and builds the three kinds of event listener,
 * of which only the custom one takes arguments: an event name and a callback.
 */
#include "engine/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    if (!started_) {
        started_ = true;
        start_ = previous_ = location_ = location;
        return;
    }
    // The old location has to be saved before it is overwritten, since getDelta() is their
    // difference: (10, 10) followed by (14, 7) gives (4, -3).
    previous_ = location_;
    location_ = location;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createObject<EventListenerTouchOneByOne>(); }

EventListenerKeyboard* EventListenerKeyboard::create() { return createObject<EventListenerKeyboard>(); }

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return createObject<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
    eventName_ = eventName;
    onEvent = std::move(callback);
    return true;
}

}  // namespace engine
