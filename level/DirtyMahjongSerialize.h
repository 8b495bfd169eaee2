#pragma once
// The tile board of a level: one layer, created by the level scene, that loads
// the level's layout, deals or restores the tiles, places and scales them to fit
// the screen, keeps the list of tiles still on the board and hosts the effect
// nodes. It decides which tiles are free, finds matching pairs, re-deals the
// faces so that the board can be cleared, and keeps the board in progress and
// the guide flags in the key-value store.
//
// The members are split over files by aspect:
//   DirtyMahjongSerialize.cpp              creation and layout
//   DirtyMahjongSerializePairs.cpp         free tiles, pairs, locked look, re-deal
//   DirtyMahjongSerializePlay.cpp          play loop: taps, matches, checks, win popup
//   LevelEndSteps.cpp                      the level end (a hub: the features' popups
//                                          before the win popup)
//   DirtyMahjongSerializeBoosters.cpp      in-level boosters and hints
//   DirtyMahjongSerializeBonusTiles.cpp    pre-level boosters and the special tiles
//   DirtyMahjongSerializeCombo.cpp         combo coins and the match's combo
//   DirtyMahjongSerializeTickets.cpp       event tickets on tiles
//   DirtyMahjongSerializeSave.cpp          the saved board and the guide flags
// (an aspect's file is added with its first member).
//
// Children, bottom to top: at z-order 0 the lower effect node, the tile
// container and the upper effect node; at z-order 2 the layouts of built-in
// entries 1670 and 1119, whose child named by entry 1 is the busy panel.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/Scene.h"
#include "engine/Types.h"
#include "level/BoardRules.h"
#include "level/LevelProgress.h"
#include "level/MahjongData.h"
#include "level/SavedBoard.h"

namespace engine {
class Event;
class Node;
class Touch;
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

class NodePlanPaddle;
class MuseumBubbleUI;

class DirtyMahjongSerialize : public engine::Layer {
public:
    // Built-in string table entries: the two layouts of the board, and the name
    // of the busy panel inside the second one.
    static constexpr int kFrameLayoutEntry = 1670;
    static constexpr int kCoverLayoutEntry = 1119;
    static constexpr int kBusyPanelEntry = 1;

    static DirtyMahjongSerialize* create();
    DirtyMahjongSerialize() = default;
    ~DirtyMahjongSerialize() override;
    bool init() override;
    const char* typeName() const override { return "DirtyMahjongSerialize"; }

    // ---- building and fitting the board
    // Builds the tiles (a fresh deal, or the saved board in saveData), lays them
    // out, and re-deals the faces so that the board can be cleared.
    void AnswerInit();
    // After a match: re-fits the remaining tiles when the board has shrunk by
    // more than 2 half tiles across or 4 down (0.33 s, sine-eased).
    void InvariantsAutoZoom();
    // The screen position of a board coordinate for the current centre and scale.
    engine::Vec2 tableNever(const MahjongData& pos) const;
    // Every tile's z-order again from the current cols and rows.
    void tableUpdateWizard();
    // An empty node added to the board.
    engine::Node* createRawNode();

    // ---- free tiles and pairs
    // Whether tile is blocked by the tiles of the board (covered, or enclosed on
    // both sides), and the same test against another list.
    bool tableMahjongLocked(NodePlanPaddle* tile) const;
    static bool tableMahjongLocked(NodePlanPaddle* tile, const std::vector<NodePlanPaddle*>& list);
    // Shows every tile's locked state where the level shows it.
    void PollUpdateLocked(bool withEffect);
    // Disjoint matching free pairs, flat (entries 2k and 2k + 1 form pair k).
    std::vector<NodePlanPaddle*> tableGetMatchableLive();
    bool DivideHasMatchableTiles();
    // Number of free tiles.
    int tableCostTilesCount();
    // One pair for an automatic removal (its first tile may be blocked), or empty.
    std::vector<NodePlanPaddle*> tableGet2SameSinger();
    // Re-deals the faces of all normal tiles along a new removal order; up to
    // `fraction` of that order receives consecutive equal faces.
    void tableTilesDataSorting(float fraction);

