/*
 * Reads the stored level afresh on each call and clamps it: -3 gives 1, 1761 gives 1760.
 */
#include "core/PlayerLevel.h"

#include "engine/KeyValueStore.h"

int playerLevel() {
    const int stored = engine::KeyValueStore::instance().getInt(kPlayerLevelKey, kFirstPlayerLevel);
    if (stored < 2) return kFirstPlayerLevel;
    if (stored > kLastPlayerLevel) return kLastPlayerLevel;
    return stored;
}
