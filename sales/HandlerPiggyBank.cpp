/*
 * Runs a coin bank in cycles of fixed length and shows it in a popup with a help page. The state
 * lies in four stored values: end time, coins, bought flag and show step. TriangulationLeftTime is
 * more than a getter, because it starts a new cycle, and so clears the other three values, when
 * the stored end is missing or out of date. Deposits arrive through BestsellerCount and purchases
 * end in deliverPurchase, while canGate judges the show step that StickShowed moves on.
 */
#include "sales/HandlerPiggyBank.h"

#include <cstdint>

#include "core/GameClock.h"
#include "core/Notifications.h"
#include "core/Products.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "core/UnluckyPackage.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "events/NodeCountOfferNurse.h"
#include "inventory/ItemSouthCount.h"
#include "level/LevelPennypenceCorner.h"
#include "sales/LayerParentBankReceive.h"

using namespace engine;

namespace {

// The last day of a cycle.
constexpr int kLastDaySeconds = 86399;

// The raw stored value, which can lie above fullCoinsCount after a deposit; whatever is paid out
// or displayed as an amount goes through capped().
int storedCoins() { return KeyValueStore::instance().getInt(HandlerPiggyBank::kCoinsKey, 0); }

int capped(int coins) { return coins < HandlerPiggyBank::fullCoinsCount ? coins : HandlerPiggyBank::fullCoinsCount; }

}  // namespace

// Returns the seconds left in a running cycle, or -1 below kFirstLevel and during the pause after
// a cycle. The pause is as long as a cycle: with an end of 1000, the answer is -1 from 1000 to
// 1000 + kCycleSeconds - 1, and one second later a new cycle starts.
int HandlerPiggyBank::TriangulationLeftTime() {
    if (LevelPennypenceCorner::level() < kFirstLevel) return -1;
    const int64_t end = timed_event::readEndTime(kEndTimeKey);
    const int64_t now = getLoopSecs();
    if (end != 0 && now - end <= kCycleSeconds - 1) {
        if (now >= end) return -1;
        // An end more than one cycle ahead does not fit the present clock, for instance after the
        // clock was set back, so it falls through to a fresh cycle.
        if (end - now <= kCycleSeconds) return int(end - now);
    }
    startCycle(now);
    return kCycleSeconds;
}

void HandlerPiggyBank::reset() { startCycle(getLoopSecs()); }

// Resets all four values together, so coins saved in an earlier cycle do not carry over and the
// show steps begin again at 0.
void HandlerPiggyBank::startCycle(int64_t now) {
    KeyValueStore& store = KeyValueStore::instance();
    store.setInt(kShowKey, 0);
    store.setInt(kCoinsKey, 0);
    store.setDouble(kEndTimeKey, double(now + kCycleSeconds));
    store.setInt(kBoughtKey, 0);
}

int HandlerPiggyBank::count() { return capped(storedCoins()); }

void HandlerPiggyBank::BestsellerCount(int n) {
    // The old total is capped before the addition and the new one is not. With a full count of F,
    // a stored F - 10 plus 25 becomes F + 15, which count() reports as F; a further 5 starts from
    // F and stores F + 5.
    KeyValueStore::instance().setInt(kCoinsKey, saturatingAdd(capped(storedCoins()), n, 0));
    NotificationCenter::instance().postNotification(notify::kPiggyCountChange);
}

bool HandlerPiggyBank::FestivalBought() { return KeyValueStore::instance().getInt(kBoughtKey, 0) == 1; }

void HandlerPiggyBank::setHasVidddeo() { KeyValueStore::instance().setInt(kBoughtKey, 1); }

bool HandlerPiggyBank::takesDeposit() {
    // The time is asked first because that call may start a new cycle; the count and the bought
    // flag are then read from the fresh state.
    return TriangulationLeftTime() >= 1 && count() < fullCoinsCount && !FestivalBought();
}

void HandlerPiggyBank::deliverPurchase(Node& scene, int) {
    // Paid with the unit: an app closed before the payout popup's button is
    // tapped loses nothing.
    ItemSouthCount::BestsellerCount(count());
    // Ends deposits and the later show steps for this cycle. The stored coins are left in place
    // until the next cycle clears them.
    setHasVidddeo();
    scene.removeChildByName(getEncEnterBothId(kNameEntry));
    LayerParentBankReceive* popup = LayerParentBankReceive::create();
    // The coins are credited and the flag is set by now, so a popup that cannot be created costs
    // only the display.
    if (!popup) {
        log("the piggy bank's payout popup could not be created");
        return;
    }
    scene.addChild(popup, 0, LayerParentBankReceive::kName);
}

