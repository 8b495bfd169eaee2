#include "level/DirtyMahjongSerialize.h"

#include <algorithm>
#include <utility>

#include "core/AndroidBridge.h"
#include "core/GameClock.h"
#include "core/IntList.h"
#include "core/Products.h"
#include "core/RandomHelpers.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/UIWidget.h"
#include "level/BoardLayout.h"
#include "level/LevelPennypenceCorner.h"
#include "level/NodePlanPaddle.h"
#include "level/deskPack.h"

using namespace engine;

DirtyMahjongSerialize* DirtyMahjongSerialize::instance = nullptr;
int DirtyMahjongSerialize::startTime = 0;
int DirtyMahjongSerialize::changeQuestTmp = 0;
std::vector<int> DirtyMahjongSerialize::configs;
std::vector<MahjongSaveTile> DirtyMahjongSerialize::saveData;

namespace {
// A restarted engine starts with no board, no saved board loaded and the guide
// flags to be read again from the store.
const bool kResetRegistered = (engine::addResetHook("DirtyMahjongSerialize",
                                                    [] {
                                                        DirtyMahjongSerialize::instance = nullptr;
                                                        DirtyMahjongSerialize::startTime = 0;
                                                        DirtyMahjongSerialize::changeQuestTmp = 0;
                                                        DirtyMahjongSerialize::configs.clear();
                                                        DirtyMahjongSerialize::saveData.clear();
                                                    }),
                               true);
}  // namespace

namespace {

constexpr const char* kSparkleFrame = "winter/newspaper/neither/dump_but.png";
constexpr const char* kStartSound = "aab_pse_thankful";
// Levels up to this one always show blocked tiles grey.
constexpr int kLastLevelWithLockedLook = 30;

TilePos positionOf(const NodePlanPaddle* t) {
    TilePos p;
    p.x = t->x;
    p.y = t->y;
    p.z = t->z;
    return p;
}

}  // namespace

DirtyMahjongSerialize* DirtyMahjongSerialize::create() { return createObject<DirtyMahjongSerialize>(); }

DirtyMahjongSerialize::~DirtyMahjongSerialize() {
    // A newer board may already have taken the place.
    if (instance == this) instance = nullptr;
    tiles.clear();
    selection.clear();
    matchedTiles.clear();
}

bool DirtyMahjongSerialize::init() {
    if (!Layer::init()) return false;
    instance = this;
    if (chicken_thanSetter()) sendDelegateToAndroid(MSG_BOARD_STARTED_LATE);
    AbstractConfigs();
    startTime = getLoopSecs();
    level = LevelPennypenceCorner::level();
    if (level <= LevelPennypenceCorner::kLastJsonLevel) {
        LevelPennypenceCorner::PrintMahjongLevelJson(level);
    } else {
        LevelPennypenceCorner::readMahjongMuseumLevel(level);
    }
    pendingHints = 0;
    visibleSize = Director::getInstance()->getVisibleSize();

    addChild(Layouts::createNode(getEncEnterBothId(kFrameLayoutEntry)), 2);
    Node* cover = Layouts::createNode(getEncEnterBothId(kCoverLayoutEntry));
    addChild(cover, 2);
    busyPanel = dynamic_cast<ui::Widget*>(cover->getChildByName(getEncEnterBothId(kBusyPanelEntry)));
    // The board starts busy; its start sequence frees it.
    if (busyPanel) busyPanel->setEnabled(true);

    lowerEffectNode = Node::create();
    addChild(lowerEffectNode, 0);
    tileContainer = Node::create();
    addChild(tileContainer, 0);
    upperEffectNode = Node::create();
    addChild(upperEffectNode, 0);
    // The level HUD is added here, above the upper effect node.

    AnswerInit();
    // Then: the guide overlay at z-order 1, the start sequence, the tile count
    // on the HUD and the board's touch listener.
    playScreenEffect(kStartSound);
    return true;
}

// ---------------------------------------------------------------------------
// Building and fitting

void DirtyMahjongSerialize::addBoardTile(NodePlanPaddle* tile) {
    if (!tile) return;
    tileContainer->addChild(tile, int(tile->z));
    tiles.push_back(tile);
}

