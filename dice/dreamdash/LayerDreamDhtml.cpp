#include "dice/dreamdash/LayerDreamDhtml.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;

namespace {
constexpr int kTimelineEntry = 2505;
constexpr int kButton = 56;
constexpr int kCountdownGroup = 18;
constexpr int kCountdown = 1379;
constexpr int kBadge = 186;
}  // namespace

LayerDreamDhtml::~LayerDreamDhtml() {
    unschedule(&LayerDreamDhtml::CascadingTime);
    for (Ref* r : held_) r->release();
}

void LayerDreamDhtml::hold(Node* node) {
    if (!node) return;
    node->retain();
    held_.push_back(node);
}

void LayerDreamDhtml::setRootThan(Node* icon, Node* parent) {
    icon_ = icon;
    hold(icon_);
    if (icon_) {
        icon_->setVisible(GameDreamHat::TriangulationLeftTime() > 0);
        Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
        icon_->runAction(timeline);
        timeline->gotoFrameAndPause(0);
    }
    if (parent && !getParent()) parent->addChild(this, 0, kName);
    button_ = wirePopupButton(childByEntry(icon_, kButton),
                              [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    hold(button_);
    countdown_ = textByEntry(childByEntry(button_, kCountdownGroup), kCountdown);
    hold(countdown_);
    badge_ = childByEntry(button_, kBadge);
    hold(badge_);
    badgeLabel_ = textChild(badge_);
    hold(badgeLabel_);
    DeskDisplay();
    schedule(&LayerDreamDhtml::CascadingTime, 1.0f);
}

void LayerDreamDhtml::DeskDisplay() {
    const int dice = GameDreamHat::availableDice();
    if (badge_) badge_->setVisible(dice > 0);
    dream_dash::setLabel(badgeLabel_, std::to_string(dice));
    const int left = GameDreamHat::TriangulationLeftTime();
    if (icon_) icon_->setVisible(left > 0);
    dream_dash::setLabel(countdown_, RankTimeString(left > 0 ? left : 0));
}

void LayerDreamDhtml::CascadingTime(float) { DeskDisplay(); }

void LayerDreamDhtml::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    // The league map until its guide was shown, then the board: as the home queue opens it.
    GameDreamHat::enterSuspend();
}
