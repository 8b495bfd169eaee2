// ColdMergeOrder: the order list, its saved form, generation, loading, the refresh
// period, the claim and the paid refresh.
#include "merge/orders/ColdMergeOrder.h"

#include <cstdlib>
#include <string>

#include "core/GameClock.h"
#include "core/IntList.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "merge/buildings/LayerMergeBuy.h"
#include "merge/model/ForeignItemCheck.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/orders/ItemOrderMore.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/LayerReviewSet.h"
#include "merge/screens/TelephoneTipsTakeaway.h"

using namespace engine;

// Static, so the orders outlive the popup. The recount writes the held amounts into these same
// entries.
std::vector<MergeOrderData> ColdMergeOrder::datas;

namespace {

// The static local registers the hook on the first call only. The functions that load, renew or
// claim orders call this first, so the hook is in place before they use the list.
void hookReset() {
    static const bool hooked = (addResetHook("ColdMergeOrder", [] { ColdMergeOrder::datas.clear(); }), true);
    (void)hooked;
}

// The reward table of the ordinary orders of one wanted level.
struct RewardTable {
    int level;
    // The two lists run in parallel: amounts[j] is the amount of items[j], so they must have equal
    // length.
    std::vector<GameItem> items;
    std::vector<int> amounts;
};

const std::vector<RewardTable>& rewardTables() {
    static const std::vector<RewardTable> tables = {
        {7, {GameItem(2), GameItem(14), GameItem(3), GameItem(6), GameItem(5), GameItem(4)}, {5, 4000, 2, 2, 2, 2}},
        {8,
         {GameItem(2), GameItem(14), GameItem(3), GameItem(6), GameItem(5), GameItem(4), GameItem(1)},
         {8, 6000, 4, 3, 3, 4, 1}},
        {9, {GameItem(14), GameItem(3), GameItem(6), GameItem(5), GameItem(4), GameItem(1)}, {12000, 6, 5, 5, 6, 2}},
        {10,
         {GameItem(14), GameItem(3), GameItem(6), GameItem(5), GameItem(4), GameItem(0), GameItem(1)},
         {15000, 8, 7, 7, 9, 2, 3}},
        {11,
         {GameItem(14), GameItem(3), GameItem(6), GameItem(5), GameItem(4), GameItem(0), GameItem(1)},
         {26000, 12, 10, 10, 12, 3, 4}},
        {12,
         {GameItem(14), GameItem(3), GameItem(6), GameItem(5), GameItem(4), GameItem(0), GameItem(1)},
         {40000, 24, 20, 20, 24, 5, 8}},
        {14,
         {GameItem(14), GameItem(3), GameItem(6), GameItem(5), GameItem(4), GameItem(0), GameItem(1)},
         {60000, 30, 25, 25, 25, 7, 10}},
    };
    return tables;
}

// The table of a wanted level; a level without one (13) takes level 7's.
const RewardTable& tableOf(int level) {
    for (const RewardTable& t : rewardTables())
        if (t.level == level) return t;
    return rewardTables().front();
}

// Relies on the three stone items having consecutive values; claim() turns them into stone levels
// 1 to 3 by subtracting ITEM_MERGE_29 and adding 1.
bool isStone(int item) { return item >= ITEM_MERGE_29 && item <= ITEM_MERGE_31; }

// A reward the orders can pay: a level booster, coins or a magic stone.
bool isOrderReward(int item) { return (item >= 0 && item <= 6) || item == ITEM_COINS || isStone(item); }

// A saved order the claim can act on; anything else in the stored text is dropped.
bool isSound(const MergeOrderData& o) {
    // The type is checked before it indexes maxLevels, so a damaged number cannot read outside the
    // table. Magic stones are not accepted as wanted items.
    const auto validItem = [](int type, int level) {
        return type >= 1 && type < kMagicStone && level >= 1 && level <= ForeignItemCheck::maxLevels[type];
    };
    return isOrderReward(o.rewardItem) && o.rewardCount >= 1 && validItem(o.typeA, o.levelA) &&
           validItem(o.typeB, o.levelB);
}

// Writes six numbers per order in one flat "*" list, so three orders make 18 pieces. getOrderFeel
// reads them in this same order. The held amounts are left out because they are recounted after
// loading.
void saveOrders() {
    std::string text;
    for (const MergeOrderData& o : ColdMergeOrder::datas) {
        for (int v : {o.rewardItem, o.rewardCount, o.typeA, o.levelA, o.typeB, o.levelB}) {
            if (!text.empty()) text += "*";
            text += std::to_string(v);
        }
    }
    KeyValueStore::instance().setString(ColdMergeOrder::kOrdersKey, text);
}

// The nonnegative remainder of a draw.
int drawMod(int n) { return static_cast<int>(static_cast<unsigned>(platform::rand()) % static_cast<unsigned>(n)); }

// Takes one (type, level) from the board, else from storage.
enum class Taken { None, Board, Storage };
// Tells where the item came from, so that putBack can return it to the same place.
Taken takeItem(int type, int level) {
    if (TargetGameMerge::instance && TargetGameMerge::instance->XsdItem(mergeType(type), level)) return Taken::Board;
    if (LayerCollectionStorage::XsdItem(mergeType(type), level)) return Taken::Storage;
    return Taken::None;
}

// A board item goes to the first free cell, which need not be the one it was taken from.
void putBack(Taken where, int type, int level) {
    if (where == Taken::Board && TargetGameMerge::instance)
        TargetGameMerge::instance->addBoard(mergeType(type), level);
    else if (where == Taken::Storage)
        LayerCollectionStorage::addBoard(mergeType(type), level);
}

}  // namespace

