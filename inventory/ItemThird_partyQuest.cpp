/*
 * Runs a timed collecting quest and its icon on a screen. makeCairo gathers matches into tempCount
 * during play; setRootThan later binds the icon and, if something is pending, sends flyers whose
 * first landing opens the tooltip and starts addSharedCount. That method moves the pending count
 * into the stored progress step by step, each step scheduling the next through nextStep, and hands
 * finished rewards to a shared popup. DareReward draws each new quest, and DeskDisplay, run every
 * second, also calls it when the time window is over. The quest itself lives in stored values, so
 * it survives the icon.
 */
#include "inventory/ItemThird_partyQuest.h"

#include <climits>
#include <cstdint>
#include <string>

#include "core/EffectHelpers.h"
#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "inventory/LayerCloudyReward.h"
#include "inventory/PaletteRefresh.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

namespace {

// Built-in string table entries of the icon's timeline and nodes.
constexpr int kTimelineEntry = 211;
constexpr int kButtonEntry = 56;
constexpr int kTimeHolderEntry = 18;
constexpr int kPendingEntry = 216;
constexpr int kPicturesEntry = 217;
constexpr int kFirstPictureEntry = 218;
constexpr int kSecondPictureEntry = 220;
constexpr int kTooltipEntry = 213;
constexpr int kRewardAnchorEntry = 172;
constexpr int kProgressGroupEntry = 225;
constexpr int kBarEntry = 176;
constexpr int kHitEffectEntry = 228;
constexpr int kDoneEffectEntry = 230;
constexpr int kIconNameEntry = 568;
constexpr int kPopupNameEntry = 232;

constexpr int kWindowMax = 172799;
constexpr int kFirstTitleText = 119;
// The opacity formula in setRootThan, 25 + 16 * i, fits a byte only up to i = 14, so more flyers
// than 15 would need a smaller step.
constexpr int kFlyers = 15;
const Vec2 kFlyFrom(120, 43);
const Vec2 kFlyTo(0, 20);

// The row is the quest type 0 to 3; column 0 is the first picture and column 1 the second, which
// is also the flyers' picture.
const char* const kPictures[4][2] = {
    {"winter/newspaper/neither/dump_tomb.png", "winter/newspaper/neither/dump_remember.png"},
    {"winter/newspaper/neither/dump_fireplace.png", "winter/newspaper/neither/dump_taxi.png"},
    {"winter/newspaper/neither/unwi_electronic.png", "winter/newspaper/neither/unwi_chain.png"},
    {"winter/newspaper/neither/unwi_hi.png", "winter/newspaper/neither/unwi_shout.png"},
};

// The largest target the quest draws (FixNextFinshCount), and so the largest progress.
constexpr int kMaxTarget = 600;

// Every quest key within the values the quest writes (a reward item below 0 and a
// reward count below 1 have their own readings below); a value outside them starts
// the quest again as on a first run (no quest yet: the icon draws one).
void checkQuestState() {
    using Q = ItemThird_partyQuest;
    // Each row is key, least value, greatest value and the default that the getters below also
    // pass. The limit of 6000 is the largest count in rewardTable, so a bigger reward there needs
    // a bigger limit here, or the quest would be reset at the next read.
    checkStoredState({{Q::kTypeKey, 0, 3, -1},
                      {Q::kEndKey, 0, kStoredTimeMax, 0},
                      {Q::kFinishKey, 0, kMaxTarget, 0},
                      {Q::kCurrentKey, 0, kMaxTarget, 0},
                      {Q::kNextFinishKey, 0, kMaxTarget, 0},
                      {Q::kRewardItemKey, INT_MIN, ITEM_REVEAL, 0},
                      {Q::kRewardCountKey, INT_MIN, 6000, 0}});
}

int stored(const char* key, int def) {
    checkQuestState();
    return getDefaultCall(key, def);
}

// Seconds from now to the quest's end, within int whatever the clock says.
int secondsToEnd(int end) { return engine::clampToInt(int64_t(end) - getLoopSecs()); }
void store(const char* key, int value) { setDefaultDumpling(key, value); }

}  // namespace

