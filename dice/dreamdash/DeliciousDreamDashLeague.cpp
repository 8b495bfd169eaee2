/*
 * Builds the league map from a stored layout, plays its timelines and routes its button touches.
 * init looks up the nodes, creates the timelines and then calls show, which fills the texts,
 * starts the countdown and lets updateAa set the boards from stored values. Two stored flags,
 * showDiceLevelAni and bCompleteAllBoards, hand over a finished board or run, and updateAa clears
 * them as it uses them. Touches arrive in LoaderBtnPlayTouch, where the button's tag picks the
 * action. The prize popup leads to the follow-up popup, and both are children of the map. Leaving
 * plays the closing frames before the map removes itself.
 */
#include "dice/dreamdash/DeliciousDreamDashLeague.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/EffectHelpers.h"
#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "dice/dreamdash/ShoutDreamDashArrow.h"
#include "dice/dreamdash/YellowDreamLeadJourneySale.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Particles.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;
using namespace dream_dash;

namespace {
constexpr int kPanel = 597;
constexpr int kCountdownHolder = 602;
constexpr int kCountdown = 603;
constexpr int kTitleHolder = 598;
constexpr int kBoardButton = 606;
constexpr int kBoardTimeline = 595;
// The same number as kWords below; the two are looked up under different parents, a board slot
// here and a popup's inner panel there.
constexpr int kHidden = 51;
constexpr int kBonus = 601;
// The first is looked up below the title holder, the second directly below the panel.
constexpr int kTexts[2] = {599, 600};
constexpr int kGuideBox = 615;
constexpr int kGuideBox2 = 616;
constexpr int kGuideText1 = 620;
constexpr int kGuideText2 = 623;
constexpr int kTopBar = 604;
constexpr int kCloseButton = 605;
constexpr int kSaleButton = 610;
constexpr int kSaleLabel = 611;
constexpr int kHelpButton = 612;
constexpr int kGuidePanel = 614;
constexpr int kDecorationHolder = 613;
constexpr int kDecorationLayout = 624;
constexpr int kEmitterHolder = 3;
constexpr int kEmitters[5] = {627, 628, 629, 630, 631};
constexpr int kAllBoardsLayout = 632;
constexpr int kFollowUpLayout = 643;
constexpr int kCounterGroup = 636;
constexpr int kCounter = 637;
constexpr int kWords = 51;
constexpr int kButtonLabel = 642;
// Language texts.
constexpr int kTitleText = 553;
constexpr int kLeagueText = 562;
constexpr int kSaleText = 550;
constexpr int kGuideText1Id = 563;
constexpr int kGuideText2Id = 564;
constexpr int kGreatJob = 312;
constexpr int kAllBoardsText = 313;
constexpr int kCollectWord = 310;
constexpr int kFollowUpText = 565;
constexpr int kContinueWord = 561;

// The board picture of a level button: only smaller while the button is pressed.
constexpr PressLook kBoardPress{true, false, 180, false};

constexpr float kTall = 80.0f;
// The extra height that moves parts of the map on a tall screen: the countdown holder, for
// instance, goes from 431.73 to 511.73.
float tall() { return Stick_18_9() ? kTall : 0.0f; }

// Reads a counter back from its label; a missing node or one of another type gives 0. atoi stops
// at the first character that is no digit, so the text must stay free of thousands separators:
// "1,234" would read as 1.
int shownNumber(Node* label) {
    if (auto* t = dynamic_cast<ui::Text*>(label)) return std::atoi(t->getString().c_str());
    if (auto* f = dynamic_cast<ui::TextBMFont*>(label)) return std::atoi(f->getString().c_str());
    return 0;
}

void enable(ui::Widget* w, bool on) {
    if (w) w->setEnabled(on);
}
}  // namespace

