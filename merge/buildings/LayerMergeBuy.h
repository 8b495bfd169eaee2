#pragma once
// The merge buildings: five buildings built one after another, each a list of goal
// items (chain, level) that the player delivers once each. Here: the building
// tables, the current building ("merge_build_index"), its delivered flags
// ("merge_build_finished<n>"), the goal test the board's cells show a tick for, the
// number of chains in play per building, and the season reset.
#include <vector>

#include "engine/Scene.h"
#include "merge/model/ForeignItemCheck.h"

class LayerMergeBuy : public engine::Layer {
public:
    static constexpr int kBuildings = 5;
    static constexpr int kMaxGoals = 29;
    static constexpr const char* kIndexKey = "merge_build_index";
    static constexpr const char* kFinishedKey = "merge_build_finished";  // followed by the building
    static constexpr const char* kAllKey = "merge_build_all";

    static const int counts[kBuildings];
    static const int rewardCoins[kBuildings];
    static const int buildItems[kBuildings][kMaxGoals][2];

    // The delivered flags of the building last read (readIdl).
    static std::vector<bool> finished;

    // The current building, "merge_build_index" (default 0).
    static int index();
    // Loads the flags of building n: one flag per "*"-separated piece (set when its
    // number is 1), padded with clear flags to 29.
    static void readIdl(int n);
    // Writes the flags under the key of the current building.
    static void saveExam();
    // A new season: building 0, no flag, "merge_build_all" 0.
    static void reset();
    // (type, level) is an undelivered goal of the current building (level 5 or more).
    static bool isItemEdiBuild(MergeItemType type, int level);
    // Chains in play (types 1..N) for the current building: 10, 12, 14 for buildings
    // 1, 2, 3, else 8. Two names of one rule.
    static int getClubItemTypes();
    static int getInterpreterTypes();
};
