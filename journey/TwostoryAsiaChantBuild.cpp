/*
 * Runs one building's panel, where dice are rolled to bring the building to 60 points. A roll
 * passes through roll(), rollResult() and showTieAnimation(), then reaches onPointArrived() once
 * for each flying point; the last point either ends the roll or starts complete(), which pays the
 * coins and the chest rewards. LayerAsiaPick::isRunning is set for the whole of that path and
 * blocks the buttons, so each way out of it must clear the flag and make the home touchable again.
 * Dice, points and progress live in LayerAsiaPick, and DeskDisplay() redraws from there.
 */
#include "journey/TwostoryAsiaChantBuild.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/EffectHelpers.h"
#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/LayerHardlySprout.h"
#include "inventory/RewardPopups.h"
#include "journey/JourneyDiceArea.h"
#include "journey/JourneyHelpPopups.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/JourneyShops.h"
#include "journey/LayerAsiaPick.h"
#include "journey/NodeChestFireplace.h"
#include "journey/SimplifyingJourneyTaskSister.h"

using namespace engine;
using namespace journey_dice_area;

namespace {
// Built-in string table entries: the layout and its nodes.
constexpr int kLayout = 944;
constexpr int kPanelName = 840;
constexpr int kBoardName = 941;
constexpr int kHelpGroup = 433;
constexpr int kTaskAnchor = 829;
constexpr int kChestAnchor = 976;
constexpr int kGuideTarget = 981;
constexpr int kHelpButton = 439;
constexpr int kBuildingGroup = 78;
constexpr int kTinted = 830;
constexpr int kPicture = 979;
constexpr int kName = 980;
constexpr int kPayoutHolder = 79;
constexpr int kProgressHolder = 835;
constexpr int kProgressBar = 176;
constexpr int kPointTarget = 837;
constexpr int kFlash = 838;

constexpr int kHintRow = 15;
constexpr int kNoDiceRow = 27;
constexpr int kGoRow = 34;
constexpr int kNameRow0 = 46;

constexpr uint8_t kDimAlpha = 250;
constexpr float kTallShift = 160.0f;

void moveUp(Node* node, float dy) {
    if (node) node->setPositionY(node->getPositionY() + dy);
}

// Runs fn after `seconds` from a helper node on owner.
void after(Node* owner, double seconds, std::function<void()> fn) {
    // The delay sits on a child node, so stopping the owner's own actions does not cancel it, and
    // it goes away together with the owner. The helper removes itself once fn has run.
    Node* timer = Node::create();
    owner->addChild(timer);
    timer->runAction(
        Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn)), RemoveSelf::create()));
}
// The comma expression registers the hook while static objects are initialized; the constant
// exists just to make that happen. The hook returns the static building index to 0 on a reset.
const bool kResetRegistered =
    (addResetHook("TwostoryAsiaChantBuild", [] { TwostoryAsiaChantBuild::buildingIndex = 0; }), true);
}  // namespace

// Three entries per building, so building b uses 3 * b to 3 * b + 2, although the rows below hold
// six. Building 2 gives entries 6, 7 and 8: rocket, dice and rocket tiles. The middle entry of
// each group is dice. The chest tooltip reads these arrays too, so the grouping has to stay the
// same for both.
const GameItem TwostoryAsiaChantBuild::rewardItems[21] = {
    ITEM_ROCKET, ITEM_ASIA_DICE, ITEM_LIGHTNING,    ITEM_SHUFFLE, ITEM_ASIA_DICE, ITEM_HINT_TILES,
    ITEM_ROCKET, ITEM_ASIA_DICE, ITEM_ROCKET_TILES, ITEM_SHUFFLE, ITEM_ASIA_DICE, ITEM_BUCKET_TILES,
    ITEM_ROCKET, ITEM_ASIA_DICE, ITEM_LIGHTNING,    ITEM_SHUFFLE, ITEM_ASIA_DICE, ITEM_HINT_TILES,
    ITEM_ROCKET, ITEM_ASIA_DICE, ITEM_ROCKET_TILES,
};
// Runs parallel to rewardItems: one of the first item, three dice, one of the last. A change in
// one array needs the matching change in the other.
const int TwostoryAsiaChantBuild::rewardCounts[21] = {1, 3, 1, 1, 3, 1, 1, 3, 1, 1, 3, 1, 1, 3, 1, 1, 3, 1, 1, 3, 1};

