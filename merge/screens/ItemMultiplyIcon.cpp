/*
 * Drives a button that lives in another node's layout and keeps its badge number current.
 * setRootThan does the real setup: it animates the anchor, joins the parent, wires the button and
 * starts observing chest count changes. Each such notification leads to DeskDisplay, which asks
 * LayerReviewSet for the count again, so no count is cached here.
 */
#include "merge/screens/ItemMultiplyIcon.h"

#include <string>

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "merge/screens/LayerReviewSet.h"

using namespace engine;

namespace {
// Built-in string table entries: the button's layout (its timeline), the button
// and its badge.
constexpr int kLayoutEntry = 3166;
constexpr int kButtonEntry = 56;
constexpr int kBadgeEntry = 3168;
}  // namespace

ItemMultiplyIcon* ItemMultiplyIcon::create() { return createObject<ItemMultiplyIcon>(); }

bool ItemMultiplyIcon::init() { return Node::init(); }

// The notification centre was given this object as observer; leaving it registered would let a
// later post reach a deleted node.
ItemMultiplyIcon::~ItemMultiplyIcon() { NotificationCenter::instance().removeAllObservers(this); }

// Call once per icon, with both nodes present: it adds this node to parent and registers the
// observer. With either one null it logs the missing one and changes nothing.
void ItemMultiplyIcon::setRootThan(Node* anchor, Node* parent) {
    if (!anchor || !parent) {
        log("ItemMultiplyIcon::setRootThan: no %s to bind to", anchor ? "parent" : "anchor");
        return;
    }
    parent_ = parent;
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    anchor->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    parent->addChild(this, 0, kName);
    Node* button = childByEntry(anchor, kButtonEntry);
    button_ = wirePopupButton(button, [this](Ref* s, ui::Widget::TouchEventType t) { onButtonHeight(s, t); });
    // The badge is looked up inside the button, not directly under the anchor.
    badge_ = childByEntry(button, kBadgeEntry);
    badgeLabel_ = textChild(badge_);
    NotificationCenter::instance().addObserver(this, &ItemMultiplyIcon::onChestConstChange,
                                               notify::kMergeChestCountChange);
    // Fills the badge now, since the observer reacts only to later changes.
    DeskDisplay();
}

void ItemMultiplyIcon::DeskDisplay() {
    const int n = LayerReviewSet::getRewardChestSidebyside();
    if (badgeLabel_) badgeLabel_->setString(std::to_string(n));
    if (badge_) badge_->setVisible(n > 0);
}

void ItemMultiplyIcon::onChestConstChange(Ref*) { DeskDisplay(); }

void ItemMultiplyIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type) || !parent_) return;
    playScreenEffect("aab_oth_follow");
    parent_->addChild(LayerReviewSet::create(), 0, LayerReviewSet::kName);
}