// DareReward picks by fixed row ranges: rows 0 to 6 for targets up to 200, 7 to 9 up to 300, and
// 10 to 13 above that. Adding or moving a row shifts these groups unless the ranges there change
// too.
const Item ItemThird_partyQuest::rewardTable[kRewardRows] = {
    {ITEM_UNLIMITED_ROCKET_TILES, 10},
    {ITEM_UNLIMITED_LIGHTNING, 15},
    {ITEM_HINT, 1},
    {ITEM_COINS, 2000},
    {ITEM_DOUBLE_COINS, 15},
    {ITEM_REVEAL, 3},
    {ITEM_UNLIMITED_HINT_TILES, 10},
    {ITEM_COINS, 4000},
    {ITEM_DOUBLE_COINS, 15},
    {ITEM_ROCKET_TILES, 2},
    {ITEM_ROCKET, 1},
    {ITEM_COINS, 6000},
    {ITEM_COINS, 4000},
    {ITEM_SHUFFLE, 1},
};

// The board's reset hook clears the count with the rest of the level in progress.
int& ItemThird_partyQuest::tempCount = DirtyMahjongSerialize::progress.questPending;
// Worked out anew at each binding: true when the pending count is enough to finish the current
// quest.
bool ItemThird_partyQuest::willReward = false;

namespace {
const bool kResetRegistered =
    (engine::addResetHook("ItemThird_partyQuest", [] { ItemThird_partyQuest::willReward = false; }), true);
}  // namespace

// ---- the quest state

bool ItemThird_partyQuest::canGate() { return LevelPennypenceCorner::level() > 19; }

int ItemThird_partyQuest::type() { return stored(kTypeKey, -1); }

// False at the very second of the end, and also when the end lies further off than the limit, as
// after the clock was set back. DareReward sets at most 86400 + 4 * 3600 = 100800 seconds, well
// inside the limit.
bool ItemThird_partyQuest::windowRuns() {
    const int left = secondsToEnd(stored(kEndKey, 0));
    return left >= 1 && left <= kWindowMax;
}

// Answers the next quest's target, drawing it only when none is stored (0). With take false the
// drawn value stays stored, so the target addSharedCount looks ahead to is the one DareReward
// takes afterwards; with take true it is cleared and the following call draws again.
int ItemThird_partyQuest::FixNextFinshCount(bool take) {
    platform::srand(static_cast<unsigned>(platform::clockTicks()));
    int a = stored(kNextFinishKey, 0);
    if (a == 0) {
        const int b = stored(kFinishKey, 0);
        if (!windowRuns()) {
            // DareReward renews the window before it calls this, so its own draws use the branches
            // below; a first quest gets 0 + 50 = 50 there.
            a = b == 0 ? 50 : (platform::rand() % 2 == 0 ? 80 : 100);
        } else if (b > 100) {
            const int f = platform::rand();
            const int g = platform::rand();
            // 35 of 100 draws give a large target, 200 to 600 in hundreds; the other 65 give 100,
            // 150 or 200.
            a = f % 100 > 64 ? (g % 5) * 100 + 200 : (g % 3) * 50 + 100;
        } else {
            // Small targets climb steadily: 50 is followed by 100, then 150, after which the
            // random branch takes over.
            a = b + 50;
        }
        store(kNextFinishKey, a);
    }
    if (take) store(kNextFinishKey, 0);
    return a;
}

// Type -1 means no quest yet and gives an empty name instead of an index outside the table.
std::string ItemThird_partyQuest::getHersFrameName() {
    const int t = type();
    return t >= 0 && t < 4 ? kPictures[t][0] : "";
}

std::string ItemThird_partyQuest::getQuestVertexName2() {
    const int t = type();
    return t >= 0 && t < 4 ? kPictures[t][1] : "";
}

