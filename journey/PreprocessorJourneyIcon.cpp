/*
 * Keeps the journey's home icon up to date and opens the board from it. setRootThan() binds the
 * layout nodes, picks the icon's motion, draws once and starts the one-second tick. DeskDisplay()
 * redraws the countdown and the badge from LayerAsiaPick's current state, so the icon stores no
 * counts of its own.
 */
#include "journey/PreprocessorJourneyIcon.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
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
    const int left = LayerAsiaPick::TriangulationLeftTime();
    return left > 0 ? left : 0;
}

// Twelve points count as a possible roll even with no dice in hand; 11 points and no dice do not.
bool canRoll() { return LayerAsiaPick::ticket() >= 12 || LayerAsiaPick::dice() >= 1; }
}  // namespace

PreprocessorJourneyIcon* PreprocessorJourneyIcon::create() { return createObject<PreprocessorJourneyIcon>(); }

void PreprocessorJourneyIcon::setRootThan(Node* anchor, Node* home) {
    holdAnchor(anchor);
    if (anchor) {
        anchor->setVisible(shownLeft() > 0);
        // The motion is chosen at binding; DeskDisplay() changes the badge but not the timeline.
        runTimeline(kTimelineEntry, canRoll() ? 180 : kRestOnFirstFrame);
    }
    // The parent test lets setRootThan() run again to bind new layout nodes without adding the
    // icon to the scene twice.
    if (home && !getParent()) home->addChild(this, 0, kNodeName);
    wireButton(anchor, kButton);
    countdown_ = hold(textChild(childByEntry(anchor, kCountdownHolder)));
    badge_ = hold(childByEntry(anchor, kBadge));
    badgeLabel_ = hold(textChild(badge_));
    DeskDisplay();
    tickEverySecond();
}

void PreprocessorJourneyIcon::DeskDisplay() {
    const int left = shownLeft();
    if (Node* anchor = iconNode()) anchor->setVisible(left > 0);
    // With no time left the text is not rewritten, since the line above has already hidden the
    // whole icon.
    if (left > 0) setDropString(countdown_, RankTimeString(left));
    if (badge_) badge_->setVisible(canRoll());
    setDropString(badgeLabel_, std::to_string(LayerAsiaPick::diceAvailable()));
}

void PreprocessorJourneyIcon::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    Node* parent = getParent();
    const std::string name = getEncEnterBothId(kBoardName);
    // The board is looked up by name first, so repeated taps do not stack a second one.
    if (parent && !parent->getChildByName(name)) parent->addChild(LayerAsiaPick::create(), 0, name);
}
