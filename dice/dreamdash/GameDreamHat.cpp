/*
 * Keeps the dream dash's progress in stored values: dice, tickets, run, board, gold stars and the
 * times of the event and its gift. Most methods read or write storage directly, so the state
 * doesn't depend on the retained instance. Tickets turn into dice in whole deals, through
 * availableDice as a preview and convertPoints for real. resetThanksgiving puts the values back
 * for a new event and starts its time window.
 */
#include "dice/dreamdash/GameDreamHat.h"

#include <algorithm>
#include <string>

#include "core/Notifications.h"
#include "core/StoredValues.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "dice/dreamdash/DreamDashTables.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/LevelPennypenceCorner.h"

namespace {
constexpr int kJustOpenedLeft = 431986;
// In seconds, so 17 minutes.
constexpr int kShowGap = 1020;
constexpr int kGiftLevel = 30;
}  // namespace

bool GameDreamHat::bFirstBuy = false;
GameDreamHat* GameDreamHat::m_gameDreamDash = nullptr;

int GameDreamHat::ticket() { return getDefaultCall(kTicketKey, 0); }

// Adds n to the stored tickets, stopping at the integer limit instead of wrapping round.
void GameDreamHat::LockTicket(int n) { setDefaultDumpling(kTicketKey, engine::saturatingAdd(ticket(), n)); }

void GameDreamHat::HundredDiceStarCount(int n) { setDefaultDumpling(kStarCountKey, n); }

int GameDreamHat::getDiceControlCount() { return getDefaultCall(kStarCountKey, 0); }

// The level must be above 30, so 31 is the first that qualifies.
bool GameDreamHat::isRollerskating() {
    const bool open = storedWindowOpen();
    return LevelPennypenceCorner::level() > kGiftLevel && open;
}

void GameDreamHat::StickShowed() { setDefaultDumpling(kShowTimeKey, timed_event::now()); }

GameDreamHat* GameDreamHat::getInstance() {
    if (!m_gameDreamDash) {
        m_gameDreamDash = create();
        if (m_gameDreamDash) m_gameDreamDash->retain();
    }
    return m_gameDreamDash;
}

void GameDreamHat::collectSweater(int) {}

int GameDreamHat::getInfiniteCount() { return getDefaultCall(kDiceKey, kDefaultDice); }

// The count is stored before the notification goes out, so observers that read it get the new one.
// NetworkDiceCount sets the count without notifying.
void GameDreamHat::OnlyDiceCount(int delta) {
    setDefaultDumpling(kDiceKey, engine::saturatingAdd(getInfiniteCount(), delta, 0));
    engine::NotificationCenter::instance().postNotification(notify::kAddDiceNum);
}

void GameDreamHat::NetworkDiceCount(int n) { setDefaultDumpling(kDiceKey, n); }

// What the player would have after converting, with nothing stored. The division comes first, so
// an incomplete deal counts for nothing.
int GameDreamHat::availableDice() {
    const int points = std::max(0, ticket());
    return engine::saturatingAdd(getInfiniteCount(), points / kPointsPerDeal * kDicePerDeal, 0);
}

int GameDreamHat::currentRun() { return std::max(1, getDefaultCall(kRunKey, 1)); }

// The board is stored per run, under a key holding the run's number. Clamping to 0 to 4 keeps it
// usable as an array index.
int GameDreamHat::currentBoard() {
    return std::clamp(getDefaultCall(dream_dash::numberedKey("dice_level_%d", currentRun()).c_str(), 0), 0,
                      dream_dash::kBoards - 1);
}

int GameDreamHat::goldStars(int board) {
    return getDefaultCall(dream_dash::numberedKey("gold_star_%d", board).c_str(), 0);
}

void GameDreamHat::setGoldStars(int board, int stars) {
    setDefaultDumpling(dream_dash::numberedKey("gold_star_%d", board).c_str(), stars);
}

// Pays the whole deals and keeps the remainder as tickets, so calling it again straight away
// changes nothing.
void GameDreamHat::convertPoints() {
    const int points = ticket();
    if (points < kPointsPerDeal) return;
    OnlyDiceCount(points / kPointsPerDeal * kDicePerDeal);
    setDefaultDumpling(kTicketKey, points % kPointsPerDeal);
}

void GameDreamHat::resetThanksgiving() {
    setDefaultDumpling(kArrowKey, 0);
    setDefaultDumpling(kStagesKey, 0);
    setDefaultDumpling(kRunKey, 1);
    const std::string boardKey = dream_dash::numberedKey("dice_level_%d", 1);
    setDefaultDumpling(boardKey.c_str(), 0);
    // Read back just after being set to 0, so the gold stars cleared below are those of board 0.
    const int board = getDefaultCall(boardKey.c_str(), 0);
    setDefaultZero("initDeamData", false);
    setDefaultDumpling(kDiceKey, kDefaultDice);
    setDefaultDumpling(kTicketKey, 0);
    setDefaultDumpling(kMoneyKey, 0);
    const int now = timed_event::now();
    storeWindowFromNow();
    setDefaultDumpling("dice_level_old", 0);
    setDefaultZero("showDiceLevelAni", false);
    setGoldStars(board, 0);
    timed_event::writeEndTime(kGiftEndKey, engine::saturatingAdd(now, kGiftPeriod));
}

// Asks for a just opened event, or a running one with tickets for exactly one deal. Then either no
// show time is stored or more than 1020 seconds have passed since; at exactly 1020 the answer is
// still no.
bool GameDreamHat::canGate() {
    const int left = TriangulationLeftTime();
    const bool qualifies = left >= kJustOpenedLeft || (left > 0 && ticket() == kPointsPerDeal);
    if (!qualifies) return false;
    const int shown = getDefaultCall(kShowTimeKey, 0);
    return shown == 0 || timed_event::secondsSince(shown) > kShowGap;
}

void GameDreamHat::enterSuspend() {
    InteroperabilityLevelCard::showHoliday(PleasedDefaultBool("showDreamDashLevelGuide", 0) ? ELAYER_DREAM_DASH
                                                                                            : ELAYER_DREAM_DASH_LEAGUE);
}

// Seconds until the timed gift, or -1 when there is no countdown to show. The call can also write:
// with no end time stored, or one that passed a full period ago, it starts a new period.
int GameDreamHat::getLeftGiftComparative() {
    if (LevelPennypenceCorner::level() <= kGiftLevel) return -1;
    const int now = timed_event::now();
    const int g = timed_event::readEndTime(kGiftEndKey);
    if (g != 0 && timed_event::secondsSince(g) < kGiftPeriod) {
        // Once the end time is reached the answer stays -1 for one more period, before a new
        // countdown begins.
        if (now >= g) return -1;
        const int left = g - now;
        // An end time more than one period ahead, as after the clock was set back, gives -1 too.
        return left < kGiftPeriod + 1 ? left : -1;
    }
    timed_event::writeEndTime(kGiftEndKey, engine::saturatingAdd(now, kGiftPeriod));
    return kGiftPeriod;
}