TwostoryAsiaChantBuild* TwostoryAsiaChantBuild::create() { return createObject<TwostoryAsiaChantBuild>(); }

// Returns null without a parent or when the panel is already open there, so callers must not count
// on getting a panel. The name given here is what the next call finds.
TwostoryAsiaChantBuild* TwostoryAsiaChantBuild::open(Node* parent) {
    const std::string name = getEncEnterBothId(kPanelName);
    if (!parent || parent->getChildByName(name)) return nullptr;
    TwostoryAsiaChantBuild* panel = create();
    if (panel) parent->addChild(panel, 0, name);
    return panel;
}

// Buildings 0, 1 and 2 pay the low sum, those from 3 on the high one.
int TwostoryAsiaChantBuild::payoutOf(int b) { return b > 2 ? kHighPayout : kLowPayout; }

// buildingIndex is a public static that other code can set, so it is clamped before it indexes the
// reward arrays or the name texts.
int TwostoryAsiaChantBuild::building() { return std::clamp(buildingIndex, 0, LayerAsiaPick::kBuildingCount - 1); }

// The dice observer holds a raw pointer to this panel and must not outlive it.
TwostoryAsiaChantBuild::~TwostoryAsiaChantBuild() { NotificationCenter::instance().removeAllObservers(this); }

