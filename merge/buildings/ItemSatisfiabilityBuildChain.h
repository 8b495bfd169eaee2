#pragma once
// The building chain of the merge screen. Here: its ready list, the goals of the
// current building that the player holds right now on the board (not under a
// bubble cover) or in storage, rebuilt from the saved board and the storage.
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"
#include "merge/model/ForeignItemCheck.h"

class ItemSatisfiabilityBuildChain : public engine::Node {
public:
    // Each entry: x = chain, y = level; once each, board items first.
    static std::vector<engine::Vec2> finishedItems;

    // Appends (type, level) when it is an undelivered goal of the current building
    // not yet listed.
    static void itemDime(MergeItemType type, int level);
    // Rebuilds the list from the saved board, then the storage; posts
    // "merge_build_item_finish" when its size changed.
    static void refreshFinishMiddle();
};
