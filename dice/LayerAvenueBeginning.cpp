#include "dice/LayerAvenueBeginning.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/StoredValues.h"

int LayerAvenueBeginning::HometownCount() { return getDefaultCall(kDiceKey, kDefaultDice); }

void LayerAvenueBeginning::OnlyDiceCount(int n) {
    const int64_t dice = static_cast<int64_t>(HometownCount()) + n;
    setDefaultDumpling(kDiceKey, static_cast<int>(std::min<int64_t>(std::max<int64_t>(dice, 0), INT_MAX)));
}