// Binds the layout from the frame downwards, group by group, then adds the task icon and the chest
// timer, draws once and subscribes to dice changes. On tall screens several groups are raised by
// one of two offsets. Most looked-up nodes are checked where they are used, so a missing label or
// bar costs just its own display.
bool TwostoryAsiaChantBuild::init() {
    if (!PopupLayer::init()) return false;
    setDimAlpha(kDimAlpha);
    openLayout(kLayout, kPopupOpenEndFrame, kPopupTallRaise, kPopupContent);
    const bool tall = Stick_18_9();
    Node* frame = childByEntry(getRoot(), kPopupContent);

    Node* bottom = childByEntry(frame, kBottom);
    moveUp(bottom, tall ? kPopupTallRaise : 0.0f);
    wireButton(bottom, kPopupCloseButton, kTagClose);

    Node* diceArea = childByEntry(frame, kDiceArea);
    moveUp(diceArea, tall ? kTallShift : 0.0f);
    diceAreaTimeline_ = runEntryTimeline(diceArea, kDiceAreaTimeline);
    Node* inner = childByEntry(diceArea, kInner);
    pulse_ = childByEntry(inner, kPulse);
    Node* rollButton = wireButton(inner, kRollButton, kTagRoll);
    dieNode_ = childByEntry(rollButton, kDie);
    diePicture_ = dynamic_cast<Sprite*>(childByEntry(childByEntry(dieNode_, kHolder), kDiePicture));
    diceFlashTimeline_ = runEntryTimeline(diceArea, kDiceFlashTimeline);
    diceLabel_ = textByEntry(childByEntry(diceArea, kCountHolder), kDiceCount);
    hintBubble_ = childByEntry(diceArea, kHintBubble);
    if (ui::Text* hint = textByEntry(hintBubble_, kHintText)) setDropString(hint, journeyText(kHintRow), 1);

    Node* dicePanel = childByEntry(frame, kDicePanel);
    moveUp(dicePanel, tall ? kTallShift : 0.0f);
    dicePanelTimeline_ = runEntryTimeline(dicePanel, kDicePanelTimeline);
    if (ui::Text* text = textByEntry(childByEntry(dicePanel, kPanelTextHolder), kPanelText))
        setDropString(text, journeyText(kNoDiceRow), 3);
    Node* play = wireButton(dicePanel, kPlayButton, kTagPlay);
    setDropString(textChild(play), journeyText(kGoRow));
    Node* points = childByEntry(dicePanel, kPointsHolder);
    pointsBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(points, kPointsBar));
    pointsLabel_ = textByEntry(points, kProgressText);

    Node* help = childByEntry(frame, kHelpGroup);
    moveUp(help, tall ? kPopupTallRaise : 0.0f);
    Node* helpButton = wireButton(help, kHelpButton, kTagHelp);
    // The button sits inside the help group raised above, so on a tall screen it moves by both
    // offsets together.
    moveUp(helpButton, tall ? kTallShift : 0.0f);

    Node* group = childByEntry(frame, kBuildingGroup);
    tinted_ = childByEntry(group, kTinted);
    picture_ = dynamic_cast<Sprite*>(childByEntry(group, kPicture));
    LayerAsiaPick::updateSdkSprite(picture_, building());
    setDropString(textByEntry(group, kName), journeyText(kNameRow0 + building()));
    if (Node* holder = childByEntry(group, kPayoutHolder))
        payoutLabel_ = dynamic_cast<ui::TextBMFont*>(holder->getChildByName("Text"));
    Node* progress = childByEntry(group, kProgressHolder);
    progressBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(progress, kProgressBar));
    pointTarget_ = childByEntry(group, kPointTarget);
    progressLabel_ = textByEntry(group, kProgressText);
    flash_ = childByEntry(group, kFlash);
    // The flash stays hidden until onPointArrived() plays it at the end of a roll.
    if (flash_) flash_->setVisible(false);

    Node* taskAnchor = childByEntry(frame, kTaskAnchor);
    moveUp(taskAnchor, tall ? kTallShift : 0.0f);
    SimplifyingJourneyTaskSister* task = SimplifyingJourneyTaskSister::create();
    task->setRootThan(taskAnchor, this);
    // Of the task icon's two bubbles this panel uses the second. Visibility is separate from the
    // scale that the icon animates, so this choice survives its redraws.
    if (Node* bubble = task->getFirstBubble()) bubble->setVisible(false);
    if (Node* bubble = task->getSecondBubble()) bubble->setVisible(true);
    // The timer node becomes a child of this panel, while the chest it controls stays where the
    // layout put it.
    NodeChestFireplace::create()->setRootThan(childByEntry(frame, kChestAnchor), this);

    Node* progressGroup = childByEntry(group, kProgressHolder);
    guideTarget_ = childByEntry(group, kGuideTarget);
    chestAnchor_ = childByEntry(frame, kChestAnchor);
    // A third of a second is 20 frames at 60 a second, so the idle loop takes over at frame 20,
    // where the opening has got to. The guide waits as long, and picks its target by the dice held
    // at that moment.
    after(this, 1.0 / 3, [this, play, progressGroup] {
        // The building guide: the die to roll, or the play button without dice.
        if (LayerHardlySprout* overlay = LayerHardlySprout::instance)
            overlay->MetadataSomebodyAsiaBuildLightGuide(LayerAsiaPick::dice() > 0 ? dieNode_ : play, progressGroup);
        if (Timeline* timeline = getTimeline()) timeline->gotoFrameAndPlay(20, 420, true);
    });
    DeskDisplay();
    NotificationCenter::instance().addObserver(this, &TwostoryAsiaChantBuild::KiteDiceCountChange,
                                               notify::kAisaDiceChanged);
    return true;
}

