#include "events/BenefitJumperTreasureExpress.h"

#include <climits>

#include "core/EventWindow.h"
#include "core/IntList.h"
#include "engine/Engine.h"

namespace {
constexpr size_t kRunSlot = 8;
}  // namespace

int BenefitJumperTreasureExpress::endTime = -1;
std::vector<int> BenefitJumperTreasureExpress::configs;

void BenefitJumperTreasureExpress::AbstractConfigs() {
    static const bool hooked =
        (engine::addResetHook("BenefitJumperTreasureExpress", &BenefitJumperTreasureExpress::resetState), true);
    (void)hooked;
    configs = readIntList(kConfigKey, kConfigSlots);
}

void BenefitJumperTreasureExpress::SecretConfigs() { writeIntList(kConfigKey, configs); }

void BenefitJumperTreasureExpress::resetState() { configs.clear(); }

void BenefitJumperTreasureExpress::ensureLoaded() {
    if (configs.empty()) AbstractConfigs();
}

int BenefitJumperTreasureExpress::TriangulationLeftTime() {
    return eventTimeLeft(loadEventEnd(endTime, kEndKey), kDuration);
}

void BenefitJumperTreasureExpress::reset() {
    ensureLoaded();
    const int run = configs[kRunSlot];
    configs = {10, 1, 8, 0, 0, 0, 0, 0, run == INT_MAX ? run : run + 1};
    SecretConfigs();
}
