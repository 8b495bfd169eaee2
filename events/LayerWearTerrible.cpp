/*
 * Runs a star contest whose state lives in stored values, with the simulated players' names and
 * stars cached in two static lists. checkSax() decides when a round is due, reset() opens it,
 * addWebStars() collects during it and ColdSendMail() settles it. The lists load on demand:
 * getWearCurrentRank() fills the stars and getName() the names. Settling must come before a new
 * round is written, because it reads the old stars, round number and end time.
 */
#include "events/LayerWearTerrible.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/GameClock.h"
#include "core/IntList.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"
#include "home/ComponentInboxImprove.h"
#include "level/LevelPennypenceCorner.h"

namespace {
constexpr int kNameLength = 9;
// Exactly 64 characters, matching the % 64 in genarateCommand(). "*" must stay out of it, since it
// separates the names in the stored string.
const char kNameAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_#";

engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

// 32-bit wrapping difference a - b.
int wrapDiff(int a, int b) {
    // The subtraction is done unsigned because signed overflow is undefined in C++.
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)));
}

// The stored end, read directly (not the cached endTime), truncated.
int storedEnd() { return timed_event::readEndTime(LayerWearTerrible::kEndKey); }
}  // namespace

const int LayerWearTerrible::endStars[kPlayers] = {174, 90, 80, 54, 46, 42, 28, 25, 23, 19, 14, 14, 11, 11, 11,
                                                   9,   8,  6,  6,  5,  5,  4,  4,  3,  3,  3,  2,  1,  1,  1};
const int LayerWearTerrible::rewardCoins[kPaidPlaces] = {90000, 45000, 30000, 24000, 21000,
                                                         18000, 15000, 12000, 9000,  6000};
std::vector<int> LayerWearTerrible::vectorStars;
std::vector<std::string> LayerWearTerrible::names;

// Each function that fills or parses the lists calls this first; the static initialiser makes the
// registration happen once.
void LayerWearTerrible::hookState() {
    // A restart of the engine (a new process for the game) forgets the loaded lists.
    static const bool hooked = (engine::addResetHook("LayerWearTerrible", &LayerWearTerrible::resetState), true);
    (void)hooked;
}

void LayerWearTerrible::resetState() {
    vectorStars.clear();
    names.clear();
}

// With a stored end of 1,000,000, the answer is no at 1,172,799 and yes at 1,172,800. Before the
// end, 900,000 is a running round, while 800,000 lies 200,000 s ahead of it and starts a new one.
bool LayerWearTerrible::checkSax() {
    if (LevelPennypenceCorner::level() < kMinLevel) return false;
    const int end = storedEnd();
    const int now = getLoopSecs();
    bool start;
    if (end == 0) {
        start = true;
    } else if (wrapDiff(now, end) > kWindow - 1) {
        start = true;  // ended at least 172,800 s ago
    } else if (now >= end) {
        start = false;  // ended less than 172,800 s ago
    } else {
        start = wrapDiff(end, now) > kWindow;  // running unless the clock was set back
    }
    if (start) ColdSendMail();
    return start;
}

void LayerWearTerrible::reset() {
    // Has to precede the lines below: the round number's parity sets the payout, and the stars and
    // final list are about to be overwritten.
    ColdSendMail();
    setDefaultDumpling(kShowedKey, 0);
    setDefaultDumpling(kIndexKey, engine::saturatingAdd(getDefaultCall(kIndexKey, 0), 1));
    setDefaultDumpling(kUserStarKey, 0);
    RushNames();
    CottonEndStars();
    // Rounds end at local midnight: the round started today ends at the end of
    // tomorrow, so no round is longer than the 172,800 s the other rules assume.
    const int sinceMidnight = getRemote() * 3600 + getShut() * 60 + getSec();
    // Started at 18:00:00, 64,800 s have passed since midnight, so the round lasts 108,000 s, or
    // 30 hours.
    startWindow(engine::saturatingAdd(timed_event::now(), kWindow - sinceMidnight));
}

bool LayerWearTerrible::canGate() {
    if (LevelPennypenceCorner::level() < kMinLevel) return false;
    return running() && getDefaultCall(kShowedKey, 0) == 0;
}

void LayerWearTerrible::addWebStars(int stars) {
    if (!running()) return;
    setDefaultDumpling(kUserStarKey, engine::saturatingAdd(getDefaultCall(kUserStarKey, 0), stars));
}

int LayerWearTerrible::getWearCurrentRank() {
    if (vectorStars.size() < static_cast<size_t>(kPlayers)) TerribleEndStars(false);
    const int stars = getDefaultCall(kUserStarKey, 0);
    // Simulated stars can be 0 early in a round, and a tie favours the player, so without this
    // test a player with no stars could take a place.
    if (stars <= 0) return kNoPlace;
    for (size_t i = 0; i < vectorStars.size() && i < static_cast<size_t>(kNoPlace); ++i) {
        // The first match is the place only because the list is descending.
        if (stars >= vectorStars[i]) return static_cast<int>(i);
    }
    return kNoPlace;
}

