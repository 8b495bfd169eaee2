// The monopoly board layer: opening, the buttons, the refresh routines, the
// control rule, the countdown and closing.
#include <initializer_list>
#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "dice/monopoly/ThankfulMonopolyHelp.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"

using namespace engine;

namespace {
// Built-in string table entries of the board layout.
constexpr int kLayoutEntry = 1945;
constexpr int kBackground = 1948;
constexpr int kBoardArea = 800;
constexpr int kTopBar = 1950;
constexpr int kBottomBar = 1951;
constexpr int kCashGroup = 1965;
constexpr int kCashBox = 1974;
constexpr int kButtonGroup = 1966;
constexpr int kHelpGroup = 1967;
constexpr int kHelpButton = 439;
constexpr int kExtraGroup = 1970;
constexpr int kStatusText = 276;
constexpr int kExtraLabel = 1973;
constexpr int kCountdownGroup = 241;
constexpr int kRollGroup = 1976;
constexpr int kRollButton = 802;
constexpr int kRollTimeline = 1978;
constexpr int kRollText = 1979;
constexpr int kBadge = 252;
constexpr int kBadgeLabel = 145;
constexpr int kOutGroup = 1982;
constexpr int kOutPanel = 813;
constexpr int kOutTimeline = 1984;
constexpr int kPlayButton = 1986;
constexpr int kPointsBar = 817;
constexpr int kPointsLabel = 250;
constexpr int kBuildingsEntry = 1952;
constexpr int kSaleHolder = 1953;
constexpr int kPlotSigns[] = {1954, 1955, 1956};
constexpr int kDiceArea = 797;
constexpr int kSquareHolders[] = {1958, 1959};
constexpr int kBuildingPrefix = 1960;
constexpr int kPlotPrefix = 173;
constexpr int kPawn = 1989;
constexpr int kPawnTimeline = 1990;
constexpr int kHelpName = 2001;
// Language texts.
constexpr int kCashHint = 299;
constexpr int kRollWord = 300;
constexpr int kOutOfDice = 301;
constexpr int kPlayWord = 302;

constexpr float kTallShift = 80.0f;
constexpr float kTallBackgroundGrowth = 113.47518f;
// The closing animation's length: frames 200 to 247 are 47 frames, or 0.7833 s at 60 frames a
// second.
constexpr float kCloseDelay = 0.7833f;
// Action tags of the delayed hiding of the two controls.
constexpr int kRollHideTag = 0x4d01;
constexpr int kOutHideTag = 0x4d02;

// Looks for a named child in several holders and returns the first match in the order given, or
// null when no holder exists or has it. The board's buildings, signs and squares are spread over
// such holders.
Node* firstChildIn(Node* parent, std::initializer_list<int> holders, const std::string& name) {
    for (int holder : holders) {
        if (Node* found = childByEntry(parent, holder) ? childByEntry(parent, holder)->getChildByName(name) : nullptr)
            return found;
    }
    return nullptr;
}

// Creates the timeline of a layout entry and attaches it to the node as an action. A null node
// gives null, so callers with optional nodes must check the result before playing frames.
Timeline* runTimeline(Node* node, int entry) {
    if (!node) return nullptr;
    Timeline* t = Layouts::createTimeline(getEncEnterBothId(entry));
    node->runAction(t);
    return t;
}

void setText(ui::Text* label, const std::string& s) {
    if (label) setDropString(label, s);
}
}  // namespace

LayerAvenueBeginning* LayerAvenueBeginning::create() { return createObject<LayerAvenueBeginning>(); }

LayerAvenueBeginning::~LayerAvenueBeginning() { unschedule(&LayerAvenueBeginning::CascadingTime); }

