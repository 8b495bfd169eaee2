#include "sales/LayerMagicalPractise.h"

#include <algorithm>
#include <cstdint>

#include "engine/Saturate.h"

namespace {
constexpr size_t kStage = 0, kBar = 1, kPending = 2, kShown = 3;
}  // namespace

void LayerMagicalPractise::reset() {
    resetConfigs();
    SecretConfigs();
}

bool LayerMagicalPractise::canGate() {
    const int64_t bar = std::clamp(config(kBar), 0, 3);
    const int stage = std::clamp(config(kStage), 0, 4);
    return bar + config(kPending) >= 3 && config(kShown) == stage;
}

void LayerMagicalPractise::StickShowed() { setConfig(kShown, engine::saturatingAdd(config(kShown), 1)); }
