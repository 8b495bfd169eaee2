/*
 * Ties a home icon to its layout node and keeps its visibility, countdown and badge in step with
 * the event's stored state. setRootThan looks the parts up once, draws them through DeskDisplay
 * and then starts the one-second tick. The subclasses supply the state and the popup that a tap
 * opens.
 */
#include "minigames/magicpair/PairEventIcon.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "engine/UIText.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/SockTurningGameStart.h"
#include "minigames/magicpair/TicketEventState.h"

using namespace engine;

namespace {
constexpr int kButton = 56;
constexpr int kCountdownHolder = 18;
constexpr int kBadge = 186;
}  // namespace

void PairEventIcon::setRootThan(Node* iconNode, Node* parent) {
    // Without a bound anchor nothing below runs, so neither the labels nor the tick are set up.
    if (!bindAnchor(iconNode, parent, nodeName())) return;
    runTimeline(timelineEntry(), 110);
    wireButton(iconNode, kButton);
    countdown_ = hold(textChild(childByEntry(iconNode, kCountdownHolder)));
    badge_ = hold(childByEntry(iconNode, kBadge));
    badgeLabel_ = hold(textChild(badge_));
    DeskDisplay();
    tickEverySecond();
}

void PairEventIcon::DeskDisplay() {
    Node* icon = iconNode();
    if (!icon) return;
    const TicketEventState& s = state();
    const int left = s.left();
    icon->setVisible(left > 0);
    if (left > 0 && countdown_) countdown_->setString(RankTimeString(left));
    // The badge needs a balance of at least one level's cost. Below that it is hidden and its old
    // text is left alone, so a 0 is not written; the number is the whole levels payable.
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
