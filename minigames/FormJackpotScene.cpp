#include "minigames/FormJackpotScene.h"

#include "core/StoredValues.h"
#include "engine/Saturate.h"

void FormJackpotScene::add1Field(int n) {
    // No floor at 0: a spend below it is kept as it is.
    setDefaultDumpling(kFreeDropsKey, engine::saturatingAdd(getDefaultCall(kFreeDropsKey, 0), n));
}

bool FormJackpotScene::canGate() {
    const int showTime = getDefaultCall(kShowTimeKey, 0);
    return running() && getDefaultCall(kFreeDropsKey, 0) >= 2 &&
           (showTime == 0 || timed_event::secondsSince(showTime) > kShowGap);
}

void FormJackpotScene::StickShowed() { setDefaultDumpling(kShowTimeKey, timed_event::now()); }
