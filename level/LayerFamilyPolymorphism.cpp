/*
 * The win popup works in stages. init builds the panel and books the stars and progress of the
 * win; DeskDisplay then fixes the reward, sends the events, starts the after-win chain and
 * schedules grantCoins. A press may come before that payment or during the coin flight, so
 * onButton calls settleCoins to pay what is still open before it leaves. The flags rewardPaid_,
 * doubleStarted_ and doubleSettled_ are shared by both paths and keep a share from being paid
 * twice.
 */
#include "level/LayerFamilyPolymorphism.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/AndroidBridge.h"
#include "core/EffectHelpers.h"
#include "core/GameClock.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/Particles.h"
#include "engine/Saturate.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "inventory/TaxiInstanceChestIcon.h"
#include "level/AfterWinChain.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/ItemStarScared.h"
#include "level/LevelExits.h"
#include "level/LevelPennypenceCorner.h"
#include "level/LevelStart.h"

using namespace engine;

// Holds the time of the win before this one once init has run; 0 means there was none.
int LayerFamilyPolymorphism::lastWinTime = 0;
// Counts the presses that left this popup, not the popups opened. onButton uses whether it is odd
// or even.
int LayerFamilyPolymorphism::winCount = 0;

namespace {

const bool kResetRegistered = (engine::addResetHook("LayerFamilyPolymorphism",
                                                    [] {
                                                        LayerFamilyPolymorphism::lastWinTime = 0;
                                                        LayerFamilyPolymorphism::winCount = 0;
                                                    }),
                               true);

// Built-in string table entries: the layouts and their nodes.
constexpr int kRootLayoutEntry = 0;
constexpr int kRootOpenEndFrame = 150;
constexpr int kRaisedEntry = 3;
constexpr int kPanelLayoutEntry = 4;
constexpr int kWinAnimationEntry = 10;
constexpr int kWinAnimationTimelineEntry = 11;
constexpr int kContinueEntry = 12;
constexpr int kBoxEntry = 13;
constexpr int kLineEntries[3] = {14, 15, 16};
constexpr int kTotalEntry = 17;
constexpr int kEarnedEntry = 18;
constexpr int kRewardEntry = 19;
constexpr int kBadgeEntry = 21;
constexpr int kStarSlotEntry = 22;
constexpr int kStarEntry = 23;
constexpr int kJumpGroupEntry = 24;
constexpr int kJumpTextEntry = 25;
constexpr int kJumpButtonEntry = 26;
constexpr int kDoubleCoinsEntry = 27;
constexpr int kStarEffectEntry = 40;

// Language texts.
constexpr int kLevelText = 38;
constexpr int kCompleteText = 256;
constexpr int kContinueText = 82;
constexpr int kLineTexts[3] = {79, 80, 81};
constexpr int kJumpText = 155;

constexpr const char* kSkeleton = "con_purpose/con_macao/Spine_Level_Win.skel";
constexpr const char* kAtlas = "con_purpose/con_macao/Spine_Level_Win.atlas";
constexpr const char* kStarParticle = "zero/bbc_cal_bake.plist";
// The node on the popup's parent that the doubled share's coins fly on.
constexpr const char* kCoinHolderName = "LayerFamilyPolymorphismCoins";

// The win animation stays this long before it shrinks away, and the coins wait equally long, so
// the panel starts to move as the animation leaves. Levels up to kEarlyLevels have no such
// animation and use the short delay below.
constexpr double kCoinsDelay = 2.6667;
constexpr double kCoinsDelayEarly = 0.01;
// Equals 224 frames at 60 a second, the stretch grantCoins plays first, so the loop from frame 224
// on follows without a gap. Change it together with those frames.
constexpr double kLoopDelay = 3.7333;
constexpr int kEarlyLevels = 5;

float tallY(float normal, float tall) { return Stick_18_9() ? tall : normal; }

void setTextOf(ui::Text* t, int value) {
    if (t) t->setString(std::to_string(value));
}

}  // namespace

// The base is 100 and grows by 10 for each full 95 levels, as the integer division drops the rest:
// level 94 gives 100, level 95 gives 110 and level 200 gives 120. The bonus is a percentage on
// top, cut to whole coins: level 200 with a bonus of 50 gives 180.
int LayerFamilyPolymorphism::levelReward(int level, int bonus) {
    int r = level / 95 * 10 + 100;
    if (bonus >= 1) r = static_cast<int>((static_cast<float>(bonus) / 100.0f + 1.0f) * static_cast<float>(r));
    return r;
}

// Seconds since the previous win. The subtraction is done in 64 bits, so it cannot overflow before
// the result is clamped to int.
int LayerFamilyPolymorphism::getDeltaDhtmlTime() {
    return lastWinTime == 0 ? 0 : engine::clampToInt(int64_t(getLoopSecs()) - lastWinTime);
}

