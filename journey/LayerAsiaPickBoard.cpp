// LayerAsiaPick: the board screen (see LayerAsiaPick.h for the other files).
#include <cstdlib>
#include <string>

#include "core/Notifications.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/LayerHardlySprout.h"
#include "journey/JourneyBoostWidgets.h"
#include "journey/JourneyDiceArea.h"
#include "journey/JourneyHelpPopups.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/LayerAsiaPick.h"
#include "journey/SimplifyingJourneyTaskSister.h"
#include "journey/TwostoryAsiaChantBuild.h"

using namespace engine;
using namespace journey_dice_area;

namespace {
// Built-in string table entries: the layout and its nodes.
constexpr int kLayout = 760;
constexpr int kGuideButton = 764;
constexpr int kScroll = 289;
constexpr int kPath = 768;
constexpr int kStartCell = 769;
// Followed by a number from 0 to 374 to name each cell after the start cell.
constexpr int kCellPrefix = 73;
constexpr int kBoostCellTimeline = 772;
// A building's timeline entry is this plus its index, so kind 5, building 2, uses 775.
constexpr int kBuildingTimeline0 = 773;  // 773..779
constexpr int kFinalTimeline = 780;
constexpr int kPawn = 781;
constexpr int kPawnTimeline = 782;
constexpr int kTopBar = 783;
constexpr int kTitleGroup = 784;
constexpr int kTitle = 271;
constexpr int kPotGroup = 791;
constexpr int kPotLabel = 792;
constexpr int kExtraCoinsAnchor = 795;
constexpr int kSuperDiceAnchor = 796;
constexpr int kBuildingView = 819;
constexpr int kBuildingViewTimeline = 820;
constexpr int kBuildingPicture = 131;
constexpr int kHelpHolder = 433;
constexpr int kHelpGroup = 826;
constexpr int kHelpButton = 439;
constexpr int kTaskAnchor = 829;
constexpr int kFinalSign = 830;
constexpr int kBubble = 831;
constexpr int kBubbleText = 832;
constexpr int kProgressHolder = 835;
constexpr int kProgressBar = 176;
constexpr int kPointTarget = 837;
constexpr int kFlash = 838;
constexpr int kBuildPanelName = 840;

// Rows of the journey text table.
constexpr int kTitleRow = 30;
constexpr int kHintRow = 15;
constexpr int kNoDiceRow = 27;
constexpr int kFinalRow = 28;
constexpr int kGoRow = 34;

// Equal to the height the scroll view gains on a tall screen, 1440 - 1280.
constexpr float kTallShift = 160.0f;
// The dice area's wait before its ready loop.
constexpr int kDiceLoopTag = 7001;

// The row is the stored face index, not the face value: row 6 is the face worth 10, or 20 with the
// boost. updateDiceEight picks the column.
const char* const kDiePictures[8][4] = {
    // path, path super, building, building super
    {"rank/loader/rub/none_carelessly.png", "rank/loader/rub/none_actual.png", "rank/loader/rub/none_primary.png",
     "rank/loader/rub/none_decay.png"},
    {"rank/loader/rub/none_lake.png", "rank/loader/rub/none_found.png", "rank/loader/rub/none_efficient.png",
     "rank/loader/rub/none_advanced.png"},
    {"rank/loader/rub/none_clique.png", "rank/loader/rub/none_neighbour.png", "rank/loader/rub/none_constructor.png",
     "rank/loader/rub/none_robustness.png"},
    {"rank/loader/rub/none_secretary.png", "rank/loader/rub/none_pink.png", "rank/loader/rub/none_steiner.png",
     "rank/loader/rub/none_nut.png"},
    {"rank/loader/rub/none_eight.png", "rank/loader/rub/none_farmland.png", "rank/loader/rub/none_com.png",
     "rank/loader/rub/none_checked.png"},
    {"rank/loader/rub/none_huge.png", "rank/loader/rub/none_build.png", "rank/loader/rub/none_to.png",
     "rank/loader/rub/none_clasdsroom.png"},
    {"rank/loader/rub/none_shopping.png", "rank/loader/rub/none_data_bound.png", "rank/loader/rub/none_trouble.png",
     "rank/loader/rub/none_crosstab.png"},
    {"rank/loader/rub/none_short.png", "rank/loader/rub/none_retell.png", "rank/loader/rub/none_earthquake.png",
     "rank/loader/rub/none_calendar.png"},
};

// Indexed by building, with an eighth picture at index 7, the index that the progress functions
// use for the final cell.
const char* const kBuildingPictures[8] = {
    "rank/loader/topic/none_boss.png",           "rank/loader/topic/none_develop.png",
    "rank/loader/topic/none_pound.png",          "rank/loader/topic/none_lesson.png",
    "rank/loader/topic/none_bounds.png",         "rank/loader/topic/none_rubbish.png",
    "rank/loader/topic/none_initialization.png", "rank/loader/topic/none_authorization.png",
};

// The cell kind of a "ComExtensionData" text: the number it starts with, read as a
// float and truncated; empty or absent text is kind 0.
int kindOfCell(Node* cell) {
    Component* data = cell ? cell->getComponent("ComExtensionData") : nullptr;
    if (!data || data->getCustomProperty().empty()) return LayerAsiaPick::kKindBoostCoins;
    // Text that does not start with a number gives 0 here and so ends up as a boost coin cell
    // without a log line.
    const double v = std::atof(data->getCustomProperty().c_str());
    // Written as a negated range so that a NaN, which fails every comparison, is rejected too.
    // Fractions inside the range are cut toward zero below: 10.5 becomes 10 and -1.5 becomes -1.
    if (!(v > -2.0 && v < 11.0)) {
        log("journey board: cell %s has kind \"%s\", read as 0", cell->getName().c_str(),
            data->getCustomProperty().c_str());
        return LayerAsiaPick::kKindBoostCoins;
    }
    return static_cast<int>(static_cast<float>(v));
}

// Whole thousands, rounded down: a pot of 12,900 reads "+12K" and one of 900 reads "+0K".
std::string potText(int pot) { return "+" + std::to_string(pot / 1000) + "K"; }
}  // namespace