// Nodes the layout lacks stay null here and are tested where they are used. The texts, boards and
// guide get their state in show, at the end.
bool DeliciousDreamDashLeague::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_del_league");
    root_ = Layouts::createNode(getEncEnterBothId(kLayoutEntry));
    // An empty node stands in for a layout that could not be created, because the timeline is run
    // on root_ and the finger and balloons may be added to it.
    if (!root_) root_ = Node::create();
    addChild(root_);
    panel_ = childByEntry(root_, kPanel);
    if (Node* n = childByEntry(panel_, kCountdownHolder)) n->setPositionY(431.73f + tall());
    if (Node* n = childByEntry(panel_, kTitleHolder)) n->setPositionY(548.55f + tall());
    countdown_ = textByEntry(childByEntry(panel_, kCountdownHolder), kCountdown);
    bonus_ = textByEntry(childByEntry(panel_, kTitleHolder), kBonus);
    const auto handler = [this](Ref* s, ui::Widget::TouchEventType t) { LoaderBtnPlayTouch(s, t); };
    topBar_ = childByEntry(panel_, kTopBar);
    if (topBar_) topBar_->setPositionY(tall());
    wirePopupButton(childByEntry(topBar_, kCloseButton), kTagClose, handler);

    // Names and tags count from 1, the arrays from 0. Tags 1 to 5 are thereby taken, which is why
    // the Tag values start at 6.
    for (int n = 1; n <= 5; ++n) {
        Node* slot = panel_ ? panel_->getChildByName(numberedKey("btn_level_%d", n)) : nullptr;
        slots_[n - 1] = slot;
        // The three widgets of a slot share tag n, so a touch on any of them leads to the same
        // board and LoaderBtnPlayTouch can find the picture from the tag alone.
        boardButtons_[n - 1] = wirePopupButton(childByEntry(slot, kBoardButton), n, handler);
        boardTargets2_[n - 1] = wirePopupButton(slot ? slot->getChildByName("btn_2") : nullptr, n, handler);
        boardTargets_[n - 1] = wirePopupButton(slot ? slot->getChildByName("btn") : nullptr, n, handler);
        if (Node* icon = slot ? slot->getChildByName(numberedKey("icon_%d", n)) : nullptr) icon->setVisible(true);
        if (Node* hidden = childByEntry(slot, kHidden)) hidden->setVisible(false);
    }

    if (ui::Widget* sale = wirePopupButton(childByEntry(panel_, kSaleButton), kTagSale, handler)) {
        sale->setPositionY(sale->getPositionY() - tall());
        // The turns add up to zero (15 - 30 + 25 - 10), so the button ends each wiggle upright and
        // doesn't drift as the sequence repeats.
        sale->runAction(RepeatForever::create(Sequence::create(DelayTime::create(3), RotateBy::create(0.1, 15),
                                                               RotateBy::create(0.2, -30), RotateBy::create(0.16, 25),
                                                               RotateBy::create(0.07, -10))));
    }
    if (ui::Widget* help = wirePopupButton(childByEntry(panel_, kHelpButton), kTagHelp, handler))
        help->setPositionY(help->getPositionY() + tall());

    finger_ = Skeleton::create("con_purpose/con_trip/dq_doily_beenies.skel",
                               "con_purpose/con_trip/dq_doily_beenies.atlas", 1.2f);
    if (finger_) {
        finger_->setAnimation(0, "animation", true);
        finger_->setPosition(Vec2(490, 361));
        finger_->setRotation(90);
        finger_->setVisible(false);
        (panel_ ? panel_ : root_)->addChild(finger_, 100);
    }
    // Two balloons with their own animation and place, the first on the left and the second on the
    // right; one that can't be created is left out.
    for (int k = 0; k < 2; ++k) {
        Skeleton* balloon =
            Skeleton::create("con_purpose/con_sorry/balloon.skel", "con_purpose/con_sorry/balloon.atlas", 1);
        if (!balloon) continue;
        balloon->setAnimation(0, k == 0 ? "animation1" : "animation2", true);
        balloon->setPosition(k == 0 ? Vec2(-480, -68) : Vec2(490, -134));
        (panel_ ? panel_ : root_)->addChild(balloon);
    }
    guidePanel_ = childByEntry(panel_, kGuidePanel);
    if (guidePanel_) guidePanel_->setVisible(false);

    // The whole layer rises too, on top of the shifts above. On a tall screen the sale button's 80
    // down and the layer's 80 up cancel out, while the help button gets both raises.
    setPositionY(tall());
    // Must come before show, which plays timeline_ and lets updateAa pose the board timelines.
    InitBreakpointAction();
    show();
    return true;
}

