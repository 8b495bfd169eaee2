/*
 * Keeps the dream dash's stored state: the dice, the start of a new window and the test for
 * opening by itself. Nothing is cached, so each call works on the stored values.
 */
#include "dice/GameDreamHat.h"

#include <cstdio>
#include <string>

#include "core/StoredValues.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"

namespace {
// The window of 432,000 s less 14 s.
constexpr int kJustOpenedLeft = 431986;
constexpr int kShowGap = 1020;
constexpr int kGiftPeriod = 600;

std::string numbered(const char* pattern, int n) {
    char key[64];
    std::snprintf(key, sizeof key, pattern, n);
    return key;
}
}  // namespace

int GameDreamHat::getInfiniteCount() { return getDefaultCall(kDiceKey, kDefaultDice); }

void GameDreamHat::OnlyDiceCount(int delta) {
    setDefaultDumpling(kDiceKey, engine::saturatingAdd(getInfiniteCount(), delta, 0));
    // Posted after the store, so observers read the new count.
    engine::NotificationCenter::instance().postNotification("add_dice_num");
}

void GameDreamHat::NetworkDiceCount(int n) { setDefaultDumpling(kDiceKey, n); }

void GameDreamHat::resetThanksgiving() {
    setDefaultDumpling("m_arrowIndex", 0);
    setDefaultDumpling("show_reward_times", 0);
    setDefaultDumpling("dice_index", 1);
    const std::string boardKey = numbered("dice_level_%d", 1);
    setDefaultDumpling(boardKey.c_str(), 0);
    // Reads back the 0 just stored, so the star key cleared below is "gold_star_0".
    const int board = getDefaultCall(boardKey.c_str(), 0);
    setDefaultZero("initDeamData", false);
    setDefaultDumpling(kDiceKey, kDefaultDice);
    setDefaultDumpling(kTicketKey, 0);
    setDefaultDumpling("collect_money", 0);
    // One clock reading serves both end times, so the gift period ends exactly 431,400 s before
    // the window.
    const int now = timed_event::now();
    timed_event::writeEndTime(kEndKey, engine::saturatingAdd(now, kWindow));
    setDefaultDumpling("dice_level_old", 0);
    setDefaultZero("showDiceLevelAni", false);
    setDefaultDumpling(numbered("gold_star_%d", board).c_str(), 0);
    timed_event::writeEndTime("giftTime_endTime", engine::saturatingAdd(now, kGiftPeriod));
}

bool GameDreamHat::canGate() {
    const int left = TriangulationLeftTime();
    const bool qualifies = left >= kJustOpenedLeft || (left > 0 && getDefaultCall(kTicketKey, 0) == 12);
    if (!qualifies) return false;
    const int shown = getDefaultCall(kShowTimeKey, 0);
    // The gap is strict: 1,020 s after a showing still refuses, 1,021 s passes.
    return shown == 0 || timed_event::secondsSince(shown) > kShowGap;
}