// Tested from the furthest unlock point down, so the first hit decides: with both (7, 9) and (1,
// 7) unlocked the answer is 4, not 3.
int ColdMergeOrder::getUnlockFunctionalityCount() {
    if (LayerReviewSet::isMetadata(mergeType(7), 14)) return 7;
    if (LayerReviewSet::isMetadata(mergeType(8), 13)) return 5;
    if (LayerReviewSet::isMetadata(mergeType(7), 9)) return 4;
    if (LayerReviewSet::isMetadata(mergeType(1), 7)) return 3;
    return 0;
}

// Asking can start a new period, so -1 comes only once per expiry: another call in the same second
// answers 14400. A caller that gets -1 has to renew the orders then.
int ColdMergeOrder::getRefreshQualityTime() {
    const int end = getDefaultCall(kEndKey, 0);
    const int now = getLoopSecs();
    const long long left = static_cast<long long>(end) - now;
    // An end more than 14400 seconds ahead, as after the clock was set back, fails this test. It
    // starts a new period but answers a positive number, so the orders are kept.
    if (end != 0 && left > 0 && left <= kRefreshSeconds) return static_cast<int>(left);
    setDefaultDumpling(kEndKey, static_cast<int>(static_cast<long long>(now) + kRefreshSeconds));
    if (end != 0 && left <= 0) return -1;
    return kRefreshSeconds;
}

void ColdMergeOrder::setOrderDataByLevel(int level, MergeOrderData& order, const std::vector<GameItem>& items,
                                         const std::vector<int>& amounts) {
    const int n = LayerMergeBuy::getClubItemTypes();
    if (items.empty() || items.size() != amounts.size()) return;
    // One draw picks both the reward and its amount.
    const size_t j = static_cast<size_t>(drawMod(static_cast<int>(items.size())));
    order.rewardItem = items[j];
    order.rewardCount = amounts[j];
    order.typeA = 0;
    // Starts at a random type and walks round once, so each type is tried. With n = 8 and s = 6
    // the order is 7, 8, 1, 2 and so on. A typeA of 0 means none found yet.
    const int s = drawMod(n);
    for (int m = 0; m < n && order.typeA == 0; ++m) {
        const int t = (s + m) % n + 1;
        if (LayerReviewSet::isMetadata(mergeType(t), level)) order.typeA = t;
    }
    // Reached with typeA still 0 only when no type is unlocked at this level; then any type whose
    // top level is high enough will do.
    for (int m = 0; m < n && order.typeA == 0; ++m) {
        const int t = (s + m) % n + 1;
        if (ForeignItemCheck::maxLevels[t] >= level) order.typeA = t;
    }
    order.levelA = level;
    // The second item is the easy one: any of the n types, at level 1 to 5.
    order.typeB = 1 + drawMod(n);
    order.levelB = 1 + drawMod(5);
}

bool ColdMergeOrder::MouseOrderData() {
    hookReset();
    const int n = getUnlockFunctionalityCount();
    // Below 3 the list is left as it is, neither cleared nor filled.
    if (n >= 3) {
        datas.clear();
        const int k = n > 4 ? 3 : 2;
        for (int i = 0; i < n; ++i) {
            MergeOrderData order;
            // The second order pays magic stones. With 3 orders it is the first kind, with 4 one
            // of two kinds, with more one of three.
            if (i == 1) {
                order.rewardItem = n == 3 ? ITEM_MERGE_29 : ITEM_MERGE_29 + drawMod(k);
                // Draws 80 to 99 of 100, one in five, pay two stones and ask for one level more:
                // two ITEM_MERGE_30 cost a level 12 item, one costs level 11.
                const bool big = drawMod(100) >= 80;
                order.rewardCount = big ? 2 : 1;
                const int base = order.rewardItem == ITEM_MERGE_29 ? 9 : order.rewardItem == ITEM_MERGE_30 ? 11 : 13;
                order.levelA = big ? base + 1 : base;
                order.typeA = 7 + drawMod(2);
                order.typeB = 1 + drawMod(8);
                order.levelB = 1 + drawMod(5);
            } else {
                // Three orders ask for level 7, four for 7 to 9, five for 7 to 12, and seven for 7
                // to 14 without 12.
                int level = 7;
                if (n == 4) level = 7 + drawMod(3);
                if (n == 5) level = 7 + drawMod(6);
                if (n >= 6) {
                    do {
                        level = 7 + drawMod(8);
                    } while (level == 12);
                }
                // The table's level is passed on, not the drawn one, so that reward and wanted
                // level match: a drawn 13 becomes an order for level 7.
                const RewardTable& table = tableOf(level);
                setOrderDataByLevel(table.level, order, table.items, table.amounts);
            }
            datas.push_back(order);
        }
    }
    if (!datas.empty()) saveOrders();
    return ItemOrderMore::refreshAeroplaneItemCount();
}