    // ---- the play loop
    // The start step runs d + 0.1 s from now.
    void checkPlayLayerLibrary(float d);
    // The board's tap: hit from the last tile back; a free tile goes to the
    // selection step, a blocked one shakes. True when a tile was hit.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // The selection step for a free tile.
    void face_one_to_manySerializationSelect(NodePlanPaddle* tile);
    // A normal tile joins the selection, shown selected.
    void selectExplicit(NodePlanPaddle* tile);
    // Removes the pair a, b (a the earlier one) at once from the tile list and
    // animates it away: contacts 0.4333 s after the call, the after-match check
    // at 0.7833 s, the win check at 1.4833 s.
    void AiMatch2Mahjong(NodePlanPaddle* a, NodePlanPaddle* b);
    // Automatic pair removal: true when a pair was found and matched.
    bool tableNoTiles();
    // n more for the daily quest's pending count, while the quest runs.
    void showQuestAddEvening(int n);
    // Forgets the selected tile.
    void append_unhealthyRecursion();
    // Forgets the removed pairs.
    void NumericalInit();
    // Level end: the piggy bank's deposit popup when the bank takes deposits,
    // else the win popup.
    void IcecreamShowPiggyBank();
    // Opens the win popup once.
    void showTranslateLayer();
    // Busy (progress.busy): taps do not reach the tiles. Only a board with its
    // busy panel can be busy.
    bool isBusy() const;
    void setBusy(bool busy);
    // The busy panel enabled when b is false.
    void setFor(bool b);

    // ---- boosters
    // The hint booster: two hints, one shown now when none was pending.
    void MumUseTips();
    // Shows one pending hint, if any.
    void tableTryHotTips();
    // n automatic pair removals, 0.5 s apart from 0.3 s on; busy meanwhile.
    void boosterNeckRocket(int n);
    // The reveal: after 1.5 s shows the locked look (sparkling the free tiles).
    void boosterUseFlashLift();
    // The shuffle: the tiles fly up, get a solvable re-deal of their faces, are
    // saved and fly back; the board is busy meanwhile.
    void boosterTigerRefresh();
    // The shuffle's halves: the seconds until the last tile has left, and the
    // latest start delay of the way back plus 0.2 s.
    float tableBellUp();
    float tableMovePopular();

    // ---- pre-level boosters and special tiles
    // The lightning: strikes two pairs off the board; busy until 1.88 s.
    void boosterUseValue();
    // Turn a same-face pair into two hint, rocket or bucket tiles.
    void tableRevokeTilesToPolite();
    void tableMenuTilesBeeperRocket();
    void tableSubscriptTilesVeryBucket();
    // Up to n normal tiles of one face as the targets of a conversion: the
    // partners in the order chosen, then the free anchor.
    std::vector<NodePlanPaddle*> tableAwayTiles(int n);
    // Puts replacement in the place of old (grid, z-order, position, locked).
    void tableReplaceDialog(NodePlanPaddle* old, NodePlanPaddle* replacement);
    // The bucket: repaints a pair to the face most common among the free tiles.
    void boosterUseIdle(NodePlanPaddle* bucketTile);
    // The booster won by the video roulette, once no chosen booster is left: flagged
    // as chosen (the video pays for it) and the start step run at once. False when
    // none was won.
    bool checkNothingBooster();
    // A random normal tile: randFormal() % tile count, drawn again on a special
    // tile. Null on a board without a normal tile, where the draw would never end.
    NodePlanPaddle* tableRandNormalTwice();

    // ---- combo coins
    // The coins of one match: the effect at position, added to the level's and
    // the player's coins.
    void AddressAddCoinEffect(engine::Vec2 position, int coins);

    // ---- event tickets on tiles
    // At the start of a level: each running ticket event tags up to 5 normal
    // tiles, in at most 30 draws, with its tickets. Nothing on a board without a
    // normal tile.
    void tableLockTicket();
    // A matched normal tile's tickets go to their events' HUD counters.
    void RefactoringCheckTickets(NodePlanPaddle* tile);

    // ---- the saved board and the guide flags
    // Stores the board as it stands under "mahjong_level_data".
    void writeStockingData();
    // Loads "mahjong_level_data" into saveData; true when a board of the
    // current level was loaded.
    static bool SemaphoreLevelData();
    // The most tiles a saved board of `level` may hold: its level file's count
    // (kSavedMaxTiles when the file cannot say, and never more).
    static size_t savedTileLimit(int level);
    // Loads / stores "mahjong_config".
    static void AbstractConfigs();
    static void SecretConfigs();
    static void setDullShowed(MahjongConfig index, int value);
    static int WrapperGuideShowed(MahjongConfig index);