// Attaches the timelines as actions and parks them on frame 0, so nothing moves until show or
// updateAa picks a frame.
void DeliciousDreamDashLeague::InitBreakpointAction() {
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);
    for (int b = 0; b < 5; ++b) {
        if (!slots_[b]) continue;
        // A timeline per slot lets the boards rest on different frames at the same time. A missing
        // slot leaves its entry null, which updateAa tests for.
        boardTimelines_[b] = Layouts::createTimeline(getEncEnterBothId(kBoardTimeline));
        slots_[b]->runAction(boardTimelines_[b]);
        boardTimelines_[b]->gotoFrameAndPause(0);
    }
}

void DeliciousDreamDashLeague::show() {
    setVisible(true);
    playScreenEffect("aab_del_league");
    timeline_->gotoFrameAndPlay(0, 70, false);
    // Stamps the show time only while none is stored; GameDreamHat::canGate measures its waiting
    // gap from this value.
    if (getDefaultCall(GameDreamHat::kShowTimeKey, 0) == 0)
        setDefaultDumpling(GameDreamHat::kShowTimeKey, timed_event::now());
    // Called once by hand so the label is right at once instead of after the first one-second
    // tick.
    CascadingTime(0);
    schedule(&DeliciousDreamDashLeague::CascadingTime, 1.0f);

    updateSpring();
    updateAa();
    showHideEffect();

    if (guidePanel_) guidePanel_->setVisible(false);
    if (finger_) finger_->setVisible(false);
    if (topBar_) topBar_->setVisible(true);
    // The first board starts just below the guide panel (14 against 15); the guide sequence below
    // swaps the two.
    if (slots_[0]) slots_[0]->setLocalZOrder(14);
    if (guidePanel_) guidePanel_->setLocalZOrder(15);
    // A layout without a guide panel counts as having shown the guide. The flag also decides where
    // GameDreamHat::enterSuspend leads: the league while it is unset, the dash itself afterwards.
    if (PleasedDefaultBool("showDreamDashLevelGuide", 0) || !guidePanel_) {
        setDefaultZero("showDreamDashLevelGuide", true);
        return;
    }
    // First visit: the guide leads to the first board; the map cannot be closed meanwhile.
    guidePanel_->setVisible(true);
    if (topBar_) topBar_->setVisible(false);
    setDefaultZero("showDreamDashLevelGuide", true);
    // After 2.2 seconds frames 100 to 110 play. The wait of 0.1667 seconds equals those 10 frames
    // at 60 a second, and then the first board rises above the guide and the finger appears.
    guidePanel_->runAction(Sequence::create(DelayTime::create(2.2),
                                            CallFunc::create([this] { timeline_->gotoFrameAndPlay(100, 110, false); }),
                                            DelayTime::create(0.1667), CallFunc::create([this] {
                                                guidePanel_->setLocalZOrder(14);
                                                if (slots_[0]) slots_[0]->setLocalZOrder(15);
                                                timeline_->gotoFrameAndPlay(110, 160, false);
                                                if (finger_) finger_->setVisible(true);
                                            })));
}

// Shows the time left as 0 once the event has ended, never as a negative time. The float is the
// scheduler's interval and isn't used.
void DeliciousDreamDashLeague::CascadingTime(float) {
    const int left = GameDreamHat::TriangulationLeftTime();
    setDropString(countdown_, RankTimeString(left > 0 ? left : 0));
}

