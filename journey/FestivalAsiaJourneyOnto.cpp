/*
 * Shows the current journey task and pays its reward. The task state is kept in LayerAsiaPick, and
 * DeskDisplay reads it anew on each call. init draws the list and then queues a delayed step: an
 * expired task is replaced and a notice put up, while a live one may get a guide. The action
 * button leads to claim once progress reaches the target; claim records the finish, renews the
 * task, pays, and redraws after a wait.
 */
#include "journey/FestivalAsiaJourneyOnto.h"

#include <string>

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "events/NodeCountOfferNurse.h"
#include "home/LayerHardlySprout.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/LayerAsiaPick.h"

using namespace engine;

namespace {
constexpr int kLayout = 847;
constexpr int kContent = 851;
constexpr int kTitle = 275;
constexpr int kTaskBox = 853;
constexpr int kOrdinalGroup = 854;
constexpr int kOrdinalCaption = 855;
constexpr int kOrdinalBadge = 857;
constexpr int kDescription = 395;
constexpr int kProgressGroup = 835;
constexpr int kBar = 176;
constexpr int kBarLabel = 250;
constexpr int kDiceIcon = 806;
constexpr int kBonusGroup = 864;
constexpr int kRocketIcon = 373;
constexpr int kBonusCaption = 792;
constexpr int kBadgeAnchor = 448;
constexpr int kActionButton = 870;
constexpr const char* kBadgeLayout = "rank/grandma/road_bright.csb";

// Rows for journeyText. kGoRow and kClaimRow are two captions of the same button, chosen by
// progress.
constexpr int kTitleRow = 8;
constexpr int kOrdinalRow = 9;
constexpr int kGoRow = 10;
constexpr int kBonusRow = 11;
constexpr int kClaimRow = 19;

enum Tag { kTagClose = 0, kTagAction = 1 };
constexpr int kClaimDice = 3;
// Compared with the tasks finished before the current one, so counts 0, 1 and 2 bring a rocket and
// 3 does not.
constexpr int kRocketTasks = 3;
constexpr float kFlightScale = 0.6f;
// A world position: claim converts it to the parent's space before use.
const Vec2 kDiceTarget(610, 140);

// The task's time left while it is live, else 0.
int liveLeft() { return LayerAsiaPick::getTaskLeftCom(); }

// The world position of node, in the space of `space`.
Vec2 placeIn(Node* space, Node* node) {
    // A null node stands for the world origin, and a null space leaves the result in world
    // coordinates.
    const Vec2 world = node ? node->convertToWorldSpaceAR(Vec2::ZERO) : Vec2::ZERO;
    return space ? space->convertToNodeSpace(world) : world;
}

// Puts the target between text rows: a walk task with target 5 reads row 35, "5", row 36. Coins
// are formatted by getSaveString instead of as plain digits, points have no closing row, and an
// unknown kind gives an empty text.
std::string describeTask(int kind, int target) {
    const std::string b = std::to_string(target);
    switch (kind) {
        case ASIA_TASK_WALK: return journeyText(35) + " " + b + " " + journeyText(36);
        case ASIA_TASK_ROLL: return journeyText(37) + " " + b + " " + journeyText(38);
        case ASIA_TASK_POINTS: return journeyText(39) + " " + b;
        case ASIA_TASK_COINS:
            return journeyText(40) + " " + UnluckyPackage::getSaveString(target) + " " + journeyText(41);
        case ASIA_TASK_CHESTS: return journeyText(42) + " " + b + " " + journeyText(43);
        default: return "";
    }
}
}  // namespace

FestivalAsiaJourneyOnto* FestivalAsiaJourneyOnto::create() { return createObject<FestivalAsiaJourneyOnto>(); }

FestivalAsiaJourneyOnto::~FestivalAsiaJourneyOnto() { unschedule(&FestivalAsiaJourneyOnto::CascadingTime); }

// The argument counts completed tasks, so 0 names the task in hand "1st"; from 3 on the text is
// empty.
const char* FestivalAsiaJourneyOnto::ordinal(int finished) {
    static const char* const kOrdinals[3] = {"1st", "2nd", "3rd"};
    return (finished >= 0 && finished < 3) ? kOrdinals[finished] : "";
}