// Builds the whole board in one pass: layout, point conversion, node lookup, then the first
// refresh. The lookups have to come before updateSpring, which skips any label or node that is
// still null. Which bottom control appears is decided later, by the delayed action.
bool LayerAvenueBeginning::init() {
    if (!Layer::init()) return false;
    root_ = Layouts::createNode(getEncEnterBothId(kLayoutEntry));
    addChild(root_);
    timeline_ = runTimeline(root_, kLayoutEntry);
    timeline_->gotoFrameAndPause(0);
    playScreenEffect("aab_sat_poster");

    // Converts before anything is displayed, so that the dice label and the points bar both start
    // from the converted values.
    convertPoints();
    // Runs 0.1 s later, after init has finished, so GameRightBottom finds its controls looked up
    // and the roll button already hidden, and can animate the right one in.
    root_->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([this] {
                                          timeline_->gotoFrameAndPlay(0, 75, false);
                                          GameRightBottom();
                                      })));

    Node* content = childByEntry(root_, kPopupContent);
    Node* background = childByEntry(content, kBackground);
    Node* area = childByEntry(content, kBoardArea);
    Node* top = childByEntry(content, kTopBar);
    Node* bottom = childByEntry(content, kBottomBar);
    if (Stick_18_9()) {
        root_->setPositionY(kTallShift);
        // The parent root has already moved up by 80, so the top bar ends 160 higher in all, while
        // the bottom bar's shift cancels out and it stays where it was.
        if (top) top->setPositionY(top->getPositionY() + kTallShift);
        if (bottom) bottom->setPositionY(bottom->getPositionY() - kTallShift);
        if (background) {
            const Size s = background->getContentSize();
            background->setContentSize(Size(s.width, s.height + kTallBackgroundGrowth));
        }
    }
    const auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButonsTb(sender, type); };
    cashLabel_ = textChild(childByEntry(childByEntry(top, kCashGroup), kCashBox));
    Node* buttons = childByEntry(top, kButtonGroup);
    wirePopupButton(childByEntry(childByEntry(buttons, kHelpGroup), kHelpButton), kTagHelp, handler);
    closeButton_ = wirePopupButton(childByEntry(buttons, kPopupCloseButton), kTagClose, handler);
    Node* extra = childByEntry(top, kExtraGroup);
    if (ui::Text* hint = textByEntry(extra, kStatusText)) setDropString(hint, kCashHint);
    extraLabel_ = textByEntry(extra, kExtraLabel);
    countdownLabel_ = textChild(childByEntry(bottom, kCountdownGroup));
    rollButton_ = wirePopupButton(childByEntry(childByEntry(bottom, kRollGroup), kRollButton), kTagRoll, handler);
    rollTimeline_ = runTimeline(rollButton_, kRollTimeline);
    rollLabel_ = textChild(childByEntry(rollButton_, kRollText));
    diceLabel_ = textByEntry(childByEntry(rollButton_, kBadge), kBadgeLabel);
    outPanel_ = childByEntry(childByEntry(bottom, kOutGroup), kOutPanel);
    outTimeline_ = runTimeline(outPanel_, kOutTimeline);
    Node* play = childByEntry(outPanel_, kPlayButton);
    wirePopupButton(play, kTagPlay, handler);
    pointsBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(outPanel_, kPointsBar));
    pointsLabel_ = textByEntry(outPanel_, kPointsLabel);

    for (int i = 0; i < kBuildings; ++i) {
        const std::string n = std::to_string(i + 1);
        // Names end in 1 to 12 while the arrays count from 0, so building 0 is the child with
        // suffix 1. Each building has a plot sign at the same index.
        buildings_[i] = firstChildIn(area, {kBuildingsEntry, kSaleHolder}, getEncEnterBothId(kBuildingPrefix) + n);
        plotSigns_[i] =
            firstChildIn(area, {kPlotSigns[0], kPlotSigns[1], kPlotSigns[2]}, getEncEnterBothId(kPlotPrefix) + n);
    }
    const int points = ticket();
    if (pointsLabel_) setDropString(pointsLabel_, std::to_string(points % kPointsPerDeal) + "/12");
    // After the conversion points are normally 0 to 11, so the bar stays below full: 7 points give
    // 700 / 12 = 58 percent in whole numbers.
    if (pointsBar_) pointsBar_->setPercent(static_cast<float>(points * 100 / kPointsPerDeal));

    for (int k = 0; k < kSquares; ++k)
        squares_[k] = firstChildIn(area, {kSquareHolders[0], kSquareHolders[1]}, "Node_" + std::to_string(k + 1));
    pawn_ = firstChildIn(area, {kSquareHolders[0], kSquareHolders[1]}, getEncEnterBothId(kPawn));
    pawnTimeline_ = runTimeline(pawn_, kPawnTimeline);
    if (pawnTimeline_) pawnTimeline_->gotoFrameAndPlay(0, 80, true);

    diceArea_ = childByEntry(area, kDiceArea);
    // Each die starts hidden. Without a dice area it is added to the layer itself, and a die that
    // fails to load stays null, so code using dice_ must allow for that.
    for (Skeleton*& die : dice_) {
        die = Skeleton::create("con_purpose/con_blackboard/dice_white.skel",
                               "con_purpose/con_blackboard/dice_white.atlas", 1);
        if (!die) continue;
        die->setAnchorPoint(Vec2(0.5f, 0.5f));
        die->setScale(0.58f);
        die->setVisible(false);
        if (diceArea_)
            diceArea_->addChild(die, 10);
        else
            addChild(die, 10);
    }

    updateSpring();
    updateBuildBenefitBoard(kBoardAppear);
    // GameRightBottom judges by visibility, so the button must be hidden here for its appearing
    // animation to play.
    if (rollButton_) rollButton_->setVisible(false);
    holdControls();
    // reset() returns the count to 0, so 12 at opening means a finished board that has not been
    // reset yet.
    if (finishReferCount() >= kBuildings) SurferBigReward();
    schedule(&LayerAvenueBeginning::CascadingTime, 1.0f);
    return true;
}