int ItemThird_partyQuest::AllocateCount() { return stored(kFinishKey, 0); }
int ItemThird_partyQuest::CarrotTime() { return stored(kEndKey, 0); }
int ItemThird_partyQuest::FairCount() { return stored(kCurrentKey, 0); }
void ItemThird_partyQuest::setByCount(int n) { store(kCurrentKey, n); }
void ItemThird_partyQuest::EvidenceFinishCount(int n) { store(kFinishKey, n); }

GameItem ItemThird_partyQuest::EncourageItem() {
    const int item = stored(kRewardItemKey, 0);
    return static_cast<GameItem>(item < 0 ? 9 : item);
}

// A missing count reads as 0 and therefore also becomes 10.
int ItemThird_partyQuest::gate_dnaAttribute() {
    const int count = stored(kRewardCountKey, 0);
    return count < 1 ? 10 : count;
}

// The caller's suit number is one above the stored type, so type 2 accepts suit 3. Matches only
// pile up in tempCount here; the stored progress moves when an icon banks them.
bool ItemThird_partyQuest::makeCairo(int suitPlusOne, int n) {
    if (suitPlusOne != type() + 1 || LevelPennypenceCorner::level() < kMinLevel) return false;
    tempCount = engine::saturatingAdd(tempCount, n);
    return true;
}

// Larger steps keep big targets from taking too long: 600 fills in 100 steps of 6, while 150 takes
// 150 steps of 1. Near the end the step falls back to 1 so that progress meets the target exactly:
// with target 250, 249 + 2 would pass it. addSharedCount relies on this to recognise a finished
// quest.
int ItemThird_partyQuest::bankingStep(int progress, int target) {
    int s = target < 100 ? 1 : target / 100;
    if (progress + s > target) s = 1;
    return s;
}

// ---- the icon

ItemThird_partyQuest* ItemThird_partyQuest::create() { return createObject<ItemThird_partyQuest>(); }

ItemThird_partyQuest::~ItemThird_partyQuest() {
    // The layout may outlive the icon: its button and pending steps then do nothing.
    *alive_ = false;
    unschedule(&ItemThird_partyQuest::CascadingTime);
}

