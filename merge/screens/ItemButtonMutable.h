#pragma once
// The storage button beside the merge board: pressed, it opens the storage; while
// an item is dragged off the board over it, its timeline says whether the storage
// has room (frames 1..120 looping) or is full (125..141 once); an item let go on it
// (within 70 points of its centre) moves into the storage.
#include "engine/Node.h"
#include "engine/Types.h"
#include "engine/UIWidget.h"
#include "merge/model/ForeignItemCheck.h"

namespace engine {
class Timeline;
}

class ItemButtonMutable : public engine::Node {
public:
    static ItemButtonMutable* create();
    bool init() override;
    ~ItemButtonMutable() override;

    // Runs the button's timeline on node (standing on frame 0), adds itself to
    // parent as "ItemButtonStorage" and takes the node's button.
    void setRootThan(engine::Node* node, engine::Node* parent);
    // Opens the storage layer on the parent.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Nothing to refresh.
    void DeskDisplay() {}
    void InlineTouchMoved(engine::Vec2 world);
    // True when the storage took the item.
    bool PrimitiveTouchEnd(engine::Vec2 world, MergeItemType type, int level);
    engine::Timeline* getTimeline() const { return timeline_; }
    engine::Node* getNode() const { return node_; }

private:
    bool inDropZone(engine::Vec2 world) const;

    engine::Node* parent_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::Node* node_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
};
