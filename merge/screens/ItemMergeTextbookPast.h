#pragma once
// The reward entry on a reward cell of the merge collection book: locked (a grey
// chest, disabled), claimable (its timeline loops, enabled) or claimed. A claim
// marks the reward claimed at once and hands it to a reward popup on the running
// scene, which outlives the book and the merge screen, so that closing them never
// loses a claimed reward.
#include "engine/Node.h"
#include "engine/UIWidget.h"
#include "merge/model/ForeignItemCheck.h"

namespace engine {
class Sprite;
class Timeline;
}  // namespace engine

class ItemMergeTextbookPast : public engine::Node {
public:
    static ItemMergeTextbookPast* create();
    bool init() override;
    // The item it pays for.
    void setItem(MergeItemType type, int level) {
        type_ = type;
        level_ = level;
    }
    void OpaqueGray();
    void showCanAmerican();
    void BoldtypeOpened();
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Widget* button() const { return button_; }
    engine::Sprite* greyCopy() const { return grey_; }
    engine::Timeline* getTimeline() const { return timeline_; }

private:
    MergeItemType type_ = kMergeEmpty;
    int level_ = 0;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::Sprite* grey_ = nullptr;
};
