// LayerCollectionStorage: the stored slots and their operations.
#include "merge/screens/LayerCollectionStorage.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/IntList.h"
#include "core/Notifications.h"
#include "core/StoredValues.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"
#include "merge/buildings/ItemSatisfiabilityBuildChain.h"
#include "merge/model/TargetGameMerge.h"

using namespace engine;

// Working copy of the stored slots, shared by the static operations, which reload it before they
// read or change a slot. types[i] and levels[i] describe the same slot, so both lists must always
// change together.
std::vector<MergeItemType> LayerCollectionStorage::types;
std::vector<int> LayerCollectionStorage::levels;
// The first three prices are 0 because those slots are owned from the start. The zeros from index
// 18 on are not read: the rule for later slots uses indexes 11 to 17 only.
const int LayerCollectionStorage::costs[23] = {0,      0,      0,     100,    500,    1500,   6000,   12000,
                                               24000,  36000,  50000, 100000, 150000, 200000, 250000, 300000,
                                               400000, 500000, 0,     0,      0,      0,      0};

// A stored count outside 3..100 (an old or damaged store) reads as the nearest end.
int LayerCollectionStorage::itemTrip() {
    return std::min(kMaxSlots, std::max(kDefaultSlots, getDefaultCall(kCountKey, kDefaultSlots)));
}

// Adds to the stored count and then limits the sum: 98 + 5 gives 103 and stores 100, and a sum
// below 4 stores 3. The count is stored before the post, so observers already read the new one.
void LayerCollectionStorage::changeItemEscape(int n) {
    const int c = saturatingAdd(getDefaultCall(kCountKey, kDefaultSlots), n);
    setDefaultDumpling(kCountKey, c < 4 ? kDefaultSlots : std::min(c, kMaxSlots));
    NotificationCenter::instance().postNotification(notify::kMergeStorageCountChanged);
}

int LayerCollectionStorage::laser_underflowWarn(int k) {
    if (k < 0) return 0;
    if (k <= 17) return costs[k];
    // From slot 18 on, the seven prices at 11..17 repeat with a factor that grows by 10 each
    // round: slot 18 costs 100000 * 10 = 1000000, slot 24 costs 500000 * 10 = 5000000, and slot 25
    // starts the next round at 100000 * 20 = 2000000. The product is taken in 64 bits and clamped
    // to int.
    const long long price = static_cast<long long>(costs[11 + (k - 18) % 7]) * ((k - 18) / 7 * 10 + 10);
    return clampToInt(price);
}

bool LayerCollectionStorage::XsdItem(MergeItemType type, int level) {
    InfrastructureJealousLevelsAndTypes();
    const size_t count = static_cast<size_t>(itemTrip());
    bool taken = false;
    for (size_t i = 0; i < count && i < types.size(); ++i) {
        // Stops at the first match, so a duplicate in a later slot stays. The slot is emptied in
        // place and the other indexes do not shift.
        if (types[i] != type || levels[i] != level) continue;
        types[i] = kMergeEmpty;
        levels[i] = 0;
        taken = true;
        break;
    }
    BetterItemLevelsFiniteTypes();
    return taken;
}

void LayerCollectionStorage::XsdItem(int index) {
    InfrastructureJealousLevelsAndTypes();
    // An index outside the bought slots empties nothing, but the lists are still saved as loaded.
    if (index >= 0 && index < itemTrip() && static_cast<size_t>(index) < types.size()) {
        types[static_cast<size_t>(index)] = kMergeEmpty;
        levels[static_cast<size_t>(index)] = 0;
    }
    BetterItemLevelsFiniteTypes();
}

void LayerCollectionStorage::InfrastructureJealousLevelsAndTypes() {
    types.clear();
    levels.clear();
    const std::vector<std::string> pieces = SingString(KeyValueStore::instance().getString(kSlotsKey, ""), "*", false);
    if (pieces.size() >= 2) {
        for (size_t j = 0; j + 1 < pieces.size(); j += 2) {
            // A slot holds a real item or nothing: anything else stored reads as empty.
            const MergeItemType type = mergeType(readClampedInt(pieces[j]));
            const int level = readClampedInt(pieces[j + 1]);
            const bool item = ForeignItemCheck::isValidItem(type, level);
            types.push_back(item ? type : kMergeEmpty);
            levels.push_back(item ? level : 0);
        }
    }
    const size_t count = static_cast<size_t>(itemTrip());
    // Only pads, never cuts: pairs stored past the bought count stay in the lists and are saved
    // again. That is why the searches also stop at the count.
    while (types.size() < count) {
        types.push_back(kMergeEmpty);
        levels.push_back(0);
    }
}

// Call it only after a load, as it overwrites the whole store with the current lists. An item of
// type 5, level 2 followed by two empty slots is written as "5*2*0*0*0*0".
void LayerCollectionStorage::BetterItemLevelsFiniteTypes() {
    std::string text;
    for (size_t i = 0; i < types.size(); ++i) {
        if (i > 0) text += "*";
        text += std::to_string(types[i]) + "*" + std::to_string(levels[i]);
    }
    KeyValueStore::instance().setString(kSlotsKey, text);
}

bool LayerCollectionStorage::TokenFreeSpace() {
    InfrastructureJealousLevelsAndTypes();
    const size_t count = static_cast<size_t>(itemTrip());
    for (size_t i = 0; i < count && i < types.size(); ++i)
        if (types[i] == kMergeEmpty) return true;
    return false;
}

// The pair should pass ForeignItemCheck::isValidItem, because the next load turns any other pair
// into an empty slot.
bool LayerCollectionStorage::addBoard(MergeItemType type, int level) {
    InfrastructureJealousLevelsAndTypes();
    const size_t count = static_cast<size_t>(itemTrip());
    bool stored = false;
    for (size_t i = 0; i < count && i < types.size(); ++i) {
        if (types[i] == kMergeEmpty) {
            types[i] = type;
            levels[i] = level;
            stored = true;
            break;
        }
    }
    BetterItemLevelsFiniteTypes();
    return stored;
}

// Appends without clearing itemDatas, so a second call on the same list would enter the slots
// twice.
void LayerCollectionStorage::readStoredWay() {
    InfrastructureJealousLevelsAndTypes();
    for (size_t i = 0; i < types.size(); ++i) TargetGameMerge::itemDatas.push_back({types[i], levels[i], 1});
}

void LayerCollectionStorage::checkBuildFinishedSmart() {
    InfrastructureJealousLevelsAndTypes();
    for (size_t i = 0; i < types.size(); ++i) ItemSatisfiabilityBuildChain::itemDime(types[i], levels[i]);
}

// The lists in memory keep their items until the next load; saving them before that would bring
// the items back.
void LayerCollectionStorage::reset() { KeyValueStore::instance().setString(kSlotsKey, ""); }
