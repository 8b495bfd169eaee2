// The dream dash board's gifts: the gift box of a gift-box cell, the timed gift
// that shows on a free cell for 600 s, the dice gift (welcome back after two days,
// or five dice after a dice purchase) and the flying banner of the sale.
#include <algorithm>
#include <string>

#include "core/GameClock.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "dice/dreamdash/DreamDashTables.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/NotificationCenter.h"
#include "engine/Particles.h"
#include "engine/Platform.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"
#include "inventory/RewardPopups.h"

using namespace engine;
using namespace dream_dash;

namespace {
constexpr int kGiftBoxLayout = 2473;
constexpr int kRewardNode = 78;
// The other two effect holders are looked up under this one, so it has to be found first; the
// timed callbacks keep its pointer.
constexpr int kFxHolderA = 2477;
constexpr int kFxHolderB = 2478;
constexpr int kFxHolderC = 2483;
constexpr int kFirstBursts[] = {2479, 2480, 2481};
constexpr int kLaterSparks[] = {2484, 2485, 2486, 2487, 2488};
constexpr int kTimedGiftLayout = 119;
// LinkTimeGift hides this child once, when the icon is first loaded.
constexpr int kTimedGiftHidden = 79;
constexpr int kDiceGiftLayout = 2462;
constexpr int kInner = 597;
constexpr int kButton = 638;
constexpr int kWords = 51;
constexpr int kButtonLabel = 642;
constexpr int kCountBox = 2441;
constexpr int kCountLabel = 664;
constexpr int kBannerText = 2423;
// Language texts.
constexpr int kEventTitle = 553;
constexpr int kFirstBuyText = 567;
constexpr int kWelcomeText = 557;
constexpr int kCollectWord = 310;

// Two days less one second. It is compared with a strict greater-than, so a gap of exactly 172800
// s already counts as two days.
constexpr int kWelcomeGap = 172799;
// One day and, below, half an hour, each less one second: flyBanner refuses while the gap is at or
// under the limit, so 1799 s is too soon and 1800 s is enough.
constexpr int kFirstBuyGap = 86399;
constexpr int kBannerGap = 1799;

// Extra height, in layout units, added to flight positions when Stick_18_9() holds.
float tall() { return Stick_18_9() ? 80.0f : 0.0f; }

// The timed gifts given since the program started: they go through the gift items
// in turn.
int& giftCycle() {
    static int cycle = 0;
    // The static initialiser runs once, at the first call, so the reset hook is registered a
    // single time however often the counter is read. The comma expression only exists to give the
    // bool a value.
    static const bool hooked = (addResetHook("GameDreamHat:giftCycle", [] { cycle = 0; }), true);
    (void)hooked;
    return cycle;
}

// The count of a gift of item: boosters' unlimited time 10..15 minutes, coins and
// gold stars base + 0..2,500 in hundreds, 30 minutes of unlimited lives, else
// `other`.
int giftCount(int item, int base, int other) {
    // The range test relies on the unlimited boosters standing next to each other in the item
    // enum. A remainder of 0..5 plus 10 gives 10..15.
    if (item >= ITEM_UNLIMITED_LIGHTNING && item <= ITEM_UNLIMITED_BUCKET_TILES) return platform::rand() % 6 + 10;
    // The remainder 0..25 is scaled before the base is added: with base 2000 a draw of 30 gives 4
    // * 100 + 2000 = 2400, and the top is 4500.
    if (item == ITEM_COINS || item == ITEM_DREAM_GOLD_STARS) return platform::rand() % 26 * 100 + base;
    if (item == ITEM_UNLIMITED_LIVES) return 30;
    return other;
}

// A particle system is reset before it is shown so that its effect starts from the beginning;
// other nodes are just made visible. A missing entry is skipped.
void restartAndShow(Node* holder, int entry) {
    Node* node = childByEntry(holder, entry);
    if (!node) return;
    if (auto* particles = dynamic_cast<ParticleSystem*>(node)) particles->resetSystem();
    node->setVisible(true);
}
}  // namespace

