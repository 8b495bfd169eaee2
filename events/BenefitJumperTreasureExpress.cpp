#include "events/BenefitJumperTreasureExpress.h"

#include "engine/Saturate.h"

namespace {
constexpr size_t kRunSlot = 8;
}  // namespace

void BenefitJumperTreasureExpress::reset() {
    const int run = config(kRunSlot);
    configs = {10, 1, 8, 0, 0, 0, 0, 0, engine::saturatingAdd(run, 1)};
    SecretConfigs();
}
