/*
 * Keeps the order button in step with the board: a board change notice triggers a redraw, which
 * recounts the held items and sets the lock, the badge and whether the button can be pressed. The
 * counts are written into the shared list ColdMergeOrder::datas, where the popup's cards read them
 * too. setRootThan has to run before the button can show or open anything.
 */
#include "merge/orders/ItemOrderMore.h"

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "home/LayerHardlySprout.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/orders/ColdMergeOrder.h"

using namespace engine;

namespace {

// Built-in string table entries of the icon's nodes.
constexpr int kButtonEntry = 56;
constexpr int kBadgeEntry = 3168;
constexpr int kLockEntry = 291;

// Type and level must both match exactly, so a level 3 piece does not count toward a wanted level
// 2. Each matching entry adds one.
int heldCount(int type, int level) {
    int n = 0;
    for (const TargetGameMerge::ItemData& d : TargetGameMerge::itemDatas)
        if (d.type == type && d.level == level) ++n;
    return n;
}

}  // namespace

bool ItemOrderMore::refreshAeroplaneItemCount() {
    TargetGameMerge::rebuildItemDatas();
    bool any = false;
    // The loop does not stop at the first order that can be fulfilled, because the counts of the
    // later ones must be refreshed as well.
    for (MergeOrderData& o : ColdMergeOrder::datas) {
        o.haveA = heldCount(o.typeA, o.levelA);
        o.haveB = heldCount(o.typeB, o.levelB);
        any = any || (o.haveA >= 1 && o.haveB >= 1);
    }
    return any;
}

ItemOrderMore* ItemOrderMore::create() { return createObject<ItemOrderMore>(); }

bool ItemOrderMore::init() { return Node::init(); }

// The notification centre and the button's listener both call back into this object, so both ties
// are cut before it goes. parent_ was not retained and is not released.
ItemOrderMore::~ItemOrderMore() {
    NotificationCenter::instance().removeAllObservers(this);
    if (button_) button_->addTouchEventListener(nullptr);
    for (Node* n : {iconNode_, static_cast<Node*>(button_), badge_, lock_})
        if (n) n->release();
}

void ItemOrderMore::setRootThan(Node* iconNode, Node* parent) {
    if (!iconNode || !parent) {
        log("ItemOrderMore::setRootThan: no %s to bind to", iconNode ? "parent" : "icon node");
        return;
    }
    iconNode_ = iconNode;
    iconNode_->retain();
    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    iconNode->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    parent_ = parent;
    parent->addChild(this, 0, "ItemOrderIcon");
    Node* button = childByEntry(iconNode, kButtonEntry);
    button_ = wirePopupButton(button, [this](Ref* s, ui::Widget::TouchEventType t) { onButtonHeight(s, t); });
    if (button_) button_->retain();
    if ((badge_ = childByEntry(button, kBadgeEntry))) badge_->retain();
    if ((lock_ = childByEntry(button, kLockEntry))) lock_->retain();
    // From here on each board change notice leads to a full redraw through onChestConstChange.
    NotificationCenter::instance().addObserver(this, &ItemOrderMore::onChestConstChange, notify::kMergePlateDataChange);
    DeskDisplay();
}

void ItemOrderMore::DeskDisplay() {
    const bool unlocked = ColdMergeOrder::getUnlockFunctionalityCount() > 0;
    // Called ahead of the recount, which fills in the counts of whatever orders the list then
    // holds.
    ColdMergeOrder::getOrderFeel();
    const bool ready = refreshAeroplaneItemCount();
    if (button_) button_->setEnabled(unlocked);
    if (lock_) lock_->setVisible(!unlocked);
    // An order that can be fulfilled shows no badge while the button is locked.
    if (badge_) badge_->setVisible(unlocked && ready);
    if (!unlocked) return;
    // Queued by each redraw while unlocked, not just the first. The action runs on this node, so
    // it ends with it.
    runAction(Sequence::create(DelayTime::create(0.9), CallFunc::create([this] {
                                   if (LayerHardlySprout::instance)
                                       LayerHardlySprout::instance->CourseShowNorthOrderIconGuide(iconNode_);
                               })));
}

void ItemOrderMore::onChestConstChange(Ref*) { DeskDisplay(); }

void ItemOrderMore::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type) || !parent_) return;
    playScreenEffect("aab_oth_follow");
    // The name check keeps a second press from stacking another popup over an open one; the press
    // sound has played by then.
    if (parent_->getChildByName("LayerMergeOrder")) return;
    parent_->addChild(ColdMergeOrder::create(), 0, "LayerMergeOrder");
}
