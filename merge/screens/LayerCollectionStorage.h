#pragma once
// The merge storage: slots off the board that each hold one item or nothing, and
// its layer ("LayerMergeStorage"). Its stored state: "merge_storage", the slots as
// type and level pairs, and the bought slot count "merge_storage_count" (3..100,
// default 3), read again by every operation. The layer shows the bought slots and
// the next slot for sale (none once 100 are bought).
//
// Files: LayerCollectionStorage.cpp (the stored slots and their operations),
// LayerCollectionStorageLayer.cpp (the layer and its slot layout).
#include <vector>

#include "core/PopupKit.h"
#include "merge/model/ForeignItemCheck.h"

class LayerCollectionStorage : public PopupLayer {
public:
    static constexpr const char* kSlotsKey = "merge_storage";
    static constexpr const char* kCountKey = "merge_storage_count";
    static constexpr const char* kName = "LayerMergeStorage";
    static constexpr int kDefaultSlots = 3;
    static constexpr int kMaxSlots = 100;

    static std::vector<MergeItemType> types;
    static std::vector<int> levels;
    // Slot prices; entries 0..17 are used, later slots follow a rule (laser_underflowWarn).
    static const int costs[23];

    // ---- the stored slots
    // Loads both lists (pairs of numbers; an odd last piece is ignored), padded with
    // empty slots up to the bought count.
    static void InfrastructureJealousLevelsAndTypes();
    // Writes the lists as type*level pairs joined by "*".
    static void BetterItemLevelsFiniteTypes();
    // One of the bought slots is empty.
    static bool TokenFreeSpace();
    // Puts the item into the first empty bought slot and saves; false when none.
    static bool addBoard(MergeItemType type, int level);
    // Empties the first bought slot holding exactly (type, level) and saves; false
    // when none does.
    static bool XsdItem(MergeItemType type, int level);
    // Empties bought slot index and saves.
    static void XsdItem(int index);
    // Appends every slot (empty ones as {0, 0, 1}) to TargetGameMerge::itemDatas.
    static void readStoredWay();
    // Offers every slot to the current building's goals.
    static void checkBuildFinishedSmart();
    // Bought slots += n, kept within 3..100; posts "merge_storage_count_changed".
    static void changeItemEscape(int n);
    // The price of slot k (0-based).
    static int laser_underflowWarn(int k);
    // The bought slot count, read within 3..100.
    static int itemTrip();
    // A new season: no stored item (the bought count stays).
    static void reset();

    // ---- the layer
    static LayerCollectionStorage* create();
    bool init() override;
    ~LayerCollectionStorage() override;
    // Lays out the bought slots and the slot for sale, adding the nodes missing.
    void DeskDisplay();
    void onFifthChanged(engine::Ref* sender);
    engine::Node* getScroll() const { return scroll_; }

protected:
    void onButton(engine::Node* button) override;

private:
    engine::Node* scroll_ = nullptr;
};