// h is the current board and l the one before the advance, both kept within 0 to 4 because they
// index the arrays. Without a pending advance the boards go straight to their resting frames.
void DeliciousDreamDashLeague::updateAa() {
    const int h = GameDreamHat::currentBoard();
    const int l = std::clamp(getDefaultCall("dice_level_old", 0), 0, 4);
    setDropString(bonus_, std::to_string(kAllBoardsCoins));
    if (PleasedDefaultBool("bCompleteAllBoards", 0)) {
        // The flag is cleared and the coins are paid before the popup opens. A later call
        // therefore doesn't pay again, and the popup merely shows a prize already granted.
        setDefaultZero("bCompleteAllBoards", false);
        PaletteRefresh::BestsellerCount(ITEM_COINS, kAllBoardsCoins);
        runAction(Sequence::create(DelayTime::create(0.3), CallFunc::create([this] { showDreamDashActivity(); })));
    }
    if (PleasedDefaultBool("showDiceLevelAni", 0)) {
        setDefaultZero("showDiceLevelAni", false);
        // The new board can't be entered until its unlock animation has ended; the last callback
        // below enables it again.
        enable(boardButtons_[h], false);
        // Poses the boards as they were before the advance. With l = 1 and h = 2, board 0 rests
        // finished and boards 2 to 4 are locked; board 1 then plays frames 60 to 110, ending on
        // kFrameFinished.
        for (int i = 0; i < 5; ++i) {
            if (i >= h) {
                enable(boardTargets_[i], false);
                if (boardTimelines_[i]) boardTimelines_[i]->gotoFrameAndPause(kFrameLocked);
            }
            if (i < l && l < h && boardTimelines_[i]) boardTimelines_[i]->gotoFrameAndPause(kFrameFinished);
        }
        // After the fifth board (h 0, l 4) the new run's map starts with every board
        // locked but the first, which unlocks; board 4's finish belongs to the old run.
        if (l < h && boardTimelines_[l]) boardTimelines_[l]->gotoFrameAndPlay(60, 110, false);
        // The delays match the frame ranges at 60 a second: 50 frames (60 to 110) take 0.8333
        // seconds and 75 frames (120 to 195) take 1.25. The unlock thus starts when the finish
        // ends, and the buttons open once it rests on kFrameCurrent.
        runAction(Sequence::create(DelayTime::create(0.8333), CallFunc::create([this, h] {
                                       if (boardTimelines_[h]) boardTimelines_[h]->gotoFrameAndPlay(120, 195, false);
                                   }),
                                   DelayTime::create(1.25), CallFunc::create([this, h] {
                                       enable(boardTargets_[h], true);
                                       enable(boardButtons_[h], true);
                                   })));
        // Leaves before the loop below, which would jump the boards to their resting frames and
        // cut the animation off.
        return;
    }
    // With h = 2, boards 0 and 1 look finished, 2 is current, 3 and 4 are locked. Finished boards
    // keep an enabled target, but enterBoard ignores a touch on them.
    for (int i = 0; i < 5; ++i) {
        enable(boardTargets_[i], i <= h);
        if (boardTimelines_[i])
            boardTimelines_[i]->gotoFrameAndPause(i < h ? kFrameFinished : i == h ? kFrameCurrent : kFrameLocked);
    }
}

void DeliciousDreamDashLeague::showHideEffect() {
    // Once the decoration exists, another show must not add a second one or raise the emitters
    // again, since their shift below is relative to where they stand.
    if (decoration_) return;
    Node* holder = childByEntry(root_, kDecorationHolder);
    if (!holder) holder = childByEntry(panel_, kDecorationHolder);
    if (holder) {
        EntryLayout l = loadEntryLayout(kDecorationLayout);
        decoration_ = l.root;
        holder->addChild(decoration_);
        l.timeline->gotoFrameAndPlay(0, 155, true);
    }
    Node* emitters = childByEntry(root_, kEmitterHolder);
    for (int e : kEmitters)
        if (auto* p = dynamic_cast<ParticleSystem*>(childByEntry(emitters, e))) p->setDuration(3);
    if (emitters) emitters->setPositionY(emitters->getPositionY() + tall());
}

// Opens the prize popup and starts the count-up; the claim button stays hidden until
// FilmYouScoreNum has reached the amount. Does nothing while the popup is open.
void DeliciousDreamDashLeague::showDreamDashActivity() {
    if (allBoards_) return;
    playScreenEffect("aab_dic_offer");
    const OwnedPopup popup = openOwnedPopup(this, kAllBoardsLayout, 5, kTagClaim,
                                            [this](Ref* s, ui::Widget::TouchEventType t) { LoaderBtnPlayTouch(s, t); });
    allBoards_ = popup.root;
    allBoardsTimeline_ = popup.timeline;
    claim_ = popup.button;
    Node* inner = popup.inner;
    if (claim_) claim_->setVisible(false);
    showTitle(inner, kGreatJob);
    setLabel(textByEntry(inner, kWords), kAllBoardsText, 2);
    setLabel(textByEntry(claim_, kButtonLabel), kCollectWord);
    allBoardsTimeline_->gotoFrameAndPlay(0, 47, false);
    // The opening's 47 frames last 0.7833 seconds at 60 a second; after that frames 47 to 346 loop
    // until the prize is claimed.
    allBoards_->runAction(Sequence::create(DelayTime::create(0.7833), CallFunc::create([this] {
                                               allBoardsTimeline_->gotoFrameAndPlay(47, 346, true);
                                           })));
    Node* group = childByEntry(inner, kCounterGroup);
    if (group) addParticleMoving(group, "zero/bbc_sta_opera.plist", Vec2(160, -70), Vec2(0.5f, 0.5f), 1.0f);
    counter_ = childByEntry(group, kCounter);
    // The count keeps no value of its own: FilmYouScoreNum reads the number back from this label,
    // so it has to start as "0".
    setNodeText(counter_, "0");
    target_ = kAllBoardsCoins;
    counting_ = tickSound_ = true;
    tickTimer_ = 0;
    schedule(&DeliciousDreamDashLeague::FilmYouScoreNum, 0.04f);
}

