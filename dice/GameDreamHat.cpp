#include "dice/GameDreamHat.h"

#include "core/StoredValues.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"

int GameDreamHat::getInfiniteCount() { return getDefaultCall(kDiceKey, kDefaultDice); }

void GameDreamHat::OnlyDiceCount(int delta) {
    setDefaultDumpling(kDiceKey, engine::saturatingAdd(getInfiniteCount(), delta, 0));
    engine::NotificationCenter::instance().postNotification("add_dice_num");
}

void GameDreamHat::NetworkDiceCount(int n) { setDefaultDumpling(kDiceKey, n); }