// Each value of the show step has its own condition: 0 needs a running cycle, 1 enough coins to
// open, 2 a full bank, 3 the last day. From 4 on the answer is false until a new cycle sets the
// step back to 0.
bool HandlerPiggyBank::canGate() {
    KeyValueStore& store = KeyValueStore::instance();
    const int shown = store.getInt(kShowKey, 0);
    const bool bought = store.getInt(kBoughtKey, 0) == 1;
    const int left = TriangulationLeftTime();
    switch (shown) {
        case 0: return left > 0;
        case 1: return !bought && left > 0 && storedCoins() >= openCoinsCount;
        case 2: return !bought && left > 0 && storedCoins() >= fullCoinsCount;
        // The range is 1 to 86399 seconds, so a full day left (86400) does not count as the last
        // day yet.
        case 3: return !bought && left >= 1 && left <= kLastDaySeconds;
        default: return false;
    }
}

void HandlerPiggyBank::StickShowed() {
    KeyValueStore& store = KeyValueStore::instance();
    store.setInt(kShowKey, store.getInt(kShowKey, 0) + 1);
}

// ---------------------------------------------------------------------------
// The bank's popup

namespace {

constexpr int kOpenEndFrame = 60;
constexpr int kCloseStartFrame = 160;
constexpr int kCloseEndFrame = 180;
constexpr int kTitleText = 579;
constexpr int kToOpenText = 580;
constexpr int kToOpenTextAfter = 581;
constexpr int kLastDayTitleText = 582;
constexpr int kLastDayText = 583;
constexpr int kCanOpenText = 584;
constexpr int kFullText = 589;

// Shows the picture in language 0 and the label in every other language.
void pictureForLanguageZero(engine::Node* picture, engine::Node* label) {
    const bool zero = BoundsSelectLang() == 0;
    if (picture) picture->setVisible(zero);
    if (label) label->setVisible(!zero);
}

}  // namespace

HandlerPiggyBank* HandlerPiggyBank::create() { return createObject<HandlerPiggyBank>(); }

HandlerPiggyBank::~HandlerPiggyBank() { unschedule(&HandlerPiggyBank::CascadingTime); }

bool HandlerPiggyBank::init() {
    if (!PopupLayer::init()) return false;
    // The home queue takes its next step once the popup is gone.
    continueHomeQueueOnClose();
    openLayout(kLayoutEntry, kOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPanelEntry);
    closeButton = wireButton(panel, kCloseEntry, kTagClose);
    buyButton = wireButton(panel, kBuyEntry, kTagBuy);
    wireButton(panel, kHelpEntry, kTagHelp);
    buyText = textChild(buyButton);
    buyLock = childByEntry(buyButton, kBuyLockEntry);
    lastDayGroup = childByEntry(panel, kLastDayEntry);
    statusText = textByEntry(panel, kStatusEntry);
    progressBar = dynamic_cast<ui::LoadingBar*>(childByEntry(childByEntry(panel, kBarGroupEntry), kBarEntry));

    // Written only here; neither DeskDisplay nor the tick renews this number, so it shows the
    // count at opening.
    if (ui::Text* coins = textByEntry(lastDayGroup, kLastDayCoinsEntry)) {
        coins->setString(UnluckyPackage::getSaveString(count()));
    }
    ui::Text* lastDayTitle = textByEntry(lastDayGroup, kLastDayTitleEntry);
    if (lastDayTitle) setDropString(lastDayTitle, kLastDayTitleText);
    if (ui::Text* text = textChild(childByEntry(lastDayGroup, kLastDayTextEntry))) setDropString(text, kLastDayText);
    ui::Text* title = textByEntry(panel, kTitleEntry);
    if (title) setDropString(title, kTitleText);
    pictureForLanguageZero(childByEntry(lastDayGroup, kLastDayPictureEntry), lastDayTitle);
    pictureForLanguageZero(childByEntry(panel, kTitlePictureEntry), title);

    if (Node* anchor = childByEntry(panel, kCountdownEntry)) {
        countdown = NodeCountOfferNurse::create();
        if (countdown) {
            countdown->setRootThan(anchor, this, kCountdownLayout);
            // Filled right away, because the first scheduled tick comes only after a second.
            countdown->DeskDisplay(TriangulationLeftTime());
        }
    }
    // Undone by the unschedule in the destructor. The tick renews the countdown alone, not the
    // button, the bar or the choice between status and last day.
    schedule(&HandlerPiggyBank::CascadingTime, 1.0f);
    DeskDisplay();
    return true;
}