// One step of the count-up, scheduled every 0.04 seconds, until it unschedules itself and reveals
// the claim button.
void DeliciousDreamDashLeague::FilmYouScoreNum(float dt) {
    tickTimer_ += dt;
    // The sound has its own pace: at steps of 0.04 the timer passes 0.06 on every second step.
    if (tickTimer_ >= 0.06f && tickSound_) {
        tickTimer_ = 0;
        playScreenEffect("aab_cle_stream");
    }
    if (counting_) {
        const int v = shownNumber(counter_);
        const int d = target_ - v;
        // Adds a sixth of what is missing, so the count slows towards the end: 0, 10000, 18333 and
        // so on. From 7 up the sixth is at least 1, so the number keeps moving. A gap of 3 to 6 is
        // halved, and below 3 the exact target is set.
        if (std::abs(d) >= 7) {
            setNodeText(counter_, std::to_string(v + d / 6));
        } else if (std::abs(d) < 3) {
            setNodeText(counter_, std::to_string(target_));
            counting_ = tickSound_ = false;
        } else {
            setNodeText(counter_, std::to_string(v + d / 2));
        }
        // Goes on while there is something to count. Without a counter label the count ends at
        // once, so the claim button still appears.
        if (counting_ && counter_) return;
        counting_ = tickSound_ = false;
    }
    unschedule(&DeliciousDreamDashLeague::FilmYouScoreNum);
    if (!claim_) return;
    claim_->setVisible(true);
    claim_->setScale(0.1f);
    claim_->runAction(Sequence::create(ScaleTo::create(0.3, 1.1f), ScaleTo::create(0.1, 1.0f)));
}

// Follows the prize popup: its opening takes 36 frames, 0.6 seconds, and then frames 36 to 335
// loop until the button is touched.
void DeliciousDreamDashLeague::PityDreamUnboxingLevelFinish() {
    if (followUp_) return;
    playScreenEffect("aab_del_league");
    const OwnedPopup popup = openOwnedPopup(this, kFollowUpLayout, 5, kTagFollowUp,
                                            [this](Ref* s, ui::Widget::TouchEventType t) { LoaderBtnPlayTouch(s, t); });
    followUp_ = popup.root;
    followUpTimeline_ = popup.timeline;
    Node* inner = popup.inner;
    ui::Widget* button = popup.button;
    showTitle(inner, kTitleText);
    setLabel(textByEntry(inner, kWords), kFollowUpText, 3);
    setLabel(textByEntry(button, kButtonLabel), kContinueWord);
    followUpTimeline_->gotoFrameAndPlay(0, 36, false);
    followUp_->runAction(Sequence::create(DelayTime::create(0.6), CallFunc::create([this] {
                                              followUpTimeline_->gotoFrameAndPlay(36, 335, true);
                                          })));
}

