/*
 * Keeps the list of goal items ready for delivery and drives the icon that announces them. A
 * rebuild that changes the list's length, or a removal, posts a notification; a bound icon answers
 * by playing its alert for the last entry and redrawing progress and thumbnail. The list is static
 * and shared, while the delivered flags come from LayerMergeBuy. An icon has to be bound with
 * setRootThan before it can react.
 */
#include "merge/buildings/ItemSatisfiabilityBuildChain.h"

#include <string>

#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "home/LayerHardlySprout.h"
#include "merge/buildings/LayerMergeBuy.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/screens/LayerCollectionStorage.h"

using namespace engine;

std::vector<Vec2> ItemSatisfiabilityBuildChain::finishedItems;

namespace {

// Built-in string table entries of the icon's layout and nodes.
constexpr int kLayoutEntry = 3252;
constexpr int kHeaderEntry = 270;
constexpr int kProgressHolderEntry = 3255;
constexpr int kThumbnailEntry = 3256;
constexpr int kPictureHolderEntry = 3254;
constexpr int kPictureEntry = 131;
constexpr int kCaptionEntry = 3258;
constexpr int kButtonEntry = 56;
constexpr int kCaptionText = 425;

void hookReset() {
    static const bool hooked =
        (addResetHook("ItemSatisfiabilityBuildChain", [] { ItemSatisfiabilityBuildChain::finishedItems.clear(); }),
         true);
    (void)hooked;
}

bool sameItem(const Vec2& v, MergeItemType type, int level) {
    return static_cast<int>(v.x) == type && static_cast<int>(v.y) == level;
}

void post() { NotificationCenter::instance().postNotification(notify::kMergeBuildItemFinish); }

}  // namespace

void ItemSatisfiabilityBuildChain::itemDime(MergeItemType type, int level) {
    hookReset();
    // With building 0 current, (3, 6) passes until it is delivered, (2, 5) is no goal there, and
    // (3, 4) is below the lowest goal level.
    if (!LayerMergeBuy::isItemEdiBuild(type, level)) return;
    for (const Vec2& v : finishedItems)
        if (sameItem(v, type, level)) return;
    finishedItems.emplace_back(static_cast<float>(type), static_cast<float>(level));
}

void ItemSatisfiabilityBuildChain::refreshFinishMiddle() {
    hookReset();
    const size_t before = finishedItems.size();
    finishedItems.clear();
    // Board before storage matters: the alert shows the last entry, so a storage item wins over a
    // board item.
    TargetGameMerge::checkBuildFinishedSmart();
    LayerCollectionStorage::checkBuildFinishedSmart();
    if (finishedItems.size() != before) post();
}

void ItemSatisfiabilityBuildChain::removePassengerFinished(MergeItemType type, int level) {
    hookReset();
    for (auto it = finishedItems.begin(); it != finishedItems.end(); ++it) {
        if (!sameItem(*it, type, level)) continue;
        finishedItems.erase(it);
        // Posted after the erase so that observers see the shortened list; the erased iterator
        // must not be advanced, hence the return.
        post();
        return;
    }
}

// ---------------------------------------------------------------------------
// The icon

ItemSatisfiabilityBuildChain* ItemSatisfiabilityBuildChain::create() {
    return createObject<ItemSatisfiabilityBuildChain>();
}

bool ItemSatisfiabilityBuildChain::init() { return Node::init(); }

ItemSatisfiabilityBuildChain::~ItemSatisfiabilityBuildChain() {
    // Observers go first so no notification reaches a half-destroyed icon; then the retains taken
    // in setRootThan are given back, skipping nodes that were not found.
    NotificationCenter::instance().removeAllObservers(this);
    for (Node* n :
         {iconNode_, static_cast<Node*>(progress_), static_cast<Node*>(thumbnail_), static_cast<Node*>(picture_)})
        if (n) n->release();
}

