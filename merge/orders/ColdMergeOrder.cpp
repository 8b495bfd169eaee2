#include "merge/orders/ColdMergeOrder.h"

#include "core/StoredValues.h"
#include "engine/KeyValueStore.h"

void ColdMergeOrder::reset() {
    engine::KeyValueStore::instance().setString(kOrdersKey, "");
    setDefaultDumpling(kEndKey, 0);
}