// Stops both bottom controls on their first frame until the control rule plays one of them.
void LayerAvenueBeginning::holdControls() {
    if (outTimeline_) outTimeline_->gotoFrameAndPause(0);
    if (rollTimeline_) rollTimeline_->gotoFrameAndPause(0);
}

void LayerAvenueBeginning::onButonsTb(Ref* sender, ui::Widget::TouchEventType type) {
    // Touches for which pressFeedback returns no node end here, without a sound or an action.
    Node* node = pressFeedback(sender, type, kGreyPress);
    if (!node) return;
    playScreenEffect("aab_oth_follow");
    switch (node->getTag()) {
        case kTagHelp: {
            const std::string name = getEncEnterBothId(kHelpName);
            // The popup is added under a fixed name, so a second tap finds it and does not stack
            // another one.
            if (!getChildByName(name)) {
                if (ThankfulMonopolyHelp* help = ThankfulMonopolyHelp::create()) addChild(help, 0, name);
            }
            break;
        }
        case kTagClose: closeBoard(); break;
        case kTagRoll: roll(); break;
        case kTagPlay: InteroperabilityLevelCard::showHoliday(ELAYER_LEVEL); break;
        case kTagBuy: buy(); break;
        case kTagCollect: collectBigReward(); break;
        default: break;
    }
}

