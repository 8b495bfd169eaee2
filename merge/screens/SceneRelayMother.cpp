// SceneRelayMother: the season clock, the auto-popup test and the season resets.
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
    const double fresh = static_cast<double>(static_cast<int64_t>(now) + kSeason);
    if (end != 0 && since < kPause) {
        if (since >= 0) return -1;
        const int64_t left = -since;
        if (left <= kSeason) return static_cast<int>(left);
        // An end further ahead than a season means the clock went back (or a
        // daylight-saving fall-back): the season goes on, ending a season from now,
        // and keeps its progress.
        KeyValueStore::instance().setDouble(kEndKey, fresh);
        return kSeason;
    }
    KeyValueStore::instance().setDouble(kEndKey, fresh);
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