LayerFamilyPolymorphism* LayerFamilyPolymorphism::create() { return createObject<LayerFamilyPolymorphism>(); }

bool LayerFamilyPolymorphism::init() {
    if (!PopupLayer::init()) return false;
    // Kept for the life of the popup, because onButton changes the current level while labels,
    // reward and events belong to the level just won.
    level_ = LevelPennypenceCorner::level();
    openLayout(kRootLayoutEntry, kRootOpenEndFrame);
    Node* root = getRoot();

    if (level_ > kEarlyLevels) {
        playScreenEffect("aab_una_commit");
        // The animation is decoration: if it cannot be created, the popup goes on without it and
        // the coins keep the same delay.
        if (Skeleton* win = Skeleton::create(kSkeleton, kAtlas, 1)) {
            win->setAnimation(0, "idle", false);
            win->setPosition(Vec2(360, tallY(750, 830)));
            win->setScale(0.7f);
            addChild(win);
            win->runAction(Sequence::create(DelayTime::create(kCoinsDelay),
                                            Spawn::create(ScaleTo::create(0.2, 0.0f), FadeOut::create(0.2)),
                                            RemoveSelf::create()));
        }
    }

    if (Node* raised = childByEntry(root, kRaisedEntry)) {
        // Keeps this node in front of the panel, which is added to the same root afterwards.
        raised->setLocalZOrder(1);
        if (Stick_18_9()) raised->setPositionY(raised->getPositionY() + kPopupTallRaise);
    }

    const std::string panelFile = getEncEnterBothId(kPanelLayoutEntry);
    panelLayout_ = Layouts::createNode(panelFile);
    root->addChild(panelLayout_);
    panelTimeline_ = Layouts::createTimeline(panelFile);
    panelLayout_->runAction(panelTimeline_);
    // Held on its first frame until grantCoins plays it.
    panelTimeline_->gotoFrameAndPause(0);

    Node* panel = popupPanel(panelLayout_);
    buttons_[kTagClose] = wireButton(panel, kPopupCloseButton, kTagClose);
    setDropString(popupTitle(panel),
                  getStringById(kLevelText) + " " + std::to_string(level_) + " " + getStringById(kCompleteText));
    if (Node* animation = childByEntry(panel, kWinAnimationEntry)) {
        // The animation is a nested layout with a timeline of its own. When the node is missing
        // winTimeline_ stays null, which is why later uses test it.
        winTimeline_ = Layouts::createTimeline(getEncEnterBothId(kWinAnimationTimelineEntry));
        animation->runAction(winTimeline_);
        winTimeline_->gotoFrameAndPause(0);
    }
    buttons_[kTagContinue] = wireButton(panel, kContinueEntry, kTagContinue);
    setDropString(textChild(buttons_[kTagContinue]), kContinueText);

    Node* box = childByEntry(panel, kBoxEntry);
    for (int i = 0; i < 3; ++i) setDropString(textByEntry(box, kLineEntries[i]), kLineTexts[i]);
    totalLabel_ = textByEntry(box, kTotalEntry);
    earnedLabel_ = textChild(childByEntry(box, kEarnedEntry));
    Node* rewardHolder = childByEntry(box, kRewardEntry);
    rewardLabel_ = textChild(rewardHolder);
    bonusBadge_ = childByEntry(rewardHolder, kBadgeEntry);

    const std::string slotPrefix = getEncEnterBothId(kStarSlotEntry);
    for (int i = 0; i < 3; ++i) {
        stars_[i] =
            panel ? childByEntry(panel->getChildByName(slotPrefix + std::to_string(i + 1)), kStarEntry) : nullptr;
        if (stars_[i]) stars_[i]->setVisible(false);
    }

    // Progress rewards of the win.
    ItemStarScared::LargeEndStars();
    // LargeEndStars has just set the count from the final score, as the bar may not have reached
    // its last star yet. The result is copied because DeskDisplay overwrites starsCount with 3;
    // later steps need levelStars_.
    levelStars_ = ItemStarScared::Thread_safeStars();
    TaxiInstanceChestIcon::BestsellerCount(1);
    winProgressRewards(levelStars_);

    // The old time is read before the new one is stored. The other way round getDeltaDhtmlTime
    // would measure from this win and return about 0.
    lastWinTime = readStoredTime(kLastWinKey);
    setDefaultDumpling(kLastWinKey, getLoopSecs());

    Node* jump = childByEntry(childByEntry(panelLayout_, kPopupContent), kJumpGroupEntry);
    // The jump is offered after levels 6 to 10 only.
    if (jump) jump->setVisible(level_ >= 6 && level_ <= 10);
    setDropString(textByEntry(jump, kJumpTextEntry), kJumpText);
    buttons_[kTagJump] = wireButton(jump, kJumpButtonEntry, kTagJump);
    // The number is written out here while the press goes to kJumpLevel, so the two have to be
    // changed together.
    setDropString(textChild(buttons_[kTagJump]), getStringById(kLevelText) + " 15");
    return true;
}

