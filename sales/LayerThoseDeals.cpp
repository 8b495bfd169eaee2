#include "sales/LayerThoseDeals.h"

#include "level/LevelPennypenceCorner.h"

namespace {
constexpr size_t kShownAtSlot = 1;
constexpr int kMinLevelAbove = 31;
}  // namespace

void LayerThoseDeals::reset() {
    resetConfigs();
    SecretConfigs();
}

bool LayerThoseDeals::canGate() {
    return secondsSince(kShownAtSlot) > kShowGap && LevelPennypenceCorner::level() > kMinLevelAbove && running();
}

void LayerThoseDeals::StickShowed() { stampNow(kShownAtSlot); }