LayerAsiaPick* LayerAsiaPick::create() { return createObject<LayerAsiaPick>(); }

LayerAsiaPick::~LayerAsiaPick() {
    // The observer was registered with this raw pointer, so it has to go before the board does, or
    // a later dice change would call into a destroyed object.
    NotificationCenter::instance().removeAllObservers(this);
    // A board taken away in the middle of a roll does not leave the next one locked.
    isRunning = false;
}

bool LayerAsiaPick::init() {
    // Calls Layer::init directly, so the setup in PopupLayer::init does not run for the board.
    if (!Layer::init()) return false;
    // Runs before this board observes dice changes and before its nodes exist; the DeskDisplay
    // call at the end shows the converted counts.
    convertPointsToDice();
    playScreenEffect("aab_thi_dhtml");
    // The board's layout is not raised on a tall screen: its parts move one by one.
    openLayout(kLayout, 35, 0.0f, kPopupContent);
    buildBoard();
    NotificationCenter::instance().addObserver(this, &LayerAsiaPick::KiteDiceCountChange, notify::kAisaDiceChanged);
    restTimeline(buildingViewTimeline_, 21);
    // Frame 370 is where showRuntimeOfDice leaves the dice area, and MapDice takes it as the sign
    // to play the entrance. These rests must therefore come before DeskDisplay, which picks the
    // panel to show.
    restTimeline(diceAreaTimeline_, 370);
    restTimeline(dicePanelTimeline_, 70);
    DeskDisplay();
    return true;
}

