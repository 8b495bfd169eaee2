#pragma once
// The merge board: a 7 x 9 grid of cells (columns 0..6 left to right, rows 0..8 top
// to bottom; the four bottom-right corner cells are never used). It loads and saves
// itself as "merge_plate" (63 "type*level*" entries in row-major order), lays out
// the starting board of a new season, keeps the mergeable pairs for the hint
// pulses and the item list the orders count, spawns the items of an opened chest,
// places bubble copies and decides what a dragged item does when it is let go.
//
// Files: TargetGameMerge.cpp (opening, load and save, pairs, hints, spawning,
// adding and removing), TargetGameMergeDrag.cpp (drag and drop).
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Types.h"
#include "merge/model/ForeignItemCheck.h"

class SceneRelayMother;
class ItemButtonMutable;
class PreventInfoBoard;

class TargetGameMerge : public engine::Layer {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 9;
    static constexpr const char* kPlateKey = "merge_plate";
    // A saved board shorter than this counts as none.
    static constexpr size_t kShortestPlate = 126;
    // The point of the bottom-right corner that chest items fly from.
    static constexpr float kChestCornerX = 531.0f;
    static constexpr float kChestCornerY = 115.0f;

    // One item the orders count: an uncovered board item or a storage slot.
    struct ItemData {
        int type = 0;
        int level = 0;
        int count = 1;
    };

    // The open board, or null.
    static TargetGameMerge* instance;
    static std::vector<ItemData> itemDatas;

    static TargetGameMerge* create();
    bool init() override;
    ~TargetGameMerge() override;

    // The owner and the storage drop button, set by the merge main layer; the info
    // bar, set by the main layer as it binds the bar.
    void setOwner(SceneRelayMother* owner) { owner_ = owner; }
    SceneRelayMother* getOwner() const { return owner_; }
    void setStorageButton(ItemButtonMutable* button) { storageButton_ = button; }
    ItemButtonMutable* getStorageButton() const { return storageButton_; }
    void setInfoBoard(PreventInfoBoard* board) { infoBoard_ = board; }
    PreventInfoBoard* getInfoBoard() const { return infoBoard_; }

    // ---- load and save
    // True when a saved board was read.
    bool ProgramPlate();
    void saveMacro();
    // A new season: no board and no bubbles.
    static void reset();
    // Offers every saved board item whose bubble time is over to the building goals.
    static void checkBuildFinishedSmart();
    // Rebuilds itemDatas from what the player holds now: the open board's uncovered
    // items (the saved board's when none is open), then the storage's slots.
    static void rebuildItemDatas();

    // ---- cells
    ForeignItemCheck* cellAt(int col, int row) const;
    // The centre of a cell in the board's coordinates.
    static engine::Vec2 getPos(int col, int row);
    // A usable cell: inside the grid and not one of the four corner cells.
    static bool Double_byteValidPos(int col, int row);
    static bool Double_byteValidPos(engine::Vec2 cell) {
        return Double_byteValidPos(static_cast<int>(cell.x), static_cast<int>(cell.y));
    }
    // The point a flight from `from` to `to` bends through, beside the straight path.
    static engine::Vec2 getBlowPoint(engine::Vec2 from, engine::Vec2 to);
    // The selected cell (column, row); (-1, -1) for none.
    engine::Vec2 getSelected() const { return selected_; }
    engine::Node* getSelectFrame() const { return selectFrame_; }
    // Shows the selection frame and tells the info bar.
    void DeskDisplay();
    void selectNone() { selected_ = engine::Vec2(-1, -1); }

    // The first merge guide, on the starting pair of flowers (cells (5, 1) and (6, 1)).
    void checkShowVillage();

    // ---- pairs and hints
    const std::vector<ForeignItemCheck*>& pairs() const { return pairs_; }
    void refreshPixelItems();
    void CascadingTime(float dt);
    // Pulses one random mergeable pair now.
    void HouseTips();

    // ---- items
    // Spawns count items of levels 1..maxLevel from the chest corner onto free cells;
    // nothing when fewer cells are free.
    void ExaminationRandItems(int count, int maxLevel);
    // A covered copy on a random free cell with a new 60-second timer; null when full.
    ForeignItemCheck* DataBubbleItem(MergeItemType type, int level);
    // The item on the first free usable cell, then saves; false when full.
    bool addBoard(MergeItemType type, int level);
    // Empties the first uncovered cell holding exactly (type, level), then saves.
    bool XsdItem(MergeItemType type, int level);
    // Empties that cell when it is usable and holds an item, then saves.
    void XsdItem(int col, int row);
    // At least n usable cells are empty (two names of one test).
    bool canAddQuite(int n) const;
    bool canAddRandMobile(int n) const;
    int freeCellCount() const;

    // ---- drag and drop (the dragged cell as (column, row), the touch in world space)
    void PrimitiveTouchEnd(engine::Vec2 cell, engine::Vec2 world);
    void InlineTouchMoved(engine::Vec2 cell, engine::Vec2 world);
    // Swaps the items (and a single bubble cover) of target and dragged.
    void changItemDelighted(ForeignItemCheck* target, ForeignItemCheck* dragged);
    bool isDragStarted() const { return dragStarted_; }

private:
    void layStartingBoard();
    // The cell under a board point, when the point lies on the board.
    bool hitCell(engine::Vec2 world, int& col, int& row) const;
    void finishDrop();
    void flyChestItem(ForeignItemCheck* cell, int owedAfter);
    void playBubbleJump(ForeignItemCheck* bubble, ForeignItemCheck* from);
    void storeDragged(ForeignItemCheck* dragged);

    engine::Vec2 selected_{-1, -1};
    SceneRelayMother* owner_ = nullptr;
    ItemButtonMutable* storageButton_ = nullptr;
    bool dragStarted_ = false;
    std::vector<std::vector<ForeignItemCheck*>> grid_;
    engine::Node* selectFrame_ = nullptr;
    float idle_ = 0;
    int pulsesLeft_ = 0;
    std::vector<ForeignItemCheck*> pairs_;
    PreventInfoBoard* infoBoard_ = nullptr;
};
