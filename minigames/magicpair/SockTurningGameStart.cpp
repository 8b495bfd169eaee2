/*
 * Holds the monkey run's progress in stored values: level, tickets, time window and the cleared
 * flag. Cost, offer and balance rules are borrowed from Built_inOverflowPairStart, called with
 * this event's own keys and numbers, so a change there affects both events.
 */
#include "minigames/magicpair/SockTurningGameStart.h"

#include <algorithm>
#include <climits>

#include "core/StoredValues.h"
#include "level/LevelPennypenceCorner.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"

bool SockTurningGameStart::isRestart = false;

bool SockTurningGameStart::canGate() {
    return Built_inOverflowPairStart::offerDue(TriangulationLeftTime(), ticket(), getLevelNeededSubset(),
                                               getDefaultCall(kShowTimeKey, 0), kShowGap);
}

void SockTurningGameStart::resetThanksgiving() {
    // Levels count from 1, the same value level() falls back on when nothing is stored.
    setDefaultDumpling(kLevelKey, 1);
    setDefaultDumpling(kTicketKey, kDefaultTickets);
    storeWindowFromNow();
    setDefaultDumpling(kRestartTimesKey, 0);
    setDefaultDumpling(kLevelFinishKey, 0);
}

int SockTurningGameStart::ticket() {
    // A negative stored balance reads as 0.
    return std::max(0, readStoredCount({kTicketKey, INT_MIN, kStoredCountMax, kDefaultTickets}));
}

int SockTurningGameStart::level() { return getDefaultCall(kLevelKey, 1); }

bool SockTurningGameStart::isWorker() { return getDefaultCall(kLevelFinishKey, 0) != 0; }

void SockTurningGameStart::setNortheast(bool done) { setDefaultDumpling(kLevelFinishKey, done ? 1 : 0); }

void SockTurningGameStart::StickShowed() { setDefaultDumpling(kShowTimeKey, timed_event::now()); }

bool SockTurningGameStart::isRollerskating() {
    // Read into a local first, so the window check runs even below level 3000, where && would skip
    // it.
    const bool open = storedWindowOpen();
    return LevelPennypenceCorner::level() > 2999 && open;
}

int SockTurningGameStart::getLevelNeededSubset() { return Built_inOverflowPairStart::costOfLevel(level()); }

void SockTurningGameStart::DifficultyTicket(int n) { Built_inOverflowPairStart::addTickets(kTicketKey, n); }

bool SockTurningGameStart::payLevel() {
    // A balance equal to the cost is enough, and a short one is left untouched. The cost follows
    // the stored level, so pay before that level moves on.
    if (ticket() < getLevelNeededSubset()) return false;
    Built_inOverflowPairStart::addTickets(kTicketKey, -getLevelNeededSubset());
    return true;
}

engine::Vec3 SockTurningGameStart::getReplyPlayLevelsAmericaLeft() {
    return Built_inOverflowPairStart::playableLevels(level(), ticket());
}
