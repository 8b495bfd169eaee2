#include "journey/LayerAsiaPick.h"

#include <cstdint>

#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"

namespace {
constexpr size_t kPointsSlot = 0;
constexpr size_t kDiceSlot = 1;
constexpr size_t kFaceSlot = 2;
constexpr size_t kSuperDiceEndSlot = 6;
constexpr size_t kTaskEndSlot = 16, kTaskTypeSlot = 17, kTaskTargetSlot = 18, kTaskProgressSlot = 19;
constexpr size_t kLastOfferSlot = 31;
constexpr int kSuperDiceWindow = 35999;
constexpr int kOfferGap = 1200;

// Task targets by type: rand() % spread * step + base.
struct TaskTarget {
    int base, spread, step;
};
constexpr TaskTarget kTaskTargets[5] = {
    {30, 20, 1},       // walk cells: 30..49
    {10, 10, 1},       // roll dice: 10..19
    {80, 30, 1},       // die points: 80..109
    {11000, 6, 1000},  // coins: 11,000..16,000
    {2, 4, 1},         // chests: 2..5
};
}  // namespace

void LayerAsiaPick::changeInheritance(int delta) {
    std::vector<int>& list = loadedConfigs();
    list[kDiceSlot] = engine::saturatingAdd(list[kDiceSlot], delta, 0);
    engine::NotificationCenter::instance().postNotification("aisa_dice_changed");
    SecretConfigs();
}

int LayerAsiaPick::tavix_coachAncientTelegraph() { return slotLeft(kSuperDiceEndSlot, kSuperDiceWindow); }

void LayerAsiaPick::reset() {
    resetConfigs({3, 5, 6, 29, 30});
    configs[kPointsSlot] = 0;
    configs[kDiceSlot] = 2;
    configs[kFaceSlot] = 7;
    renewPrimary();
}

bool LayerAsiaPick::canGate() {
    const int64_t available = static_cast<int64_t>(config(kPointsSlot) / 12) * 3 + config(kDiceSlot);
    return secondsSince(kLastOfferSlot) > kOfferGap && available > 1;
}

void LayerAsiaPick::StickShowed() { stampNow(kLastOfferSlot); }

void LayerAsiaPick::renewPrimary() {
    std::vector<int>& list = loadedConfigs();
    const int type = engine::platform::rand() % 5;
    list[kTaskTypeSlot] = type;
    list[kTaskEndSlot] = engine::saturatingAdd(timed_event::now(), kTaskWindow);
    list[kTaskProgressSlot] = 0;
    const TaskTarget& target = kTaskTargets[type];
    list[kTaskTargetSlot] = engine::platform::rand() % target.spread * target.step + target.base;
    SecretConfigs();
    engine::NotificationCenter::instance().postNotification("aisa_task_changed");
}
