#include "journey/LayerAsiaPick.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/EventWindow.h"
#include "core/GameClock.h"
#include "core/IntList.h"
#include "engine/Engine.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"

namespace {
constexpr size_t kPointsSlot = 0;
constexpr size_t kDiceSlot = 1;
constexpr size_t kFaceSlot = 2;
constexpr size_t kSuperDiceEndSlot = 6;
constexpr size_t kTaskEndSlot = 16, kTaskTypeSlot = 17, kTaskTargetSlot = 18, kTaskProgressSlot = 19;
constexpr size_t kLastOfferSlot = 31;
// Slots a new journey keeps: the guide steps and the boost ends.
constexpr size_t kKeptSlots[] = {3, 5, 6, 29, 30};
constexpr int64_t kSuperDiceWindow = 35999;
constexpr int kOfferGap = 1200;
}  // namespace

std::vector<int> LayerAsiaPick::configs;
int LayerAsiaPick::endTime = -1;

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

int LayerAsiaPick::TriangulationLeftTime() { return eventTimeLeft(loadEventEnd(endTime, kEndKey), kDuration); }

void LayerAsiaPick::reset() {
    ensureLoaded();
    std::vector<int> fresh(kConfigSlots, 0);
    for (size_t slot : kKeptSlots) fresh[slot] = configs[slot];
    configs = fresh;
    configs[kPointsSlot] = 0;
    configs[kDiceSlot] = 2;
    configs[kFaceSlot] = 7;
    renewPrimary();
}

bool LayerAsiaPick::canGate() {
    ensureLoaded();
    const int64_t available = static_cast<int64_t>(configs[kPointsSlot] / 12) * 3 + configs[kDiceSlot];
    return secondsSince(configs[kLastOfferSlot]) > kOfferGap && available > 1;
}

void LayerAsiaPick::StickShowed() {
    ensureLoaded();
    configs[kLastOfferSlot] = getLoopSecs();
    SecretConfigs();
}

void LayerAsiaPick::renewPrimary() {
    ensureLoaded();
    const int type = engine::platform::rand() % 5;
    configs[kTaskTypeSlot] = type;
    configs[kTaskEndSlot] = clockIn(kTaskDuration);
    configs[kTaskProgressSlot] = 0;
    const int r = engine::platform::rand();
    static const int kTargetBase[5] = {30, 10, 80, 11000, 2};
    static const int kTargetSpread[5] = {20, 10, 30, 6, 4};
    static const int kTargetStep[5] = {1, 1, 1, 1000, 1};
    configs[kTaskTargetSlot] = r % kTargetSpread[type] * kTargetStep[type] + kTargetBase[type];
    SecretConfigs();
    engine::NotificationCenter::instance().postNotification("aisa_task_changed");
}
