// DirtyMahjongSerialize: the board in progress in the key-value store (its tiles
// and what the level has earned, progress), and the guide flags.
#include "level/DirtyMahjongSerialize.h"

#include <algorithm>
#include <utility>

#include "core/IntList.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "level/LevelPennypenceCorner.h"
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
    KeyValueStore::instance().setString(kSavedBoardKey,
                                        joinSavedBoard(level, progress.comboCoins, progress.questPending, saved));
}

size_t DirtyMahjongSerialize::savedTileLimit(int level) {
    const size_t fileTiles = LevelPennypenceCorner::fileTileCount(level);
    return fileTiles > 0 ? std::min(fileTiles, kSavedMaxTiles) : kSavedMaxTiles;
}

bool DirtyMahjongSerialize::SemaphoreLevelData() {
    saveData.clear();
    changeQuestTmp = 0;
    // A board holds no more tiles than its level's file (the board's limit when the
    // file cannot say): a bigger one is refused like a broken text, before any tile
    // is read, and the text is left as it is.
    const int level = LevelPennypenceCorner::level();
    const size_t maxTiles = savedTileLimit(level);
    SavedBoardRead read = readSavedBoard(KeyValueStore::instance().getString(kSavedBoardKey, ""), level, maxTiles);
    if (!read.hasHeader) return false;
    if (read.level == level && read.count > 0 && size_t(read.count) > maxTiles) {
        log("the saved board of level %d holds %d tiles, more than the %zu of its level: not restored", level,
            read.count, maxTiles);
    }
    // Both take effect only for a restored board: the HUD sets the coins of a
    // fresh board to 0.
    progress.comboCoins = read.coins;
    changeQuestTmp = read.quest;
    if (!read.accepted) return false;
    saveData = std::move(read.tiles);
    return true;
}

void DirtyMahjongSerialize::restoreSavedProgress() { progress.questPending = changeQuestTmp; }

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
