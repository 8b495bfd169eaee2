#include "merge/screens/SceneRelayMother.h"

#include <cstdint>

#include "core/GameClock.h"
#include "core/StoredValues.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Saturate.h"
#include "level/LevelPennypenceCorner.h"
#include "merge/buildings/LayerMergeBuy.h"
#include "merge/model/ItemManipulatorChest.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/orders/ColdMergeOrder.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/LayerReviewSet.h"

using namespace engine;

SceneRelayMother* SceneRelayMother::create() { return createObject<SceneRelayMother>(); }

void SceneRelayMother::reset() {
    TargetGameMerge::reset();
    LayerMergeBuy::reset();
    ColdMergeOrder::reset();
    LayerReviewSet::reset();
    LayerCollectionStorage::reset();
    ItemManipulatorChest::reset();
}

int SceneRelayMother::TriangulationLeftTime() {
    const int end = truncateToInt(KeyValueStore::instance().getDouble(kEndKey, 0.0));
    const int now = getLoopSecs();
    if (LevelPennypenceCorner::level() < kLowestLevel) return -1;
    const int64_t since = static_cast<int64_t>(now) - end;
    if (end != 0 && since < kPause) {
        if (since >= 0) return -1;
        const int64_t left = -since;
        if (left <= kSeason) return static_cast<int>(left);
    }
    KeyValueStore::instance().setDouble(kEndKey, static_cast<double>(static_cast<int64_t>(now) + kSeason));
    reset();
    return kSeason;
}

bool SceneRelayMother::canGate() {
    const int shown = getDefaultCall(kShowTimeKey, 0);
    const int now = getLoopSecs();
    if (TriangulationLeftTime() <= 0) return false;
    const int chests = ItemManipulatorChest::count(0) + ItemManipulatorChest::ticket() / 15;
    if (chests <= 4) return false;
    return shown == 0 || static_cast<int64_t>(now) - shown > kGateGap;
}
