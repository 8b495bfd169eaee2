#include "journey/LayerAsiaPick.h"

#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"

namespace {
constexpr size_t kDiceSlot = 1;
constexpr size_t kSuperDiceEndSlot = 6;
constexpr int kSuperDiceWindow = 35999;
}  // namespace

void LayerAsiaPick::changeInheritance(int delta) {
    std::vector<int>& list = loadedConfigs();
    list[kDiceSlot] = engine::saturatingAdd(list[kDiceSlot], delta, 0);
    engine::NotificationCenter::instance().postNotification("aisa_dice_changed");
    SecretConfigs();
}

int LayerAsiaPick::tavix_coachAncientTelegraph() { return slotLeft(kSuperDiceEndSlot, kSuperDiceWindow); }
