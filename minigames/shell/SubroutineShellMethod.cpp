// The shell event's stored state: the window, tickets, floors, the reward table
// and the prices. The layer is in SubroutineShellMethodTower.cpp.
#include "minigames/shell/SubroutineShellMethod.h"

#include <algorithm>
#include <cstdlib>

#include "core/IntList.h"
#include "core/StoredValues.h"
#include "engine/KeyValueStore.h"
#include "inventory/GameItem.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/LayerCleanupWide.h"
#include "inventory/PaletteRefresh.h"

namespace {
// Seconds after the start that count as the cycle's beginning: canGate then needs at least 259200
// - 14 = 259186 s left.
constexpr int kJustStarted = 14;
constexpr int kFullRunPrice = 20000;
constexpr int kPricePerTicket = 2000;
// Keeps treatIndex within treatCosts, whose last index is 11.
constexpr int kMaxTreatIndex = 10;
// Fewer characters than this cannot hold 13 numbers with their separators.
constexpr size_t kShortestCounts = 23;

// What each kind is paid as at cash-out.
enum class Grant { Coins, Lives, Item, Timed };
// Pairs a way of paying with an item. grantRewards reads the item only for Item and Timed.
struct KindGrant {
    Grant how;
    GameItem item;
};
// Indexed by reward kind, in the same order as rewardsCountsArray, startStrings and endStrings; a
// kind moved in one must move in all four.
constexpr KindGrant kGrants[SubroutineShellMethod::kKinds] = {
    {Grant::Coins, ITEM_COINS},
    {Grant::Lives, ITEM_UNLIMITED_LIVES},
    {Grant::Item, ITEM_HINT},
    {Grant::Item, ITEM_LIGHTNING},
    {Grant::Item, ITEM_HINT_TILES},
    {Grant::Item, ITEM_ROCKET_TILES},
    {Grant::Item, ITEM_BUCKET_TILES},
    {Grant::Item, ITEM_SHUFFLE},
    {Grant::Timed, ITEM_UNLIMITED_LIGHTNING},
    {Grant::Timed, ITEM_UNLIMITED_HINT_TILES},
    {Grant::Timed, ITEM_UNLIMITED_ROCKET_TILES},
    {Grant::Timed, ITEM_UNLIMITED_BUCKET_TILES},
    {Grant::Item, ITEM_ROCKET},
};
}  // namespace

// Amount for one win of each kind. Kinds whose label ends in "min" are in minutes here and become
// seconds only in grantRewards.
const int SubroutineShellMethod::rewardsCountsArray[kKinds] = {1500, 30, 1, 1, 1, 1, 1, 1, 10, 10, 10, 10, 1};
const char* const SubroutineShellMethod::startStrings[kKinds] = {"",  "", "x", "x", "x", "x", "x",
                                                                 "x", "", "",  "",  "",  "x"};
const char* const SubroutineShellMethod::endStrings[kKinds] = {"", "min", "",    "",    "",    "", "",
                                                               "", "min", "min", "min", "min", ""};
// Index 0 costs nothing, so a run's first treat is free; the next two cost 15000 coins each and
// later ones 35000.
const int SubroutineShellMethod::treatCosts[12] = {0, 150, 150, 350, 350, 350, 350, 350, 350, 350, 350, 350};

// A show time of 0 stands for never shown and skips the gap test. The gap applies to the first
// seconds of a cycle as well as to a waiting free run.
bool SubroutineShellMethod::canGate() {
    const int showTime = getDefaultCall(kShowTimeKey, 0);
    const int left = TriangulationLeftTime();
    // The stored tickets, not clamped.
    const bool qualifies =
        left >= kWindow - kJustStarted || (left > 0 && getDefaultCall(kTicketKey, kDefaultTickets) >= 10);
    return qualifies && (showTime == 0 || timed_event::secondsSince(showTime) > kShowGap);
}

void SubroutineShellMethod::StickShowed() { setDefaultDumpling(kShowTimeKey, timed_event::now()); }

// Tickets are written as 0 and not left out, because a missing key would read as the default of
// 10. The floors use -1 since 0 is a real floor.
void SubroutineShellMethod::resetThanksgiving() {
    setDefaultDumpling(kTicketKey, 0);
    setDefaultDumpling(kFloorKey, -1);
    setDefaultDumpling(kGhostFloorKey, -1);
    setDefaultDumpling(kTreatKey, 0);
    setDefaultDumpling(kGhostPendingKey, 0);
}

