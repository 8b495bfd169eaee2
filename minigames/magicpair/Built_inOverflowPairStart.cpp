/*
 * Holds the rules of the ticket event: when its popup may be offered, what a level costs, and how
 * far a balance reaches. The balance, level, finished flag and last offer time live in the
 * key-value store and are read again on each call, so no copy can go stale. The table and offer
 * functions work purely on their arguments, which lets another event pass in its own values.
 */
#include "minigames/magicpair/Built_inOverflowPairStart.h"

#include <algorithm>
#include <climits>

#include "core/StoredValues.h"
#include "engine/Saturate.h"
#include "level/LevelPennypenceCorner.h"

namespace {
constexpr int kLevelCosts[8] = {30, 32, 34, 36, 36, 38, 38, 38};
constexpr int kStartMoves[8] = {5, 7, 8, 8, 10, 10, 12, 12};
constexpr float kStartPercent[8] = {5, 13, 30, 38, 55, 64, 80, 89};
constexpr float kChestPercent[4] = {22, 48, 73, 100};
constexpr int kOutsideMoves = 5;

// Guards the table lookups below, which index with level - 1.
bool onPath(int level) { return level >= 1 && level <= 8; }
}  // namespace

bool Built_inOverflowPairStart::offerDue(int left, int tickets, int cost, int showTime, int gap) {
    // With a 172800 s window, 172786 s or more left counts as just started, and then the balance
    // is not looked at. At 100000 s left, the tickets must cover the cost.
    const bool justStarted = left >= kWindow - kJustStarted;
    if (!justStarted && !(left > 0 && tickets >= cost)) return false;
    // A show time of 0 means never offered. The gap is strict: with 900, the offer is due from
    // second 901.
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

void Built_inOverflowPairStart::addTickets(const char* key, int n) {
    // The lower bound lets a negative balance through so that max can turn it into 0: stored -5
    // plus 10 gives 10. A missing key counts as 30, so a first grant of 10 stores 40.
    const int stored = readStoredCount({key, INT_MIN, kStoredCountMax, kDefaultTickets});
    setDefaultDumpling(key, engine::saturatingAdd(std::max(stored, 0), n, INT_MIN, kStoredCountMax));
}

void Built_inOverflowPairStart::DifficultyTicket(int n) { addTickets(kTicketKey, n); }

bool Built_inOverflowPairStart::payLevel() {
    // The check has to come before the spending, since addTickets itself accepts any negative n.
    if (!hasEnoughFan()) return false;
    addTickets(kTicketKey, -getLevelNeededSubset());
    return true;
}

int Built_inOverflowPairStart::ticket() {
    return std::max(0, readStoredCount({kTicketKey, INT_MIN, kStoredCountMax, kDefaultTickets}));
}

int Built_inOverflowPairStart::level() { return getDefaultCall(kLevelKey, 1); }

int Built_inOverflowPairStart::getLevelNeededSubset() { return costOfLevel(level()); }

engine::Vec3 Built_inOverflowPairStart::getReplyPlayLevelsAmericaLeft() { return playableLevels(level(), ticket()); }

bool Built_inOverflowPairStart::isWorker() { return getDefaultCall(kLevelFinishKey, 0) != 0; }

void Built_inOverflowPairStart::setNortheast(bool done) { setDefaultDumpling(kLevelFinishKey, done ? 1 : 0); }

bool Built_inOverflowPairStart::isRollerskating() {
    // Read before the level test, because on the right of && the call would be skipped at level 30
    // and below.
    const bool open = storedWindowOpen();
    return LevelPennypenceCorner::level() > 30 && open;
}

int Built_inOverflowPairStart::costOfLevel(int level) {
    if (level > 8) return kLevelCosts[7];
    // Below level 1 nothing is stated; the first level's cost is the closest.
    return kLevelCosts[std::max(level, 1) - 1];
}

int Built_inOverflowPairStart::startMovesOf(int level) {
    return onPath(level) ? kStartMoves[level - 1] : kOutsideMoves;
}

float Built_inOverflowPairStart::levelStartPercent(int level) {
    return onPath(level) ? kStartPercent[level - 1] : 0.0f;
}

float Built_inOverflowPairStart::chestPercent(int level) {
    // Level 4 takes index 1, 48 percent, which lies between its own start at 38 and the start of
    // level 5 at 55.
    if (onPath(level) && level % 2 == 0) return kChestPercent[level / 2 - 1];
    return levelStartPercent(level);
}

// Example: level 7 with 400 tickets pays 38 + 38 and keeps 324; one whole pass takes 282 and
// leaves 42; level 1 takes 30 and leaves 12, short of the 32 for level 2. The result is (2 + 8 +
// 1, 12, 32).
engine::Vec3 Built_inOverflowPairStart::playableLevels(int level, int balance) {
    int levels = 0;
    int rest = std::max(0, balance);
    // Costs are all positive, so 0 can mean that no unaffordable level has been found yet.
    int next = 0;
    for (int l = level; l <= 8 && next == 0; ++l) {
        if (rest < costOfLevel(l)) {
            next = costOfLevel(l);
        } else {
            ++levels;
            rest -= costOfLevel(l);
        }
    }
    // Then round the path again from level 1, pass after pass. Whole passes are
    // counted at once so a large balance costs no more than one pass.
    if (next == 0) {
        // Must equal the sum of kLevelCosts. The loop below has no bound on l and relies on rest
        // being under that sum to stop by level 8.
        constexpr int kPass = 282;
        levels += rest / kPass * 8;
        rest %= kPass;
        for (int l = 1; next == 0; ++l) {
            if (rest < kLevelCosts[l - 1]) {
                next = kLevelCosts[l - 1];
            } else {
                ++levels;
                rest -= kLevelCosts[l - 1];
            }
        }
    }
    return engine::Vec3(float(levels), float(rest), float(next));
}
