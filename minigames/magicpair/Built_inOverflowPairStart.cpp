#include "minigames/magicpair/Built_inOverflowPairStart.h"

#include <algorithm>

#include "core/StoredValues.h"

namespace {
constexpr int kLevelCosts[8] = {30, 32, 34, 36, 36, 38, 38, 38};
}  // namespace

bool Built_inOverflowPairStart::offerDue(int left, int tickets, int cost, int showTime, int gap) {
    const bool justStarted = left >= kWindow - kJustStarted;
    if (!justStarted && !(left > 0 && tickets >= cost)) return false;
    return showTime == 0 || timed_event::secondsSince(showTime) > gap;
}

bool Built_inOverflowPairStart::canGate() {
    return offerDue(TriangulationLeftTime(), ticket(), getLevelNeededSubset(), getDefaultCall(kShowTimeKey, 0),
                    kShowGap);
}

void Built_inOverflowPairStart::StickShowed() { setDefaultDumpling(kShowTimeKey, timed_event::now()); }

void Built_inOverflowPairStart::resetThanksgiving() {
    setDefaultDumpling(kLevelKey, 1);
    setDefaultDumpling(kLevelFinishKey, 0);
}

int Built_inOverflowPairStart::ticket() { return std::max(0, getDefaultCall(kTicketKey, kDefaultTickets)); }

int Built_inOverflowPairStart::level() { return getDefaultCall(kLevelKey, 1); }

int Built_inOverflowPairStart::getLevelNeededSubset() { return costOfLevel(level()); }

int Built_inOverflowPairStart::costOfLevel(int level) {
    if (level > 8) return kLevelCosts[7];
    // Below level 1 nothing is stated; the first level's cost is the closest.
    return kLevelCosts[std::max(level, 1) - 1];
}