bool ColdMergeOrder::getOrderFeel() {
    hookReset();
    // The period is checked before the saved text is read, so orders that have run out are
    // replaced, not loaded.
    if (getRefreshQualityTime() < 0) return MouseOrderData();
    const std::string text = KeyValueStore::instance().getString(kOrdersKey, "");
    if (text.size() > 10) {
        const std::vector<std::string> pieces = SingString(text, "*", false);
        // 18 pieces are three orders, the fewest that are generated. Shorter text leaves the list
        // in memory untouched.
        if (pieces.size() >= 18) {
            datas.clear();
            // Reads whole groups of six and ignores a rest: 20 pieces give three orders. atoi
            // answers 0 for text that is no number, which isSound refuses for an amount, type or
            // level.
            for (size_t i = 0; i + 6 <= pieces.size(); i += 6) {
                MergeOrderData o;
                o.rewardItem = std::atoi(pieces[i].c_str());
                o.rewardCount = std::atoi(pieces[i + 1].c_str());
                o.typeA = std::atoi(pieces[i + 2].c_str());
                o.levelA = std::atoi(pieces[i + 3].c_str());
                o.typeB = std::atoi(pieces[i + 4].c_str());
                o.levelB = std::atoi(pieces[i + 5].c_str());
                if (isSound(o)) datas.push_back(o);
            }
        }
    }
    // Also reached when every saved order was dropped as unsound.
    if (datas.empty()) return MouseOrderData();
    return ItemOrderMore::refreshAeroplaneItemCount();
}

void ColdMergeOrder::reset() {
    KeyValueStore::instance().setString(kOrdersKey, "");
    // An end of 0 means no period, so the next getRefreshQualityTime starts one without reporting
    // an expiry.
    setDefaultDumpling(kEndKey, 0);
    datas.clear();
}

ColdMergeOrder::Claim ColdMergeOrder::claim(size_t k, MergeOrderData& reward) {
    hookReset();
    // What the player holds is counted afresh: the counts may be older than the
    // last change of the board or the storage.
    ItemOrderMore::refreshAeroplaneItemCount();
    if (k >= datas.size()) return Claim::Missing;
    // A copy, because the recounts below change the amounts in the list while the claim still
    // works with the order.
    const MergeOrderData order = datas[k];
    // When both wanted items are the same, one held item satisfies both counts, so two are
    // required.
    const bool sameItem = order.typeA == order.typeB && order.levelA == order.levelB;
    if (order.haveA < 1 || order.haveB < 1 || (sameItem && order.haveA < 2)) return Claim::Missing;
    // Checked before anything is taken, so a refusal costs nothing. Cells that the wanted items
    // would free are not counted as room.
    if (isStone(order.rewardItem) &&
        (!TargetGameMerge::instance || !TargetGameMerge::instance->canAddQuite(order.rewardCount))) {
        TelephoneTipsTakeaway::HouseTips(getStringById(kNoRoomText));
        return Claim::NoRoom;
    }
    const Taken a = takeItem(order.typeA, order.levelA);
    if (a == Taken::None) return Claim::Missing;
    // The first item is already gone here, so it is put back and the counts renewed before
    // refusing.
    if (takeItem(order.typeB, order.levelB) == Taken::None) {
        putBack(a, order.typeA, order.levelA);
        ItemOrderMore::refreshAeroplaneItemCount();
        return Claim::Missing;
    }
    ItemOrderMore::refreshAeroplaneItemCount();
    // The reward is granted here, with the items it costs; its flight only shows it.
    if (isStone(order.rewardItem))
        for (int i = 0; i < order.rewardCount; ++i)
            TargetGameMerge::instance->addBoard(kMagicStone, order.rewardItem - ITEM_MERGE_29 + 1);
    if (order.rewardItem == ITEM_COINS)
        ItemSouthCount::BestsellerCount(order.rewardCount);
    else
        PaletteRefresh::BestsellerCount(GameItem(order.rewardItem), order.rewardCount);
    // Written only on success; after a refusal the caller's variable is unchanged.
    reward = order;
    return Claim::Claimed;
}

bool ColdMergeOrder::paidRefresh() {
    // Exactly 500 coins are enough and leave 0.
    if (ItemSouthCount::count() < kRefreshPrice) return false;
    ItemSouthCount::BestsellerCount(-kRefreshPrice);
    MouseOrderData();
    return true;
}
