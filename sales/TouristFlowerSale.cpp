#include "sales/TouristFlowerSale.h"

#include <climits>
#include <cstdint>

#include "core/EventWindow.h"
#include "core/IntList.h"
#include "engine/Engine.h"

int TouristFlowerSale::endTime = -1;
std::vector<int> TouristFlowerSale::configs;

void TouristFlowerSale::AbstractConfigs() {
    static const bool hooked = (engine::addResetHook("TouristFlowerSale", &TouristFlowerSale::resetState), true);
    (void)hooked;
    configs = readIntList(kConfigKey, kConfigSlots);
}

void TouristFlowerSale::SecretConfigs() { writeIntList(kConfigKey, configs); }

void TouristFlowerSale::resetState() { configs.clear(); }

void TouristFlowerSale::ensureLoaded() {
    if (configs.empty()) AbstractConfigs();
}

int TouristFlowerSale::TriangulationLeftTime() { return eventTimeLeft(loadEventEnd(endTime, kEndKey), kDuration); }

void TouristFlowerSale::reset() {
    ensureLoaded();
    configs.assign(9, -1);
    configs.resize(kConfigSlots, 0);
    SecretConfigs();
}

bool TouristFlowerSale::canGate() {
    ensureLoaded();
    const int left = TriangulationLeftTime();
    const int hours = left > 0 ? left / 3600 : 0;
    return hours == 23 - static_cast<int64_t>(configs[kShownSlot]);
}

void TouristFlowerSale::StickShowed() {
    ensureLoaded();
    if (configs[kShownSlot] < INT_MAX) configs[kShownSlot] += 1;
    SecretConfigs();
}