bool FestivalAsiaJourneyOnto::init() {
    if (!PopupLayer::init()) return false;
    Node* content = openLayout(kLayout, kPopupOpenEndFrame, kPopupTallRaise, kContent);
    // Both buttons are looked up from this node, while the texts and groups are looked up from
    // content.
    Node* panel = childByEntry(getRoot(), kPopupContent);
    setDropString(textByEntry(content, kTitle), journeyText(kTitleRow));
    taskBox_ = childByEntry(content, kTaskBox);
    ordinalGroup_ = childByEntry(content, kOrdinalGroup);
    setDropString(textByEntry(ordinalGroup_, kOrdinalCaption), journeyText(kOrdinalRow));
    ordinalBadge_ = childByEntry(content, kOrdinalBadge);
    description_ = textByEntry(taskBox_, kDescription);
    Node* progress = childByEntry(taskBox_, kProgressGroup);
    bar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(progress, kBar));
    barLabel_ = textByEntry(progress, kBarLabel);
    diceIcon_ = childByEntry(taskBox_, kDiceIcon);
    bonusGroup_ = childByEntry(content, kBonusGroup);
    rocketIcon_ = childByEntry(bonusGroup_, kRocketIcon);
    setDropString(textByEntry(bonusGroup_, kBonusCaption), journeyText(kBonusRow));

    if (Node* anchor = childByEntry(content, kBadgeAnchor)) {
        badge_ = NodeCountOfferNurse::create();
        badge_->setRootThan(anchor, this, kBadgeLayout);
        // Drawn at once, because the scheduled update first comes a second later.
        badge_->DeskDisplay(liveLeft());
    }
    schedule(&FestivalAsiaJourneyOnto::CascadingTime, 1.0f);
    wireButton(panel, kPopupCloseButton, kTagClose);
    action_ = wireButton(panel, kActionButton, kTagAction);
    actionLabel_ = textChild(action_);
    DeskDisplay();

    // Less than one second left counts as expired. The old task stays on screen for a sixth of a
    // second; then the new one is drawn before the notice goes up. The parent is asked for inside
    // the callback, because the popup has normally not been added to one while init runs.
    if (liveLeft() < 1) {
        runAction(Sequence::create(DelayTime::create(1.0 / 6), CallFunc::create([this] {
                                       LayerAsiaPick::renewPrimary();
                                       DeskDisplay();
                                       if (Node* parent = getParent())
                                           parent->addChild(EastAsiaJourneyJealousExpired::create(), 0,
                                                            EastAsiaJourneyJealousExpired::kNodeName);
                                   })));
    } else {
        runAction(Sequence::create(DelayTime::create(1.0 / 3), CallFunc::create([this] {
                                       // The overlay may not exist, in which case the guide is
                                       // left out.
                                       if (LayerHardlySprout* overlay = LayerHardlySprout::instance)
                                           overlay->tryShowTiredIntersectionGuide(taskBox_);
                                   })));
    }
    return true;
}

void FestivalAsiaJourneyOnto::DeskDisplay() {
    const int kind = LayerAsiaPick::SteinerTaskType();
    const int target = LayerAsiaPick::getTaskNeedTo();
    const int progress = LayerAsiaPick::getTroubleCurrentCount();
    const int finished = LayerAsiaPick::getTaskFinishActual();
    setDropString(description_, describeTask(kind, target));
    // The ordinal and the bonus belong to the first three tasks only, so all three nodes are shown
    // or hidden together.
    const bool early = finished < kRocketTasks;
    for (Node* node : {ordinalGroup_, ordinalBadge_, bonusGroup_})
        if (node) node->setVisible(early);
    if (early) setDropString(textChild(ordinalBadge_), ordinal(finished));
    // Worked out in floating point to keep fractions: 1 of 3 gives about 33.3, and 3 of 12 gives
    // 25.
    if (bar_) bar_->setPercent(static_cast<float>(progress) * 100.0f / static_cast<float>(target));
    setDropString(barLabel_, std::to_string(progress) + "/" + std::to_string(target));
    // The same comparison decides in onButton, so the caption agrees with what a tap does.
    setDropString(actionLabel_, journeyText(progress < target ? kGoRow : kClaimRow));
}

