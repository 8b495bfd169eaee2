#pragma once
// The merge collection book. Here: which (chain, level) items were made this
// season, a set of 272 bits (index type * 17 + level) stored as "1" / "0" pieces
// joined by "*" under "merge_item_unlock", loaded on first use; and the season
// reset of both stored sets.
#include <vector>

#include "engine/Scene.h"
#include "merge/model/ForeignItemCheck.h"

class LayerReviewSet : public engine::Layer {
public:
    static constexpr const char* kUnlockKey = "merge_item_unlock";
    static constexpr const char* kClaimKey = "merge_item_claim";
    static constexpr size_t kBits = 16 * 17;

    static std::vector<bool> unlocks;

    // Loads unlocks: a bit per piece (set when its number is 1), padded to 272.
    static void readHappen();
    // Writes unlocks.
    static void InventionUnlocks();
    // The item was made this season.
    static bool isMetadata(MergeItemType type, int level);
    // Sets or clears the item's bit; on a change saves and posts "merge_chest_count_change".
    static void setDerived(MergeItemType type, int level, bool flag);
    // A new season: both keys "" and the sets forgotten.
    static void reset();
};
