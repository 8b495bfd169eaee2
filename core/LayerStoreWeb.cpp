#include "core/LayerStoreWeb.h"

#include <cstdint>
#include <limits>
#include <mutex>

#include "engine/KeyValueStore.h"

using namespace engine;

std::string LayerStoreWeb::ledgerKey(int p) { return "item_bought" + std::to_string(p); }

bool LayerStoreWeb::LowItemBought(int p) { return KeyValueStore::instance().getInt(ledgerKey(p), 0) > 0; }

void LayerStoreWeb::MatchingItemBought(int p, bool add) {
    KeyValueStore& store = KeyValueStore::instance();
    const std::string key = ledgerKey(p);
    std::lock_guard<std::mutex> lock(store.ledgerMutex());
    const int32_t count = store.getInt(key, 0);
    int32_t next = count;
    if (add)
        next = count < std::numeric_limits<int32_t>::max() ? count + 1 : count;
    else
        next = count > 1 ? count - 1 : 0;
    // An unchanged count is not written, so a take at 0 creates no key.
    if (next != count) store.setInt(key, next);
}

bool LayerStoreWeb::TakeItemBought(int p) {
    KeyValueStore& store = KeyValueStore::instance();
    const std::string key = ledgerKey(p);
    std::lock_guard<std::mutex> lock(store.ledgerMutex());
    const int32_t count = store.getInt(key, 0);
    if (count <= 0) return false;
    store.setInt(key, count - 1);
    return true;
}