// Redraws dice, progress and points from the stored state and puts both dice timelines on a
// resting frame. It runs at opening, when a roll's result is known and after each point that
// lands, so it must not start animations of its own.
void TwostoryAsiaChantBuild::DeskDisplay() {
    const int b = building();
    const int progress = LayerAsiaPick::OperaProgress(b);
    const int dice = LayerAsiaPick::dice();
    setDropString(diceLabel_, std::to_string(dice));
    LayerAsiaPick::updateDiceEight(diePicture_, true);

    // Integer division keeps the picture grey up to the goal: 59 points give 98 percent and 60
    // give 100, where the tint turns white.
    const int percent = progress * 100 / kGoal;
    if (progressBar_) progressBar_->setPercent(static_cast<float>(percent));
    setDropString(progressLabel_, std::to_string(progress) + "/60");
    if (payoutLabel_) payoutLabel_->setString(UnluckyPackage::getSaveString(payoutOf(b)));
    const Color3B tint = percent >= 100 ? Color3B(255, 255, 255) : Color3B(128, 128, 128);
    if (tinted_) tinted_->setColor(tint);
    if (picture_) picture_->setColor(tint);

    const int points = LayerAsiaPick::ticket();
    // Seven points give 700 / 12 = 58 percent, the fraction cut off.
    if (pointsBar_) pointsBar_->setPercent(static_cast<float>(points * 100 / 12));
    setDropString(pointsLabel_, std::to_string(points) + "/12");
    // Without dice the timelines rest on frames 21 and 1, with dice on 70 and 21. The last two are
    // also the end frames of the animations in KiteDiceCountChange(), so a redraw after those does
    // not make the panel jump.
    restTimeline(dicePanelTimeline_, dice < 1 ? 21 : 70);
    restTimeline(diceAreaTimeline_, dice < 1 ? 1 : 21);
}

void TwostoryAsiaChantBuild::KiteDiceCountChange(Ref*) {
    const int dice = LayerAsiaPick::dice();
    setDropString(diceLabel_, std::to_string(dice));
    LayerAsiaPick::updateDiceEight(diePicture_, true);
    // Only the change to having dice is animated. With none left the timelines stay as they are
    // until the next DeskDisplay().
    if (dice >= 1) {
        playOrRest(dicePanelTimeline_, 50, 70);
        playOrRest(diceAreaTimeline_, 0, 21);
    }
}

void TwostoryAsiaChantBuild::onButton(Node* button) {
    // Ignores all buttons, the close button included, while a roll is under way or the panel is
    // already on its way out. Otherwise a tap could remove the panel before the flying points have
    // been credited.
    if (LayerAsiaPick::isRunning || leaving_) return;
    switch (button->getTag()) {
        case kTagClose:
            // Set before the closing animation starts, so a second tap cannot start another
            // removal.
            leaving_ = true;
            if (Timeline* timeline = getTimeline()) timeline->gotoFrameAndPlay(600, 620, false);
            runAction(Sequence::create(DelayTime::create(kPopupRemoveDelay), RemoveSelf::create()));
            playScreenEffect("aab_she_container");
            break;
        case kTagHelp:
            playScreenEffect("aab_oth_follow");
            if (Node* parent = getParent()) {
                if (!parent->getChildByName(LayerAsiaDifferenceBuildE_business::kNodeName))
                    parent->addChild(LayerAsiaDifferenceBuildE_business::create(), 0,
                                     LayerAsiaDifferenceBuildE_business::kNodeName);
            }
            break;
        case kTagRoll: roll(); break;
        case kTagPlay:
            playScreenEffect("aab_oth_follow");
            InteroperabilityLevelCard::showHoliday(ELAYER_LEVEL);
            break;
        default: break;
    }
}

