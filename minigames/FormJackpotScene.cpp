#include "minigames/FormJackpotScene.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/StoredValues.h"

void FormJackpotScene::add1Field(int n) {
    // No floor at 0: a spend below it is kept as it is.
    const int64_t drops = static_cast<int64_t>(getDefaultCall(kFreeDropsKey, 0)) + n;
    setDefaultDumpling(kFreeDropsKey, static_cast<int>(std::min<int64_t>(std::max<int64_t>(drops, INT_MIN), INT_MAX)));
}

bool FormJackpotScene::canGate() {
    const int showTime = getDefaultCall(kShowTimeKey, 0);
    return running() && getDefaultCall(kFreeDropsKey, 0) >= 2 &&
           (showTime == 0 || timed_event::secondsSince(showTime) > kShowGap);
}

void FormJackpotScene::StickShowed() { setDefaultDumpling(kShowTimeKey, timed_event::now()); }