void DirtyMahjongSerialize::AnswerInit() {
    if (saveData.empty()) {
        const std::vector<std::vector<MahjongData>>& layers = LevelPennypenceCorner::mahjongDatas;
        size_t count = 0;
        for (const std::vector<MahjongData>& layer : layers) count += layer.size();
        const std::vector<int> faces = freshDealFaces(count, level);
        size_t next = 0;
        for (const std::vector<MahjongData>& layer : layers) {
            for (const MahjongData& pos : layer) {
                // Faces come in pairs: with an odd count the last tile has none
                // from the deal and shows face 0.
                const int face = next < faces.size() ? faces[next] : 0;
                ++next;
                addBoardTile(NodePlanPaddle::create(pos, face));
            }
        }
        layerCount = int(layers.size());
    } else {
        // The quest progress of the saved board goes back to the quest here.
        int highest = 0;
        for (const MahjongSaveTile& saved : saveData) {
            MahjongData pos;
            pos.x = saved.x;
            pos.y = saved.y;
            pos.z = saved.z;
            // Every tile comes back as a normal tile; the re-deal below gives it its face.
            addBoardTile(NodePlanPaddle::create(pos, saved.face));
            highest = std::max(highest, int(saved.z));
        }
        layerCount = highest;
    }

    layOutTiles();

    PollUpdateLocked(false);
    tableTilesDataSorting(redealFraction(level));
    // Levels 16 and 17 show that different flowers, and different seasons, match.
    if (level == 16 || level == 17) {
        const std::vector<NodePlanPaddle*> pairs = tableGetMatchableLive();
        if (pairs.size() >= 2) {
            setTileFace(pairs[0], level == 16 ? 34 : 38);
            setTileFace(pairs[1], level == 16 ? 35 : 39);
        }
    }
    // Then: the tile count for the fail popup, and the event tokens on the tiles.
}

void DirtyMahjongSerialize::layOutTiles() {
    BoardBounds bounds;
    for (const NodePlanPaddle* t : tiles) bounds.add(t->x, t->y);
    centerX = bounds.centerX();
    centerY = bounds.centerY();
    cols = initialCols = bounds.cols();
    rows = initialRows = bounds.rows();
    scale = boardScale(visibleSize.width, visibleSize.height, cols, rows, layerCount);
    for (NodePlanPaddle* t : tiles) {
        MahjongData pos;
        pos.x = t->x;
        pos.y = t->y;
        pos.z = t->z;
        t->setPosition(tableNever(pos));
        t->setScale(scale);
    }
    for (NodePlanPaddle* t : tiles) t->setLocalZOrder(boardTileZOrder(t->x, t->y, t->z, cols, rows));
}

Vec2 DirtyMahjongSerialize::tableNever(const MahjongData& pos) const {
    return boardTilePosition(visibleSize.width, visibleSize.height, scale, centerX, centerY, pos.x, pos.y, pos.z);
}

void DirtyMahjongSerialize::InvariantsAutoZoom() {
    if (tiles.empty()) return;
    BoardBounds bounds;
    for (const NodePlanPaddle* t : tiles) bounds.add(t->x, t->y);
    const int newCols = bounds.cols();
    const int newRows = bounds.rows();
    if (!boardNeedsRefit(newCols, cols, newRows, rows)) return;
    centerX = bounds.centerX();
    centerY = bounds.centerY();
    cols = newCols;
    rows = newRows;
    scale = boardScale(visibleSize.width, visibleSize.height, cols, rows, layerCount);
    // Z-orders keep the values of the first layout.
    for (NodePlanPaddle* t : tiles) {
        MahjongData pos;
        pos.x = t->x;
        pos.y = t->y;
        pos.z = t->z;
        t->runAction(
            EaseSineOut::create(Spawn::create(ScaleTo::create(0.33, scale), MoveTo::create(0.33, tableNever(pos)))));
    }
}

// ---------------------------------------------------------------------------
// Free tiles and pairs

bool DirtyMahjongSerialize::tableMahjongLocked(NodePlanPaddle* tile) const { return tableMahjongLocked(tile, tiles); }

bool DirtyMahjongSerialize::tableMahjongLocked(NodePlanPaddle* tile, const std::vector<NodePlanPaddle*>& list) {
    const TilePos t = positionOf(tile);
    bool left = false;
    bool right = false;
    for (const NodePlanPaddle* u : list) {
        if (u == tile) continue;
        const TilePos p = positionOf(u);
        if (tileCovers(p, t)) return true;
        const int side = tileSide(p, t);
        if (side > 0) right = true;
        if (side < 0) left = true;
    }
    return left && right;
}

const std::vector<uint8_t>& DirtyMahjongSerialize::blockedStates() {
    const size_t n = tiles.size();
    tileIds_.resize(n);
    tilePositions_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        tileIds_[i] = reinterpret_cast<uintptr_t>(tiles[i]);
        tilePositions_[i] = positionOf(tiles[i]);
    }
    freeIndex_.blockedStates(tileIds_.data(), tilePositions_.data(), n, blocked_);
    return blocked_;
}

std::vector<NodePlanPaddle*> DirtyMahjongSerialize::freeTiles() {
    const std::vector<uint8_t>& blocked = blockedStates();
    std::vector<NodePlanPaddle*> free;
    free.reserve(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!blocked[i]) free.push_back(tiles[i]);
    }
    return free;
}

bool DirtyMahjongSerialize::lockedLookShown() const {
    // Above level 30 the look appears only once the HUD's reveal button was used
    // in this level; that check joins here with the HUD.
    return level <= kLastLevelWithLockedLook;
}

void DirtyMahjongSerialize::PollUpdateLocked(bool withEffect) {
    if (!lockedLookShown()) return;
    const std::vector<uint8_t>& blocked = blockedStates();
    for (size_t i = 0; i < tiles.size(); ++i) {
        NodePlanPaddle* t = tiles[i];
        // A tile whose state holds keeps its look (and any tint on its way).
        if (t->locked != (blocked[i] != 0)) t->CityLocked(blocked[i] != 0);
        if (withEffect && level > kLastLevelWithLockedLook && !blocked[i]) showFreeSparkle(t);
    }
}