// Looks up every node of the layout once and keeps the pointers for the refresh methods. A node
// the layout lacks leaves a null member, which is why the later uses test theirs. Cells, kinds and
// timelines share one index, the pawn cell of the saved state.
void LayerAsiaPick::buildBoard() {
    const bool tall = Stick_18_9();
    const float shift = tall ? kTallShift : 0.0f;
    Node* frame = childByEntry(getRoot(), kPopupContent);

    guideButton_ = wireButton(frame, kGuideButton, kTagGuide);
    // Hidden until the guide needs it; onGuideButton handles its taps.
    if (guideButton_) guideButton_->setVisible(false);
    scroll_ = dynamic_cast<ui::ScrollView*>(childByEntry(frame, kScroll));
    if (scroll_) {
        scroll_->setScrollBarWidth(0);
        // The view gets 160 more units of height on a tall screen and is moved up by half of that.
        scroll_->setContentSize(Size(720, tall ? 1440 : 1280));
        scroll_->setPositionY(tall ? 80.0f : 0.0f);
    }

    path_ = childByEntry(childByEntry(scroll_, kHolder), kPath);
    cells_[0] = childByEntry(path_, kStartCell);
    kinds_[0] = kKindStart;
    const std::string prefix = getEncEnterBothId(kCellPrefix);
    // The numbered names start after the start cell, so name 0 is cell 1 and name 374 is cell 375,
    // the final cell.
    for (int i = 0; i + 1 < kCellCount; ++i) {
        Node* cell = path_ ? path_->getChildByName(prefix + std::to_string(i)) : nullptr;
        const int at = i + 1;
        cells_[at] = cell;
        kinds_[at] = kindOfCell(cell);
        // Boost coin cells and buildings get a timeline because DeskDisplay sets their frame from
        // the state; the entries of other kinds stay null.
        if (kinds_[at] == kKindBoostCoins) {
            cellTimelines_[at] = runEntryTimeline(cell, kBoostCellTimeline);
        } else if (kinds_[at] >= kKindBuilding0 && kinds_[at] < kKindFinal) {
            cellTimelines_[at] = runEntryTimeline(cell, kBuildingTimeline0 + kinds_[at] - kKindBuilding0);
        }
    }
    // The last cell ends every move, whatever the layout says.
    kinds_[kFinalCell] = kKindFinal;
    Node* final = cells_[kFinalCell];
    finalTimeline_ = runEntryTimeline(final, kFinalTimeline);
    restTimeline(finalTimeline_, 0);

    pawn_ = childByEntry(path_, kPawn);
    // Loops the pawn's idle frames for as long as the board is shown.
    if (Timeline* pawnTimeline = runEntryTimeline(pawn_, kPawnTimeline)) pawnTimeline->gotoFrameAndPlay(0, 80, true);

    topBar_ = childByEntry(frame, kTopBar);
    if (topBar_) topBar_->setPositionY(topBar_->getPositionY() + shift);
    Node* titleGroup = childByEntry(topBar_, kTitleGroup);
    setDropString(textByEntry(titleGroup, kTitle), journeyText(kTitleRow));
    potGroup_ = childByEntry(topBar_, kPotGroup);
    potLabel_ = textByEntry(potGroup_, kPotLabel);

    bottom_ = childByEntry(getRoot(), kBottom);
    // Raises the whole bottom group, and with it the close button and the two boost anchors. The
    // dice area, dice panel and building view are children of it and take the shift back below.
    if (bottom_) bottom_->setPositionY(bottom_->getPositionY() + shift);
    wireButton(bottom_, kPopupCloseButton, kTagClose);
    extraCoinsAnchor_ = childByEntry(bottom_, kExtraCoinsAnchor);
    superDiceAnchor_ = childByEntry(bottom_, kSuperDiceAnchor);
    CorrectJourneyServerCoins::create()->setRootThan(extraCoinsAnchor_, this);
    TransitiveTableSuperDice::create()->setRootThan(superDiceAnchor_, this);

    diceArea_ = childByEntry(bottom_, kDiceArea);
    // Cancels the rise of bottom_, so on a tall screen the dice area stays at the height the
    // layout gave it. A new child that should not rise needs the same correction.
    if (diceArea_) diceArea_->setPositionY(diceArea_->getPositionY() - shift);
    diceAreaTimeline_ = runEntryTimeline(diceArea_, kDiceAreaTimeline);
    Node* diceInner = childByEntry(diceArea_, kInner);
    rollButton_ = wireButton(diceInner, kRollButton, kTagRoll);
    dieNode_ = childByEntry(rollButton_, kDie);
    diePicture_ = dynamic_cast<Sprite*>(childByEntry(childByEntry(dieNode_, kHolder), kDiePicture));
    pulse_ = childByEntry(diceInner, kPulse);
    // A second timeline on the same node as diceAreaTimeline_, kept in its own member so that the
    // two can be played independently.
    diceFlashTimeline_ = runEntryTimeline(diceArea_, kDiceFlashTimeline);
    diceLabel_ = textByEntry(childByEntry(diceArea_, kCountHolder), kDiceCount);
    hintBubble_ = childByEntry(diceArea_, kHintBubble);
    if (ui::Text* hint = textByEntry(hintBubble_, kHintText)) setDropString(hint, journeyText(kHintRow), 1);
    if (hintBubble_) {
        // The bubble starts at scale 0, stays unseen for 0.7 s and then grows to full size in 0.2
        // s. The guide overlay is looked up when the callback runs, not now, and may be absent.
        hintBubble_->setScale(0.0f);
        // The first board guide shows as the hint bubble appears (only at its step).
        hintBubble_->runAction(Sequence::create(DelayTime::create(0.7), CallFunc::create([this] {
                                                    if (LayerHardlySprout* overlay = LayerHardlySprout::instance)
                                                        overlay->LiteralShowAsiaSessionGuide(guideButton_);
                                                }),
                                                ScaleTo::create(0.2, 1.0f), DelayTime::create(2.0)));
    }

    dicePanel_ = childByEntry(bottom_, kDicePanel);
    if (dicePanel_) dicePanel_->setPositionY(dicePanel_->getPositionY() - shift);
    dicePanelTimeline_ = runEntryTimeline(dicePanel_, kDicePanelTimeline);
    if (ui::Text* text = textByEntry(childByEntry(dicePanel_, kPanelTextHolder), kPanelText))
        setDropString(text, journeyText(kNoDiceRow), 3);
    // The play button and the build button further down share one layout entry but sit under
    // different parents and carry different tags, which is how onButton tells them apart.
    Node* play = wireButton(dicePanel_, kPlayButton, kTagPlay);
    setDropString(textChild(play), journeyText(kGoRow));
    Node* points = childByEntry(dicePanel_, kPointsHolder);
    pointsBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(points, kPointsBar));
    pointsLabel_ = textByEntry(points, kProgressText);

    buildingView_ = childByEntry(bottom_, kBuildingView);
    if (buildingView_) buildingView_->setPositionY(buildingView_->getPositionY() - shift);
    buildingViewTimeline_ = runEntryTimeline(buildingView_, kBuildingViewTimeline);
    // A tap on the building's picture closes the board; the build button beside it builds.
    Node* picture = wireButton(childByEntry(buildingView_, kInner), kRollButton, kTagClose);
    buildingPicture_ = dynamic_cast<Sprite*>(childByEntry(picture, kBuildingPicture));
    buildButton_ = wireButton(buildingView_, kPlayButton, kTagBuild);
    setDropString(textChild(buildButton_), journeyText(kGoRow));

    SimplifyingJourneyTaskSister* task = SimplifyingJourneyTaskSister::create();
    task->setRootThan(childByEntry(getRoot(), kTaskAnchor), this);
    // The task widget starts with its first bubble shown and its second hidden; either may be
    // missing.
    if (Node* bubble = task->getFirstBubble()) bubble->setVisible(true);
    if (Node* bubble = task->getSecondBubble()) bubble->setVisible(false);

    Node* help = childByEntry(childByEntry(getRoot(), kHelpHolder), kHelpGroup);
    if (help) help->setPositionY(help->getPositionY() + shift);
    wireButton(help, kHelpButton, kTagHelp);

    // The nodes from here on are looked up under the final cell itself, not under the top bar or
    // the bottom group.
    finalSign_ = childByEntry(final, kFinalSign);
    finalBubble_ = childByEntry(final, kBubble);
    if (ui::Text* text = textByEntry(finalBubble_, kBubbleText)) setDropString(text, journeyText(kFinalRow), 2);
    // The final cell has its own pot group, built from the same entries as the one in the top bar.
    // DeskDisplay writes both labels, so they show the same amount.
    finalPotLabel_ = textByEntry(childByEntry(final, kPotGroup), kPotLabel);
    finalBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(childByEntry(final, kProgressHolder), kProgressBar));
    finalTarget_ = childByEntry(final, kPointTarget);
    finalFlash_ = childByEntry(final, kFlash);
    finalLabel_ = textByEntry(final, kProgressText);
}