// Brings the display in line with the stored keys and can be repeated at any time, since it
// changes no stored value. It leaves the points label and bar alone; init sets those.
void LayerAvenueBeginning::updateSpring() {
    if (ui::Text* hint =
            textByEntry(childByEntry(childByEntry(childByEntry(root_, kPopupContent), kTopBar), kExtraGroup),
                        kStatusText))
        setDropString(hint, kCashHint);
    if (rollLabel_) setDropString(rollLabel_, kRollWord);
    if (ui::Text* out = textByEntry(outPanel_, kStatusText)) setDropString(out, kOutOfDice, 3);
    if (ui::Text* play = textChild(childByEntry(outPanel_, kPlayButton))) setDropString(play, kPlayWord);
    // Any mode other than 1 refreshes the label without running the control rule.
    updateDiceEight(-1);
    setText(extraLabel_, "+" + std::to_string(RoleplayCoinCount()));
    setText(cashLabel_, std::to_string(cashVector()));
    const int built = finishReferCount();
    for (int i = 0; i < kBuildings; ++i) {
        // Building and sign are complementary: with 3 built, buildings 0 to 2 show and signs 3 to
        // 11 remain.
        if (buildings_[i]) buildings_[i]->setVisible(i < built);
        if (plotSigns_[i]) plotSigns_[i]->setVisible(i >= built);
    }
    if (Node* square = squares_[userDigest()]) {
        // The position is copied without conversion, so the pawn and the squares must share the
        // same coordinate space.
        if (pawn_) pawn_->setPosition(square->getPosition());
    }
    if (pawnTimeline_) pawnTimeline_->gotoFrameAndPlay(0, 80, true);
}

void LayerAvenueBeginning::updateDiceEight(int mode) {
    const int dice = HometownCount();
    if (diceLabel_) {
        setDropString(diceLabel_, std::to_string(dice));
        // Two digits need the smaller scale: 9 dice use 0.8 and 10 use 0.7.
        diceLabel_->setScale(dice > 9 ? 0.7f : 0.8f);
    }
    if (mode == 1 && dice == 1) GameRightBottom();
}

void LayerAvenueBeginning::TraceCashCount(int n) {
    // A negative n spends cash and stops at 0: 5000 with n = -8000 leaves 0, not -3000. Callers
    // must check the price beforehand, as nothing here reports a shortfall.
    const int cash = saturatingAdd(cashVector(), n, 0, kStoredCountMax);
    setText(cashLabel_, std::to_string(cash));
    setDefaultDumpling(kCashKey, cash);
}

void LayerAvenueBeginning::changeDecideCoinCount(int n) {
    setDefaultDumpling(kExtraCoinKey, saturatingAdd(RoleplayCoinCount(), n, 0, kStoredCountMax));
    // Reads the value back after storing it, so the label shows the limited sum.
    setText(extraLabel_, "+" + std::to_string(RoleplayCoinCount()));
}

// Chooses between the out-of-dice panel, the roll button and neither. It compares the wanted state
// with what is visible and animates only a difference, so repeated calls do not restart a control
// that is already showing.
void LayerAvenueBeginning::GameRightBottom() {
    const int dice = HometownCount();
    const bool rollShown = rollButton_ && rollButton_->isVisible();
    if (dice <= 0) {
        if (outPanel_ && !outPanel_->isVisible()) JumperOutOfDice(kBoardAppear);
        if (rollShown) MacaoButtonDice(kBoardDisappear);
        return;
    }
    if (outPanel_ && outPanel_->isVisible()) JumperOutOfDice(kBoardDisappear);
    const int price = nextPrice();
    // An affordable building takes priority over rolling: with none built, 3000 cash hides the
    // roll button even if dice are left. The price > 0 test matters once all 12 stand, when
    // nextPrice() is 0 and any amount of cash would otherwise count as enough.
    if (price > 0 && cashVector() >= price) {
        if (rollShown) MacaoButtonDice(kBoardDisappear);
    } else if (!rollShown) {
        MacaoButtonDice(kBoardAppear);
    }
}

