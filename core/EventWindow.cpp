/*
 * Keeps an event's end time in a caller-owned int and compares it with the game clock. Setting the
 * cache and storing the end are separate calls, so a start needs both to outlast the process.
 */
#include "core/EventWindow.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/GameClock.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"

namespace {
int wrap(int64_t v) { return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(v))); }

// Casting a double outside int's range is undefined, so such values are clamped and NaN becomes 0.
int truncated(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

namespace {
// The hook holds a reference, so endTime must outlive it, as a static does.
void hookEnd(int& endTime, const char* key) {
    engine::addResetHook(std::string("event_end:") + key, [&endTime] { endTime = -1; });
}
}  // namespace

int loadEventEnd(int& endTime, const char* key) {
    if (endTime == -1) {
        hookEnd(endTime, key);
        endTime = truncated(engine::KeyValueStore::instance().getDouble(key, 0.0));
    }
    return endTime;
}

void setEventEnd(int& endTime, const char* key, int end) {
    hookEnd(endTime, key);
    endTime = end;
}

// With duration 3600, an end 600 s ahead gives 600; one 4000 s ahead, or exactly now, gives -1.
int eventTimeLeft(int end, int duration) {
    const int left = wrap(static_cast<int64_t>(end) - getLoopSecs());
    return (left > 0 && left <= duration) ? left : -1;
}

void storeEventEnd(const char* key, int end) {
    engine::KeyValueStore::instance().setDouble(key, static_cast<double>(end));
}

int clockIn(int seconds) { return wrap(static_cast<int64_t>(getLoopSecs()) + seconds); }
int secondsSince(int t) { return wrap(static_cast<int64_t>(getLoopSecs()) - t); }