// An index outside the path gives 0, which is also the boost coin kind, so a caller that must tell
// them apart has to check the index itself.
int LayerAsiaPick::cellKind(int i) const { return (i >= 0 && i < kCellCount) ? kinds_[static_cast<size_t>(i)] : 0; }

Node* LayerAsiaPick::cellNode(int i) const {
    return (i >= 0 && i < kCellCount) ? cells_[static_cast<size_t>(i)] : nullptr;
}

// Null means either an index outside the path or a cell with nothing to animate, so callers test
// the result.
Timeline* LayerAsiaPick::cellTimeline(int i) const {
    return (i >= 0 && i < kCellCount) ? cellTimelines_[static_cast<size_t>(i)] : nullptr;
}

// Redraws the board from the saved state and can be called again at any time, as the restart popup
// does. The pawn is placed first because the scroll position is worked out from the pawn's node.
void LayerAsiaPick::DeskDisplay() {
    const int pawn = ConnectionIndex();
    if (pawn_) {
        if (Node* cell = cellNode(pawn)) pawn_->setPosition(cell->getPosition());
        // The pawn is hidden once it stands on the final cell.
        pawn_->setVisible(pawn < kFinalCell);
    }
    updateDifficultViewContainerSave(0.0f);
    throughout_integerShort();

    const bool boosted = extraCoinsRunning();
    const int finalProgress = OperaProgress(kBuildingCount);
    for (int i = 0; i < kCellCount; ++i) {
        const int kind = kinds_[static_cast<size_t>(i)];
        Timeline* timeline = cellTimelines_[static_cast<size_t>(i)];
        if (kind == kKindBoostCoins) {
            // Frame 20 is the lit look while the extra-coins boost runs, frame 0 the plain one.
            restTimeline(timeline, boosted ? 20 : 0);
        } else if (kind >= kKindBuilding0 && kind < kKindFinal) {
            // Buildings behind the pawn show as passed, the one under it as built once complete.
            int frame = i < pawn ? 49 : 0;
            // Progress belongs to the building, not to the cell, so it is asked for only where the
            // pawn stands. A building under the pawn with 59 of 60 still rests at frame 0; cells
            // ahead do so whatever their progress.
            if (i == pawn && OperaProgress(kind - kKindBuilding0) >= kBuildingGoal) frame = 49;
            restTimeline(timeline, frame);
        }
    }
    // The sign needs exactly 100, the highest value setIsolationProgress stores for the final
    // cell.
    if (finalSign_) finalSign_->setVisible(finalProgress == kFinalGoal);
    if (finalBubble_) {
        // A bubble left running by an earlier refresh is stopped first; otherwise its scale
        // actions would go on over the reset to 0. It then pops up for about three seconds, if the
        // pawn is on the final cell and no points have gone in yet.
        finalBubble_->stopAllActions();
        finalBubble_->setScale(0.0f);
        if (pawn == kFinalCell && finalProgress == 0) {
            finalBubble_->runAction(
                Sequence::create(ScaleTo::create(0.2, 1.2f), DelayTime::create(3.0), ScaleTo::create(0.2, 0.0f)));
        }
    }
    showFinalProgress();

    const std::string pot = potText(extraMsCount());
    setDropString(potLabel_, pot);
    setDropString(finalPotLabel_, pot);
}

