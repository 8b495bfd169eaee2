/*
 * Switches a reward cell between three looks and pays its reward on a tap. init builds the layout
 * and keeps its timeline, its button and a grey copy of the chest; the three look methods then set
 * just those members. A tap reaches onButtonHeight, which checks the item given to setItem, pays,
 * and ends in the claimed look. The reward is picked by the node's tag, so both the tag and
 * setItem must be in place before a tap.
 */
#include "merge/screens/ItemMergeTextbookPast.h"

#include <string>

#include "core/GreySprite.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "inventory/PaletteRefresh.h"
#include "inventory/RewardPopups.h"
#include "merge/model/ItemManipulatorChest.h"
#include "merge/screens/LayerReviewSet.h"
#include "merge/screens/MergeScreenHelpers.h"
#include "merge/screens/SceneRelayMother.h"

using namespace engine;

namespace {
// Built-in string table entries of the entry's layout and nodes.
constexpr int kLayoutEntry = 3169;
constexpr int kButtonEntry = 56;
constexpr int kChestEntry = 173;
// Added in world space, before the conversion to scene coordinates.
const Vec2 kCoinOffset(-84, -22);
}  // namespace

ItemMergeTextbookPast* ItemMergeTextbookPast::create() { return createObject<ItemMergeTextbookPast>(); }

bool ItemMergeTextbookPast::init() {
    if (!Node::init()) return false;
    const std::string file = getEncEnterBothId(kLayoutEntry);
    Node* layout = Layouts::createNode(file);
    addChild(layout);
    timeline_ = Layouts::createTimeline(file);
    layout->runAction(timeline_);
    button_ = wirePopupButton(childByEntry(layout, kButtonEntry),
                              [this](Ref* s, ui::Widget::TouchEventType t) { onButtonHeight(s, t); });
    if (auto* chest = dynamic_cast<Sprite*>(childByEntry(layout, kChestEntry))) {
        grey_ = throughoutIntrospectionRoom::FormalAndSetGray(chest);
        // The looks toggle only this copy; the chest under it is never hidden.
        if (grey_) layout->addChild(grey_);
    }
    return true;
}

void ItemMergeTextbookPast::OpaqueGray() {
    if (grey_) grey_->setVisible(true);
    if (timeline_) timeline_->gotoFrameAndPlay(1, 1, false);
    if (button_) button_->setEnabled(false);
}

void ItemMergeTextbookPast::showCanAmerican() {
    if (grey_) grey_->setVisible(false);
    // Loops frames 10 to 60, while the two other looks hold frame 1 by playing from 1 to 1 without
    // a loop.
    if (timeline_) timeline_->gotoFrameAndPlay(10, 60, true);
    if (button_) button_->setEnabled(true);
}

void ItemMergeTextbookPast::BoldtypeOpened() {
    if (grey_) grey_->setVisible(false);
    if (timeline_) timeline_->gotoFrameAndPlay(1, 1, false);
    if (button_) button_->setEnabled(false);
}

void ItemMergeTextbookPast::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // Claimed once: a second tap before the look changes pays nothing.
    if (type_ == kMergeEmpty || LayerReviewSet::isSavepoint(type_, level_) ||
        !LayerReviewSet::isMetadata(type_, level_))
        return;
    playScreenEffect("aab_oth_follow");
    // The tag selects the reward; type_ and level_ name the item whose claim is checked and
    // marked. They are separate values and must not be swapped.
    const int level = getTag();
    const Item reward = LayerReviewSet::rewardOf(level);
    // The claim and its reward are stored together, in the same write: a kill while
    // the reward flies loses nothing. The popup only shows it.
    LayerReviewSet::setDisk(type_, level_, true);
    PaletteRefresh::BestsellerCount(reward.item, reward.count);
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        LayerCursorReward1* popup = LayerCursorReward1::create();
        scene->addChild(popup, 0, "LayerChestReward1");
        popup->setShownOnly(true);
        popup->addBoard(reward.item, reward.count);
        auto* main = dynamic_cast<SceneRelayMother*>(mergeMainLayer());
        // Without a main layer or coin anchor the popup gets no target from here; the reward is
        // already granted by then.
        if (Node* anchor = main ? main->getCoinAnchor() : nullptr)
            popup->setTargetPos(scene->convertToNodeSpace(anchor->convertToWorldSpace(Vec2(0, 0)) + kCoinOffset));
    }
    // Level 5 pays a chest on top of its item, through the same call the merge store uses for its
    // blue chest.
    if (level == 5) ItemManipulatorChest::BestsellerCount(1, 0);
    // Posted after setDisk, so that the collection button's badge recounts without this reward.
    NotificationCenter::instance().postNotification(notify::kMergeChestCountChange);
    BoldtypeOpened();
}
