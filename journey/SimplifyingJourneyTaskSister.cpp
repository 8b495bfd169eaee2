/*
 * Draws the current journey task on a small icon and opens the task list from it. setRootThan()
 * binds the icon's layout nodes, attaches this node to the host and subscribes to task changes;
 * each notification then leads to DeskDisplay(), which redraws everything from LayerAsiaPick. A
 * redraw ends in one of three states: expired, finished with a bubble, or at rest. The time of the
 * last finished bubble, lastBounce_, decides between the last two.
 */
#include "journey/SimplifyingJourneyTaskSister.h"

#include <algorithm>
#include <string>

#include "core/GameClock.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "journey/FestivalAsiaJourneyOnto.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/LayerAsiaPick.h"

using namespace engine;

namespace {
constexpr int kTimelineEntry = 1083;
constexpr int kButton = 78;
constexpr int kButtonInner = 56;
constexpr int kWarning = 1087;
constexpr int kContent = 785;
constexpr int kExpiredBadge = 1093;
constexpr int kBar = 176;
constexpr int kLabel = 250;
constexpr int kTitle = 1089;
constexpr int kBubbleEntries[2] = {831, 1095};
constexpr int kBubbleHolder = 189;
constexpr int kBubbleLabel = 1097;

constexpr int kTitleRow = 8;
constexpr int kDoneRow = 13;
constexpr int kExpiredRow = 22;
constexpr int kBounceGap = 61;
// Both colors exist twice because node tints take a Color3B and text colors a Color4B.
const Color3B kRed(255, 0, 0);
const Color3B kWhite(255, 255, 255);
const Color4B kRedText(255, 0, 0, 255);
const Color4B kWhiteText(255, 255, 255, 255);
}  // namespace

SimplifyingJourneyTaskSister* SimplifyingJourneyTaskSister::create() {
    return createObject<SimplifyingJourneyTaskSister>();
}

SimplifyingJourneyTaskSister::~SimplifyingJourneyTaskSister() {
    // The observer is registered with a raw pointer to this node, so it has to be removed before
    // the node is gone, or a later task change would call into freed memory.
    NotificationCenter::instance().removeAllObservers(this);
}

void SimplifyingJourneyTaskSister::setRootThan(Node* iconNode, Node* host) {
    icon_ = iconNode;
    host_ = host;
    timeline_ = runEntryTimeline(iconNode, kTimelineEntry);
    if (timeline_) timeline_->gotoFrameAndPlay(0, 0, false);
    if (host) host->addChild(this, 0, kNodeName);

    Node* button = childByEntry(childByEntry(iconNode, kButton), kButtonInner);
    wirePopupButton(button, 0, [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    warning_ = childByEntry(button, kWarning);
    Node* content = childByEntry(button, kContent);
    expiredBadge_ = childByEntry(content, kExpiredBadge);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(content, kBar));
    label_ = textByEntry(content, kLabel);
    setDropString(textByEntry(content, kTitle), journeyText(kTitleRow));
    // The layout holds two bubbles with the same texts. Both are animated alike, and the host may
    // hide the one it does not want through the bubble getters.
    for (int i = 0; i < 2; ++i) {
        bubbles_[i] = childByEntry(iconNode, kBubbleEntries[i]);
        bubbleLabels_[i] = textByEntry(childByEntry(bubbles_[i], kBubbleHolder), kBubbleLabel);
    }
    NotificationCenter::instance().addObserver(this, &SimplifyingJourneyTaskSister::onTaskData_boundChanged,
                                               notify::kAisaTaskChanged);
    // With 0 here, a finished task can show its bubble on the first redraw as soon as
    // getLoopSecs() is 61 or more.
    lastBounce_ = 0;
    DeskDisplay();
}

void SimplifyingJourneyTaskSister::DeskDisplay() {
    const int target = LayerAsiaPick::getTaskNeedTo();
    const int progress = LayerAsiaPick::getTroubleCurrentCount();
    const bool expired = LayerAsiaPick::getTaskLeftCom() < 1;
    setDropString(label_, std::to_string(progress) + "/" + std::to_string(target));
    // Progress 3 of 5 gives 60 percent. The division expects a target above 0.
    if (bar_) bar_->setPercent(static_cast<float>(progress) / static_cast<float>(target) * 100.0f);
    if (expiredBadge_) expiredBadge_->setVisible(expired);
    if (warning_) warning_->setVisible(expired);
    // A redraw closes both bubbles first; popBubbles() opens them again where the state calls for
    // it.
    for (Node* bubble : bubbles_)
        if (bubble) bubble->setScale(0.0f);

    // Expiry is tested before completion, so a task that is both finished and out of time shows as
    // expired. This branch has no minimum gap: each redraw of an expired task pops the bubbles
    // again.
    if (expired) {
        if (warning_) {
            warning_->setColor(kRed);
            // Without this stop, each redraw would stack another endless blink on the node.
            warning_->stopAllActions();
            warning_->runAction(
                RepeatForever::create(Sequence::create(FadeTo::create(0.8333, 0), FadeTo::create(0.8333, 200))));
        }
        for (ui::Text* label : bubbleLabels_) setDropString(label, journeyText(kExpiredRow));
        if (timeline_) timeline_->gotoFrameAndPlay(0, 100, true);
        popBubbles(true);
        if (label_) label_->setTextColor(kRedText);
        return;
    }
    const int now = getLoopSecs();
    // After a bubble at second 1000, a redraw at 1060 is 60 s later and puts the icon to rest,
    // while one at 1061 pops the bubble again.
    if (progress < target || now - lastBounce_ < kBounceGap) {
        restTimeline(timeline_, 0);
    } else {
        if (timeline_) timeline_->gotoFrameAndPlay(0, 100, true);
        lastBounce_ = now;
        popBubbles(false);
    }
    // Undoes the tint and the endless blink that an expired task left behind; the text color is
    // restored below for the same reason.
    if (warning_) {
        warning_->stopAllActions();
        warning_->setColor(kWhite);
    }
    for (ui::Text* label : bubbleLabels_) setDropString(label, journeyText(kDoneRow));
    if (label_) label_->setTextColor(kWhiteText);
}

void SimplifyingJourneyTaskSister::popBubbles(bool expired) {
    for (Node* bubble : bubbles_) {
        if (!bubble) continue;
        // Starting from scale 0 with no old actions keeps a fresh pop from mixing with one still
        // under way.
        bubble->setScale(0.0f);
        bubble->stopAllActions();
        // The bubbles open mirrored (scale -1), as the layout draws them.
        if (expired) {
            // An expired task's bubble waits 0.7 s and stays open for 2 s; a finished task's opens
            // at once and stays for 5 s.
            bubble->runAction(Sequence::create(DelayTime::create(0.7), ScaleTo::create(0.2, -1.0f),
                                               DelayTime::create(2.0), ScaleTo::create(0.2, 0.0f)));
        } else {
            bubble->runAction(
                Sequence::create(ScaleTo::create(0.2, -1.0f), DelayTime::create(5.0), ScaleTo::create(0.2, 0.0f)));
        }
    }
}

void SimplifyingJourneyTaskSister::onTaskData_boundChanged(Ref*) { DeskDisplay(); }

void SimplifyingJourneyTaskSister::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    // The task list is added beside the host, not inside it, so it does not depend on the host
    // staying open. The name test prevents a second copy.
    Node* parent = host_ ? host_->getParent() : nullptr;
    if (parent && !parent->getChildByName(FestivalAsiaJourneyOnto::kNodeName))
        parent->addChild(FestivalAsiaJourneyOnto::create(), 0, FestivalAsiaJourneyOnto::kNodeName);
}