void LayerAsiaPick::showFinalProgress() {
    const int progress = OperaProgress(kBuildingCount);
    // The goal is 100, so the progress serves as the percentage unchanged.
    if (finalBar_) finalBar_->setPercent(static_cast<float>(progress));
    setDropString(finalLabel_, std::to_string(progress) + "/100");
}

// Updates the counts, then shows one of three things at the bottom: the building view while the
// pawn stands on an unfinished building, the out-of-dice panel when no dice are left, or the die
// ready to roll. The building case is tested first, so it wins even with no dice.
void LayerAsiaPick::throughout_integerShort() {
    const int pawn = ConnectionIndex();
    setDropString(diceLabel_, std::to_string(dice()));
    updateDiceEight(diePicture_, pawn == kFinalCell);
    const int points = ticket();
    // Integer arithmetic, multiplied before dividing: 5 points give 500 / 12 = 41 percent, where
    // dividing first would give 0.
    if (pointsBar_) pointsBar_->setPercent(static_cast<float>(points * 100 / 12));
    setDropString(pointsLabel_, std::to_string(points) + "/12");

    const int kind = cellKind(pawn);
    if (pawn < kFinalCell && kind >= kKindBuilding0 && kind < kKindFinal &&
        OperaProgress(kind - kKindBuilding0) != kBuildingGoal) {
        updateSdkSprite(buildingPicture_, kind - kKindBuilding0);
        // A ready loop still waiting would start the dice area's timeline again 0.35 s later, over
        // the frame set below.
        if (diceArea_) diceArea_->stopActionByTag(kDiceLoopTag);
        restTimeline(dicePanelTimeline_, 1);
        restTimeline(diceAreaTimeline_, 1);
        if (buildingViewTimeline_) buildingViewTimeline_->gotoFrameAndPlay(0, 21, false);
        return;
    }
    if (dice() < 1) {
        showRuntimeOfDice();
    } else {
        MapDice();
    }
    // Reached when the pawn is not on an unfinished building, so the building view is put back to
    // its first frames.
    restTimeline(buildingViewTimeline_, 1);
}

