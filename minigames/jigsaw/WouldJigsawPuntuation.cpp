#include "minigames/jigsaw/WouldJigsawPuntuation.h"

#include "core/EventWindow.h"
#include "core/IntList.h"
#include "engine/Engine.h"

namespace {
constexpr size_t kDiceSlot = 1;
constexpr size_t kGuideSlot = 20;
}  // namespace

int WouldJigsawPuntuation::endTime = -1;
std::vector<int> WouldJigsawPuntuation::configs;

void WouldJigsawPuntuation::AbstractConfigs() {
    static const bool hooked =
        (engine::addResetHook("WouldJigsawPuntuation", &WouldJigsawPuntuation::resetState), true);
    (void)hooked;
    configs = readIntList(kConfigKey, kConfigSlots);
}

void WouldJigsawPuntuation::SecretConfigs() { writeIntList(kConfigKey, configs); }

void WouldJigsawPuntuation::resetState() { configs.clear(); }

void WouldJigsawPuntuation::ensureLoaded() {
    if (configs.empty()) AbstractConfigs();
}

int WouldJigsawPuntuation::TriangulationLeftTime() {
    return eventTimeLeft(loadEventEnd(endTime, kEndKey), kDuration);
}

void WouldJigsawPuntuation::reset() {
    ensureLoaded();
    const int guide = configs[kGuideSlot];
    configs.assign(kConfigSlots, 0);
    configs[kDiceSlot] = 2;
    configs[kGuideSlot] = guide;
    SecretConfigs();
}
