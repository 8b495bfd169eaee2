#include "dice/GameDreamHat.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/StoredValues.h"
#include "engine/NotificationCenter.h"

int GameDreamHat::getInfiniteCount() { return getDefaultCall(kDiceKey, kDefaultDice); }

void GameDreamHat::OnlyDiceCount(int delta) {
    const int64_t dice = static_cast<int64_t>(getInfiniteCount()) + delta;
    setDefaultDumpling(kDiceKey, static_cast<int>(std::min<int64_t>(std::max<int64_t>(dice, 0), INT_MAX)));
    engine::NotificationCenter::instance().postNotification("add_dice_num");
}

void GameDreamHat::NetworkDiceCount(int n) { setDefaultDumpling(kDiceKey, n); }
