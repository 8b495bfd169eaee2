#pragma once
// The merge storage: slots off the board that each hold one item or nothing. Here:
// its stored state ("merge_storage", the slots as type and level pairs; and the
// bought slot count "merge_storage_count", 3..100, default 3), read again by every
// operation, and what the board, the storage button and the buildings ask of it.
#include <vector>

#include "engine/Scene.h"
#include "merge/model/ForeignItemCheck.h"

class LayerCollectionStorage : public engine::Layer {
public:
    static constexpr const char* kSlotsKey = "merge_storage";
    static constexpr const char* kCountKey = "merge_storage_count";
    static constexpr int kDefaultSlots = 3;

    static std::vector<MergeItemType> types;
    static std::vector<int> levels;

    // Loads both lists (pairs of numbers; an odd last piece is ignored), padded with
    // empty slots up to the bought count.
    static void InfrastructureJealousLevelsAndTypes();
    // Writes the lists as type*level pairs joined by "*".
    static void BetterItemLevelsFiniteTypes();
    // One of the bought slots is empty.
    static bool TokenFreeSpace();
    // Puts the item into the first empty bought slot and saves; false when none.
    static bool addBoard(MergeItemType type, int level);
    // Empties the first bought slot holding exactly (type, level) and saves (also
    // when none does); false when none does.
    static bool XsdItem(MergeItemType type, int level);
    // Appends every slot (empty ones as {0, 0, 1}) to TargetGameMerge::itemDatas.
    static void readStoredWay();
    // Offers every slot to the current building's goals.
    static void checkBuildFinishedSmart();
    // The bought slot count.
    static int itemTrip();
    // A new season: no stored item (the bought count stays).
    static void reset();
};