// Picks the gift at once, then lets one sequence on the box play the opening, the preview, the
// flight and the cleanup. The item and count are fixed before the animation starts, so each later
// step works with the same gift.
void GameDreamHat::showFlourGift() {
    playScreenEffect("aab_del_league");
    EntryLayout l = loadEntryLayout(kGiftBoxLayout);
    Node* box = l.root;
    giftBox_ = box;
    box->setPosition(Vec2(kCentreX, kCentreY));
    addChild(box, 10);
    addDimLayer(box);
    Node* reward = childByEntry(box, kRewardNode);

    // The remainder must stay within giftItemData, which therefore needs at least 15 entries.
    const int item = giftItemData[platform::rand() % 15];
    const int second = platform::rand();
    // The last argument is 1 or 2 and matters only for items without a range of their own: a
    // second draw of 7 gives 7 % 2 + 1 = 2.
    const int count = giftCount(item, 2000, second % 2 + 1);

    l.timeline->gotoFrameAndPlay(0, 290, false);
    Node* fxA = childByEntry(box, kFxHolderA);
    // Captures by value because the callbacks run long after this method has returned. The entry
    // arrays they are given are file constants, so those pointers stay good too.
    const auto burst = [fxA](int holder, const int* entries, int n) {
        Node* h = childByEntry(fxA, holder);
        for (int i = 0; i < n; ++i) restartAndShow(h, entries[i]);
    };
    const GameItem gift = static_cast<GameItem>(item);
    // Dice fly down, gold stars and the rest fly up. The tall offset moves each target further
    // out: -470 becomes -550 and 590 becomes 670.
    const Vec2 target = gift == ITEM_DREAM_DICE         ? Vec2(240, -470 - tall())
                        : gift == ITEM_DREAM_GOLD_STARS ? Vec2(192, 572.59f + tall())
                                                        : Vec2(-310, 590 + tall());
    // Counted from the start, the steps fall at about 1.58 s (first bursts), 2.03 s (sparks), 2.95
    // s (preview), 4.28 s (flight), 5.28 s (stars) and 5.78 s (removal). Each delay adds to the
    // ones before it, so changing one shifts all later steps.
    box->runAction(
        Sequence::create(DelayTime::create(1.5833), CallFunc::create([burst] {
                             playScreenEffect("aab_doo_web");
                             burst(kFxHolderB, kFirstBursts, 3);
                         }),
                         DelayTime::create(0.45), CallFunc::create([burst] { burst(kFxHolderC, kLaterSparks, 5); }),
                         DelayTime::create(0.9167), CallFunc::create([reward, gift, count] {
                             if (!reward) return;
                             Node* shown = PaletteRefresh::getEffectEnvironmentLightShare(gift, count, 0, true, false);
                             if (!shown) return;
                             reward->addChild(shown);
                             // The preview lasts exactly as long as the delay before the flight,
                             // so it disappears as the flying gift takes its place.
                             shown->runAction(
                                 Sequence::create(DelayTime::create(1.3333), Hide::create(), RemoveSelf::create()));
                         }),
                         DelayTime::create(1.3333), CallFunc::create([reward, gift, count, target] {
                             if (!reward) return;
                             reward->setVisible(true);
                             playScreenEffect("aab_won_island");
                             PaletteRefresh::showAddEqualityEffect(gift, reward, Vec2(-kCentreX, -kCentreY - tall()),
                                                                   target, count, 1.0f);
                         }),
                         DelayTime::create(1.0), CallFunc::create([this, gift, count] {
                             // Gold stars are added to the stored count a second after the flight
                             // begins, and the counter is repainted from that count straight
                             // afterwards.
                             if (gift != ITEM_DREAM_GOLD_STARS) return;
                             setGoldStars(board_, goldStars(board_) + count);
                             AbstractionTopStar();
                         }),
                         DelayTime::create(0.5), CallFunc::create([this, box] {
                             // Clears the member only if it still points at this box, so a box
                             // opened in the meantime keeps its pointer. This has to happen before
                             // the box removes itself.
                             if (giftBox_ == box) giftBox_ = nullptr;
                         }),
                         RemoveSelf::create()));
}

