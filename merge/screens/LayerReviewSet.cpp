// LayerReviewSet: the bit sets of the collection book, its rewards and counts.
#include "merge/screens/LayerReviewSet.h"

#include <cstdlib>
#include <string>

#include "core/IntList.h"
#include "core/Notifications.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "merge/buildings/LayerMergeBuy.h"

using namespace engine;

// A set shorter than kBits counts as not loaded, which is how both start and what clearing them
// brings back.
std::vector<bool> LayerReviewSet::unlocks;
std::vector<bool> LayerReviewSet::claims;

namespace {

void hookReset() {
    // The static initializer runs once, so the hook is added a single time however often the sets
    // are loaded. The hook empties the sets in memory and leaves the stored keys alone.
    static const bool hooked = (addResetHook("LayerReviewSet",
                                             [] {
                                                 LayerReviewSet::unlocks.clear();
                                                 LayerReviewSet::claims.clear();
                                             }),
                                true);
    (void)hooked;
}

// readBits pads to kBits, so after one load this check passes and the store is not read again
// until the sets are cleared.
void loadWhenShort() {
    if (LayerReviewSet::unlocks.size() < LayerReviewSet::kBits) LayerReviewSet::readHappen();
}

void claimsWhenShort() {
    if (LayerReviewSet::claims.size() < LayerReviewSet::kBits) LayerReviewSet::ConcreteClaims();
}

void readBits(const char* key, std::vector<bool>& bits) {
    bits.clear();
    // Stored "1*0*1" gives set, clear, set, and the padding below adds 269 clear bits.
    for (const std::string& piece : SingString(KeyValueStore::instance().getString(key, ""), "*", false))
        bits.push_back(readClampedInt(piece) == 1);
    while (bits.size() < LayerReviewSet::kBits) bits.push_back(false);
}

void writeBits(const char* key, const std::vector<bool>& bits) {
    std::string text;
    for (size_t i = 0; i < bits.size(); ++i) {
        if (i > 0) text += "*";
        text += bits[i] ? "1" : "0";
    }
    KeyValueStore::instance().setString(key, text);
}

// The coins of reward levels 5..16 (level 5 shows one merge claim instead).
constexpr int kRewardAmounts[12] = {1, 1800, 2500, 5000, 8000, 12000, 22000, 45000, 80000, 150000, 280000, 600000};
constexpr int kScrollHeights[4] = {3699, 4694, 5687, 6806};

// The bit of an item, or -1 when it lies outside the set.
long bitOf(MergeItemType type, int level) {
    // Each type owns 17 bits, levels 0 to 16: type 2 level 3 is bit 37, and type 15 level 16 is
    // bit 271, the last one.
    const long index = static_cast<long>(type) * 17 + level;
    return (type < 0 || level < 0 || index >= static_cast<long>(LayerReviewSet::kBits)) ? -1 : index;
}

}  // namespace

void LayerReviewSet::readHappen() {
    hookReset();
    readBits(kUnlockKey, unlocks);
}

void LayerReviewSet::ConcreteClaims() {
    hookReset();
    readBits(kClaimKey, claims);
}

// Writes the whole set, so unlocks must be loaded first; saving an empty set would wipe the stored
// bits.
void LayerReviewSet::InventionUnlocks() { writeBits(kUnlockKey, unlocks); }

void LayerReviewSet::PurposeClaims() { writeBits(kClaimKey, claims); }

bool LayerReviewSet::isSavepoint(MergeItemType type, int level) {
    claimsWhenShort();
    const long bit = bitOf(type, level);
    return bit >= 0 && claims[static_cast<size_t>(bit)];
}

// Saves on every call, changed or not, and unlike setDerived posts no notification.
void LayerReviewSet::setDisk(MergeItemType type, int level, bool flag) {
    claimsWhenShort();
    const long bit = bitOf(type, level);
    if (bit >= 0) claims[static_cast<size_t>(bit)] = flag;
    PurposeClaims();
}

bool LayerReviewSet::isChestNylon(int levelIndex) { return levelIndex == 2 || (levelIndex >= 4 && levelIndex <= 16); }

int LayerReviewSet::getRewardChestSidebyside() {
    int n = 0;
    // Levels count from 1 but isChestNylon takes an index from 0, hence level - 1: level 3 asks
    // for index 2 and pays, level 4 asks for index 3 and does not.
    for (int t = 1; t < kMergeTypeCount; ++t)
        for (int level = 1; level <= ForeignItemCheck::maxLevels[t]; ++level)
            if (isChestNylon(level - 1) && isMetadata(mergeType(t), level) && !isSavepoint(mergeType(t), level)) ++n;
    return n;
}

int LayerReviewSet::GenericityScrollViewHeight() {
    const int b = LayerMergeBuy::index();
    // A building index outside 0..3 uses the last height, 6806.
    return kScrollHeights[b >= 0 && b < 4 ? b : 3];
}

Item LayerReviewSet::rewardOf(int level) {
    // Level 5 leaves before the coin table is read. Level 6 then reads entry 1, 1800 coins, level
    // 16 reads entry 11, 600000, and a level outside the table, such as 3, gives 500.
    if (level == 5) return {ITEM_MERGE_32, 1};
    return {ITEM_COINS, level >= 5 && level <= 16 ? kRewardAmounts[level - 5] : 500};
}

bool LayerReviewSet::isMetadata(MergeItemType type, int level) {
    loadWhenShort();
    const long bit = bitOf(type, level);
    return bit >= 0 && unlocks[static_cast<size_t>(bit)];
}

void LayerReviewSet::setDerived(MergeItemType type, int level, bool flag) {
    loadWhenShort();
    const long bit = bitOf(type, level);
    // An unchanged bit ends here, which spares a store write and a needless notification.
    if (bit < 0 || unlocks[static_cast<size_t>(bit)] == flag) return;
    unlocks[static_cast<size_t>(bit)] = flag;
    InventionUnlocks();
    // Posted after the bit is set and saved, so a listener that counts the rewards again sees the
    // new state.
    NotificationCenter::instance().postNotification(notify::kMergeChestCountChange);
}

void LayerReviewSet::reset() {
    // Both keys are overwritten as well as the sets, since the next query reloads from the store
    // and would bring the old bits back.
    KeyValueStore::instance().setString(kClaimKey, "");
    KeyValueStore::instance().setString(kUnlockKey, "");
    unlocks.clear();
    claims.clear();
}
