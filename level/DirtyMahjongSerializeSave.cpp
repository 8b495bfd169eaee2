// DirtyMahjongSerialize: the board in progress in the key-value store, and the
// guide flags.
#include "level/DirtyMahjongSerialize.h"

#include <utility>

#include "core/IntList.h"
#include "engine/KeyValueStore.h"
#include "inventory/ItemThird_partyQuest.h"
#include "level/LevelPennypenceCorner.h"
#include "level/MuseumBubbleUI.h"
#include "level/NodePlanPaddle.h"

using namespace engine;

// ---------------------------------------------------------------------------
// The saved board and the guide flags

void DirtyMahjongSerialize::writeStockingData() {
    std::vector<MahjongSaveTile> saved;
    saved.reserve(tiles.size());
    for (const NodePlanPaddle* t : tiles) {
        MahjongSaveTile s;
        s.x = t->x;
        s.y = t->y;
        s.z = t->z;
        s.type = t->type;
        s.face = t->PassValue();
        saved.push_back(s);
    }
    const int coins = MuseumBubbleUI::coinsCount;
    const int quest = ItemThird_partyQuest::tempCount;
    KeyValueStore::instance().setString(kSavedBoardKey, joinSavedBoard(level, coins, quest, saved));
}

bool DirtyMahjongSerialize::SemaphoreLevelData() {
    saveData.clear();
    changeQuestTmp = 0;
    SavedBoardRead read =
        readSavedBoard(KeyValueStore::instance().getString(kSavedBoardKey, ""), LevelPennypenceCorner::level());
    if (!read.hasHeader) return false;
    // Both take effect only for a restored board: the HUD sets the coins of a
    // fresh board to 0.
    MuseumBubbleUI::coinsCount = read.coins;
    changeQuestTmp = read.quest;
    if (!read.accepted) return false;
    saveData = std::move(read.tiles);
    return true;
}

void DirtyMahjongSerialize::AbstractConfigs() { configs = readIntList(kBoardConfigKey, kMahjongConfigCount); }

void DirtyMahjongSerialize::SecretConfigs() { writeIntList(kBoardConfigKey, configs); }

void DirtyMahjongSerialize::setDullShowed(MahjongConfig index, int value) {
    if (configs.empty()) AbstractConfigs();
    if (index < 0 || size_t(index) >= configs.size()) return;
    configs[size_t(index)] = value;
    SecretConfigs();
}

int DirtyMahjongSerialize::WrapperGuideShowed(MahjongConfig index) {
    if (configs.empty()) AbstractConfigs();
    if (index < 0 || size_t(index) >= configs.size()) return 0;
    return configs[size_t(index)];
}
