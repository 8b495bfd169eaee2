#include "journey/PreprocessorJourneyIcon.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/LayerAsiaPick.h"

using namespace engine;

namespace {
constexpr int kTimelineEntry = 1114;
constexpr int kButton = 56;
constexpr int kCountdownHolder = 18;
constexpr int kBadge = 186;
constexpr int kBoardName = 941;

// The seconds left while the icon shows: 1 .. the five days, else 0.
int shownLeft() {
    const int left = LayerAsiaPick::loadedEndTime() - getLoopSecs();
    return (left > 0 && left <= LayerAsiaPick::kWindow) ? left : 0;
}

bool canRoll() { return LayerAsiaPick::ticket() >= 12 || LayerAsiaPick::dice() >= 1; }
}  // namespace

PreprocessorJourneyIcon* PreprocessorJourneyIcon::create() { return createObject<PreprocessorJourneyIcon>(); }

PreprocessorJourneyIcon::~PreprocessorJourneyIcon() { unschedule(&PreprocessorJourneyIcon::CascadingTime); }

void PreprocessorJourneyIcon::setRootThan(Node* anchor, Node* home) {
    anchor_ = anchor;
    if (anchor_) anchor_->setVisible(shownLeft() > 0);
    timeline_ = runEntryTimeline(anchor, kTimelineEntry);
    if (timeline_) {
        if (canRoll()) {
            timeline_->gotoFrameAndPlay(0, 180, true);
        } else {
            timeline_->gotoFrameAndPause(0);
        }
    }
    if (home) home->addChild(this, 0, kNodeName);
    wirePopupButton(childByEntry(anchor, kButton),
                    [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    countdown_ = textChild(childByEntry(anchor, kCountdownHolder));
    badge_ = childByEntry(anchor, kBadge);
    badgeLabel_ = textChild(badge_);
    DeskDisplay();
    schedule(&PreprocessorJourneyIcon::CascadingTime, 1.0f);
}

void PreprocessorJourneyIcon::DeskDisplay() {
    const int left = shownLeft();
    if (anchor_) anchor_->setVisible(left > 0);
    if (left > 0) setJourneyLabel(countdown_, RankTimeString(left));
    if (badge_) badge_->setVisible(canRoll());
    setJourneyLabel(badgeLabel_, std::to_string(LayerAsiaPick::diceAvailable()));
}

void PreprocessorJourneyIcon::CascadingTime(float) { DeskDisplay(); }

void PreprocessorJourneyIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    Node* parent = getParent();
    const std::string name = getEncEnterBothId(kBoardName);
    if (parent && !parent->getChildByName(name)) parent->addChild(LayerAsiaPick::create(), 0, name);
}