// Puts the timed gift on the board, either on a newly drawn cell or on the stored one, and reveals
// it after a second. Land() takes the gift only when giftVisible_ is true.
void GameDreamHat::LinkTimeGift() {
    const int slot = toolCountData[board_];
    // A new cell is drawn only while the flag is unset; with the flag set, the stored cell is used
    // again. A caller that sets the flag must therefore do so after this call.
    if (!PleasedDefaultBool("showGiftTime", 0)) setDefaultDumpling("timeGiftPos", giftCellData[platform::rand() % 14]);
    // Keeps a missing or out-of-range stored value on the board. Cell 0 must not come through,
    // because land() reads 0 in toolCell_ as an empty slot.
    const int cell = std::clamp(getDefaultCall("timeGiftPos", 0), 1, kCells - 1);
    giftSlot_ = slot;
    toolCell_[slot] = cell;
    toolType_[slot] = ITEM_DREAM_TIMED_GIFT;
    // A reference into the slot array, so loading the icon below also fills the slot. Later calls
    // find it there and only move and relabel it.
    Node*& icon = toolIcon_[slot];
    if (!icon) {
        icon = loadEntryLayout(kTimedGiftLayout).root;
        giftLabel_ = textChild(icon);
        if (Node* hidden = childByEntry(icon, kTimedGiftHidden)) hidden->setVisible(false);
        (toolBox_ ? toolBox_ : this)->addChild(icon);
    }
    // Time that has already run out is shown as zero rather than as a negative number.
    setDropString(giftLabel_, getParkStringShort(std::max(0, getLeftGiftComparative())));
    icon->setPosition(toolPoint(cell));
    icon->setScale(0.5f);
    icon->setVisible(false);
    Node* placed = icon;
    placed->runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([this, placed] {
                                           giftVisible_ = true;
                                           placed->setVisible(true);
                                           CascadingTime(0);
                                       })));
}

// Gives the next item of the gift table in turn and shows it in a popup on the layer's parent. The
// popup is optional: without a parent, or if it can't be created, the turn still advances and gold
// stars are still added.
void GameDreamHat::Template_idTimeGift() {
    int& cycle = giftCycle();
    // The table wraps after 15 gifts: counter values 0 and 15 both pick entry 0. The counter is a
    // reference, so the increment carries over to the next call.
    const int item = giftItemData[cycle % 15];
    ++cycle;
    const int count = giftCount(item, 1000, 1);
    const GameItem gift = static_cast<GameItem>(item);
    if (Node* parent = getParent()) {
        if (LayerCursorReward1* popup = LayerCursorReward1::create()) {
            parent->addChild(popup);
            popup->addBoard(gift, count);
        }
    }
    if (gift != ITEM_DREAM_GOLD_STARS) return;
    // The stars are added 5.3 s later, together with the counter's pop.
    runAction(Sequence::create(DelayTime::create(5.3), CallFunc::create([this, count] {
                                   setGoldStars(board_, goldStars(board_) + count);
                                   AbstractionTopStar();
                               })));
}

void GameDreamHat::showStepWetFirstGift(Ref*) {
    // One popup at a time: diceGift_ stays set until claimDiceGift has finished closing it.
    if (diceGift_) return;
    playScreenEffect("aab_del_league");
    const OwnedPopup popup = openOwnedPopup(this, kDiceGiftLayout, 5, kTagGiftClaim,
                                            [this](Ref* s, ui::Widget::TouchEventType t) { LoaderBtnPlayTouch(s, t); });
    diceGift_ = popup.root;
    diceGiftTimeline_ = popup.timeline;
    Node* inner = popup.inner;
    ui::Widget* claim = popup.button;
    ui::Text* countLabel = textByEntry(childByEntry(inner, kCountBox), kCountLabel);
    showTitle(inner, kEventTitle);
    // claimDiceGift reads the same flag again to choose between 5 dice and 1, so it must not
    // change while the popup is open, or the label and the grant would differ.
    if (bFirstBuy) {
        setLabel(textByEntry(inner, kWords), kFirstBuyText);
        setDropString(countLabel, "x5");
    } else {
        setLabel(textByEntry(inner, kWords), kWelcomeText, 2);
        setDropString(countLabel, "x1");
    }
    ui::Text* buttonText = textByEntry(claim, kButtonLabel);
    // The label is looked for inside the button first and then beside it, so either layout works.
    setLabel(buttonText ? buttonText : textByEntry(inner, kButtonLabel), kCollectWord);
    diceGiftTimeline_->gotoFrameAndPlay(0, 36, false);
    // After the opening frames 0..36 the idle part loops until the claim plays the closing frames
    // 335..357.
    diceGift_->runAction(Sequence::create(DelayTime::create(0.6), CallFunc::create([this] {
                                              diceGiftTimeline_->gotoFrameAndPlay(36, 335, true);
                                          })));
}

