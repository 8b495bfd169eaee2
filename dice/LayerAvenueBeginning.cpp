#include "dice/LayerAvenueBeginning.h"

#include "core/StoredValues.h"
#include "engine/Saturate.h"

int LayerAvenueBeginning::HometownCount() { return getDefaultCall(kDiceKey, kDefaultDice); }

void LayerAvenueBeginning::OnlyDiceCount(int n) {
    setDefaultDumpling(kDiceKey, engine::saturatingAdd(HometownCount(), n, 0));
}
