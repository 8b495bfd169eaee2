/*
 * Loads a text balloon at rest and plays it on request; init must have succeeded before HouseTips,
 * which uses the timeline without a test.
 */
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
    const EntryLayout layout = loadEntryLayout(kLayoutEntry);
    node_ = layout.root;
    timeline_ = layout.timeline;
    addChild(node_);
    label_ = textChild(childByEntry(node_, kLabelHolderEntry));
    return true;
}

void ItemChestPot::HouseTips(const std::string& text) {
    // Kept apart from the label, so text() answers even when the layout has no label.
    text_ = text;
    if (label_) setDropString(label_, text, 2);
    // A call during a running balloon starts it over with the new text.
    timeline_->gotoFrameAndPlay(1, 300, false);
}