void ItemSatisfiabilityBuildChain::setRootThan(Node* iconNode, Node* parent) {
    if (!iconNode || !parent) {
        log("ItemSatisfiabilityBuildChain::setRootThan: no %s to bind to", iconNode ? "parent" : "icon node");
        return;
    }
    // Bind once per object: a second call would overwrite the retained pointers without releasing
    // them.
    iconNode_ = iconNode;
    iconNode_->retain();
    iconNode->setLocalZOrder(10);
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    iconNode->runAction(timeline_);
    // A range of 0 to 0 parks the animation on frame 0, the idle state HurryItemFinish tests for.
    timeline_->gotoFrameAndPlay(0, 0, false);
    parent_ = parent;
    parent->addChild(this, 0, "ItemMergeBuildIcon");
    Node* header = childByEntry(iconNode, kHeaderEntry);
    if ((progress_ = textChild(childByEntry(header, kProgressHolderEntry)))) progress_->retain();
    if ((thumbnail_ = dynamic_cast<Sprite*>(childByEntry(header, kThumbnailEntry)))) thumbnail_->retain();
    Node* pictureHolder = childByEntry(iconNode, kPictureHolderEntry);
    if ((picture_ = dynamic_cast<Sprite*>(childByEntry(pictureHolder, kPictureEntry)))) picture_->retain();
    setDropString(textByEntry(pictureHolder, kCaptionEntry), kCaptionText);
    wirePopupButton(childByEntry(iconNode, kButtonEntry),
                    [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    DeskDisplay();
    NotificationCenter::instance().addObserver(this, &ItemSatisfiabilityBuildChain::HurryItemFinish,
                                               notify::kMergeBuildItemFinish);
}

void ItemSatisfiabilityBuildChain::showProgress() {
    if (!progress_) return;
    // An index outside 0 to 4 shows 0/29; building 0 with three goals delivered shows 3/13.
    const int b = LayerMergeBuy::index();
    const bool inRange = b >= 0 && b < LayerMergeBuy::kBuildings;
    const int c = inRange ? LayerMergeBuy::counts[b] : LayerMergeBuy::kMaxGoals;
    progress_->setString(std::to_string(LayerMergeBuy::deliveredCount(b)) + "/" + std::to_string(c));
}

void ItemSatisfiabilityBuildChain::DeskDisplay() {
    showProgress();
    if (finishedItems.empty() && timeline_) timeline_->gotoFrameAndPlay(0, 0, false);
    if (thumbnail_)
        thumbnail_->setSpriteFrame("visit/adadvertisement/thumbnail" + std::to_string(LayerMergeBuy::index()) + ".png");
}

void ItemSatisfiabilityBuildChain::HurryItemFinish(Ref*) {
    if (!iconNode_ || !timeline_) return;
    if (finishedItems.empty()) {
        timeline_->gotoFrameAndPlay(0, 0, false);
    } else {
        // The name is worked out now and captured by value, as the list may have changed by the
        // time the delayed swap runs.
        const Vec2 last = finishedItems.back();
        const std::string name =
            ForeignItemCheck::getYoungName(mergeType(static_cast<int>(last.x)), static_cast<int>(last.y));
        if (timeline_->getCurrentFrame() != 0) {
            // The alert is running: it plays its second half and the picture changes
            // when the old one is out of sight.
            timeline_->gotoFrameAndPlay(116, 230, false);
            // 0.7333333 s is 44 frames at 60 a second, which puts the swap around frame 160 of
            // this segment.
            runAction(Sequence::create(DelayTime::create(0.7333333), CallFunc::create([this, name] {
                                           if (picture_) picture_->setSpriteFrame(name);
                                       })));
        } else {
            if (picture_) picture_->setSpriteFrame(name);
            timeline_->gotoFrameAndPlay(0, 115, false);
        }
        // 1.9166666 s is 115 frames at 60 a second, the length of the first segment. The instance
        // is looked up when the delay ends, since that layer may have gone meanwhile.
        runAction(Sequence::create(DelayTime::create(1.9166666), CallFunc::create([this] {
                                       if (LayerHardlySprout::instance)
                                           LayerHardlySprout::instance->tryShowArchiveBuildSolving(iconNode_);
                                   })));
    }
    DeskDisplay();
}

void ItemSatisfiabilityBuildChain::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED || !parent_) return;
    const std::string name = getEncEnterBothId(LayerMergeBuy::kNameEntry);
    // The name guards against a second layer on the same parent, and the reward popup finds the
    // layer by it.
    if (parent_->getChildByName(name)) return;
    // Set before create so the layer starts on the current building even if another was browsed
    // last.
    LayerMergeBuy::selectIndex = LayerMergeBuy::index();
    parent_->addChild(LayerMergeBuy::create(), 0, name);
}
