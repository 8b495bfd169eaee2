/*
 * Binds a dice event's icon in the home layout and keeps its visibility, countdown and badge
 * current. The derived class supplies leftTime and diceAvailable; bindIcon holds the anchor, then
 * bindCounters finds the labels, draws once and starts the ticking.
 */
#include "dice/DiceHomeIcon.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/UIText.h"

using namespace engine;

namespace {
// Built-in string table entries of the icon's nodes.
constexpr int kButton = 56;
constexpr int kCountdown = 1379;
constexpr int kBadge = 186;
}  // namespace

ui::Widget* DiceHomeIcon::bindIcon(Node* icon, Node* parent, int timelineEntry, const char* name) {
    holdAnchor(icon);
    if (icon) {
        icon->setVisible(leftTime() > 0);
        runTimeline(timelineEntry, kRestOnFirstFrame);
    }
    // A layer that already has a parent stays where it is, since a node must not be added twice.
    if (parent && !getParent()) parent->addChild(this, 0, name);
    return wireButton(icon, kButton);
}

void DiceHomeIcon::bindCounters(Node* holder, int countdownGroup) {
    countdown_ = hold(textByEntry(childByEntry(holder, countdownGroup), kCountdown));
    badge_ = hold(childByEntry(holder, kBadge));
    badgeLabel_ = hold(textChild(badge_));
    DeskDisplay();
    tickEverySecond();
}

void DiceHomeIcon::DeskDisplay() {
    const int dice = diceAvailable();
    if (badge_) badge_->setVisible(dice > 0);
    if (badgeLabel_) setDropString(badgeLabel_, std::to_string(dice));
    const int left = leftTime();
    if (Node* icon = iconNode()) icon->setVisible(left > 0);
    // Past the end the seconds may be negative; the text stops at zero.
    if (countdown_) setDropString(countdown_, RankTimeString(left > 0 ? left : 0));
}
