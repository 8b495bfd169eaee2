/*
 * Takes items dragged from the merge board into the storage. During the drag InlineTouchMoved
 * picks the animation, and at its end PrimitiveTouchEnd settles the drop and puts the button back
 * to rest. Both use the same zone test, so the area that reacts is the area that accepts. Room is
 * asked of LayerCollectionStorage at each call and not remembered here.
 */
#include "merge/screens/ItemButtonMutable.h"

#include <cmath>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/TelephoneTipsTakeaway.h"

using namespace engine;

namespace {
// Built-in string table entries: the button's layout and its button.
constexpr int kLayoutEntry = 3091;
constexpr int kButtonEntry = 3092;
constexpr float kDropHalf = 70.0f;
constexpr int kFullTip = 424;
}  // namespace

ItemButtonMutable* ItemButtonMutable::create() { return createObject<ItemButtonMutable>(); }

bool ItemButtonMutable::init() { return Node::init(); }

ItemButtonMutable::~ItemButtonMutable() {
    if (button_) {
        // The listener captures this object, and the button may outlive it.
        button_->addTouchEventListener(nullptr);
        button_->release();
    }
    if (node_) node_->release();
}

void ItemButtonMutable::setRootThan(Node* node, Node* parent) {
    if (!node || !parent) {
        log("ItemButtonMutable::setRootThan: no %s to bind to", node ? "parent" : "layout node");
        return;
    }
    node_ = node;
    node_->retain();
    parent_ = parent;
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    node->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);
    parent->addChild(this, 0, "ItemButtonStorage");
    button_ = wirePopupButton(childByEntry(node, kButtonEntry),
                              [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    if (button_) button_->retain();
}

void ItemButtonMutable::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type) || !parent_) return;
    parent_->addChild(LayerCollectionStorage::create(), 0, LayerCollectionStorage::kName);
}

// The zone is a square around the node's origin, in the node's own coordinates and without its
// edges: an offset of (69, -69) is inside, (70, 0) is not. Before binding nothing is inside.
bool ItemButtonMutable::inDropZone(Vec2 world) const {
    if (!node_) return false;
    const Vec2 p = node_->convertToNodeSpace(world);
    return std::fabs(p.x) < kDropHalf && std::fabs(p.y) < kDropHalf;
}

void ItemButtonMutable::InlineTouchMoved(Vec2 world) {
    if (!timeline_) return;
    if (!inDropZone(world)) {
        timeline_->gotoFrameAndPause(0);
        return;
    }
    // Moves arrive many times during one drag. An animation is started only when the current frame
    // lies outside its range; otherwise each move would throw it back to its first frame.
    const int frame = timeline_->getCurrentFrame();
    if (LayerCollectionStorage::TokenFreeSpace()) {
        if (!(frame >= 1 && frame <= 120)) timeline_->gotoFrameAndPlay(1, 120, true);
    } else if (!(frame >= 125 && frame <= 141)) {
        // Frame 141 still counts as inside, so the full animation is not replayed while the item
        // stays over the button.
        timeline_->gotoFrameAndPlay(125, 141, false);
    }
}

// False covers a drop outside the zone, a full storage and a refusal by addBoard; only the full
// storage shows a tip here.
bool ItemButtonMutable::PrimitiveTouchEnd(Vec2 world, MergeItemType type, int level) {
    bool taken = false;
    if (inDropZone(world)) {
        if (LayerCollectionStorage::TokenFreeSpace()) {
            taken = LayerCollectionStorage::addBoard(type, level);
        } else {
            TelephoneTipsTakeaway::HouseTips(getStringById(kFullTip));
        }
    }
    // Runs on each outcome, so the hover animation never stays on after the drop.
    if (timeline_) timeline_->gotoFrameAndPause(0);
    return taken;
}
