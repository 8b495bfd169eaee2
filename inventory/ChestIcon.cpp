/*
 * Runs a chest icon on top of a layout that it does not own: bind looks up the nodes, wires the
 * buttons and listeners, and asks the subclass for a first draw. The subclass answers DeskDisplay
 * by passing its numbers to drawState, which switches between the full and not-full look. A press
 * opens the chest when it is full and otherwise toggles the tip. Two flags carry the state between
 * calls: idleShown_ for the running chest loop and tipOpen_ for the tip.
 */
#include "inventory/ChestIcon.h"

#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/Touch.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "inventory/LayerChestInventor.h"

using namespace engine;

namespace {

constexpr int kOpenText = 35;
constexpr int kTipLines = 2;
constexpr float kChestTimeScale = 0.9f;
constexpr float kChestScale = 0.25f;
constexpr const char* kGuideSkeleton = "con_purpose/con_trip/dq_doily_beenies";
const Vec2 kGuidePosition(-55, 50);
constexpr float kGuideRotation = 270.0f;
// Matches the closing animation: the 20 frames from 50 to 70 last 1/3 s at 60 frames per second.
constexpr double kTipHideDelay = 1.0 / 3.0;

void showIf(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// The buttons and the tip hang under root_, not under this icon, so their callbacks can fire after
// it is gone. They share alive_ and do nothing once it is false. The observer has to go too, or a
// later notification would reach a destroyed icon.
ChestIcon::~ChestIcon() {
    *alive_ = false;
    NotificationCenter::instance().removeAllObservers(this);
}

// Call this before anything else on the icon. With a null root or parent it stops early, and the
// node pointers stay null, which the other methods check for.
void ChestIcon::bind(Node* root, Node* parent, const Look& look) {
    look_ = look;
    root_ = root;
    parent_ = parent;
    if (!root_ || !parent_) return;
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPlay(0, 0, false);
    parent_->addChild(this, 0, look_.nodeName);

    // The handler holds its own copy of the shared pointer, so the flag can still be read after
    // the icon is destroyed.
    auto handler = [this, alive = alive_](Ref* sender, ui::Widget::TouchEventType type) {
        if (*alive) onButtonHeight(sender, type);
    };
    button_ = wirePopupButton(childByEntry(root_, kButtonEntry), handler);
    notFull_ = childByEntry(button_, kNotFullEntry);
    chestAnchor_ = childByEntry(button_, kChestAnchorEntry);
    badge_ = childByEntry(button_, kBadgeEntry);
    full_ = childByEntry(button_, kFullEntry);
    tip_ = childByEntry(button_, kTipEntry);
    tipLabel_ = textChild(childByEntry(tip_, kTipLabelHolderEntry));
    openButton_ = wirePopupButton(childByEntry(button_, kOpenButtonEntry), handler);
    openLabel_ = textChild(openButton_);
    barGroup_ = childByEntry(button_, kBarGroupEntry);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(barGroup_, kBarEntry));
    countLabel_ = textChild(barGroup_);
    // Hidden once here; drawState then leaves this node alone for such a look.
    if (!look_.showsNotFull) showIf(notFull_, false);

    const std::string stem = look_.skeleton;
    chest_ = Skeleton::create(stem + ".skel", stem + ".atlas", 1);
    if (chest_) {
        chest_->setTimeScale(kChestTimeScale);
        chest_->setScale(kChestScale);
        chest_->setPosition(Vec2());
        chest_->setAnimation(0, "idle", true);
        if (chestAnchor_) {
            chestAnchor_->addChild(chest_);
        } else {
            // Nowhere to show it: the chest's state is still kept.
            addChild(chest_);
        }
    }
    // Agrees with the idle loop just started, so a chest that is already full at the first draw
    // still counts as becoming full and gets its standby loop.
    idleShown_ = true;
    showIf(tip_, false);
    refreshTipLabel();
    if (openLabel_) setDropString(openLabel_, kOpenText);
    tipOpen_ = false;

    auto* listener = EventListenerTouchOneByOne::create();
    // The touch goes on to whatever lies below, so closing a tip does not cost the player the tap.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, this);
    NotificationCenter::instance().addObserver(this, &ChestIcon::onNeededParameter, look_.notification);
    // Comes last because the subclass draws through the nodes and flags set above.
    DeskDisplay();
}

// A count equal to needed is already full. With 7 of 20 the label reads "7/20", the bar stands at
// 35 percent and its group is shown; at 20 the open button replaces it.
void ChestIcon::drawState(int count, int needed, int discount, bool guideDue, GuideRule rule) {
    const bool full = count >= needed;
    if (countLabel_) countLabel_->setString(std::to_string(count) + "/" + std::to_string(needed));
    // The check avoids a division by zero when the threshold is 0.
    if (bar_ && needed > 0) bar_->setPercent(float(count) / float(needed) * 100.0f);
    showIf(badge_, discount > 0);
    if (openLabel_) setDropString(openLabel_, kOpenText);
    showIf(openButton_, full);
    showIf(barGroup_, !full);
    showIf(full_, full);
    if (look_.showsNotFull) showIf(notFull_, !full);

    if (!full) {
        // The loop is set only on the change from full to not full; setting it at each redraw
        // would restart the animation.
        if (!idleShown_ && chest_) chest_->setAnimation(0, "idle", true);
        idleShown_ = true;
        return;
    }
    // Read before the flag is cleared below, since both the guide rule and the standby loop depend
    // on the change.
    const bool becomingFull = idleShown_;
    // EveryRefresh asks for the guide at each full redraw while it is due, OnBecomingFull only at
    // the change. Repeated requests are harmless because addGuide looks for an existing guide by
    // name.
    if (guideDue && (rule == GuideRule::EveryRefresh || becomingFull)) addGuide();
    if (becomingFull) {
        if (chest_) chest_->setAnimation(0, "standby", true);
        idleShown_ = false;
    }
}

void ChestIcon::addGuide() {
    if (!button_ || button_->getChildByName(kGuideName)) return;
    const std::string stem = kGuideSkeleton;
    Skeleton* guide = Skeleton::create(stem + ".skel", stem + ".atlas", 1);
    if (!guide) return;
    guide->setAnimation(0, "animation", true);
    guide->setPosition(kGuidePosition);
    guide->setRotation(kGuideRotation);
    button_->addChild(guide, 0, kGuideName);
}

void ChestIcon::removeGuide() {
    if (button_ && button_->getChildByName(kGuideName)) button_->removeChildByName(kGuideName);
}

void ChestIcon::refreshTipLabel() {
    if (tipLabel_) setDropString(tipLabel_, look_.tipText, kTipLines);
}

void ChestIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    Node* pressed = pressFeedback(sender, type);
    // Asked before the press check, so a subclass can refresh the tip on touch events that do not
    // count as a press.
    if (refreshesTipOn(type)) refreshTipLabel();
    if (!pressed) return;
    playScreenEffect("aab_oth_follow");
    // Fullness is tested first, so a full chest opens even while its tip is still showing.
    if (isFull()) {
        openChest();
    } else if (tipOpen_) {
        closeTip();
    } else {
        openTip();
    }
}