// Plays the dice area out and the out-of-dice panel in. The pending ready loop is stopped first,
// since it would drive the same dice area timeline.
void LayerAsiaPick::showRuntimeOfDice() {
    if (diceArea_) diceArea_->stopActionByTag(kDiceLoopTag);
    playOrRest(diceAreaTimeline_, 350, 370);
    playOrRest(dicePanelTimeline_, 0, 21);
}

// The reverse of showRuntimeOfDice: the panel goes out and the die comes in.
void LayerAsiaPick::MapDice() {
    playOrRest(dicePanelTimeline_, 50, 70);
    if (diceAreaTimeline_) {
        // At 370 the die is away, so its entrance, frames 0 to 21, is played. From any other frame
        // it jumps to the end of the entrance, so a refresh with the die already in place does not
        // play it again.
        if (diceAreaTimeline_->getCurrentFrame() == 370) {
            diceAreaTimeline_->gotoFrameAndPlay(0, 21, false);
        } else {
            diceAreaTimeline_->gotoFrameAndPause(21);
        }
    }
    if (diceArea_ && diceAreaTimeline_) {
        Timeline* timeline = diceAreaTimeline_;
        // Each refresh comes through here, so the earlier wait is dropped before a new one starts;
        // without this, several would pile up and restart the loop in turn.
        diceArea_->stopActionByTag(kDiceLoopTag);
        // 0.35 s is the length of the 21 entrance frames at 60 frames per second. The endless
        // ready loop over frames 30 to 250 then takes over.
        Action* loop = Sequence::create(DelayTime::create(0.35),
                                        CallFunc::create([timeline] { timeline->gotoFrameAndPlay(30, 250, true); }));
        // The tag is what lets the other bottom states cancel the wait.
        loop->setTag(kDiceLoopTag);
        diceArea_->runAction(loop);
    }
}

// Centres the view on a point 20 units above the pawn. 100 percent is the bottom of the path,
// where the journey starts, and 0 the top.
void LayerAsiaPick::updateDifficultViewContainerSave(float seconds) {
    if (!scroll_ || !pawn_) return;
    const float y = pawn_->getPositionY() + 20.0f;
    const float half = scroll_->getContentSize().height / 2.0f;
    const float range = scroll_->getInnerContainerSize().height - scroll_->getContentSize().height;
    float percent = 100.0f;
    // With a view 1280 high and a path 10,000 high, half is 640 and the range 8720; y = 5000 gives
    // 100 - 4360 / 8720 * 100 = 50. In the lowest half view the value stays 100, and the range
    // test avoids dividing by zero when the path is no taller than the view.
    if (y > half && range > 0.0f) percent = 100.0f - (y - half) / range * 100.0f;
    scroll_->scrollToPercentVertical(percent, seconds, false);
}

// Called on every dice change. While the building panel is open under the same parent, the dice
// area is left as it is, so the new count appears with the next refresh after that.
void LayerAsiaPick::KiteDiceCountChange(Ref*) {
    Node* parent = getParent();
    if (parent && parent->getChildByName(getEncEnterBothId(kBuildPanelName))) return;
    throughout_integerShort();
}

