/*
 * Passes reads and writes to the engine's key-value store and checks stored numbers on the way.
 * readStoredCount tests one value with storedValueFits and puts the default back on a miss;
 * checkStoredState runs it over a group of keys and resets them together.
 */
#include "core/StoredValues.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

// A null key is treated as a key that is not there: reads give the default and
// writes store nothing.

int getDefaultCall(const char* key, int def) {
    if (!key) return def;
    return engine::KeyValueStore::instance().getInt(key, def);
}

void setDefaultDumpling(const char* key, int value) {
    if (!key) return;
    engine::KeyValueStore::instance().setInt(key, value);
}

bool PleasedDefaultBool(const char* key, int def) {
    if (!key) return def != 0;
    return engine::KeyValueStore::instance().getBool(key, def != 0);
}

void setDefaultZero(const char* key, bool value) {
    if (!key) return;
    engine::KeyValueStore::instance().setBool(key, value);
}

bool storedValueFits(const char* key, int value, int lo, int hi) {
    if (value >= lo && value <= hi) return true;
    engine::log("stored value out of range: \"%s\" = %d (allowed %d..%d), started again", key ? key : "", value, lo,
                hi);
    return false;
}

int readStoredCount(const StoredRange& r, bool* bad) {
    const int v = getDefaultCall(r.key, r.def);
    // The default is compared first, so it passes without a log line even outside lo..hi: with
    // 1..5 and default 0, a stored 0 is accepted.
    const bool fits = v == r.def || storedValueFits(r.key, v, r.lo, r.hi);
    if (!fits) setDefaultDumpling(r.key, r.def);
    if (bad) *bad = !fits;
    return fits ? v : r.def;
}

int readStoredTime(const char* key, int bound, bool* bad) { return readStoredCount({key, 0, bound, 0}, bad); }

bool checkStoredState(std::initializer_list<StoredRange> keys) {
    bool bad = false;
    for (const StoredRange& r : keys) {
        readStoredCount(r, &bad);
        // Each call overwrites bad, so the loop must stop at the first miss or a later good key
        // would hide it.
        if (bad) break;
    }
    if (!bad) return true;
    for (const StoredRange& r : keys) setDefaultDumpling(r.key, r.def);
    return false;
}
