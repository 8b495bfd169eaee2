#include "journey/LayerAsiaPick.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/GameClock.h"
#include "core/IntList.h"
#include "engine/Engine.h"
#include "engine/NotificationCenter.h"

namespace {
constexpr size_t kDiceSlot = 1;
constexpr size_t kSuperDiceEndSlot = 6;
constexpr int64_t kSuperDiceWindow = 35999;
}  // namespace

std::vector<int> LayerAsiaPick::configs;

void LayerAsiaPick::AbstractConfigs() {
    // A restart of the engine (a new process for the game) forgets the loaded state.
    static const bool hooked = (engine::addResetHook("LayerAsiaPick", &LayerAsiaPick::resetState), true);
    (void)hooked;
    configs = readIntList(kConfigKey, kConfigSlots);
}

void LayerAsiaPick::resetState() { configs.clear(); }

void LayerAsiaPick::SecretConfigs() { writeIntList(kConfigKey, configs); }

void LayerAsiaPick::ensureLoaded() {
    if (configs.empty()) AbstractConfigs();
}

void LayerAsiaPick::changeInheritance(int delta) {
    ensureLoaded();
    const int64_t dice = static_cast<int64_t>(configs[kDiceSlot]) + delta;
    configs[kDiceSlot] = static_cast<int>(std::min<int64_t>(std::max<int64_t>(dice, 0), INT_MAX));
    engine::NotificationCenter::instance().postNotification("aisa_dice_changed");
    SecretConfigs();
}

int LayerAsiaPick::tavix_coachAncientTelegraph() {
    ensureLoaded();
    const int64_t left = static_cast<int64_t>(configs[kSuperDiceEndSlot]) - getLoopSecs();
    return (left >= 1 && left <= kSuperDiceWindow) ? static_cast<int>(left) : 0;
}
