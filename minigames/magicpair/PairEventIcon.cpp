#include "minigames/magicpair/PairEventIcon.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/MagicPairHelpers.h"
#include "minigames/magicpair/SockTurningGameStart.h"
#include "minigames/magicpair/TicketEventState.h"

using namespace engine;

namespace {
constexpr int kButton = 56;
constexpr int kCountdownHolder = 18;
constexpr int kBadge = 186;
constexpr const char* kTickKey = "ticket_icon_tick";
}  // namespace

PairEventIcon::~PairEventIcon() {
    unschedule(kTickKey);
    if (iconNode_) iconNode_->release();
}

void PairEventIcon::setRootThan(Node* iconNode, Node* parent) {
    if (!iconNode || !parent) return;
    iconNode->retain();
    if (iconNode_) iconNode_->release();
    iconNode_ = iconNode;
    if (Timeline* timeline = magic_pair::runEntryTimeline(iconNode, timelineEntry()))
        timeline->gotoFrameAndPlay(0, 110, true);
    if (!getParent()) parent->addChild(this, 0, nodeName());
    wirePopupButton(childByEntry(iconNode, kButton),
                    [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    countdown_ = textChild(childByEntry(iconNode, kCountdownHolder));
    badge_ = childByEntry(iconNode, kBadge);
    badgeLabel_ = textChild(badge_);
    DeskDisplay();
    schedule([this](float dt) { CascadingTime(dt); }, 1.0f, kTickKey);
}

void PairEventIcon::DeskDisplay() {
    if (!iconNode_) return;
    const TicketEventState& s = state();
    const int left = s.left();
    iconNode_->setVisible(left > 0);
    if (left > 0 && countdown_) countdown_->setString(RankTimeString(left));
    const bool enough = s.ticket() >= s.cost();
    if (badge_) badge_->setVisible(enough);
    if (enough && badgeLabel_) badgeLabel_->setString(std::to_string(int(s.playable().x)));
}

void PairEventIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (pressFeedback(sender, type)) openEvent(getParent());
}

MagicPairShip* MagicPairShip::create() { return createObject<MagicPairShip>(); }

const TicketEventState& MagicPairShip::state() const { return magicPairState(); }

void MagicPairShip::openEvent(Node* parent) { Built_inOverflowPairStart::open(parent); }

MonkeyRunModule* MonkeyRunModule::create() { return createObject<MonkeyRunModule>(); }

const TicketEventState& MonkeyRunModule::state() const { return monkeyRunState(); }

void MonkeyRunModule::openEvent(Node* parent) {
    playScreenEffect("aab_oth_follow");
    SockTurningGameStart::open(parent);
}