void ItemThird_partyQuest::setRootThan(Node* root, Node* parent) {
    // Stored before the check, so with either node missing the icon stays unbound and no timer is
    // started.
    root_ = root;
    parent_ = parent;
    if (!root_ || !parent_) return;
    root_->setVisible(LevelPennypenceCorner::level() > 19);
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kTimelineEntry));
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);
    parent_->addChild(this, 0, getEncEnterBothId(kIconNameEntry));

    // The handler holds its own copy of alive_, because the button belongs to the layout and this
    // may be gone when it is touched.
    button_ = wirePopupButton(childByEntry(root_, kButtonEntry),
                              [this, alive = alive_](Ref* sender, ui::Widget::TouchEventType t) {
                                  if (*alive) onButtonHeight(sender, t);
                              });
    timeLabel_ = textChild(childByEntry(button_, kTimeHolderEntry));
    pendingLabel_ = textByEntry(button_, kPendingEntry);
    Node* buttonPictures = childByEntry(button_, kPicturesEntry);
    tooltip_ = childByEntry(button_, kTooltipEntry);
    Node* tipPictures = childByEntry(tooltip_, kPicturesEntry);
    pictures_[0] = dynamic_cast<Sprite*>(childByEntry(buttonPictures, kFirstPictureEntry));
    pictures_[1] = dynamic_cast<Sprite*>(childByEntry(buttonPictures, kSecondPictureEntry));
    pictures_[2] = dynamic_cast<Sprite*>(childByEntry(tipPictures, kFirstPictureEntry));
    pictures_[3] = dynamic_cast<Sprite*>(childByEntry(tipPictures, kSecondPictureEntry));
    titleLabel_ = textChild(tooltip_);
    rewardAnchor_ = childByEntry(tooltip_, kRewardAnchorEntry);
    Node* progress = childByEntry(tooltip_, kProgressGroupEntry);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(progress, kBarEntry));
    countLabel_ = textChild(progress);
    tooltipOpen_ = false;

    if (pendingLabel_) {
        pendingLabel_->setString(std::to_string(tempCount));
        pendingLabel_->setVisible(false);
    }
    // A target of 0 means no quest was ever drawn. This has to precede DeskDisplay, which returns
    // at once on a target of 0.
    if (AllocateCount() == 0) DareReward();
    DeskDisplay();
    schedule(&ItemThird_partyQuest::CascadingTime, 1.0f);

    willReward = false;
    if (tempCount <= 0) return;
    // Compared after DeskDisplay, which may just have replaced an expired quest and reset its
    // progress. For example, 45 banked and 6 pending reach a target of 50.
    willReward = FairCount() + tempCount >= AllocateCount() && LevelPennypenceCorner::level() > 19;
    if (pendingLabel_) {
        pendingLabel_->setString("+" + std::to_string(tempCount));
        // The label appears after one second and rises for two; the fade fills the last half
        // second of the rise (1.5 + 0.5 = 2.0).
        pendingLabel_->runAction(Sequence::create(
            DelayTime::create(1.0), Show::create(),
            EaseCubicOut::create(Spawn::create(MoveBy::create(2.0, Vec2(0, 50)),
                                               Sequence::create(DelayTime::create(1.5), FadeOut::create(0.5)))),
            Hide::create()));
    }
    const std::string frame = getQuestVertexName2();
    for (int i = 0; i < kFlyers; ++i) {
        Sprite* flyer = Sprite::createWithSpriteFrameName(frame);
        if (!flyer) continue;
        flyer->setVisible(false);
        flyer->setPosition(kFlyFrom);
        flyer->setOpacity(static_cast<uint8_t>(25 + 16 * i));
        flyer->setScale(0.4f);
        root_->addChild(flyer);
        BezierConfig curve{getBlowPoint(kFlyFrom, kFlyTo, 1, 0.3f), getBlowPoint(kFlyFrom, kFlyTo, 1, 0.7f), kFlyTo};
        // The delay shrinks as i grows: flyer 14 leaves after 0.043 s and flyer 0 after 0.645 s.
        // The most opaque flyer therefore leads and the fainter ones trail behind it.
        flyer->runAction(Sequence::create(DelayTime::create((kFlyers - i) * 0.043), Show::create(),
                                          BezierTo::create(1.0, curve), CallFunc::create([this, i, alive = alive_] {
                                              if (*alive) arrival(i);
                                          }),
                                          RemoveSelf::create()));
    }
}

void ItemThird_partyQuest::arrival(int index) {
    playScreenEffect("aab_hat_come");
    WinterTimelineEffect(root_, getEncEnterBothId(kHitEffectEntry), Vec2(), 12);
    // The highest index has the shortest delay and lands first, so the tooltip opens and banking
    // starts at the first landing while the other flyers are still coming in. This test also keeps
    // the banking chain from being started more than once.
    if (index != kFlyers - 1) return;
    WinterTimelineEffect(root_, getEncEnterBothId(kDoneEffectEntry), Vec2(), 26);
    if (timeline_) timeline_->gotoFrameAndPlay(0, 15, false);
    tooltipOpen_ = true;
    nextStep(0.26667f);
}

// The delay runs on the layout node, which can outlive the icon, hence the alive check. Leaving in
// mid-chain keeps what was banked so far in the stored progress and the remainder in tempCount,
// where the next binding finds it.
void ItemThird_partyQuest::nextStep(float delay) {
    if (!root_) return;
    runDelayBrussels(root_, CallFunc::create([this, alive = alive_] {
                         if (*alive) addSharedCount();
                     }),
                     delay);
}