// Spends one die, counts the roll for the tasks and plays the throw; the result is drawn when the
// die has landed. Without dice it offers the shop and starts nothing.
void TwostoryAsiaChantBuild::roll() {
    if (LayerAsiaPick::dice() < 1) {
        LayerAsiaPick::isRunning = false;
        offerShop();
        return;
    }
    LayerAsiaPick::isRunning = true;
    // The progress before the roll is kept so that onPointArrived() can tell a roll that reaches
    // the goal from one made on a finished building.
    rollStart_ = LayerAsiaPick::OperaProgress(building());
    playScreenEffect("aab_fro_tourist");
    setHomeTouchable(false);
    LayerAsiaPick::changeInheritance(-1);
    LayerAsiaPick::ConstructorTaskCurrentEfficientByType(ASIA_TASK_ROLL, 1);
    if (diceLabel_ && diceLabel_->getParent()) {
        for (const char* plist : {"zero/bbc_far_canon.plist", "zero/bbc_pai_journalist.plist"})
            addParticleMoving(diceLabel_->getParent(), plist, Vec2(35, 36), Vec2(0.5f, 0.5f), 1.0f);
    }
    if (hintBubble_ && hintBubble_->getScale() > 0.0f) hintBubble_->runAction(ScaleTo::create(0.2, 0.0f));
    if (diceFlashTimeline_) {
        if (LayerAsiaPick::superDiceRunning()) {
            diceFlashTimeline_->gotoFrameAndPlay(60, 78, false);
        } else {
            diceFlashTimeline_->gotoFrameAndPlay(20, 38, false);
        }
    }
    if (pulse_) {
        // The pulse shrinks and returns in 0.3 + 0.3 s, in step with the die's 0.6 s jump.
        pulse_->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.3, 0.3f), FadeTo::create(0.3, 20)),
                                           Spawn::create(ScaleTo::create(0.3, 1.0f), FadeTo::create(0.3, 255))));
    }
    FiniteTimeAction* result = CallFunc::create([this] { rollResult(); });
    // If the die node is missing, the panel itself carries the action. The result has to fire in
    // either case, or isRunning would stay set and the buttons dead.
    Node* mover = dieNode_ ? dieNode_ : this;
    mover->runAction(
        Sequence::create(Spawn::create(Sequence::create(ScaleTo::create(0.3, 1.5f), ScaleTo::create(0.3, 1.0f)),
                                       JumpBy::create(0.6, Vec2(0, 0), 150.0f, 1)),
                         result));
}

void TwostoryAsiaChantBuild::rollResult() {
    // The remainder gives a face from 0 to 7. A face is an index, not the points:
    // CorbaDiceNumByTea() below translates it.
    const int face = platform::rand() % 8;
    // The face is handed over before DeskDisplay(), which redraws the die's picture.
    LayerAsiaPick::DeadLastSide(face);
    DeskDisplay();
    const int value = LayerAsiaPick::CorbaDiceNumByTea(face);
    showTieAnimation(value);
    LayerAsiaPick::ConstructorTaskCurrentEfficientByType(ASIA_TASK_POINTS, value);
}

void TwostoryAsiaChantBuild::showTieAnimation(int points) {
    // With no points nothing flies and onPointArrived() is never called, so the roll has to be
    // ended here.
    if (points < 1) {
        setHomeTouchable(true);
        LayerAsiaPick::isRunning = false;
        return;
    }
    flyJourneyPoints(this, dieNode_, pointTarget_, points, 130.0f, [this](int i, int n) { onPointArrived(i, n); });
}

// Credits one point for each flight that lands and settles the roll on the last one. The progress
// is stored point by point, so the bar climbs with the flights.
void TwostoryAsiaChantBuild::onPointArrived(int index, int points) {
    playScreenEffect("aab_bb_tomb");
    const int b = building();
    const int before = LayerAsiaPick::OperaProgress(b);
    // The cap at 60 swallows surplus points: from 58, a roll of 4 stores 59, 60, 60 and 60.
    LayerAsiaPick::setIsolationProgress(b, std::max(0, std::min(before + 1, kGoal)));
    if (pointTarget_) {
        pointTarget_->setScale(1.0f);
        pointTarget_->runAction(Sequence::create(ScaleTo::create(0.05, 1.05f), ScaleTo::create(0.05, 1.0f)));
    }
    DeskDisplay();
    // The highest index ends the roll, which relies on that flight landing last. Points landing
    // after it would be credited when the roll is already settled.
    if (index != points - 1) return;

    if (LayerHardlySprout* overlay = LayerHardlySprout::instance)
        overlay->tryShowBackgroundBuildDerivedGuide(chestAnchor_, guideTarget_);
    if (flash_) {
        flash_->setScale(0.5f);
        flash_->setOpacity(255);
        flash_->setVisible(true);
        flash_->runAction(
            Sequence::create(Spawn::create(ScaleTo::create(0.5, 2.0f), FadeTo::create(0.5, 0)), Hide::create()));
    }
    // Touches are released for both outcomes; complete() blocks them again for its own sequence.
    setHomeTouchable(true);
    // Only the roll that brings the building to 60 completes it.
    if (before < kGoal - 1 || rollStart_ >= kGoal) {
        // A roll of 4 from 50 sees 53 before its last point, below 59, and ends here. From 58 the
        // last point sees 60 and goes on to complete(). From 60 it sees 60 as well, but rollStart_
        // sends it here, so a finished building is not paid twice.
        if (LayerAsiaPick::dice() < 1) offerShop();
        LayerAsiaPick::isRunning = false;
        return;
    }
    complete();
}

