// DirtyMahjongSerialize: creation of the board and its layout on the screen.
#include "level/DirtyMahjongSerialize.h"

#include <algorithm>

#include "core/AndroidBridge.h"
#include "core/GameClock.h"
#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/Layouts.h"
#include "engine/Touch.h"
#include "engine/UIWidget.h"
#include "level/BoardLayout.h"
#include "level/LayerErGhost.h"
#include "level/LevelGuides.h"
#include "level/LevelPennypenceCorner.h"
#include "level/MuseumBubbleUI.h"
#include "level/NodePlanPaddle.h"
#include "level/deskPack.h"

using namespace engine;

DirtyMahjongSerialize* DirtyMahjongSerialize::instance = nullptr;
LevelProgress DirtyMahjongSerialize::progress;
int DirtyMahjongSerialize::startTime = 0;
int DirtyMahjongSerialize::changeQuestTmp = 0;
std::vector<int> DirtyMahjongSerialize::configs;
std::vector<MahjongSaveTile> DirtyMahjongSerialize::saveData;
int DirtyMahjongSerialize::effectCounter = 0;

namespace {
// A restarted engine starts with no board, nothing earned in a level, no saved
// board loaded and the guide flags to be read again from the store.
const bool kResetRegistered = (engine::addResetHook("DirtyMahjongSerialize",
                                                    [] {
                                                        DirtyMahjongSerialize::instance = nullptr;
                                                        DirtyMahjongSerialize::progress = LevelProgress();
                                                        DirtyMahjongSerialize::startTime = 0;
                                                        DirtyMahjongSerialize::changeQuestTmp = 0;
                                                        DirtyMahjongSerialize::configs.clear();
                                                        DirtyMahjongSerialize::saveData.clear();
                                                        DirtyMahjongSerialize::effectCounter = 0;
                                                    }),
                               true);
}  // namespace

namespace {
constexpr const char* kStartSound = "aab_pse_thankful";
}  // namespace

DirtyMahjongSerialize* DirtyMahjongSerialize::create() { return createObject<DirtyMahjongSerialize>(); }

DirtyMahjongSerialize::~DirtyMahjongSerialize() {
    // A newer board may already have taken the place; the running board's busy
    // state goes with it.
    if (instance == this) {
        instance = nullptr;
        progress.busy = false;
    }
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
    progress.busy = false;
    setBusy(true);

    lowerEffectNode = Node::create();
    addChild(lowerEffectNode, 0);
    tileContainer = Node::create();
    addChild(tileContainer, 0);
    upperEffectNode = Node::create();
    addChild(upperEffectNode, 0);
    hud = MuseumBubbleUI::create();
    if (hud) addChild(hud, 0);

    AnswerInit();
    if (Node* overlay = levelguides::createOverlay()) addChild(overlay, 1);
    checkPlayLayerLibrary(0.7f);
    if (hud) hud->setTargetAdverb(int(tiles.size()));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, this);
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

namespace {
// A normal tile whose look waits for the re-deal when its face shows a frame of
// the sheet, so that its look leaves no line in the log (a face shown by name
// would). Any other tile shows its look at once, as made. waiting[i] tells which.
NodePlanPaddle* tileShownLater(const MahjongData& pos, int face, std::vector<uint8_t>& waiting) {
    NodePlanPaddle* tile = NodePlanPaddle::createUnshown(pos, face);
    if (!tile) return nullptr;
    const bool waits = deskPack::faceShownByFrame(face);
    if (!waits) tile->DeskDisplay();
    waiting.push_back(waits ? 1 : 0);
    return tile;
}
}  // namespace

void DirtyMahjongSerialize::AnswerInit() {
    // The tiles whose look can wait show it once their faces are dealt.
    std::vector<uint8_t> waiting;
    if (saveData.empty()) {
        const std::vector<std::vector<MahjongData>>& layers = LevelPennypenceCorner::mahjongDatas;
        size_t count = 0;
        for (const std::vector<MahjongData>& layer : layers) count += layer.size();
        const std::vector<int> faces = freshDealFaces(count, level);
        waiting.reserve(count);
        size_t next = 0;
        for (const std::vector<MahjongData>& layer : layers) {
            for (const MahjongData& pos : layer) {
                // Faces come in pairs: with an odd count the last tile has none
                // from the deal and shows face 0.
                const int face = next < faces.size() ? faces[next] : 0;
                ++next;
                addBoardTile(tileShownLater(pos, face, waiting));
            }
        }
        layerCount = int(layers.size());
    } else {
        restoreSavedProgress();
        waiting.reserve(saveData.size());
        int highest = 0;
        for (const MahjongSaveTile& saved : saveData) {
            MahjongData pos;
            pos.x = saved.x;
            pos.y = saved.y;
            pos.z = saved.z;
            // Every tile comes back as a normal tile; the re-deal below gives it its face.
            addBoardTile(tileShownLater(pos, saved.face, waiting));
            highest = std::max(highest, int(saved.z));
        }
        layerCount = highest;
    }

    layOutTiles();

    // The solvable re-deal of the faces. A tile that shows its first face and then
    // takes its dealt one ends as a tile that shows the dealt face at once, as
    // long as both faces show frames of the sheet: when every tile waits and
    // every dealt face shows a frame, the tiles show the dealt faces at once.
    // Else the waiting ones show their first faces now, and every tile takes its
    // dealt face after the locked look.
    std::vector<int> faces;
    std::vector<uint8_t> normal;
    const std::vector<int> dealt = solvableFaces(redealFraction(level), faces, normal);
    const bool dealtAtOnce =
        std::find(waiting.begin(), waiting.end(), uint8_t(0)) == waiting.end() && deskPack::framesShowFaces(dealt);
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!waiting[i]) continue;
        if (dealtAtOnce) dealtFace(tiles[i], dealt[i]);
        tiles[i]->DeskDisplay();
    }
    PollUpdateLocked(false);
    if (!dealtAtOnce) {
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (normal[i]) setTileFace(tiles[i], dealt[i]);
        }
    }
    // Levels 16 and 17 show that different flowers, and different seasons, match.
    if (level == 16 || level == 17) {
        const std::vector<NodePlanPaddle*> pairs = tableGetMatchableLive();
        if (pairs.size() >= 2) {
            setTileFace(pairs[0], level == 16 ? 34 : 38);
            setTileFace(pairs[1], level == 16 ? 35 : 39);
        }
    }
    LayerErGhost::totalBubbleCount = int(tiles.size());
    // Then: the event tickets on the tiles.
    tableLockTicket();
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
    tableUpdateWizard();
}

void DirtyMahjongSerialize::tableUpdateWizard() {
    for (NodePlanPaddle* t : tiles) t->setLocalZOrder(boardTileZOrder(t->x, t->y, t->z, cols, rows));
}

Node* DirtyMahjongSerialize::createRawNode() {
    Node* node = Node::create();
    addChild(node);
    return node;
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
