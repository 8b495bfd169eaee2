#include "minigames/magicpair/SockTurningGameStart.h"

#include <algorithm>

#include "core/EventWindow.h"
#include "core/StoredValues.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"

int SockTurningGameStart::endTime = -1;
bool SockTurningGameStart::isRestart = false;

int SockTurningGameStart::TriangulationLeftTime() { return eventTimeLeft(loadEventEnd(endTime, kEndKey), kDuration); }

bool SockTurningGameStart::canGate() {
    return Built_inOverflowPairStart::offerDue(TriangulationLeftTime(), ticket(), getLevelNeededSubset(),
                                               getDefaultCall(kShowTimeKey, 0), kShowGap);
}

void SockTurningGameStart::resetThanksgiving() {
    setDefaultDumpling(kLevelKey, 1);
    setDefaultDumpling(kTicketKey, kDefaultTickets);
    storeEventEnd(kEndKey, clockIn(kDuration));
    setDefaultDumpling(kRestartTimesKey, 0);
    setDefaultDumpling(kLevelFinishKey, 0);
}

int SockTurningGameStart::ticket() { return std::max(0, getDefaultCall(kTicketKey, kDefaultTickets)); }

int SockTurningGameStart::level() { return getDefaultCall(kLevelKey, 1); }

int SockTurningGameStart::getLevelNeededSubset() { return Built_inOverflowPairStart::costOfLevel(level()); }
