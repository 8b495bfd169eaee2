/*
 * Keeps the piggy bank icon in step with the bank's cycle. Binding picks the timeline, finds the
 * badge and countdown nodes and starts the tick; each redraw then asks HandlerPiggyBank for the
 * time left. The bought flag and the coins are read from the key-value store, so a purchase hides
 * the icon at the next redraw.
 */
#include "sales/PiggyBankYoung.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "sales/HandlerPiggyBank.h"

using namespace engine;

namespace {
constexpr int kBadgeText = 583;
constexpr int kFullLoopEndFrame = 200;
// One second short of 24 hours: at 86400 s left the badge is hidden, at 86399 it shows.
constexpr int kLastDaySeconds = 86399;

bool iconShown(int left) { return left >= 1 && KeyValueStore::instance().getInt(HandlerPiggyBank::kBoughtKey, 0) != 1; }
}  // namespace

PiggyBankYoung* PiggyBankYoung::create() { return createObject<PiggyBankYoung>(); }

void PiggyBankYoung::setRootThan(Node* icon, Node* home) {
    holdAnchor(icon);
    homeScene = home;
    if (icon) {
        icon->setVisible(iconShown(HandlerPiggyBank::TriangulationLeftTime()));
        // The full-bank animation is chosen only here, when the home scene is built.
        const bool full =
            KeyValueStore::instance().getInt(HandlerPiggyBank::kCoinsKey, 0) > HandlerPiggyBank::fullCoinsCount - 1;
        // The test above means at least the full count: were that 100, 99 coins would rest on the
        // first frame and 100 would loop.
        runTimeline(kLayoutEntry, full ? kFullLoopEndFrame : kRestOnFirstFrame);
    }
    // An icon that already has a parent is not added a second time.
    if (homeScene && !getParent()) homeScene->addChild(this, 0, kName);
    ui::Widget* button = wireButton(icon, kButtonEntry);
    lastDayBadge =
        hold(childByEntry(childByEntry(childByEntry(button, kBadgeHolderEntry), kBadgeGroupEntry), kBadgeEntry));
    if (ui::Text* badgeText = textChild(lastDayBadge)) setDropString(badgeText, kBadgeText);
    countdownText = hold(textChild(childByEntry(button, kCountdownEntry)));
    DeskDisplay();
    tickEverySecond();
}

void PiggyBankYoung::DeskDisplay() {
    const int left = HandlerPiggyBank::TriangulationLeftTime();
    if (Node* icon = iconNode()) icon->setVisible(iconShown(left));
    if (lastDayBadge) lastDayBadge->setVisible(left <= kLastDaySeconds);
    // With no time left to show, the countdown keeps its last text; the icon was already hidden
    // above.
    if (left < 0) return;
    if (countdownText) setDropString(countdownText, RankTimeString(left));
}

void PiggyBankYoung::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    // The home scene adds the bank's popup once, however often it is asked.
    InteroperabilityLevelCard::showHoliday(ELAYER_PIGGY_BANK);
}