// Plays the completion as nested delays: 1/3 s to the animation, 2.1667 s more to the coins and
// 2.5 s more to the chest check, 5 s in all. isRunning is still set from roll() and is cleared in
// the last step, so no button works in between.
void TwostoryAsiaChantBuild::complete() {
    playScreenEffect("aab_pre_pocket");
    setHomeTouchable(false);
    Timeline* timeline = getTimeline();
    restTimeline(timeline, 420);
    // The building is fixed here and passed along, so the coins and rewards stay with it even if
    // buildingIndex changes during the delays.
    const int b = building();
    after(this, 1.0 / 3, [this, timeline, b] {
        playScreenEffect("aab_fir_minimum");
        if (timeline) timeline->gotoFrameAndPlay(420, 570, false);
        after(this, 2.1667, [this, b] {
            // The coins start from the payout label, or from the point target if the layout has no
            // such label.
            Node* at = payoutLabel_ ? static_cast<Node*>(payoutLabel_) : pointTarget_;
            LayerAsiaPick::CliqueCoinPosLakeCoins(at, payoutOf(b));
            after(this, 2.5, [this, b] {
                setHomeTouchable(true);
                LayerAsiaPick::isRunning = false;
                // The chest timer is read at this moment, not when the last point landed. If it
                // has run out, the panel closes after one frame without rewards.
                if (LayerAsiaPick::NineRewardLeftTime(b) <= 0) {
                    closeAfter(1.0 / 60);
                    return;
                }
                if (Node* parent = getParent()) {
                    LayerHiReward3* rewards = LayerHiReward3::create();
                    // The reward popup is added to the parent, so it can outlive this panel.
                    parent->addChild(rewards);
                    const Vec2 counter(LayerHiReward3::kDefaultTarget, LayerHiReward3::kDefaultTarget);
                    for (int k = 0; k < 3; ++k)
                        rewards->addBoard(rewardItems[3 * b + k], rewardCounts[3 * b + k], counter);
                }
                // The longer wait leaves the rewards 3.3333 s before the board is redrawn.
                // closeAfter() sets leaving_ in the same call that cleared isRunning, so the
                // buttons get no gap in which to react.
                closeAfter(3.3333, 0.2);
            });
        });
    });
}

// Finds the board as a sibling by name. The result is null when the panel was opened under a
// parent without a board, and both callers then do nothing.
LayerAsiaPick* TwostoryAsiaChantBuild::board() const {
    Node* parent = getParent();
    return parent ? dynamic_cast<LayerAsiaPick*>(parent->getChildByName(getEncEnterBothId(kBoardName))) : nullptr;
}

void TwostoryAsiaChantBuild::offerShop() {
    if (LayerAsiaPick* b = board()) offerJourneyShop(b, getParent());
}

void TwostoryAsiaChantBuild::refreshBoard() {
    if (LayerAsiaPick* b = board()) {
        b->DeskDisplay();
        b->throughout_integerShort();
    }
}

// Redraws the board before the panel goes, so it already shows the new state when it comes into
// view. The refresh has to precede RemoveSelf because board() needs the panel's parent.
void TwostoryAsiaChantBuild::closeAfter(double refreshDelay, double removeDelay) {
    leaving_ = true;
    runAction(Sequence::create(DelayTime::create(refreshDelay), CallFunc::create([this] { refreshBoard(); }),
                               DelayTime::create(removeDelay), RemoveSelf::create()));
}