// Refreshes just the time badge; texts and progress change through DeskDisplay.
void FestivalAsiaJourneyOnto::CascadingTime(float) {
    if (badge_) badge_->DeskDisplay(liveLeft());
}

void FestivalAsiaJourneyOnto::onButton(Node* button) {
    // Taps during the closing animation are dropped, so they can neither claim nor close again.
    if (isClosing()) return;
    if (button->getTag() == kTagAction) {
        playScreenEffect("aab_far_town");
        // A complete task returns after the claim and leaves the list open for the next one. An
        // incomplete task falls through to close, just like the close button.
        if (LayerAsiaPick::getTroubleCurrentCount() >= LayerAsiaPick::getTaskNeedTo()) {
            claim();
            return;
        }
    }
    close();
}

void FestivalAsiaJourneyOnto::claim() {
    Node* parent = getParent();
    // Read before the count is raised, since the rocket depends on the old value: with 2 finished,
    // 3 is stored and the rocket is still paid.
    const int finished = LayerAsiaPick::getTaskFinishActual();
    // The claim is recorded before anything is shown: a popup closed during the
    // wait below must not leave the same task claimable again.
    LayerAsiaPick::setFoundFinishCount(finished + 1);
    LayerAsiaPick::renewPrimary();

    // The dice go out as a flight when there is a parent to carry it, and are added directly
    // otherwise, so they are not lost without one.
    if (parent) {
        PaletteRefresh::showAddEqualityEffect(ITEM_ASIA_DICE, parent, placeIn(parent, diceIcon_),
                                              parent->convertToNodeSpace(kDiceTarget), kClaimDice, kFlightScale);
    } else {
        LayerAsiaPick::changeInheritance(kClaimDice);
    }
    playScreenEffect("aab_won_island");
    if (finished < kRocketTasks) {
        if (parent) {
            // The offset is added to the counter's point before the conversion, so it is measured
            // in world units and not in the parent's.
            PaletteRefresh::showAddEqualityEffect(ITEM_ROCKET, parent, placeIn(parent, rocketIcon_),
                                                  parent->convertToNodeSpace(ItemSouthCount::flightTarget() +
                                                                             Vec2(15, -45)),
                                                  1, kFlightScale);
        } else {
            PaletteRefresh::BestsellerCount(ITEM_ROCKET, 1);
        }
    }
    // The task is already renewed while the screen shows the old one. Disabling the button for the
    // 1.5 s keeps a tap from acting on a task the player cannot see yet; the callback enables it
    // and draws the new task.
    if (action_) action_->setEnabled(false);
    runAction(Sequence::create(DelayTime::create(1.5), CallFunc::create([this] {
                                   playScreenEffect("aab_ene_dislike");
                                   if (action_) action_->setEnabled(true);
                                   DeskDisplay();
                               })));
}

// ---- the expiry notice

EastAsiaJourneyJealousExpired* EastAsiaJourneyJealousExpired::create() {
    return createObject<EastAsiaJourneyJealousExpired>();
}

// Goes past PopupLayer::init straight to Layer::init, so the sound and the dimming are set here.
bool EastAsiaJourneyJealousExpired::init() {
    // The notice opens with a sound of its own.
    if (!Layer::init()) return false;
    playScreenEffect("aab_dis_disturb");
    setDimAlpha(250);
    Node* panel = openLayout(1014, kPopupOpenEndFrame);
    wireButton(childByEntry(getRoot(), kPopupContent), kPopupCloseButton, 0);
    setDropString(textByEntry(panel, kTitle), journeyText(0));
    Node* button = wireButton(panel, 319, 0);
    setDropString(textChild(button), journeyText(63));
    setDropString(textByEntry(panel, 1022), journeyText(22));
    if (ui::Text* label = textByEntry(panel, 1023)) setDropString(label, journeyText(23), 2);
    return true;
}

// Both buttons carry tag 0 and do the same, so the argument is not looked at.
void EastAsiaJourneyJealousExpired::onButton(Node*) { close(120, 140); }

void EastAsiaJourneyJealousExpired::onClosed() { playScreenEffect("aab_ene_dislike"); }