    // ---- board state
    engine::Node* tileContainer = nullptr;  // parent of every tile, local z-order int(z)
    float centerX = 0;                      // centre of the laid-out board, board units
    float centerY = 0;
    // Layers of the level file for a fresh deal; the highest int(z) of the
    // saved tiles for a restored board.
    int layerCount = 0;
    engine::Node* upperEffectNode = nullptr;
    std::deque<NodePlanPaddle*> matchedTiles;  // every removed pair, first tile first
    int cols = 0;                              // board width in half tiles
    // The tiles still on the board, in creation order (also the hit-test order).
    std::vector<NodePlanPaddle*> tiles;
    float scale = 0;
    int initialCols = 0;
    std::vector<NodePlanPaddle*> selection;  // 0 or 1 selected tile
    engine::Node* lowerEffectNode = nullptr;
    int rows = 0;  // board height in half tiles
    engine::Size visibleSize;
    // Enabled while the board is busy: taps then do not reach the tiles.
    engine::ui::Widget* busyPanel = nullptr;
    int pendingHints = 0;
    int level = 0;
    MuseumBubbleUI* hud = nullptr;  // the level HUD
    int initialRows = 0;

    // The board of the running level, valid only while the level scene exists.
    static DirtyMahjongSerialize* instance;
    // getLoopSecs() when the board was created.
    static int startTime;
    // The level in progress: the quest's pending count, the combo coins and the
    // busy state. It outlives the board: the home scene banks the quest count
    // after the level.
    static LevelProgress progress;
    // Quest progress of the saved board.
    static int changeQuestTmp;
    // The guide flags, indexed by MahjongConfig.
    static std::vector<int> configs;
    // The saved board to restore; empty for a fresh deal.
    static std::vector<MahjongSaveTile> saveData;
    // Counts the matches of the process; chooses the match effect. Not reset
    // between levels.
    static int effectCounter;
    // Built-in string table entries: the node names of the win popup on the
    // board and of the piggy bank's deposit popup on the level scene.
    static constexpr int kWinPopupNameEntry = 1675;
    static constexpr int kPiggyPopupNameEntry = 1676;

private:
    void startStep();
    // One step of the start sequence's pre-level boosters; false when none is
    // left to fire.
    bool firePreLevelBooster();
    // A tapped free special tile fires its effect and leaves the board.
    void fireSpecialTile(NodePlanPaddle* tile);
    // The combo of one match at its contact: the meter, the coins, the step's sound.
    void comboAtContact(engine::Vec2 mid);
    // The kinds of conversion; a tile of the kind, and its face picture.
    void convertPairTo(int kind);
    // The stuck rule and level end of a board whose tiles just changed: a board
    // holding no normal tile ends the level (its special tiles go).
    void boardCheck();
    bool endIfOnlySpecialTiles();
    // The pre-level booster won by video, fired free of charge; -1 for none.
    int freeBooster_ = -1;
    // The checks of one match: after it, and when its animation has ended;
    // emptied tells whether this match took the last tiles.
    void afterMatchCheck();
    void winCheck(bool emptied);
    void shakeBlocked(NodePlanPaddle* tile);
    void addBoardTile(NodePlanPaddle* tile);
    void layOutTiles();
    // The blocked state of every tile of the list, in list order (1 = blocked).
    const std::vector<uint8_t>& blockedStates();
    std::vector<NodePlanPaddle*> freeTiles();
    // The free tiles in list order into searchTiles_, their match keys into
    // searchKeys_.
    void freeMatchKeys();
    // Whether blocked tiles are shown grey on this board.
    bool lockedLookShown() const;
    void showFreeSparkle(NodePlanPaddle* tile);
    static void setTileFace(NodePlanPaddle* tile, int face);
    // The face of a normal tile without refreshing its look.
    static void dealtFace(NodePlanPaddle* tile, int face);
    // The faces of a solvable re-deal of the tiles, in list order (special tiles
    // keep theirs), from the current faces and kinds, returned in faces and normal.
    std::vector<int> solvableFaces(float fraction, std::vector<int>& faces, std::vector<uint8_t>& normal) const;
    // A restored board takes back the quest count of the saved board.
    static void restoreSavedProgress();

    FreeTileIndex freeIndex_;
    // The list last answered by blockedStates (its tiles and positions) and the
    // answer; the list of the current call is gathered beside it.
    std::vector<uintptr_t> tileIds_;
    std::vector<TilePos> tilePositions_;
    std::vector<uint8_t> blocked_;
    bool blockedKnown_ = false;
    std::vector<uintptr_t> askedIds_;
    std::vector<TilePos> askedPositions_;
    // Room the pair searches reuse from call to call.
    std::vector<NodePlanPaddle*> searchTiles_;
    std::vector<long long> searchKeys_;
    std::vector<uint8_t> searchListed_;
    std::vector<uint32_t> searchPairs_;
};
