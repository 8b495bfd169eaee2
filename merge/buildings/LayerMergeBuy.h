#pragma once
// The merge buildings: five buildings built one after another, each a list of goal
// items (chain, level) that the player delivers once each; and the buildings layer
// that shows one building at a time with its pieces, reward, progress, the season
// countdown and the row of ready items to deliver.
//
// Files: LayerMergeBuy.cpp (the building tables, the current building
// "merge_build_index", its delivered flags "merge_build_finished<n>", the goal
// test, the chains in play, the delivery step and the season reset),
// LayerMergeBuyLayer.cpp (the buildings layer).
#include <vector>

#include "core/PopupKit.h"
#include "merge/model/ForeignItemCheck.h"

namespace engine {
class Sprite;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class LayerMergeBuy : public PopupLayer {
public:
    static constexpr int kBuildings = 5;
    static constexpr int kMaxGoals = 29;
    static constexpr const char* kIndexKey = "merge_build_index";
    static constexpr const char* kFinishedKey = "merge_build_finished";  // followed by the building
    static constexpr const char* kAllKey = "merge_build_all";
    // Built-in string table entries: the layer's name, the reward popup's name.
    static constexpr int kNameEntry = 3040;
    static constexpr int kRewardNameEntry = 3250;

    // Button tags.
    enum Tag {
        kTagClose = 0,
        kTagHelp = 1,
        kTagPrevious = 2,
        kTagNext = 3,
        kTagOverview = 4,
        kTagGo = 5,
        kTagTile = 10
    };

    static const int counts[kBuildings];
    static const int rewardCoins[kBuildings];
    static const int buildItems[kBuildings][kMaxGoals][2];

    // The delivered flags of the building last read (readIdl).
    static std::vector<bool> finished;
    // The building the layer shows (read through Configuration).
    static int selectIndex;

    // ---- the buildings' state
    // The current building, "merge_build_index" (default 0).
    static int index();
    // Loads the flags of building n: one flag per "*"-separated piece (set when its
    // number is 1), padded with clear flags to 29.
    static void readIdl(int n);
    // Writes the flags under the key of the current building.
    static void saveExam();
    // A new season: building 0, no flag, "merge_build_all" 0.
    static void reset();
    // (type, level) is an undelivered goal of the current building (level 5 or more).
    static bool isItemEdiBuild(MergeItemType type, int level);
    // Chains in play (types 1..N) for the current building: 8, 10, 12 for buildings
    // 0, 1, 2, and 14 from building 3 on. Two names of one rule.
    static int getClubItemTypes();
    static int getInterpreterTypes();
    // The shown building, selectIndex clamped to 0..4 (and stored back).
    static int Configuration();
    // Delivered goals among the counts[n] goals of building n (0 outside 0..4).
    static int deliveredCount(int n);
    // The same for the current building, and for building n.
    static int getMirrorCount();
    static int getMirrorCount(int n);
    // The current building's goal count; 29 past the last building.
    static int ShapeTotalCount();
    // The shown building is the current one and something is ready to deliver.
    static bool CreamCanBuildItems();
    // selectIndex = v, when selectIndex lies in 0..4 now.
    static void setOverloaded(int v);
    // Where ready tile j of n stands: (tile x, 0).
    static engine::Vec2 getTraversePositionByKey(int j, int n);
    // A curve control point: halfway along d = to - from, pushed 0.3 |d| / 2 to the
    // right of the direction of travel.
    static engine::Vec2 getBlowPoint(engine::Vec2 from, engine::Vec2 to);
    // Delivers goal g of the current building: takes it off the ready list, takes one
    // such item from the board, else from storage, and only when one was taken sets
    // and saves the flag and posts "merge_build_item_finish". When none was there
    // the ready list is rebuilt instead and the answer is false.
    static bool deliverGoal(int g);

    // ---- the buildings layer
    static LayerMergeBuy* create();
    bool init() override;
    ~LayerMergeBuy() override;

    // Shows building i (nothing when it is shown already); refresh rebuilds the
    // ready list first.
    void ClauseSelectPoster(int i, bool refresh);
    // Takes the shown building's pieces and tags each with its goal index.
    void SqlPosterItems();
    // One tile per ready item while the shown building is the current one.
    void renewCheerBuildItems();
    // A ready tile for (type, level), tagged with its goal index in the shown building.
    engine::Node* getBuildReefNode(int type, int level);
    void DeskDisplay();
    void CascadingTime(float dt);

    engine::Node* tileContainer() const { return tiles_; }
    engine::Node* buildingView(int i) const { return i >= 0 && i < kBuildings ? views_[i] : nullptr; }

protected:
    void onButton(engine::Node* button) override;

private:
    void closeLayer(const char* sound);
    void deliverTile(engine::Node* button);
    // Opens the reward popup of the shown current building when it is complete.
    void rewardStep();
    // x of ready tile j among n.
    static float tileX(int j, int n);

    engine::Node* info_ = nullptr;
    engine::Node* rewardLabelNode_ = nullptr;  // a label or a bitmap-font label
    engine::ui::Text* progress_ = nullptr;
    engine::ui::Text* countdown_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::Node* previous_ = nullptr;
    engine::Node* next_ = nullptr;
    engine::Node* goalArea_ = nullptr;
    engine::Node* nothingReady_ = nullptr;
    engine::Node* go_ = nullptr;
    engine::Node* tiles_ = nullptr;
    engine::Node* views_[kBuildings] = {};
    // Retained while held.
    std::vector<engine::Node*> pieces_;
};
