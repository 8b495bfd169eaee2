#include "core/StoredValues.h"

#include "engine/KeyValueStore.h"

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
