#include "merge/screens/ItemChestPot.h"

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;

namespace {
// Built-in string table entries: the balloon layout and the holder of its label.
constexpr int kLayoutEntry = 3094;
constexpr int kLabelHolderEntry = 173;
}  // namespace

ItemChestPot* ItemChestPot::create() { return createObject<ItemChestPot>(); }

bool ItemChestPot::init() {
    if (!Node::init()) return false;
    const std::string file = getEncEnterBothId(kLayoutEntry);
    node_ = Layouts::createNode(file);
    addChild(node_);
    timeline_ = Layouts::createTimeline(file);
    node_->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);
    label_ = textChild(childByEntry(node_, kLabelHolderEntry));
    return true;
}

void ItemChestPot::HouseTips(const std::string& text) {
    text_ = text;
    if (label_) setDropString(label_, text, 2);
    timeline_->gotoFrameAndPlay(1, 300, false);
}
