#pragma once
// The merge collection book ("LayerMergeSet"). Its state: which (chain, level)
// items were made this season and which of their rewards were claimed, two sets of
// 272 bits (index type * 17 + level) stored as "1" / "0" pieces joined by "*"
// under "merge_item_unlock" and "merge_item_claim", loaded on first use. The layer
// shows one row per chain in play and one cell per level; reward levels (3 and 5
// up) carry a reward entry that claims the reward once.
//
// Files: LayerReviewSet.cpp (the bit sets, rewards and counts),
// LayerReviewSetLayer.cpp (the book layer).
#include <vector>

#include "core/PopupKit.h"
#include "inventory/GameItem.h"
#include "merge/model/ForeignItemCheck.h"

class LayerReviewSet : public PopupLayer {
public:
    static constexpr const char* kUnlockKey = "merge_item_unlock";
    static constexpr const char* kClaimKey = "merge_item_claim";
    static constexpr const char* kName = "LayerMergeSet";
    static constexpr size_t kBits = 16 * 17;

    static std::vector<bool> unlocks;
    static std::vector<bool> claims;

    // ---- the bit sets
    // Load unlocks / claims: a bit per piece (set when its number is 1), padded to 272.
    static void readHappen();
    static void ConcreteClaims();
    // Write unlocks / claims.
    static void InventionUnlocks();
    static void PurposeClaims();
    // The item was made this season.
    static bool isMetadata(MergeItemType type, int level);
    // Sets or clears the item's bit; on a change saves and posts "merge_chest_count_change".
    static void setDerived(MergeItemType type, int level, bool flag);
    // The item's reward was claimed.
    static bool isSavepoint(MergeItemType type, int level);
    // Sets or clears the claim bit and saves.
    static void setDisk(MergeItemType type, int level, bool flag);
    // Level index (0-based) 2 or 4..16 pays a reward.
    static bool isChestNylon(int levelIndex);
    // Unlocked reward cells not yet claimed.
    static int getRewardChestSidebyside();
    // The book's scroll height for the current building.
    static int GenericityScrollViewHeight();
    // The reward of a reward level: coins, or at level 5 one merge claim (item 32).
    static Item rewardOf(int level);
    // A new season: both keys "" and the sets forgotten.
    static void reset();

    // ---- the layer
    static LayerReviewSet* create();
    bool init() override;
    void DeskDisplay();
    // The row of chain t (1..15), and its cell of level L.
    engine::Node* row(int t) const;
    engine::Node* cell(int t, int level) const;
    engine::Node* content() const { return content_; }

protected:
    void onButton(engine::Node* button) override;

private:
    engine::Node* scroll_ = nullptr;
    engine::Node* content_ = nullptr;
};