// Shared handler of the map's and both popups' buttons. The press look is applied first, and an
// event for which pressFeedback returns false goes no further.
void DeliciousDreamDashLeague::LoaderBtnPlayTouch(Ref* sender, ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    const int t = button->getTag();
    ui::Widget* board = (t >= 1 && t <= 5) ? boardButtons_[t - 1] : nullptr;
    // A level button's board picture shrinks with it.
    if (board) pressFeedback(board, type, kBoardPress);
    if (!pressFeedback(button, type)) return;
    playScreenEffect("aab_oth_follow");
    if (t >= 1 && t <= 5) {
        enterBoard(t - 1);
        return;
    }
    switch (t) {
        case kTagClose: closeGameLayerScroll(); break;
        case kTagSale:
            if (YellowDreamLeadJourneySale* sale = YellowDreamLeadJourneySale::create()) addChild(sale, 2);
            break;
        case kTagHelp:
            if (getParent()) {
                // Added to the map's parent, beside the map, whereas the sale above is a child of
                // the map and goes away with it.
                if (ShoutDreamDashArrow* help = ShoutDreamDashArrow::create()) getParent()->addChild(help, 2);
            }
            break;
        case kTagClaim:
            if (!allBoards_) return;
            playScreenEffect("aab_del_league");
            // Disabled at once, so a second touch during the closing frames can't start the
            // sequence again.
            button->setEnabled(false);
            allBoardsTimeline_->gotoFrameAndPlay(346, 368, false);
            // The follow-up opens before the prize popup is dropped, so the bare map doesn't show
            // between them.
            runAction(Sequence::create(DelayTime::create(0.3333), CallFunc::create([this] {
                                           PityDreamUnboxingLevelFinish();
                                           closeDreamDashActivity();
                                       })));
            break;
        case kTagFollowUp:
            if (!followUp_) return;
            button->setEnabled(false);
            playScreenEffect("aab_del_league");
            followUpTimeline_->gotoFrameAndPlay(335, 357, false);
            // The 22 closing frames take about 0.37 seconds, so they are over when the popup is
            // removed after 0.5.
            runAction(
                Sequence::create(DelayTime::create(0.5), CallFunc::create([this] { closeReadonlyDashLevelTopic(); })));
            break;
        default: break;
    }
}

// Enters the current board and ignores the others, finished or locked. It also undoes the guide's
// state by hiding the panel and finger and bringing the top bar back.
void DeliciousDreamDashLeague::enterBoard(int b) {
    if (b != GameDreamHat::currentBoard()) return;
    if (guidePanel_) guidePanel_->setVisible(false);
    if (finger_) finger_->setVisible(false);
    if (topBar_) topBar_->setVisible(true);
    playScreenEffect("aab_del_league");
    timeline_->gotoFrameAndPlay(335, 360, false);
    // Frames 335 to 360 take 0.4167 seconds, after which the map removes itself. The dash is
    // requested right away, without waiting for that.
    runAction(Sequence::create(DelayTime::create(0.4167), RemoveSelf::create()));
    InteroperabilityLevelCard::showHoliday(ELAYER_DREAM_DASH);
}

void DeliciousDreamDashLeague::updateSpring() {
    setLabel(textByEntry(childByEntry(panel_, kTitleHolder), kTexts[0]), kTitleText);
    setLabel(textByEntry(panel_, kTexts[1]), kLeagueText);
    setLabel(textByEntry(childByEntry(panel_, kSaleButton), kSaleLabel), kSaleText);
    // The guide texts are fitted in two lines, the others with setLabel's default.
    setLabel(textByEntry(childByEntry(guidePanel_, kGuideBox), kGuideText1), kGuideText1Id, 2);
    setLabel(textByEntry(childByEntry(guidePanel_, kGuideBox2), kGuideText2), kGuideText2Id, 2);
}

// Leaves the map with the same closing frames and delay as enterBoard, but opens no other layer.
void DeliciousDreamDashLeague::closeGameLayerScroll() {
    playScreenEffect("aab_del_league");
    timeline_->gotoFrameAndPlay(335, 360, false);
    runAction(Sequence::create(DelayTime::create(0.4167), RemoveSelf::create()));
}

void DeliciousDreamDashLeague::closeReadonlyDashLevelTopic() {
    dropOwned(followUp_);
    followUpTimeline_ = nullptr;
}

// The timeline, claim button and counter belong to the popup, so their pointers are cleared with
// it. FilmYouScoreNum tests the last two, and a step that still comes simply ends the count.
void DeliciousDreamDashLeague::closeDreamDashActivity() {
    dropOwned(allBoards_);
    allBoardsTimeline_ = nullptr;
    claim_ = nullptr;
    counter_ = nullptr;
}

DeliciousDreamDashLeague* DeliciousDreamDashLeague::m_gameDreamDashLevel = nullptr;

// The extra retain keeps the map alive after it has removed itself from its parent, so later calls
// return the same object without running init again. A failed create leaves null, and the next
// call tries again.
DeliciousDreamDashLeague* DeliciousDreamDashLeague::getInstance() {
    if (!m_gameDreamDashLevel) {
        m_gameDreamDashLevel = create();
        if (m_gameDreamDashLevel) m_gameDreamDashLevel->retain();
    }
    return m_gameDreamDashLevel;
}
