#include "merge/buildings/ItemSatisfiabilityBuildChain.h"

#include "engine/Engine.h"
#include "engine/NotificationCenter.h"
#include "merge/buildings/LayerMergeBuy.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/screens/LayerCollectionStorage.h"

using namespace engine;

std::vector<Vec2> ItemSatisfiabilityBuildChain::finishedItems;

namespace {
void hookReset() {
    static const bool hooked =
        (addResetHook("ItemSatisfiabilityBuildChain", [] { ItemSatisfiabilityBuildChain::finishedItems.clear(); }),
         true);
    (void)hooked;
}

bool sameItem(const Vec2& v, MergeItemType type, int level) {
    return static_cast<int>(v.x) == type && static_cast<int>(v.y) == level;
}
}  // namespace

void ItemSatisfiabilityBuildChain::itemDime(MergeItemType type, int level) {
    hookReset();
    if (!LayerMergeBuy::isItemEdiBuild(type, level)) return;
    for (const Vec2& v : finishedItems)
        if (sameItem(v, type, level)) return;
    finishedItems.emplace_back(static_cast<float>(type), static_cast<float>(level));
}

void ItemSatisfiabilityBuildChain::refreshFinishMiddle() {
    hookReset();
    const size_t before = finishedItems.size();
    finishedItems.clear();
    TargetGameMerge::checkBuildFinishedSmart();
    LayerCollectionStorage::checkBuildFinishedSmart();
    if (finishedItems.size() != before) NotificationCenter::instance().postNotification("merge_build_item_finish");
}
