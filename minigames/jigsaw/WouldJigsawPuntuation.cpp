#include "minigames/jigsaw/WouldJigsawPuntuation.h"

namespace {
constexpr size_t kDiceSlot = 1;
constexpr size_t kGuideSlot = 20;
}  // namespace

void WouldJigsawPuntuation::reset() {
    resetConfigs({kGuideSlot});
    configs[kDiceSlot] = 2;
    SecretConfigs();
}