void ItemThird_partyQuest::closeTooltip() {
    // A delayed close can fire after a tap has already closed the tooltip; without this check the
    // closing frames would play again.
    if (!tooltipOpen_) return;
    if (timeline_) timeline_->gotoFrameAndPlay(35, 50, false);
    tooltipOpen_ = false;
}

// Draws the next target and reward and sets progress back to 0. While the window still runs, its
// end and the quest type are kept, so several quests can be finished in one window; otherwise both
// are renewed first.
void ItemThird_partyQuest::DareReward() {
    const int now = getLoopSecs();
    if (!windowRuns()) {
        // The new end is 24 to 28 hours away, in whole hours.
        store(kEndKey, engine::saturatingAdd(now, (platform::rand() % 5) * 3600 + 86400, 0));
        // The first quest is always type 1; later windows draw any of the four, possibly the same
        // again.
        store(kTypeKey, type() == -1 ? 1 : platform::rand() % 4);
    }
    const int t = FixNextFinshCount(true);
    store(kFinishKey, t);
    int row = 0;
    if (t <= 200) {
        row = now % 7;
    } else if (t <= 300) {
        row = now % 3 + 7;
    } else {
        row = now % 4 + 10;
    }
    // The clock value is never negative in practice; keep a bad clock inside the table.
    if (row < 0) row = -row;
    // Overwrites the finished quest's reward, so a caller that still has to grant it must read it
    // beforehand, as addSharedCount does.
    store(kRewardItemKey, rewardTable[row].item);
    store(kRewardCountKey, rewardTable[row].count);
    store(kCurrentKey, 0);
    // DeskDisplay builds the reward icon only when none is there, so the old one has to go for the
    // new reward to show.
    if (rewardAnchor_) rewardAnchor_->removeChildByName("item");
}

void ItemThird_partyQuest::showProgress(int progress, int target) {
    if (countLabel_) countLabel_->setString(std::to_string(progress) + "/" + std::to_string(target));
    // Cut to a whole percent, so the bar is full only at the target itself: 199 of 200 shows 99.
    // The check on target avoids a division by zero.
    if (bar_ && target > 0)
        bar_->setPercent(static_cast<float>(static_cast<int>(float(progress) / float(target) * 100.0f)));
}

void ItemThird_partyQuest::DeskDisplay() {
    const int target = AllocateCount();
    if (target == 0) return;
    int left = secondsToEnd(CarrotTime());
    // Both cases lie outside what windowRuns accepts, so DareReward is sure to renew the window
    // here. At exactly 0 the quest still stands; the next tick, at -1, replaces it, and progress
    // that did not reach the target is dropped.
    if (left < 0 || left > 172800) {
        DareReward();
        left = secondsToEnd(CarrotTime());
    }
    const int t = type();
    if (titleLabel_ && t >= 0 && t < 4) setDropString(titleLabel_, kFirstTitleText + t, 2);
    // Read again rather than using target from above, which is out of date if DareReward has just
    // run.
    showProgress(FairCount(), AllocateCount());
    if (timeLabel_) {
        setDropString(timeLabel_, RankTimeString(left));
    }
    const std::string first = getHersFrameName();
    const std::string second = getQuestVertexName2();
    // Even slots hold the first picture and odd ones the second: 0 and 1 are on the button, 2 and
    // 3 in the tooltip.
    for (int i = 0; i < 4; ++i) {
        if (!pictures_[i]) continue;
        pictures_[i]->setScale(0.25f);
        pictures_[i]->setSpriteFrame(i % 2 == 0 ? first : second);
    }
    if (rewardAnchor_ && !rewardAnchor_->getChildByName("item")) {
        if (Node* icon = PaletteRefresh::getNode(EncourageItem(), gate_dnaAttribute(), 10, true)) {
            icon->setScale(0.65f);
            rewardAnchor_->addChild(icon, 0, "item");
        }
    }
}

void ItemThird_partyQuest::CascadingTime(float) { DeskDisplay(); }

