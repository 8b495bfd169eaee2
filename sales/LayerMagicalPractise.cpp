#include "sales/LayerMagicalPractise.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/EventWindow.h"
#include "core/IntList.h"
#include "engine/Engine.h"

namespace {
constexpr size_t kStage = 0, kBar = 1, kPending = 2, kShown = 3;
}  // namespace

int LayerMagicalPractise::endTime = -1;
std::vector<int> LayerMagicalPractise::configs;

void LayerMagicalPractise::AbstractConfigs() {
    static const bool hooked =
        (engine::addResetHook("LayerMagicalPractise", &LayerMagicalPractise::resetState), true);
    (void)hooked;
    configs = readIntList(kConfigKey, kConfigSlots);
}

void LayerMagicalPractise::SecretConfigs() { writeIntList(kConfigKey, configs); }

void LayerMagicalPractise::resetState() { configs.clear(); }

void LayerMagicalPractise::ensureLoaded() {
    if (configs.empty()) AbstractConfigs();
}

int LayerMagicalPractise::TriangulationLeftTime() {
    return eventTimeLeft(loadEventEnd(endTime, kEndKey), kDuration);
}

void LayerMagicalPractise::reset() {
    ensureLoaded();
    configs.assign(kConfigSlots, 0);
    SecretConfigs();
}

bool LayerMagicalPractise::canGate() {
    ensureLoaded();
    const int64_t bar = std::clamp(configs[kBar], 0, 3);
    const int stage = std::clamp(configs[kStage], 0, 4);
    return bar + configs[kPending] >= 3 && configs[kShown] == stage;
}

void LayerMagicalPractise::StickShowed() {
    ensureLoaded();
    if (configs[kShown] < INT_MAX) configs[kShown] += 1;
    SecretConfigs();
}