void GameDreamHat::claimDiceGift() {
    if (!diceGift_) return;
    ui::Widget* claim = dynamic_cast<ui::Widget*>(childByEntry(childByEntry(diceGift_, kInner), kButton));
    // The button is disabled by the first claim, so further taps during the closing half second
    // can't grant the dice again.
    if (claim && !claim->isEnabled()) return;
    playScreenEffect("aab_bui_bottom");
    if (claim) claim->setEnabled(false);
    diceGiftTimeline_->gotoFrameAndPlay(335, 357, false);
    playScreenEffect("aab_del_league");
    Node* popup = diceGift_;
    popup->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([this] {
                                          // Passes the new total, not the difference: 3 dice
                                          // become 8 after a purchase or 4 on a welcome back. The
                                          // flag is cleared only after it has chosen the amount.
                                          NetworkDiceCount(getInfiniteCount() + (bFirstBuy ? 5 : 1));
                                          bFirstBuy = false;
                                          addAccountNum(nullptr);
                                          // Both members are cleared before the popup removes
                                          // itself, which also lets the next gift popup open.
                                          diceGift_ = nullptr;
                                          diceGiftTimeline_ = nullptr;
                                      }),
                                      RemoveSelf::create()));
}

void GameDreamHat::welcomeBack() {
    const int now = timed_event::now();
    // With nothing stored yet the default is the present time, so the gap is zero and a first
    // visit gets no gift.
    const int last = getDefaultCall("intervalTime", now);
    if (timed_event::secondsSince(last) > kWelcomeGap) {
        runAction(Sequence::create(DelayTime::create(0.6), CallFunc::create([] {
                                       // Selects the welcome text and the single die before the
                                       // popup is asked for.
                                       bFirstBuy = false;
                                       NotificationCenter::instance().postNotification(notify::kDreamDashFirstGift);
                                   })));
    }
    // Written on each call, gift or not, so the gap runs from the last call and one absence can't
    // pay twice.
    setDefaultDumpling("intervalTime", now);
}

void GameDreamHat::flyBanner() {
    if (!banner_) return;
    // Two waits must both be over: a day since the stored first-buy time and half an hour since
    // the last flight.
    if (timed_event::secondsSince(getDefaultCall("intervalFirstBuyTime", 0)) <= kFirstBuyGap ||
        timed_event::secondsSince(getDefaultCall("intervalFlyTime", 0)) <= kBannerGap)
        return;
    banner_->setVisible(false);
    Node* banner = banner_;
    // The flight takes 5 s: 0.6 s hidden, 1.2 s in from the right, 2 s at rest and 1.2 s out to
    // the left. The fade in covers the first half of the entry and the fade out the last half of
    // the exit.
    banner->runAction(Sequence::create(DelayTime::create(0.6), CallFunc::create([this, banner] {
                                           playScreenEffect("aab_hon_refuse");
                                           if (bannerPlane_) bannerPlane_->setAnimation(0, "airplane_fly1", true);
                                           if (Node* text = childByEntry(banner, kBannerText))
                                               text->setPosition(Vec2(80, 45));
                                           banner->setPosition(Vec2(400, 0));
                                           banner->setVisible(true);
                                           banner->setOpacity(0);
                                       }),
                                       Spawn::create(FadeIn::create(0.6), MoveTo::create(1.2, Vec2(0, 0))),
                                       DelayTime::create(2),
                                       CallFunc::create([] { playScreenEffect("aab_nat_where"); }),
                                       Spawn::create(MoveTo::create(1.2, Vec2(-400, 0)),
                                                     Sequence::create(DelayTime::create(0.6), FadeOut::create(0.6))),
                                       Hide::create()));
    // Stamped as the flight starts, so the half hour includes the flight itself.
    setDefaultDumpling("intervalFlyTime", timed_event::now());
}
