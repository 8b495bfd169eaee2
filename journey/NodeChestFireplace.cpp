/*
 * Binds a chest and its countdown to nodes of a building panel's layout and keeps them current.
 * setRootThan() has to come first: it looks up the nodes under the anchor, adds this node to the
 * panel, fills the tooltip and starts a one-second tick. That tick, CascadingTime(), writes the
 * same time string to the label and the tooltip and hides the anchor at zero. The building is read
 * from TwostoryAsiaChantBuild::buildingIndex on each use, not stored.
 */
#include "journey/NodeChestFireplace.h"

#include <algorithm>
#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/LayerAsiaPick.h"
#include "journey/TwostoryAsiaChantBuild.h"

using namespace engine;

namespace {
constexpr int kLayout = 993;
constexpr int kNameEntry = 976;
constexpr int kButton = 56;
constexpr int kTimeHolder = 888;
constexpr int kLabel = 144;
constexpr int kTooltip = 1001;
constexpr int kTooltipLabel = 1002;
constexpr int kSlotPrefix = 73;
constexpr int kTooltipRow = 14;
constexpr int kIdleGuideStep = 6;

int building() { return std::clamp(TwostoryAsiaChantBuild::buildingIndex, 0, LayerAsiaPick::kBuildingCount - 1); }
bool idles() { return LayerAsiaPick::PriceIndex() >= kIdleGuideStep; }
}  // namespace

NodeChestFireplace* NodeChestFireplace::create() { return createObject<NodeChestFireplace>(); }

NodeChestFireplace::~NodeChestFireplace() { unschedule(&NodeChestFireplace::CascadingTime); }

void NodeChestFireplace::setRootThan(Node* anchor, Node* panel) {
    anchor_ = anchor;
    timeline_ = runEntryTimeline(anchor, kLayout);
    if (timeline_) {
        if (idles()) {
            timeline_->gotoFrameAndPlay(0, 220, true);
        } else {
            timeline_->gotoFrameAndPause(0);
        }
    }
    if (panel) panel->addChild(this, 0, getEncEnterBothId(kNameEntry));
    wirePopupButton(childByEntry(anchor, kButton), 0,
                    [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    timeLabel_ = textByEntry(childByEntry(anchor, kTimeHolder), kLabel);
    tooltip_ = childByEntry(anchor, kTooltip);
    tooltipLabel_ = textByEntry(tooltip_, kTooltipLabel);
    // The tooltip rests at scale 0 instead of being hidden, so a tap can open it with a scale
    // action alone.
    if (tooltip_) tooltip_->setScale(0.0f);
    const int b = building();
    const std::string prefix = getEncEnterBothId(kSlotPrefix);
    for (int i = 0; i < 3; ++i) {
        Node* slot = tooltip_ ? tooltip_->getChildByName(prefix + std::to_string(i)) : nullptr;
        // A building owns three neighbouring entries in the reward arrays: building 2 uses 6, 7
        // and 8.
        const auto at = static_cast<size_t>(3 * b + i);
        Node* icon = PaletteRefresh::getNode(TwostoryAsiaChantBuild::rewardItems[at],
                                             TwostoryAsiaChantBuild::rewardCounts[at], 20, true);
        if (!icon || !slot) continue;
        icon->setScale(0.39f);
        slot->addChild(icon);
    }
    // The direct call fills the texts and sets the anchor's visibility now; the scheduled tick
    // would leave them unset for the first second.
    CascadingTime(0.0f);
    schedule(&NodeChestFireplace::CascadingTime, 1.0f);
}

void NodeChestFireplace::CascadingTime(float) {
    const int left = LayerAsiaPick::NineRewardLeftTime(building());
    // A chest paused on frame 0 during the guide starts moving here once idles() turns true. The
    // frame test keeps a running loop from being restarted by each tick.
    if (timeline_ && idles() && timeline_->getCurrentFrame() == 0) timeline_->gotoFrameAndPlay(0, 150, true);
    const std::string time = getParkStringShort(left);
    setDropString(timeLabel_, time);
    setDropString(tooltipLabel_, journeyText(kTooltipRow) + time);
    if (anchor_) anchor_->setVisible(left > 0);
}

void NodeChestFireplace::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    if (!tooltip_) return;
    // A second tap while the tooltip is open drops the old sequence and starts again from scale 0,
    // so two sequences never pull at the scale together.
    tooltip_->setScale(0.0f);
    tooltip_->stopAllActions();
    tooltip_->runAction(
        Sequence::create(ScaleTo::create(0.2, 1.0f), DelayTime::create(2.0), ScaleTo::create(0.2, 0.0f)));
}