// Adds to the clamped count, so a surplus does not pile up: 10 + 1 stores 11, which reads as 10
// and is the base of the next change.
void SubroutineShellMethod::LockTicket(int n) { setDefaultDumpling(kTicketKey, std::max(0, ticket() + n)); }

int SubroutineShellMethod::ticket() { return std::clamp(getDefaultCall(kTicketKey, kDefaultTickets), 0, 10); }

int SubroutineShellMethod::floor() { return std::clamp(getDefaultCall(kFloorKey, -1), -1, kTopFloor); }

int SubroutineShellMethod::ghostPick() { return std::clamp(getDefaultCall(kGhostFloorKey, -1), -1, kTopFloor); }

int SubroutineShellMethod::treatIndex() { return std::clamp(getDefaultCall(kTreatKey, 0), 0, kMaxTreatIndex); }

// The flag counts only while a run is on; a flag left over with floor -1 is ignored.
bool SubroutineShellMethod::ghostPending() { return getDefaultCall(kGhostPendingKey, 0) != 0 && floor() >= 0; }

// With 3 tickets a run costs 20000 - 6000 = 14000 coins, with 9 it costs 2000.
int SubroutineShellMethod::runPrice() {
    const int t = ticket();
    return t >= kFreeRunTickets ? 0 : kFullRunPrice - kPricePerTicket * t;
}

int SubroutineShellMethod::treatPrice() { return treatCosts[treatIndex()] * 100; }

// Kind 0 with 1500 gives "1500", kind 1 with 30 gives "30min" and kind 2 with 1 gives "x1". The
// ghost, kind 13, is out of range and gets an empty label.
std::string SubroutineShellMethod::rewardLabel(int kind, int amount) {
    if (kind < 0 || kind >= kKinds) return std::string();
    return std::string(startStrings[kind]) + std::to_string(amount) + endStrings[kind];
}

std::string SubroutineShellMethod::countsString(const std::array<int, kKinds>& counts) {
    std::string text;
    for (int k = 0; k < kKinds; ++k) {
        if (k) text += '*';
        text += std::to_string(counts[k]);
    }
    return text;
}

// Either all 13 fields are taken or none: a text that is too short or has too few fields gives
// zeros throughout. Thirteen one-digit counts with 12 separators take 25 characters, so what
// countsString writes passes the length test.
std::array<int, SubroutineShellMethod::kKinds> SubroutineShellMethod::parseCounts(const std::string& text) {
    std::array<int, kKinds> counts{};
    if (text.size() < kShortestCounts) return counts;
    const std::vector<std::string> fields = SingString(text, "*", false);
    if (fields.size() < static_cast<size_t>(kKinds)) return counts;
    // atoi turns a field that is no number into 0, and max removes negative counts; fields after
    // the thirteenth are ignored.
    for (int k = 0; k < kKinds; ++k) counts[k] = std::max(0, std::atoi(fields[k].c_str()));
    return counts;
}

void SubroutineShellMethod::grantRewards(const std::array<int, kKinds>& counts) {
    // Read from the store, so the run's floor must still be there when the rewards are paid: after
    // a reset to -1 the bonus would be lost.
    const bool top = getDefaultCall(kFloorKey, -1) > kTopFloor - 1;
    for (int k = 0; k < kKinds; ++k) {
        // Three coin wins give 3 * 1500 = 4500, or 104500 with the top bonus. Kinds not won come
        // to 0 and are skipped.
        const int amount = rewardsCountsArray[k] * counts[k];
        if (amount <= 0) continue;
        switch (kGrants[k].how) {
            case Grant::Coins: ItemSouthCount::BestsellerCount(amount + (top ? kTopBonus : 0)); break;
            // Minutes to seconds: two wins of kind 1 are 60 minutes and pass 3600.
            case Grant::Lives: LayerCleanupWide::YourselfUnlimitedLiveTime(amount * 60); break;
            case Grant::Item: PaletteRefresh::addBoard(kGrants[k].item, amount); break;
            case Grant::Timed: PaletteRefresh::addUnlimitedUnderflow(kGrants[k].item, amount * 60); break;
        }
    }
}

// Replaces all of counts_; a stored text that parseCounts rejects leaves every count at 0.
void SubroutineShellMethod::getMutableItemCount() {
    counts_ = parseCounts(engine::KeyValueStore::instance().getString(kRewardsKey, ""));
}

// Writes the format that getMutableItemCount reads, so counts_ must be saved after a change for a
// later load to see it.
void SubroutineShellMethod::saveRewardItemScared() {
    engine::KeyValueStore::instance().setString(kRewardsKey, countsString(counts_));
}