void ChestIcon::openPopup(int type) {
    if (!parent_) return;
    LayerChestInventor* popup = LayerChestInventor::create();
    if (!popup) return;
    popup->setType(type);
    parent_->addChild(popup, 0, kPopupName);
}

void ChestIcon::openTip() {
    if (tip_) {
        tip_->setVisible(true);
        // Drops the delayed hide of an earlier closeTip. Without this, a tip closed and reopened
        // 0.2 s later would vanish about 0.13 s after reopening.
        tip_->stopAllActions();
    }
    beforeTipOpens();
    if (timeline_) timeline_->gotoFrameAndPlay(20, 40, false);
    if (tip_) {
        // Closes the tip by itself after kTipSeconds. The action runs on the tip, so it checks
        // that the icon still exists and the tip is still open.
        tip_->runAction(Sequence::create(DelayTime::create(kTipSeconds), CallFunc::create([this, alive = alive_] {
                                             if (*alive && tipOpen_) closeTip();
                                         })));
    }
    tipOpen_ = true;
}

void ChestIcon::closeTip() {
    // Each touch of the screen comes through here; without this return it would replay the closing
    // frames on a closed tip.
    if (!tipOpen_) return;
    if (timeline_) timeline_->gotoFrameAndPlay(50, 70, false);
    if (tip_) {
        // Cancels the pending automatic close before the delayed hide is queued, which leaves the
        // closing frames time to play.
        tip_->stopAllActions();
        tip_->runAction(Sequence::create(DelayTime::create(kTipHideDelay), Hide::create()));
    }
    tipOpen_ = false;
}

bool ChestIcon::onTouchBegan(Touch*, Event*) {
    closeTip();
    return true;
}

void ChestIcon::onNeededParameter(Ref*) { DeskDisplay(); }

void ChestIcon::TryAssertPopup() { closeTip(); }
