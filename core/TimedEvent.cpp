#include "core/TimedEvent.h"

#include <cstdint>
#include <string>

#include "core/GameClock.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Saturate.h"

namespace timed_event {

int leftTime(int end, int window) {
    const int64_t left = static_cast<int64_t>(end) - getLoopSecs();
    return (left >= 1 && left <= window) ? static_cast<int>(left) : -1;
}

int slotLeft(int slotEnd, int window) {
    const int64_t left = static_cast<int64_t>(slotEnd) - getLoopSecs();
    return (left >= 1 && left <= window) ? static_cast<int>(left) : 0;
}

int readEndTime(const char* key) {
    return engine::truncateToInt(engine::KeyValueStore::instance().getDouble(key, 0.0));
}

void writeEndTime(const char* key, int end) { engine::KeyValueStore::instance().setDouble(key, end); }

int secondsSince(int then) { return engine::clampToInt(static_cast<int64_t>(getLoopSecs()) - then); }

int now() { return getLoopSecs(); }

void hookReset(const char* key, void (*forget)()) { engine::addResetHook(std::string("TimedEvent:") + key, forget); }

}  // namespace timed_event
