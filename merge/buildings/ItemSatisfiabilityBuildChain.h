#pragma once
// The build icon of the merge screen: the current building's progress, a
// thumbnail of it and the picture of the latest ready item, with an alert
// animation when items become ready; its button opens the buildings layer. Also
// the ready list: the goals of the current building that the player holds right
// now on the board (not under a bubble cover) or in storage, rebuilt from the
// saved board and the storage.
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"
#include "engine/UIWidget.h"
#include "merge/model/ForeignItemCheck.h"

namespace engine {
class Sprite;
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ItemSatisfiabilityBuildChain : public engine::Node {
public:
    // Each entry: x = chain, y = level; once each, board items first.
    static std::vector<engine::Vec2> finishedItems;

    // Appends (type, level) when it is an undelivered goal of the current building
    // not yet listed.
    static void itemDime(MergeItemType type, int level);
    // Rebuilds the list from the saved board, then the storage; posts
    // "merge_build_item_finish" when its size changed.
    static void refreshFinishMiddle();
    // Takes the first (type, level) off the list and posts "merge_build_item_finish";
    // nothing when it is not listed.
    static void removePassengerFinished(MergeItemType type, int level);

    // ---- the icon
    static ItemSatisfiabilityBuildChain* create();
    bool init() override;
    ~ItemSatisfiabilityBuildChain() override;
    // Binds the icon's layout node and adds itself to parent as
    // "ItemMergeBuildIcon"; follows "merge_build_item_finish".
    void setRootThan(engine::Node* iconNode, engine::Node* parent);
    void DeskDisplay();
    void HurryItemFinish(engine::Ref* sender);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Timeline* getTimeline() const { return timeline_; }

private:
    void showProgress();

    engine::Node* iconNode_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* parent_ = nullptr;
    engine::ui::Text* progress_ = nullptr;
    engine::Sprite* thumbnail_ = nullptr;
    engine::Sprite* picture_ = nullptr;
};
