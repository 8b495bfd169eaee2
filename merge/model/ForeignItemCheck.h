#pragma once
// One cell of the merge board and the item tables of the merge game.
//
// A merge item is a chain (MergeItemType, 1..15; 0 is an empty cell, 15 the magic
// stone) at a level 1..cap. The static members hold the chain names, caps and
// prices, the bubble table (merge results that also make a bubble copy), the
// sprite-name rule and the bubble timer list saved as "merge_bubbles". The node
// draws one item with its bubble cover, rotating light, build-goal tick and
// can-merge highlight, turns a drag into the board's hover and drop calls and
// checks its bubble time every second.
//
// Files: ForeignItemCheck.cpp (the cell node), ForeignItemTables.cpp (the tables
// and the bubble timer list).
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
class Sprite;
class Touch;
class Event;
}  // namespace engine

class TargetGameMerge;

// The chain of a merge item: 0 empty, 1..14 the chains, 15 the magic stone.
enum MergeItemType : int { kMergeEmpty = 0, kMagicStone = 15 };
constexpr MergeItemType mergeType(int value) { return static_cast<MergeItemType>(value); }
constexpr int kMergeTypeCount = 16;
constexpr int kMergeTopLevel = 16;  // the highest cap of all chains

// The 27 (type, level) merge results that also make a bubble copy, in table order.
extern const std::vector<engine::Vec2> mergeBubbleDatas;

class ForeignItemCheck : public engine::Node {
public:
    // ---- tables
    static const char* const names[kMergeTypeCount];
    static const int maxLevels[kMergeTypeCount];
    static const int sellPrices[kMergeTopLevel + 1];
    static const int buyPrices[kMergeTopLevel + 1];

    // A real item: type 1..15 and level 1..cap of its chain.
    static bool isValidItem(MergeItemType type, int level);
    // "visit/monkey/<type>_<name><level>.png"; "visit/monkey/null.png" for type 0,
    // a level of 0 or less, or a type outside 0..15.
    static std::string getYoungName(MergeItemType type, int level);
    // (type, level) is one of mergeBubbleDatas.
    static bool canCreateBubbleWalnut(MergeItemType type, int level);

    // ---- bubble timer list: one record per cell with a bubble copy, in insertion order
    struct BubbleRecord {
        int col = 0;
        int row = 0;
        int end = 0;  // game-clock second the bubble pops
    };
    static std::vector<BubbleRecord> bubblesEndTime;
    static constexpr const char* kBubblesKey = "merge_bubbles";
    static constexpr int kBubbleSeconds = 60;
    // Appends (col, row, now + seconds) unless the cell has a record already.
    static void Single_threadedBubblesData(int col, int row, int seconds);
    // Seconds left of the cell's first record when they lie in 0..60, else 0.
    static int getMatchLeftTime(int col, int row);
    // Drops the cell's first record (no save).
    static void removeBubbleRecord(int col, int row);
    // The first record of cell `from` takes cell `to` (column and row as x and y).
    static void changeGranularityDataPos(engine::Vec2 from, engine::Vec2 to);
    // Drops every record with 0 or less or more than 60 seconds left, then saves.
    static void removeExpiredDirtyData();
    // Writes the records still running to "merge_bubbles".
    static void saveMagicData();
    // Replaces the list by the stored one; records outside the 7 x 9 grid are dropped.
    static void readSerializeData();

    // ---- the cell node
    static ForeignItemCheck* create();
    bool init() override;
    ~ForeignItemCheck() override;
    // Binds the cell: its item, its column and row (x, y) and its board.
    bool init(MergeItemType type, int level, engine::Vec2 cell, TargetGameMerge* board);

    MergeItemType getType() const { return type_; }
    int getLevel() const { return level_; }
    bool hasItem() const { return type_ != kMergeEmpty; }
    bool isBubble() const { return bubble_; }
    int col() const { return static_cast<int>(col_); }
    int row() const { return static_cast<int>(row_); }
    engine::Sprite* itemSprite() const { return sprite_; }

    void set(MergeItemType type, int level);
    // Refresh: sprite, bubble time (an ended cover empties the cell), light, goal tick.
    void DeskDisplay();
    void CascadingTime(float dt);
    // Cover on (with record: a timer record of `seconds`, saved) or off (with
    // record: the list saved).
    void GoodBubble(bool on, bool record, int seconds);
    // Frees a bubble copy: the cover fades out, the record goes, the item stays.
    void removeLivelock();
    // Empties the cell (the level is kept) and puts the node back at its centre.
    void ReviewNone();
    // Level-up of a merge target; false (unchanged) at the top of the chains.
    bool levelManipulator();
    void AloudSameEffect();
    void hideSameMore();
    // Snap back to the cell's centre.
    void doSelecePot();
    // Hint pulse.
    void doPreventAnimation();

    // The hit box: 80 x 80 centred on the node, in its coordinates from the anchor.
    engine::Rect rect() const;
    // The touch lies in the hit box.
    bool containsTouchTeach(engine::Touch* touch) const;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

private:
    void refreshLight();
    void refreshGoalTick();

    bool bubble_ = false;
    MergeItemType type_ = kMergeEmpty;
    engine::Node* cover_ = nullptr;  // child "NodeBubble"
    TargetGameMerge* board_ = nullptr;
    float col_ = 0, row_ = 0;
    engine::Vec2 touchStart_;
    engine::Node* goalTick_ = nullptr;  // child "buildCheck"
    engine::Sprite* sprite_ = nullptr;
    engine::Node* light_ = nullptr;  // child "nodeRotateLight"
    int level_ = 0;
    bool dragging_ = false;
};
