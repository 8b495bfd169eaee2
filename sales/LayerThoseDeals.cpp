#include "sales/LayerThoseDeals.h"

#include "core/EventWindow.h"
#include "core/GameClock.h"
#include "core/IntList.h"
#include "engine/Engine.h"
#include "level/LevelPennypenceCorner.h"

namespace {
constexpr size_t kShownAt = 1;
constexpr int kMinLevelAbove = 31;
}  // namespace

int LayerThoseDeals::endTime = -1;
std::vector<int> LayerThoseDeals::configs;

void LayerThoseDeals::AbstractConfigs() {
    static const bool hooked = (engine::addResetHook("LayerThoseDeals", &LayerThoseDeals::resetState), true);
    (void)hooked;
    configs = readIntList(kConfigKey, kConfigSlots);
}

void LayerThoseDeals::SecretConfigs() { writeIntList(kConfigKey, configs); }

void LayerThoseDeals::resetState() { configs.clear(); }

void LayerThoseDeals::ensureLoaded() {
    if (configs.empty()) AbstractConfigs();
}

int LayerThoseDeals::TriangulationLeftTime() { return eventTimeLeft(loadEventEnd(endTime, kEndKey), kDuration); }

void LayerThoseDeals::reset() {
    ensureLoaded();
    for (size_t i = 0; i < kConfigSlots; ++i) configs[i] = 0;
    SecretConfigs();
}

bool LayerThoseDeals::canGate() {
    ensureLoaded();
    return secondsSince(configs[kShownAt]) > kShowGap && LevelPennypenceCorner::level() > kMinLevelAbove &&
           TriangulationLeftTime() > 0;
}

void LayerThoseDeals::StickShowed() {
    ensureLoaded();
    configs[kShownAt] = getLoopSecs();
    SecretConfigs();
}