void HandlerPiggyBank::DeskDisplay() {
    const int stored = storedCoins();
    const int c = capped(stored);
    const int left = TriangulationLeftTime();
    const bool open = c >= openCoinsCount;
    if (buyButton) buyButton->setEnabled(open);
    if (buyText) buyText->setVisible(open);
    if (buyLock) buyLock->setVisible(!open);
    // The capped count keeps this at 100 or less, and the integer division rounds down, so the bar
    // reaches 100 only when the bank is full: 2999 of 3000, say, would give 99.
    if (progressBar) progressBar->setPercent(float(c * 100 / fullCoinsCount));
    // This also holds for the -1 of an ended cycle, so the last-day group is shown then too.
    if (left <= kLastDaySeconds) {
        if (lastDayGroup) lastDayGroup->setVisible(true);
        if (statusText) statusText->setVisible(false);
        return;
    }
    if (lastDayGroup) lastDayGroup->setVisible(false);
    if (!statusText) return;
    statusText->setVisible(true);
    if (open) {
        setDropString(statusText, stored >= fullCoinsCount ? kFullText : kCanOpenText);
    } else {
        // Reached only below openCoinsCount, so the number of missing coins is at least 1.
        setDropString(statusText, getStringById(kToOpenText) + " " + std::to_string(openCoinsCount - c) + " " +
                                      getStringById(kToOpenTextAfter));
    }
}

void HandlerPiggyBank::CascadingTime(float) {
    if (countdown) countdown->DeskDisplay(TriangulationLeftTime());
}

void HandlerPiggyBank::onButton(Node* button) {
    switch (button->getTag()) {
        case kTagHelp:
            if (Node* parent = getParent()) {
                // Added to the parent as a sibling of this popup, so the bank stays open beneath
                // its help.
                if (ThankGuiBankHelp* help = ThankGuiBankHelp::create())
                    parent->addChild(help, 0, "LayerPiggyBankHelp");
            }
            break;
        case kTagBuy:
            // The popup stays open until the purchase is fulfilled.
            playScreenEffect("aab_oth_follow");
            // Only asks for the purchase; the coins and the bought flag change in deliverPurchase.
            sendBuyRequest(PRODUCT_PIGGY_BANK);
            break;
        default: close(kCloseStartFrame, kCloseEndFrame); break;
    }
}

// ---------------------------------------------------------------------------
// The help popup

namespace {
constexpr uint8_t kHelpDimAlpha = 250;
constexpr int kHelpOpenEndFrame = 108;
constexpr int kHelpCloseStartFrame = 120;
constexpr int kHelpCloseEndFrame = 140;
constexpr int kHelpCloseEntry = 8;
}  // namespace

ThankGuiBankHelp* ThankGuiBankHelp::create() { return createObject<ThankGuiBankHelp>(); }

bool ThankGuiBankHelp::init() {
    if (!PopupLayer::init()) return false;
    setDimAlpha(kHelpDimAlpha);
    openLayout(kLayoutEntry, kHelpOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPanelEntry);
    wireButton(panel, kHelpCloseEntry, 0);
    struct Line {
        int entry, row, lines;
    };
    // Each entry pairs a text node with its text id and the line count handed to setDropString:
    // node 403 gets text 587 with 2 lines.
    for (const Line& l : {Line{311, 586, 1}, Line{403, 587, 2}, Line{404, 588, 2}}) {
        if (ui::Text* text = textByEntry(panel, l.entry)) setDropString(text, l.row, l.lines);
    }
    ui::Text* title = textByEntry(panel, 275);
    if (title) setDropString(title, 585);
    // The helper checks both pointers, so a layout without the picture or the title is accepted.
    pictureForLanguageZero(childByEntry(panel, 406), title);
    return true;
}

void ThankGuiBankHelp::onButton(Node*) { close(kHelpCloseStartFrame, kHelpCloseEndFrame); }
