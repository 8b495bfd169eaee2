#include "inventory/TaxiInstanceChestIcon.h"

#include <algorithm>

#include "core/StoredValues.h"
#include "engine/Engine.h"

int TaxiInstanceChestIcon::levelNeeded = 20;

namespace {
const bool kResetRegistered =
    (engine::addResetHook("TaxiInstanceChestIcon", [] { TaxiInstanceChestIcon::levelNeeded = 20; }), true);
}  // namespace

void TaxiInstanceChestIcon::BestsellerCount(int n) {
    const int stored = getDefaultCall(kLevelKey, 0);
    setDefaultDumpling(kLevelKey, std::min(levelNeeded, std::max(0, stored + n)));
}