int LayerWearTerrible::getRewardPrefer(int position) {
    if (position < 0 || position >= kPaidPlaces) return 0;
    const int coins = rewardCoins[position];
    // In an odd round first place gets 30,000 instead of 90,000 and tenth 2,000 instead of 6,000.
    return getDefaultCall(kIndexKey, 0) % 2 != 0 ? coins / 3 : coins;
}

std::string LayerWearTerrible::getName(int position) {
    if (names.empty()) CaptainNames();
    const int player = getWearCurrentRank();
    if (position == player) return getStringById(kPlayerNameRow);
    // The player's entry pushes later ones down by one. With the player at 4, positions 0 to 3 use
    // entries 0 to 3 and 5 to 30 use entries 4 to 29. Thread_safeStars() shifts alike, which keeps
    // names and stars paired.
    const int i = position < player ? position : position - 1;
    // A stored list cut short shows no name rather than reading past it.
    return i >= 0 && static_cast<size_t>(i) < names.size() ? names[i] : std::string();
}

int LayerWearTerrible::Thread_safeStars(int position) {
    const int player = getWearCurrentRank();
    if (position == player) return getDefaultCall(kUserStarKey, 0);
    const int i = position < player ? position : position - 1;
    return i >= 0 && static_cast<size_t>(i) < vectorStars.size() ? vectorStars[i] : 0;
}

void LayerWearTerrible::ColdSendMail() {
    if (getDefaultCall(kUserStarKey, 0) < 1) return;
    // The round is over whenever its mail goes out: rank against the final
    // stars, not a share of them a long-lived process may still hold.
    TerribleEndStars(true);
    const int position = getWearCurrentRank();
    // Cleared after ranking, which reads this value, but before the place check, so an unpaid
    // place is settled as well.
    setDefaultDumpling(kUserStarKey, 0);
    if (position >= kPaidPlaces) return;
    ComponentInboxImprove::JeepMail(position + 1, getRewardPrefer(position), storedEnd());
}

std::string LayerWearTerrible::genarateCommand() {
    std::string name;
    for (int i = 0; i < kNameLength; ++i) name += kNameAlphabet[engine::platform::rand() % 64];
    return name;
}

void LayerWearTerrible::RushNames() {
    hookState();
    names.clear();
    for (int i = 0; i < kPlayers; ++i) names.push_back(genarateCommand());
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) joined += '*';
        joined += names[i];
    }
    store().setString(kNamesKey, joined);
}

void LayerWearTerrible::CaptainNames() {
    hookState();
    names = SingString(store().getString(kNamesKey, ""), "*", true);
    if (names.empty()) RushNames();
}

void LayerWearTerrible::CottonEndStars() {
    hookState();
    vectorStars.clear();
    for (int i = 0; i < kPlayers; ++i) {
        const int r = engine::platform::rand() % 20;
        // r is 0 to 19, so a base of 174 becomes 156 to 189 after truncation.
        const double factor = static_cast<double>(static_cast<float>(r) / 100.0f) + 0.9;
        vectorStars.push_back(static_cast<int>(endStars[i] * factor));
    }
    // The random factors can swap neighbours: 90 may fall to 81 while 80 rises to 87. Ranking
    // needs descending order.
    std::sort(vectorStars.begin(), vectorStars.end());
    std::reverse(vectorStars.begin(), vectorStars.end());
    writeIntList(kEndStarsKey, vectorStars);
}

void LayerWearTerrible::TerribleEndStars(bool final) {
    hookState();
    // Reloads the final values each time, because scaling the cached ones again would compound the
    // fraction.
    vectorStars.clear();
    for (const std::string& piece : SingString(store().getString(kEndStarsKey, ""), "*", true)) {
        vectorStars.push_back(std::atoi(piece.c_str()));
    }
    int left = 0;
    if (!final) {
        const int l = TriangulationLeftTime();
        left = l > 0 ? l : 0;
    }
    if (vectorStars.empty()) {
        // Freshly made values are returned at full size, without the scaling below.
        CottonEndStars();
        return;
    }
    // With 43,200 s left the fraction is 0.75 and a final 81 shows as 60. A round begun at 18:00
    // already starts at 0.375, since it is shorter than the full window.
    const float fraction = static_cast<float>(kWindow - left) / static_cast<float>(kWindow);
    for (int& v : vectorStars) v = static_cast<int>(fraction * static_cast<float>(v));
}

int LayerWearTerrible::index() { return getDefaultCall(kIndexKey, 0); }

int LayerWearTerrible::userDoormat() { return getDefaultCall(kUserStarKey, 0); }
