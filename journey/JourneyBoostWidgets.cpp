/*
 * Drives the board's two boost widgets on anchor nodes that already belong to a layout, while the
 * widget node itself hangs under the host and carries the one-second tick. setRootThan has to run
 * first, because it looks up the groups, label and tooltip that the other methods use. From then
 * on each tick redraws the time left and decides whether the anchor shows, and a tap leads either
 * to the tooltip or to openShop. The subclasses add only their constants, their two time sources
 * and their shop, and each one's ownLeft is the other's otherLeft.
 */
#include "journey/JourneyBoostWidgets.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/JourneyShops.h"
#include "journey/LayerAsiaPick.h"

using namespace engine;

namespace {
constexpr int kButton = 56;
constexpr int kBuyGroup = 131;
constexpr int kBuyLabelHolder = 372;
constexpr int kLabel = 144;
constexpr int kTimerGroup = 887;
constexpr int kTimeHolder = 888;
constexpr int kTooltip = 890;
constexpr int kBuyRow = 29;
}  // namespace

JourneyBoostWidget::~JourneyBoostWidget() { unschedule(&JourneyBoostWidget::CascadingTime); }

void JourneyBoostWidget::setRootThan(Node* anchor, Node* host) {
    anchor_ = anchor;
    host_ = host;
    const Kind k = kind();
    timeline_ = runEntryTimeline(anchor, k.timelineEntry);
    restTimeline(timeline_, 0);
    if (host) host->addChild(this, 0, k.nodeName);

    Node* button = childByEntry(anchor, kButton);
    wirePopupButton(button, 0, [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    buyGroup_ = childByEntry(button, kBuyGroup);
    timerGroup_ = childByEntry(button, kTimerGroup);
    timeLabel_ = textByEntry(childByEntry(timerGroup_, kTimeHolder), kLabel);
    tooltip_ = childByEntry(anchor, kTooltip);
    setDropString(textByEntry(childByEntry(buyGroup_, kBuyLabelHolder), kLabel), journeyText(kBuyRow));
    if (tooltip_) {
        // Scale 0 is the tooltip's hidden state: the tap animation grows it from there and shrinks
        // it back.
        tooltip_->setScale(0.0f);
        if (ui::Text* label = textChild(tooltip_)) setDropString(label, journeyText(k.tooltipRow), 2);
    }
    schedule(&JourneyBoostWidget::CascadingTime, 1.0f);
    DeskDisplay();
    // The direct call settles the anchor's visibility now instead of leaving it to the first
    // scheduled tick; the argument is ignored.
    CascadingTime(0.0f);
}

void JourneyBoostWidget::DeskDisplay() {
    const int left = ownLeft();
    // The two tests are exact opposites for whole seconds, so one group shows at a time: at 1 s
    // left still the timer, at 0 the buy prompt.
    if (buyGroup_) buyGroup_->setVisible(left < 1);
    if (timerGroup_) timerGroup_->setVisible(left > 0);
    setDropString(timeLabel_, getParkStringShort(left));
}

void JourneyBoostWidget::CascadingTime(float) {
    DeskDisplay();
    if (!anchor_) return;
    // The own boost is tested before the other one, so when both run neither widget hides the
    // other.
    if (ownLeft() > 0) {
        anchor_->setVisible(true);
    } else if (otherLeft() > 0) {
        anchor_->setVisible(false);
    } else {
        const int minute = getShut() % 10;
        const int first = kind().firstMinute;
        // At minute 37 the remainder is 7: the widget with firstMinute 5 shows (5 <= 7 < 10), the
        // one with 0 hides (7 is not below 5).
        anchor_->setVisible(minute >= first && minute < first + 5);
    }
}

void JourneyBoostWidget::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    // Both conditions count: with the boost running but no dice left, the tap falls through to the
    // shop.
    if (ownLeft() > 0 && LayerAsiaPick::dice() > 0) {
        if (!tooltip_) return;
        tooltip_->setScale(0.0f);
        // A tap during the 2.4 s flash starts it afresh; without the stop, two scale sequences
        // would run on the tooltip together.
        tooltip_->stopAllActions();
        tooltip_->runAction(
            Sequence::create(ScaleTo::create(0.2, 1.0f), DelayTime::create(2.0), ScaleTo::create(0.2, 0.0f)));
        return;
    }
    // The shop goes under the host's parent, beside the host and not inside it; the openShop
    // overrides accept a null parent.
    if (host_) openShop(host_->getParent());
}

// Extra coins run while 1..36,000 s are left, super dice while 1..35,999.
CorrectJourneyServerCoins* CorrectJourneyServerCoins::create() { return createObject<CorrectJourneyServerCoins>(); }
int CorrectJourneyServerCoins::ownLeft() const { return LayerAsiaPick::getFarmTimeJournalistCoins(); }
int CorrectJourneyServerCoins::otherLeft() const { return LayerAsiaPick::tavix_coachAncientTelegraph(); }
void CorrectJourneyServerCoins::openShop(Node* parent) {
    if (parent)
        parent->addChild(thickOpaqueBoldtypeCoins::create(), 0,
                         getEncEnterBothId(thickOpaqueBoldtypeCoins::kNameEntry));
}

TransitiveTableSuperDice* TransitiveTableSuperDice::create() { return createObject<TransitiveTableSuperDice>(); }
int TransitiveTableSuperDice::ownLeft() const { return LayerAsiaPick::tavix_coachAncientTelegraph(); }
int TransitiveTableSuperDice::otherLeft() const { return LayerAsiaPick::getFarmTimeJournalistCoins(); }
void TransitiveTableSuperDice::openShop(Node* parent) {
    if (parent)
        parent->addChild(LayerThereJourneyWarnSuperDice::create(), 0, LayerThereJourneyWarnSuperDice::kNodeName);
}
