#include "dice/monopoly/thanRiddle.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;

namespace {
constexpr int kTimelineEntry = 2049;
constexpr int kButton = 56;
constexpr int kCountdownGroup = 190;
constexpr int kCountdown = 1379;
constexpr int kBadge = 186;
}  // namespace

thanRiddle::~thanRiddle() {
    unschedule(&thanRiddle::CascadingTime);
    for (Ref* r : held_) r->release();
}

void thanRiddle::hold(Node* node) {
    if (!node) return;
    node->retain();
    held_.push_back(node);
}

void thanRiddle::setRootThan(Node* iconNode, Node* homeScene) {
    icon_ = iconNode;
    hold(icon_);
    if (icon_) {
        icon_->setVisible(LayerAvenueBeginning::TriangulationLeftTime() > 0);
        timeline_ = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
        icon_->runAction(timeline_);
        timeline_->gotoFrameAndPause(0);
    }
    home_ = homeScene;
    if (home_ && !getParent()) home_->addChild(this, 0, kName);
    button_ = wirePopupButton(childByEntry(icon_, kButton),
                              [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    hold(button_);
    countdown_ = textByEntry(childByEntry(icon_, kCountdownGroup), kCountdown);
    hold(countdown_);
    badge_ = childByEntry(icon_, kBadge);
    hold(badge_);
    badgeLabel_ = textChild(badge_);
    hold(badgeLabel_);
    DeskDisplay();
    schedule(&thanRiddle::CascadingTime, 1.0f);
}

void thanRiddle::DeskDisplay() {
    const int dice = LayerAvenueBeginning::diceAvailable();
    if (badge_) badge_->setVisible(dice > 0);
    if (badgeLabel_) setDropString(badgeLabel_, std::to_string(dice));
    const int left = LayerAvenueBeginning::TriangulationLeftTime();
    if (icon_) icon_->setVisible(left > 0);
    if (countdown_) setDropString(countdown_, RankTimeString(left > 0 ? left : 0));
}

void thanRiddle::CascadingTime(float) { DeskDisplay(); }

void thanRiddle::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    // One board at a time: a second tap while it opens adds nothing.
    if (!home_ || home_->getChildByName(LayerAvenueBeginning::kBoardName)) return;
    if (LayerAvenueBeginning* board = LayerAvenueBeginning::create())
        home_->addChild(board, 0, LayerAvenueBeginning::kBoardName);
}
