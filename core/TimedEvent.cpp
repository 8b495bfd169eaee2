/*
 * Does the arithmetic and storage of the TimedEvent template on plain values. Window ends are
 * stored as doubles and read back as ints through readEndTime; differences against the clock are
 * taken in 64 bits, so extreme ends cannot overflow before the window check.
 */
#include "core/TimedEvent.h"

#include <cstdint>
#include <string>

#include "core/GameClock.h"
#include "core/StoredValues.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Saturate.h"

namespace timed_event {

int leftTime(int end, int window) {
    const int64_t left = static_cast<int64_t>(end) - getLoopSecs();
    // With the clock at 1000 and a window of 86400, an end of 87400 gives 86400, while 1000 and
    // 87401 both give -1.
    return (left >= 1 && left <= window) ? static_cast<int>(left) : -1;
}

bool storedWindowOpen(const char* key, int window) {
    const int64_t left = static_cast<int64_t>(readEndTime(key)) - getLoopSecs();
    // Zero counts here, unlike in leftTime: an end equal to the clock is still open.
    return left >= 0 && left <= window;
}

void storeEndFromNow(const char* key, int window) { writeEndTime(key, engine::saturatingAdd(getLoopSecs(), window)); }

int slotLeft(int slotEnd, int window) {
    const int64_t left = static_cast<int64_t>(slotEnd) - getLoopSecs();
    return (left >= 1 && left <= window) ? static_cast<int>(left) : 0;
}

int readEndTime(const char* key) {
    const int end = engine::truncateToInt(engine::KeyValueStore::instance().getDouble(key, 0.0));
    if (storedValueFits(key, end, 0, kStoredTimeMax)) return end;
    // Before any clock value the game writes: the event reads as never started.
    writeEndTime(key, 0);
    return 0;
}

void writeEndTime(const char* key, int end) { engine::KeyValueStore::instance().setDouble(key, end); }

int secondsSince(int then) { return engine::clampToInt(static_cast<int64_t>(getLoopSecs()) - then); }

int now() { return getLoopSecs(); }

bool slotsFit(const char* key, const std::vector<int>& values, const SlotRange* ranges, size_t n) {
    for (size_t i = 0; i < n && i < values.size(); ++i) {
        const int v = values[i];
        // Zero passes even when lo is above 0, since short lists are padded with 0.
        if (v == 0 || (v >= ranges[i].lo && v <= ranges[i].hi)) continue;
        engine::log("stored value out of range: \"%s\" slot %zu = %d (allowed %d..%d), started again", key, i, v,
                    ranges[i].lo, ranges[i].hi);
        return false;
    }
    return true;
}

// Called from track(), whose static local keeps later loads of the same event from registering
// again.
void hookReset(const char* key, void (*forget)()) { engine::addResetHook(std::string("TimedEvent:") + key, forget); }

}  // namespace timed_event