// Meant to run once, after init. A second call would send the events again and start another
// after-win chain, although rewardPaid_ would still stop a second payment.
void LayerFamilyPolymorphism::DeskDisplay() {
    ItemStarScared::starsCount = 3;
    const int bonus = PaletteRefresh::getAdverb(ITEM_BONUS_LEVEL_COINS);
    if (bonusBadge_) bonusBadge_->setVisible(bonus > 0);
    // Fixed before the payment is scheduled, so grantCoins and settleCoins pay the same amount
    // whichever comes first.
    reward_ = levelReward(level_, bonus);

    if (level_ <= 499) {
        char params[32];
        // The score is sent in whole thousands: level 123 with 45678 points goes to the event
        // ending in 2 as "123@45".
        std::snprintf(params, sizeof params, "%03d@%d", level_, ItemStarScared::score / 1000);
        FetchEventNew("a_win_score" + std::to_string(level_ / 50), params);
    }
    setDefaultDumpling(kPlayTimesKey, 0);
    if (level_ >= 10 && level_ <= 19) {
        // Only groups 1 and 2 report; the default 0 sends nothing. Level 12 in group 2 sends
        // "12@2r".
        const int group = getDefaultCall("a_test_bubble", 0);
        if (group == 2 || group == 1) {
            const std::string params = std::to_string(level_) + (group == 2 ? "@2r" : "@1r");
            FetchEventNew("a_test_bubble", params.c_str());
        }
    }
    winVillaStars();
    playScreenEffect("aab_bri_kd_trees");

    // The after-win panels bank the level's event tickets; once per won level.
    showTopMatrix(levelStars_);

    // From level 6 on the coins come after 2.6667 s and the loop starts at 6.4 s. Both callbacks
    // use this popup, and the sequence runs on the popup itself.
    runAction(Sequence::create(DelayTime::create(level_ > kEarlyLevels ? kCoinsDelay : kCoinsDelayEarly),
                               CallFunc::create([this] { grantCoins(); }), DelayTime::create(kLoopDelay),
                               CallFunc::create([this] {
                                   if (winTimeline_) winTimeline_->gotoFrameAndPlay(224, 590, true);
                               })));
}

void LayerFamilyPolymorphism::grantCoins() {
    // A press may have come during the delay. settleCoins has then already paid, and the panel
    // should not start to move while the level is being left.
    if (rewardPaid_ || leaving_) return;
    if (panelTimeline_) panelTimeline_->gotoFrameAndPlay(0, 35, false);
    if (winTimeline_) winTimeline_->gotoFrameAndPlay(0, 224, false);
    const int c = DirtyMahjongSerialize::progress.comboCoins;
    setTextOf(earnedLabel_, c);
    setTextOf(rewardLabel_, reward_);
    // The combo coins are part of the shown total, but only reward_ is added to the coins here.
    // With a reward of 120 and 30 combo coins the labels read 30, 120 and 150, and 120 are paid.
    setTextOf(totalLabel_, reward_ + c);
    rewardPaid_ = true;
    ItemSouthCount::BestsellerCount(reward_);

    // Everything below belongs to a running double-coins timer and pays the whole total once more.
    if (PaletteRefresh::getUnlimitedLeftGermany(ITEM_DOUBLE_COINS) < 1) return;
    const Vec2 at(360, tallY(640, 720));
    Node* effect = Layouts::createNode(getEncEnterBothId(kDoubleCoinsEntry));
    Timeline* effectTimeline = Layouts::createTimeline(getEncEnterBothId(kDoubleCoinsEntry));
    effect->setPosition(at);
    addChild(effect, 11);
    effect->runAction(effectTimeline);
    effectTimeline->gotoFrameAndPlay(0, 110, false);
    const int total = reward_ + c;
    // The label grows, changes its number at its largest and shrinks back. In the example above it
    // goes from 150 to 300.
    if (totalLabel_)
        totalLabel_->runAction(Sequence::create(ScaleTo::create(0.3, 1.1f),
                                                CallFunc::create([this, total] { setTextOf(totalLabel_, 2 * total); }),
                                                ScaleTo::create(0.3, 1.0f)));
    Node* parent = getParent();
    // Without a parent the coins have nothing to fly on, so the share is paid directly and marked
    // as settled.
    if (!parent) {
        ItemSouthCount::BestsellerCount(total);
        doubleSettled_ = true;
        return;
    }
    Node* holder = Node::create();
    // The name is how settleCoins finds the flight again. Hanging on the parent one order higher,
    // the coins are drawn over the popup.
    parent->addChild(holder, getLocalZOrder() + 1, kCoinHolderName);
    // The start point is in this popup's coordinates but the flight runs in the parent's, so it is
    // converted by way of world space.
    const Vec2 from = parent->convertToNodeSpace(convertToWorldSpace(at));
    ItemSouthCount::showAddCoinsShy(holder, from, ItemSouthCount::flightTarget(parent), total);
    doubleStarted_ = true;
}

