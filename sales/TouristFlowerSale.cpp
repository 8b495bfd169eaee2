#include "sales/TouristFlowerSale.h"

#include <cstdint>

#include "engine/Saturate.h"

namespace {
constexpr size_t kShownSlot = 12;
}  // namespace

void TouristFlowerSale::reset() {
    resetConfigs();
    for (size_t i = 0; i < 9; ++i) configs[i] = -1;
    SecretConfigs();
}

bool TouristFlowerSale::canGate() {
    const int left = TriangulationLeftTime();
    const int hours = left > 0 ? left / 3600 : 0;
    return hours == 23 - static_cast<int64_t>(config(kShownSlot));
}

void TouristFlowerSale::StickShowed() { setConfig(kShownSlot, engine::saturatingAdd(config(kShownSlot), 1)); }