void LayerAsiaPick::updateDiceEight(Sprite* sprite, bool buildingStyle) {
    if (!sprite) return;
    const int face = OdrSide();
    // Two choices make one column: building style adds 2 and the super-dice boost adds 1, so a
    // building die with the boost uses column 3. The row needs no check because OdrSide clamps the
    // face to 0..7.
    const int column = (buildingStyle ? 2 : 0) + (superDiceRunning() ? 1 : 0);
    sprite->setSpriteFrame(kDiePictures[face][column]);
}

void LayerAsiaPick::updateSdkSprite(Sprite* sprite, int building) {
    if (!sprite || building < 0 || building > 7) return;
    sprite->setSpriteFrame(kBuildingPictures[building]);
}

void LayerAsiaPick::onButton(Node* button) {
    // Blocks the close button as well, so the flag must be cleared at the end of every roll or the
    // board can no longer be left.
    if (isRunning) return;
    switch (button->getTag()) {
        case kTagClose: {
            // The board stays for another half second while it plays out, and a second tap on
            // close must not start the exit again.
            if (leaving_) break;
            leaving_ = true;
            if (Timeline* timeline = getTimeline()) timeline->gotoFrameAndPlay(102, 136, false);
            // 0.5667 s covers the 34 frames from 102 to 136 at 60 frames per second; the board
            // then removes itself, and its destructor drops the observer.
            runAction(Sequence::create(DelayTime::create(0.5667), RemoveSelf::create()));
            playScreenEffect("aab_she_container");
            break;
        }
        case kTagRoll: onRoll(); break;
        case kTagPlay:
            playScreenEffect("aab_oth_follow");
            InteroperabilityLevelCard::showHoliday(ELAYER_LEVEL);
            break;
        case kTagBuild: {
            playScreenEffect("aab_oth_follow");
            // Start, coin and chest cells give a negative index and the final cell gives 7, so the
            // check below lets just the seven buildings through.
            const int building = cellKind(ConnectionIndex()) - kKindBuilding0;
            if (building < 0 || building >= kBuildingCount) break;
            // Set before the call so that the panel finds its building when it opens. It is handed
            // the board's parent, the node under which KiteDiceCountChange looks for it.
            TwostoryAsiaChantBuild::buildingIndex = building;
            TwostoryAsiaChantBuild::open(getParent());
            break;
        }
        case kTagHelp:
            playScreenEffect("aab_oth_follow");
            if (Node* parent = getParent()) {
                // The name check keeps a second tap from stacking another help popup on the first.
                if (!parent->getChildByName(VidddeoAsiaJourneyFragmentation::kNodeName))
                    parent->addChild(VidddeoAsiaJourneyFragmentation::create(), 0,
                                     VidddeoAsiaJourneyFragmentation::kNodeName);
            }
            break;
        case kTagGuide: onGuideButton(); break;
        default: break;
    }
}

// Moves the first guide chain on from steps 1 and 2; at any other step, or without the overlay, a
// tap does nothing.
void LayerAsiaPick::onGuideButton() {
    LayerHardlySprout* overlay = LayerHardlySprout::instance;
    if (!overlay || !guideButton_) return;
    if (PriceIndex() == 1) {
        // The next text points at the board's title; the guide button waits there.
        Node* title = childByEntry(topBar_, kTitleGroup);
        // The title and the guide button have different parents, so the title's anchor point goes
        // through world coordinates into the space of the button's parent.
        if (title && guideButton_->getParent())
            guideButton_->setPosition(
                guideButton_->getParent()->convertToNodeSpace(title->convertToWorldSpaceAR(Vec2(0, 0))));
        overlay->ArrayShowAdviceFinishGuide(title);
    } else if (PriceIndex() == 2) {
        // The button is hidden before the guide turns to the die, whose node lies inside the roll
        // button.
        guideButton_->setVisible(false);
        overlay->tryShowPointerDiscreteGuide(dieNode_);
    }
}

// Defined here because the header just forward-declares ui::Text, and turning the label into a
// Node pointer needs the full type.
Node* LayerAsiaPick::getDiceCounter() const { return diceLabel_; }

Node* LayerAsiaPick::getPotLabel() const { return potLabel_; }