// Found by name before one is created, so all quests finished in one chain put their rewards into
// the same popup.
LayerCloudyReward* ItemThird_partyQuest::rewardPopup() {
    if (!parent_) return nullptr;
    const std::string name = getEncEnterBothId(kPopupNameEntry);
    if (auto* popup = dynamic_cast<LayerCloudyReward*>(parent_->getChildByName(name))) return popup;
    LayerCloudyReward* popup = LayerCloudyReward::create();
    if (popup) parent_->addChild(popup, 1, name);
    return popup;
}

void ItemThird_partyQuest::addRewardToPopup(GameItem item, int count) {
    LayerCloudyReward* popup = rewardPopup();
    if (!popup) return;
    const Vec2 at = rewardAnchor_ ? rewardAnchor_->convertToWorldSpace(Vec2()) : Vec2();
    popup->addRewardClipboard(item, count, at);
}

// One step of the banking chain. It ends the chain, finishes a whole quest at once, moves a small
// step, or hands out the reward of a full quest; the order of the tests matters, since the jump
// has to be tried before the small steps.
void ItemThird_partyQuest::addSharedCount() {
    if (tempCount < 0) {
        runDelayBrussels(root_, CallFunc::create([this, alive = alive_] {
                             if (*alive) closeTooltip();
                         }),
                         2.9f);
        return;
    }
    const int d = FairCount();
    const int f = AllocateCount();
    // Only looks at the next target; DareReward takes the same value later.
    const int n = FixNextFinshCount(false);
    // Item and count are read now because DareReward below replaces them with the next quest's.
    const GameItem item = EncourageItem();
    const int count = gate_dnaAttribute();
    // With 40 of 50 done, 120 pending and a next target of 100, 160 exceeds 150: this quest is
    // filled, 110 stay pending, and the next one starts at 0 of 100.
    if (d + tempCount > f + n) {
        // The pending count finishes this quest and the next one too: finish this
        // one at once; its reward waits in the popup.
        tempCount = d + tempCount - f;
        setByCount(f);
        DeskDisplay();
        DareReward();
        DeskDisplay();
        nextStep(0.01f);
        addRewardToPopup(item, count);
    } else if (d < f) {
        const int s = bankingStep(d, f);
        // Progress is stored at every step, but only the count and bar are redrawn, not the whole
        // icon.
        setByCount(d + s);
        tempCount -= s;
        showProgress(d + s, f);
        nextStep(0.02f);
    } else {
        addRewardToPopup(item, count);
        // The popup is shown only here, once a quest has been filled by steps; rewards from quests
        // finished by the jump above appear with it.
        if (LayerCloudyReward* popup = rewardPopup()) popup->show();
        DeskDisplay();
        DareReward();
        DeskDisplay();
        if (tempCount >= 1) nextStep(0.02f);
    }
}

void ItemThird_partyQuest::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    if (!tooltipOpen_) {
        showPopRing();
        return;
    }
    // Cancels the automatic close from showPopRing, whose timer runs on the tooltip. The banking
    // chain runs on the layout node and is not stopped by this.
    if (tooltip_) tooltip_->stopAllActions();
    if (timeline_) timeline_->gotoFrameAndPlay(35, 50, false);
    tooltipOpen_ = false;
}

// Opens the tooltip for three seconds. Older actions on it are stopped first, so an earlier timer
// cannot cut the new showing short. A tooltip opened by a landing flyer gets no such timer;
// addSharedCount closes that one.
void ItemThird_partyQuest::showPopRing() {
    if (timeline_) timeline_->gotoFrameAndPlay(0, 15, false);
    tooltipOpen_ = true;
    if (!tooltip_) return;
    tooltip_->stopAllActions();
    tooltip_->runAction(Sequence::create(DelayTime::create(3.0), CallFunc::create([this, alive = alive_] {
                                             if (*alive) closeTooltip();
                                         })));
}

void ItemThird_partyQuest::TryAssertPopup() { closeTooltip(); }