void LayerAvenueBeginning::MacaoButtonDice(BuildCashBoardStatus s) {
    if (!rollButton_ || !rollTimeline_) return;
    // Cancels the follow-up of the previous change. Otherwise a button that reappears within
    // 0.4167 s of being dismissed would be hidden again by the old callback.
    stopActionByTag(kRollHideTag);
    Action* later = nullptr;
    switch (s) {
        case kBoardAppear:
            rollButton_->setVisible(true);
            rollTimeline_->gotoFrameAndPlay(0, 25, false);
            // The entrance lasts 25 frames, 0.4167 s at 60 a second; then the idle loop over
            // frames 155 to 430 takes over.
            later = Sequence::create(DelayTime::create(0.4167),
                                     CallFunc::create([this] { rollTimeline_->gotoFrameAndPlay(155, 430, true); }));
            break;
        case kBoardDisappear:
            rollTimeline_->gotoFrameAndPlay(75, 100, false);
            // Hidden only after its 25 closing frames, because hiding it at once would cut the
            // animation off.
            later = Sequence::create(DelayTime::create(0.4167),
                                     CallFunc::create([this] { rollButton_->setVisible(false); }));
            break;
        case kBoardHold: rollTimeline_->gotoFrameAndPause(25); break;
        case kBoardIdle: rollTimeline_->gotoFrameAndPlay(155, 430, true); break;
    }
    if (later) {
        // The action runs on the layer, not on the button, which is why the cancelling call above
        // also asks the layer for this tag.
        later->setTag(kRollHideTag);
        runAction(later);
    }
}

void LayerAvenueBeginning::JumperOutOfDice(BuildCashBoardStatus s) {
    if (!outPanel_ || !outTimeline_) return;
    // Same protection as for the roll button, under a separate tag so that the two controls never
    // cancel each other's follow-ups.
    stopActionByTag(kOutHideTag);
    switch (s) {
        case kBoardAppear:
            outPanel_->setVisible(true);
            outTimeline_->gotoFrameAndPlay(0, 20, false);
            break;
        case kBoardDisappear: {
            outTimeline_->gotoFrameAndPlay(50, 70, false);
            // Frames 50 to 70 are 20 frames, a third of a second, after which the panel can be
            // hidden.
            Action* later = Sequence::create(DelayTime::create(1.0 / 3.0),
                                             CallFunc::create([this] { outPanel_->setVisible(false); }));
            later->setTag(kOutHideTag);
            runAction(later);
            break;
        }
        case kBoardHold: outTimeline_->gotoFrameAndPause(20); break;
        // Start and end are the same frame, so the idle state of this panel is a still picture.
        case kBoardIdle: outTimeline_->gotoFrameAndPlay(20, 20, true); break;
    }
}

void LayerAvenueBeginning::CascadingTime(float) {
    const int left = TriangulationLeftTime();
    // A round that is over shows zero instead of a negative time; only the label changes, and the
    // board stays open.
    setText(countdownLabel_, RankTimeString(left > 0 ? left : 0));
}

void LayerAvenueBeginning::show() {
    setVisible(true);
    if (timeline_) timeline_->gotoFrameAndPlay(0, 35, false);
}

void LayerAvenueBeginning::closeBoard() {
    // Works at any moment. A move under way stops where it stands: its die and the
    // squares passed are already stored, the remaining hops and the landing are
    // lost. A construction keeps its building (stored with the payment) and opens
    // no reward popup.
    if (closing_) return;
    // Set first, so that further calls return above and only one closing sequence is ever started.
    closing_ = true;
    stepsLeft_ = 0;
    if (closeButton_) closeButton_->setEnabled(false);
    timeline_->gotoFrameAndPlay(200, 247, false);
    // Both controls finish leaving in at most 0.4167 s, well within the 0.7833 s before the layer
    // is removed.
    if (outPanel_ && outPanel_->isVisible()) JumperOutOfDice(kBoardDisappear);
    if (rollButton_ && rollButton_->isVisible()) MacaoButtonDice(kBoardDisappear);
    // The home queue is continued before RemoveSelf, so the board is still in place when that call
    // runs.
    runAction(Sequence::create(DelayTime::create(kCloseDelay), CallFunc::create([] { continueHomeQueue(); }),
                               RemoveSelf::create()));
}
