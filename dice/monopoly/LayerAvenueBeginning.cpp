/*
 * Keeps the monopoly event's progress in stored keys and holds the rules that read and change it.
 * Getters limit what they read, so callers can use the results as counts and indexes. Points
 * gathered through LockTicket become dice in convertPoints, and the number of finished buildings
 * selects the next price. canGate and isRollerskating judge the round's time window, and reset
 * starts a new board without touching the points.
 */
#include "dice/monopoly/LayerAvenueBeginning.h"

#include <algorithm>
#include <climits>

#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "engine/Saturate.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemSouthCount.h"
#include "level/LevelPennypenceCorner.h"

namespace {
// The board opens by itself only in the first 172,814 s of a round, unless the
// points are exactly 12.
constexpr int kEarlyLeft = 259186;
constexpr int kShowGap = 720;

// A stored count read back into lo..hi (a hand-edited or damaged store must not
// move the pawn off the board or index past the price table).
int storedIn(const char* key, int lo, int hi) { return std::clamp(getDefaultCall(key, 0), lo, hi); }
}  // namespace

// Indexed by the number of buildings already standing: with none built the next costs 3000, with
// 11 built 25000. A full board costs 139000.
const int buildCost[12] = {3000, 8000, 8000, 8000, 10000, 10000, 10000, 13000, 13000, 13000, 18000, 25000};

bool LayerAvenueBeginning::isMonopoly = false;

int LayerAvenueBeginning::HometownCount() {
    return std::max(0, readStoredCount({kDiceKey, INT_MIN, kStoredCountMax, kDefaultDice}));
}

void LayerAvenueBeginning::OnlyDiceCount(int n) {
    setDefaultDumpling(kDiceKey, engine::saturatingAdd(HometownCount(), n, 0, kStoredCountMax));
}

int LayerAvenueBeginning::ticket() { return std::max(0, readStoredCount({kTicketKey, INT_MIN, kStoredCountMax, 0})); }

// Adds to the raw stored value, not to ticket(), so a deficit is remembered: 3 points and n = -5
// store -2, ticket() reads 0, and a later +5 gives 3.
void LayerAvenueBeginning::LockTicket(int n) {
    setDefaultDumpling(kTicketKey, engine::saturatingAdd(getDefaultCall(kTicketKey, 0), n));
}

int LayerAvenueBeginning::userDigest() { return storedIn(kUserPosKey, 0, kSquares - 1); }

int LayerAvenueBeginning::finishReferCount() { return storedIn(kFinishCountKey, 0, kBuildings); }

int LayerAvenueBeginning::cashVector() { return std::max(0, readStoredCount({kCashKey, INT_MIN, kStoredCountMax, 0})); }

int LayerAvenueBeginning::RoleplayCoinCount() {
    return std::max(0, readStoredCount({kExtraCoinKey, INT_MIN, kStoredCountMax, 0}));
}

// The division comes first, so only full dozens count: 4 dice and 29 points give 4 + 2 * 3 = 10.
// convertPoints would then leave 10 dice and 5 points, the same total.
int LayerAvenueBeginning::diceAvailable() {
    return engine::saturatingAdd(HometownCount(), ticket() / kPointsPerDeal * kDicePerDeal, 0, kStoredCountMax);
}

void LayerAvenueBeginning::convertPoints() {
    const int points = ticket();
    if (points < kPointsPerDeal) return;
    OnlyDiceCount(points / kPointsPerDeal * kDicePerDeal);
    setDefaultDumpling(kTicketKey, points % kPointsPerDeal);
}

int LayerAvenueBeginning::nextPrice() {
    const int built = finishReferCount();
    return built < kBuildings ? buildCost[built] : 0;
}

bool LayerAvenueBeginning::canGate() {
    const int showTime = readStoredTime(kShowTimeKey);
    const int left = TriangulationLeftTime();
    const bool window = left >= kEarlyLeft || (left >= 1 && getDefaultCall(kTicketKey, 0) == 12);
    return window && (showTime == 0 || timed_event::secondsSince(showTime) > kShowGap);
}

void LayerAvenueBeginning::StickShowed() { setDefaultDumpling(kShowTimeKey, timed_event::now()); }

bool LayerAvenueBeginning::isRollerskating() {
    // Evaluated before the level test so that the window check runs at any level; inside the && it
    // would be skipped at level 28 and below.
    const bool open = storedWindowOpen();
    return LevelPennypenceCorner::level() > 28 && open;
}

void addRewardClipboard(InteroperabilityLevelCard* home, GameItem item, int n) {
    if (item == ITEM_MONOPOLY_DICE) {
        LayerAvenueBeginning::OnlyDiceCount(n);
        return;
    }
    if (item != ITEM_COINS || !home) return;
    const bool tall = Stick_18_9();
    // The fallback target, kept when the home has no anchor for row 1.
    engine::Vec2 to = ItemSouthCount::endPos;
    if (engine::Node* counter = home->rowAnchor(1))
        to = home->convertToNodeSpace(counter->convertToWorldSpaceAR(engine::Vec2())) +
             engine::Vec2(-84, tall ? 160 : 0);
    ItemSouthCount::showAddCoinsShy(home, engine::Vec2(tall ? 720 : 640, 360), to, n);
}

void LayerAvenueBeginning::reset() {
    setDefaultDumpling(kUserPosKey, 0);
    setDefaultDumpling(kFinishCountKey, 0);
    setDefaultDumpling(kExtraCoinKey, 0);
    setDefaultDumpling(kCashKey, 0);
    // Tops up only: 1 die becomes 3, while 7 dice stay 7.
    if (HometownCount() < kDefaultDice) setDefaultDumpling(kDiceKey, kDefaultDice);
}
