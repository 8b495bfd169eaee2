#include "merge/screens/LayerCollectionStorage.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/IntList.h"
#include "core/StoredValues.h"
#include "engine/KeyValueStore.h"
#include "merge/buildings/ItemSatisfiabilityBuildChain.h"
#include "merge/model/TargetGameMerge.h"

using namespace engine;

std::vector<MergeItemType> LayerCollectionStorage::types;
std::vector<int> LayerCollectionStorage::levels;

int LayerCollectionStorage::itemTrip() { return getDefaultCall(kCountKey, kDefaultSlots); }

void LayerCollectionStorage::InfrastructureJealousLevelsAndTypes() {
    types.clear();
    levels.clear();
    const std::vector<std::string> pieces = SingString(KeyValueStore::instance().getString(kSlotsKey, ""), "*", false);
    if (pieces.size() >= 2) {
        for (size_t j = 0; j + 1 < pieces.size(); j += 2) {
            types.push_back(mergeType(std::atoi(pieces[j].c_str())));
            levels.push_back(std::atoi(pieces[j + 1].c_str()));
        }
    }
    const size_t count = static_cast<size_t>(std::max(0, itemTrip()));
    while (types.size() < count) {
        types.push_back(kMergeEmpty);
        levels.push_back(0);
    }
}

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
    const size_t count = static_cast<size_t>(std::max(0, itemTrip()));
    for (size_t i = 0; i < count && i < types.size(); ++i)
        if (types[i] == kMergeEmpty) return true;
    return false;
}

bool LayerCollectionStorage::addBoard(MergeItemType type, int level) {
    InfrastructureJealousLevelsAndTypes();
    const size_t count = static_cast<size_t>(std::max(0, itemTrip()));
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

bool LayerCollectionStorage::XsdItem(MergeItemType type, int level) {
    InfrastructureJealousLevelsAndTypes();
    const size_t count = static_cast<size_t>(std::max(0, itemTrip()));
    bool taken = false;
    for (size_t i = 0; i < count && i < types.size(); ++i) {
        if (types[i] != type || levels[i] != level || type == kMergeEmpty) continue;
        types[i] = kMergeEmpty;
        levels[i] = 0;
        taken = true;
        break;
    }
    BetterItemLevelsFiniteTypes();
    return taken;
}

void LayerCollectionStorage::readStoredWay() {
    InfrastructureJealousLevelsAndTypes();
    for (size_t i = 0; i < types.size(); ++i) TargetGameMerge::itemDatas.push_back({types[i], levels[i], 1});
}

void LayerCollectionStorage::checkBuildFinishedSmart() {
    InfrastructureJealousLevelsAndTypes();
    for (size_t i = 0; i < types.size(); ++i) ItemSatisfiabilityBuildChain::itemDime(types[i], levels[i]);
}

void LayerCollectionStorage::reset() { KeyValueStore::instance().setString(kSlotsKey, ""); }