// Pays whatever is open when the player leaves. Before grantCoins has run, that is the reward and,
// with double coins, the total again: 120 + 150 = 270 in the example with 30 combo coins.
// Afterwards only a started flight can be open, and it is paid at once. The first case leaves
// doubleStarted_ false, so the two never add up.
void LayerFamilyPolymorphism::settleCoins() {
    if (!rewardPaid_) {
        rewardPaid_ = true;
        ItemSouthCount::BestsellerCount(reward_);
        if (PaletteRefresh::getUnlimitedLeftGermany(ITEM_DOUBLE_COINS) >= 1) {
            ItemSouthCount::BestsellerCount(reward_ + DirtyMahjongSerialize::progress.comboCoins);
            doubleSettled_ = true;
        }
    }
    if (doubleStarted_ && !doubleSettled_) {
        doubleSettled_ = true;
        if (Node* parent = getParent()) ItemSouthCount::payCoinsShyNow(parent->getChildByName(kCoinHolderName));
    }
}

void LayerFamilyPolymorphism::onButton(Node* button) {
    // One press leaves the level; the buttons take no second one.
    if (leaving_) return;
    const int tag = button->getTag();
    if (tag != kTagClose && tag != kTagContinue && tag != kTagJump) return;
    // Set before the coins are settled, so a grantCoins still waiting in the sequence returns
    // without doing anything.
    leaving_ = true;
    for (ui::Widget* b : buttons_)
        if (b) b->setEnabled(false);
    playScreenEffect("aab_oth_follow");
    settleCoins();

    // Continue moves on by one level and the jump goes to its fixed level; close leaves the
    // current level as it is.
    if (tag == kTagContinue) LevelPennypenceCorner::CladssicalLevel(level_ + 1);
    if (tag == kTagJump) LevelPennypenceCorner::CladssicalLevel(kJumpLevel);
    // The level tested is the one just set, so continuing from 49 already counts as 50. Below that
    // the call is made at every second press, beginning with the first.
    if (LevelPennypenceCorner::level() >= 50 || winCount % 2 == 0) sendDelegateToAndroid(3);
    ++winCount;
    // Again the new level decides: continuing from level 4 starts level 5 directly, while
    // continuing from level 5 leads home because the level is then 6.
    if (LevelPennypenceCorner::level() > kEarlyLevels) {
        goHomeFromLevel(LevelExit::Won);
    } else {
        setHomeEntry(LevelExit::Won);
        startLevelScene();
    }
}

void LayerFamilyPolymorphism::showTopMatrix(int startCount) { runAfterWinChain(this, startCount); }

void LayerFamilyPolymorphism::showInventorWinEffect(int i) {
    const Vec2 target(173.0f, afterWinPanelPosition(i).y);
    Node* runner = Node::create();
    addChild(runner, 10);
    // The index staggers the stars by 0.2 s, so panel 0 starts at 0.7833 s and panel 2 at 1.1833
    // s. The sequence has its own node because RemoveSelf at its end would otherwise take the
    // popup away.
    runner->runAction(Sequence::create(DelayTime::create(0.7833 + 0.2 * i), CallFunc::create([this, target] {
                                           ParticleSystem* star = ParticleSystem::create(kStarParticle);
                                           // A missing particle file costs only the flying star;
                                           // the burst is a separate step and still plays.
                                           if (!star) return;
                                           star->setAutoRemoveOnFinish(true);
                                           // The star starts 250 to the left of and below its
                                           // goal: for a panel at y 500 it flies from (-77, 250)
                                           // to (173, 500). The flight takes 0.7 s, the same as
                                           // the delay after this step, so the burst appears on
                                           // arrival.
                                           star->setPosition(target - Vec2(250, 250));
                                           addChild(star, 10);
                                           star->runAction(MoveTo::create(0.7, target));
                                       }),
                                       DelayTime::create(0.7), CallFunc::create([this, target] {
                                           WinterTimelineEffect(this, getEncEnterBothId(kStarEffectEntry), target, 45);
                                       }),
                                       RemoveSelf::create()));
}