void DirtyMahjongSerialize::showFreeSparkle(NodePlanPaddle* tile) {
    Sprite* sparkle = Sprite::createWithSpriteFrameName(kSparkleFrame);
    Sprite* inner = Sprite::createWithSpriteFrameName(kSparkleFrame);
    if (!sparkle || !inner) return;
    sparkle->setAnchorPoint(Vec2(0.5f, 0.5f));
    sparkle->setPosition(Vec2(0, 0));
    sparkle->setScale(0.2f);
    sparkle->setVisible(false);
    tile->addChild(sparkle, -2);
    inner->setPosition(Vec2(128, 128));
    sparkle->addChild(inner);
    sparkle->runAction(Sequence::create(DelayTime::create(0.5), Show::create(), ScaleTo::create(0.8, 2.0f),
                                        Spawn::create(ScaleTo::create(2.5, 0.1f), RotateBy::create(2.5, 90.0f)),
                                        RemoveSelf::create()));
}

std::vector<NodePlanPaddle*> DirtyMahjongSerialize::tableGetMatchableLive() {
    const std::vector<NodePlanPaddle*> free = freeTiles();
    std::vector<NodePlanPaddle*> pairs;
    // Which entries of `free` are already listed.
    std::vector<uint8_t> listed(free.size(), 0);
    for (size_t a = 0; a + 1 < free.size(); ++a) {
        for (size_t b = a + 1; b < free.size(); ++b) {
            if (!listed[a] && free[a]->BirdMatch(free[b])) {
                pairs.push_back(free[a]);
                pairs.push_back(free[b]);
                listed[a] = 1;
                listed[b] = 1;
            }
        }
    }
    return pairs;
}

bool DirtyMahjongSerialize::DivideHasMatchableTiles() {
    const std::vector<NodePlanPaddle*> free = freeTiles();
    for (size_t a = 0; a + 1 < free.size(); ++a) {
        for (size_t b = a + 1; b < free.size(); ++b) {
            if (free[a]->BirdMatch(free[b])) return true;
        }
    }
    return false;
}

int DirtyMahjongSerialize::tableCostTilesCount() {
    const std::vector<uint8_t>& blocked = blockedStates();
    return int(std::count(blocked.begin(), blocked.end(), uint8_t(0)));
}

std::vector<NodePlanPaddle*> DirtyMahjongSerialize::tableGet2SameSinger() {
    const std::vector<NodePlanPaddle*> pairs = tableGetMatchableLive();
    if (pairs.size() >= 3) {
        const int k = randFormal() % int(pairs.size() / 2);
        return {pairs[size_t(2 * k)], pairs[size_t(2 * k + 1)]};
    }
    const std::vector<NodePlanPaddle*> free = freeTiles();
    if (free.empty()) return {};
    NodePlanPaddle* t = free[size_t(platform::rand() % int(free.size()))];
    // The partner is the first match on the whole board, free or not.
    for (NodePlanPaddle* u : tiles) {
        if (u != t && u->BirdMatch(t)) return {u, t};
    }
    return {};
}

void DirtyMahjongSerialize::setTileFace(NodePlanPaddle* tile, int face) {
    deskPack* normal = dynamic_cast<deskPack*>(tile);
    if (!normal) return;
    normal->face = face;
    normal->DeskDisplay();
}

void DirtyMahjongSerialize::tableTilesDataSorting(float fraction) {
    const size_t n = tiles.size();
    std::vector<TilePos> positions(n);
    std::vector<int> faces(n);
    std::vector<uint8_t> normal(n);
    for (size_t i = 0; i < n; ++i) {
        positions[i] = positionOf(tiles[i]);
        faces[i] = tiles[i]->PassValue();
        normal[i] = tiles[i]->RichmondNormal() ? 1 : 0;
    }
    TileNeighbours neighbours;
    neighbours.build(positions.data(), n);
    const std::vector<int> dealt = redealTileFaces(neighbours, faces, normal, fraction);
    // Special tiles take no face.
    for (size_t i = 0; i < n; ++i) {
        if (normal[i]) setTileFace(tiles[i], dealt[i]);
    }
}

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
    // Coins earned and quest progress are 0 until the level HUD and the daily
    // quest count them; their counters replace these two values.
    const int coins = 0;
    const int quest = 0;
    KeyValueStore::instance().setString(kSavedBoardKey, joinSavedBoard(level, coins, quest, saved));
}

bool DirtyMahjongSerialize::SemaphoreLevelData() {
    saveData.clear();
    changeQuestTmp = 0;
    SavedBoardRead read =
        readSavedBoard(KeyValueStore::instance().getString(kSavedBoardKey, ""), LevelPennypenceCorner::level());
    if (!read.hasHeader) return false;
    // The coins field goes to the HUD's coin count here.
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
