// The dream dash board layer: building it, loading and laying out the board's
// tools, opening, the buttons, the dice panels, the pointer hand, the guides and
// closing.
#include <string>

#include "core/EffectHelpers.h"
#include "core/GameClock.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/RandomHelpers.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "dice/dreamdash/DreamDashTables.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "dice/dreamdash/ShoutDreamDashArrow.h"
#include "dice/dreamdash/YellowDreamLeadJourneySale.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;
using namespace dream_dash;

namespace {
// Built-in string table entries of the board layout.
constexpr int kLayoutEntry = 2371;
constexpr int kMainPanel = 597;
constexpr int kTitleHolder = 598;
constexpr int kCountdownHolder = 602;
// This entry is looked up under two parents: below the countdown holder it is the clock, below the
// title holder it is the board's money total.
constexpr int kCountdownLabel = 603;
constexpr int kTopBar = 604;
constexpr int kCloseButton = 605;
constexpr int kGoldWidget = 2377;
constexpr int kGoldLabel = 2378;
constexpr int kSaleButton = 610;
constexpr int kSaleLabel = 611;
constexpr int kHelpButton = 612;
constexpr int kRollButton = 2385;
constexpr int kHand = 2386;
constexpr int kDiceIcon = 2387;
constexpr int kDiceLabel = 2388;
constexpr int kHintBubble = 2389;
constexpr int kHintText = 2390;
constexpr int kNoDicePanel = 2391;
constexpr int kPlayButton = 2392;
constexpr int kPointsBar = 2395;
constexpr int kPointsLabel = 2396;
constexpr int kMeter = 2398;
constexpr int kMeterBar = 2399;
constexpr int kMeterGlow = 2400;
constexpr int kMilestoneLabel = 664;
constexpr int kArrow = 2401;
constexpr int kToolBox = 2402;
constexpr int kBackgrounds = 2404;
constexpr int kMaps = 2405;
constexpr int kGuideBubble = 615;
constexpr int kFirstGuide = 2412;
// The two guide close buttons share one tag, so either of them ends the first-roll guide.
constexpr int kGuideCloseWide = 44;
constexpr int kGuideCloseTall = 45;
constexpr int kBanner = 2421;
constexpr int kBannerText = 2423;
constexpr int kDaytimeHolder = 2459;
constexpr int kDaytimeLayout = 2460;
constexpr int kGradeLayout = 2424;
constexpr int kLightLayout = 2457;
// Language texts.
constexpr int kTitleText = 566;
constexpr int kSaleText = 550;
constexpr int kNoDiceText = 301;
constexpr int kPlayText = 302;
constexpr int kGuideText = 551;
constexpr int kHintWord = 300;
constexpr int kFirstGuideText = 552;
constexpr int kBannerWord = 568;

constexpr float kTall = 80.0f;
// The dice panels' resting places (normal screens; tall screens 80 lower).
constexpr float kRollX = 253.7f;
constexpr float kRollY = -605.0f;
constexpr float kPanelX = 195.05f;
constexpr float kPanelY = -497.35f;

// Extra height of a tall screen, 80 or 0. init raises the whole layer by this amount, so a node
// lowered by it stays at the same height as seen from the layer's parent.
float tallDrop() { return Stick_18_9() ? kTall : 0.0f; }

void setKey(const char* pattern, int n, int value) { setDefaultDumpling(numberedKey(pattern, n).c_str(), value); }
int getKey(const char* pattern, int n, int def) { return getDefaultCall(numberedKey(pattern, n).c_str(), def); }

// A rotation wiggle of the given angles and times.
FiniteTimeAction* wiggle(std::initializer_list<std::pair<float, double>> steps) {
    // Each step is written as angle, then time, while RotateBy takes the time first. The angles of
    // a wiggle should add up to 0 (5 - 10 + 10 - 5), or a repeated wiggle slowly turns the node
    // away from its starting angle.
    std::vector<FiniteTimeAction*> parts;
    for (const auto& s : steps) parts.push_back(RotateBy::create(s.second, s.first));
    return Sequence::create(parts);
}
}  // namespace

GameDreamHat* GameDreamHat::create() { return createObject<GameDreamHat>(); }

// The notification centre holds this object as the target of the two observers added in init; they
// must go with it, or a later post would call into a destroyed layer.
GameDreamHat::~GameDreamHat() { NotificationCenter::instance().removeAllObservers(this); }

// Builds the board once and shows it at once. The order matters: nodes are found before they are
// moved, and InitBreakpointAction prepares the timeline and the counters that show relies on.
bool GameDreamHat::init() {
    if (!Layer::init()) return false;
    // Stored on creation, by whatever route the board was opened, so the 1,020 s pause that
    // canGate applies counts from here.
    setDefaultDumpling(kShowTimeKey, timed_event::now());
    root_ = Layouts::createNode(getEncEnterBothId(kLayoutEntry));
    // An empty node keeps root_ usable, since InitBreakpointAction runs the timeline on it without
    // a null check. The fields filled by findNodes can then be null, which is why most uses test
    // them.
    if (!root_) root_ = Node::create();
    addChild(root_);
    // Runs before the observers are added below, so the "add_dice_num" it may post does not reach
    // this half-built layer. show reads the resulting dice count later.
    convertPoints();
    findNodes();

    const float tall = tallDrop();
    if (saleButton_) {
        saleButton_->setPositionY(saleButton_->getPositionY() - tall);
        saleButton_->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(5), wiggle({{5, 0.1}, {-10, 0.2}, {10, 0.2}, {-5, 0.1}}))));
    }
    if (Node* help = childByEntry(panel_, kHelpButton)) help->setPositionY(help->getPositionY() + tall);
    if (topBar_) topBar_->setPositionY(tall);
    if (Node* title = childByEntry(panel_, kTitleHolder)) title->setPositionY(Stick_18_9() ? 652.52f : 572.52f);
    if (Node* holder = childByEntry(panel_, kCountdownHolder)) holder->setPositionY(Stick_18_9() ? 553.11f : 473.11f);

    // The money sprites come from the layout as children of the arrow and would move along with
    // it, so they are handed to the panel. The retain keeps a sprite alive between leaving one
    // parent and joining the other; the release gives that extra reference back.
    for (Node*& m : money_) {
        if (!m) continue;
        m->retain();
        m->removeFromParent();
        if (panel_) panel_->addChild(m, 20);
        m->release();
        m->setVisible(false);
        m->setScale(0.01f);
    }

    Node* diceParent = panel_ ? panel_ : this;
    // Both dice are made once and stay hidden here. One that fails to load stays null in its slot,
    // so users of dice_ have to check it.
    for (Skeleton*& die : dice_) {
        die = Skeleton::create("con_purpose/con_blackboard/dice_white.skel",
                               "con_purpose/con_blackboard/dice_white.atlas", 0.7f);
        if (!die) continue;
        die->setVisible(false);
        diceParent->addChild(die, 10);
    }
    guideHand_ = Skeleton::create("con_purpose/con_trip/dq_doily_beenies.skel",
                                  "con_purpose/con_trip/dq_doily_beenies.atlas", 1.1f);
    if (guideHand_) {
        guideHand_->setAnimation(0, "animation", true);
        guideHand_->setRotation(-90);
        guideHand_->setPosition(Vec2(420, Stick_18_9() ? 96.67f : 150.0f));
        guideHand_->setVisible(false);
        addChild(guideHand_, 100);
    }
    if (banner_) {
        bannerPlane_ =
            Skeleton::create("con_purpose/con_invention/airplane.skel", "con_purpose/con_invention/airplane.atlas", 1);
        if (bannerPlane_) banner_->addChild(bannerPlane_, 100);
    }
    for (Node* hidden : {noDicePanel_, meterGlow_, guideBubble_, firstGuide_, banner_})
        if (hidden) hidden->setVisible(false);
    for (ui::Widget* b : guideClose_)
        if (b) b->setVisible(false);

    // addAccountNum touches the dice label, the roll button and the no-dice panel, so the
    // observers are added after findNodes has filled those fields.
    NotificationCenter::instance().addObserver(this, &GameDreamHat::addAccountNum, notify::kAddDiceNum);
    NotificationCenter::instance().addObserver(this, &GameDreamHat::showStepWetFirstGift, notify::kDreamDashFirstGift);

    setPositionY(tall);
    setVisible(false);
    InitBreakpointAction();
    show();
    return true;
}

// Fills the node fields from the layout, parents before children, because each lookup starts from
// a field set earlier. The buttons share one handler, which tells them apart by tag.
void GameDreamHat::findNodes() {
    panel_ = childByEntry(root_, kMainPanel);
    const auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { LoaderBtnPlayTouch(sender, type); };
    topBar_ = childByEntry(panel_, kTopBar);
    closeButton_ = wirePopupButton(childByEntry(topBar_, kCloseButton), kTagClose, handler);
    countdownLabel_ = textByEntry(childByEntry(panel_, kCountdownHolder), kCountdownLabel);
    totalBoardLabel_ = textByEntry(childByEntry(panel_, kTitleHolder), kCountdownLabel);
    goldWidget_ = childByEntry(panel_, kGoldWidget);
    goldLabel_ = textByEntry(goldWidget_, kGoldLabel);
    saleButton_ = wirePopupButton(childByEntry(panel_, kSaleButton), kTagSale, handler);
    rollButton_ = wirePopupButton(childByEntry(panel_, kRollButton), kTagRoll, handler);
    hand_ = childByEntry(rollButton_, kHand);
    diceIcon_ = childByEntry(rollButton_, kDiceIcon);
    diceLabel_ = textByEntry(diceIcon_, kDiceLabel);
    hintBubble_ = childByEntry(rollButton_, kHintBubble);
    noDicePanel_ = childByEntry(panel_, kNoDicePanel);
    wirePopupButton(childByEntry(noDicePanel_, kPlayButton), kTagPlay, handler);
    pointsBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(noDicePanel_, kPointsBar));
    pointsLabel_ = textByEntry(noDicePanel_, kPointsLabel);
    wirePopupButton(childByEntry(panel_, kHelpButton), kTagHelp, handler);
    meter_ = childByEntry(panel_, kMeter);
    meterBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(meter_, kMeterBar));
    meterGlow_ = childByEntry(meter_, kMeterGlow);
    // The layout numbers these nodes from 1 and the arrays from 0, so "gold_item_1" goes to
    // milestone_[0]. The same shift applies to the money, backgrounds, maps, board nodes and trees
    // below.
    for (int i = 0; i < 3; ++i)
        milestone_[i] =
            textByEntry(meter_ ? meter_->getChildByName(numberedKey("gold_item_%d", i + 1)) : nullptr, kMilestoneLabel);
    arrow_ = childByEntry(panel_, kArrow);
    toolBox_ = childByEntry(panel_, kToolBox);
    // This works while the sprites are still the arrow's children. After init has moved them to
    // the panel, running findNodes again would set these pointers to null.
    for (int k = 0; k < kMoneySprites; ++k)
        money_[k] = arrow_ ? arrow_->getChildByName(numberedKey("img_money_%d", k + 1)) : nullptr;
    Node* backgrounds = childByEntry(panel_, kBackgrounds);
    Node* maps = childByEntry(panel_, kMaps);
    for (int b = 0; b < kBoards; ++b) {
        backgrounds_[b] = backgrounds ? backgrounds->getChildByName(numberedKey("bg_%d", b + 1)) : nullptr;
        maps_[b] = maps ? maps->getChildByName(numberedKey("map_%d", b + 1)) : nullptr;
        boardNodes_[b] = panel_ ? panel_->getChildByName(numberedKey("node_bg_%d", b + 1)) : nullptr;
        // The four trees of a board match the stage counts 0 to 3; show makes visible the one
        // whose index equals stages_.
        for (int t = 0; t < 4; ++t)
            trees_[b][t] = boardNodes_[b] ? boardNodes_[b]->getChildByName(numberedKey("tree_%d", t + 1)) : nullptr;
    }
    guideBubble_ = childByEntry(panel_, kGuideBubble);
    firstGuide_ = childByEntry(panel_, kFirstGuide);
    guideClose_[0] = wirePopupButton(childByEntry(firstGuide_, kGuideCloseWide), kTagGuideClose, handler);
    guideClose_[1] = wirePopupButton(childByEntry(firstGuide_, kGuideCloseTall), kTagGuideClose, handler);
    banner_ = childByEntry(panel_, kBanner);
}

// Puts the run-time state back to its start and reads the arrow and the stage count from the
// store. The popup pointers are just set to null, not removed from the scene, so this must not run
// while a popup is open.
void GameDreamHat::InitBreakpointAction() {
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    root_->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);
    stepsLeft_ = 0;
    pendingFlies_ = 0;
    busy_ = false;
    firstRoll_ = false;
    goldStars_ = 0;
    countTimer_ = 0;
    tickSound_ = counting_ = goldStepDone_ = false;
    payAmount_ = 0;
    giftVisible_ = false;
    stagePopup_ = completePopup_ = giftBox_ = diceGift_ = light_ = daytime_ = nullptr;
    arrowIndex_ = getDefaultCall(kArrowKey, 0);
    stages_ = getDefaultCall(kStagesKey, 0);
}

// Plays a part of the main timeline by frame numbers. This file uses 0 to 70 for opening, 100 to
// 160 for the first roll and 335 to 360 for closing.
void GameDreamHat::playMain(int from, int to, bool loop) {
    if (timeline_) timeline_->gotoFrameAndPlay(from, to, loop);
}

// Looks up the arrow's place in the current board's row of 30, so board_ must be loaded first.
// Board 2, cell 7 reads index 2 * 30 + 7 = 67. A cell outside the row falls back to cell 0.
Vec2 GameDreamHat::cellPoint(int cell) const {
    const int c = (cell >= 0 && cell < kCells) ? cell : 0;
    return fromCentre(m_arrowPos[board_ * kCells + c]);
}

// Tool cells count from 1, unlike arrow cells, hence the - 1: board 1, cell 5 reads index 30 + 5 -
// 1 = 34. The result is raised by 10, and a cell outside 1 to 30 is treated as cell 1.
Vec2 GameDreamHat::toolPoint(int cell) const {
    const int c = (cell >= 1 && cell <= kCells) ? cell : 1;
    return fromCentre(dash_tool_item_pos[board_ * kCells + c - 1]) + Vec2(0, 10);
}

// Places the arrow on arrowIndex_ and starts its endless bobbing. The old actions are stopped and
// the position is set afresh, so a bob cut off halfway leaves no offset behind. Set arrowIndex_
// before calling.
void GameDreamHat::bobArrow() {
    if (!arrow_) return;
    arrow_->stopAllActions();
    arrow_->setPosition(cellPoint(arrowIndex_));
    arrow_->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(0.66, Vec2(0, 10)), MoveBy::create(0.66, Vec2(0, -10)))));
}

// Brings the board on screen in the state the store describes. Everything after InspectorData
// depends on the board number that it loads.
void GameDreamHat::show() {
    updateSpring();
    setVisible(true);
    if (rollButton_) rollButton_->setEnabled(true);
    if (firstGuide_) firstGuide_->setVisible(false);
    for (ui::Widget* b : guideClose_)
        if (b) b->setVisible(false);
    if (guideClose_[0]) guideClose_[0]->setEnabled(false);
    playScreenEffect("aab_del_league");
    playMain(0, 70);

    // Sets board_ and run_, which index the tables and node arrays used in the rest of this
    // method; it cannot be moved further down.
    InspectorData();

    for (Node* m : money_)
        if (m) m->setVisible(false);
    // Every board's scenery is hidden first, so that nothing of an earlier board remains when the
    // current one is switched on below.
    for (int b = 0; b < kBoards; ++b) {
        for (Node* n : {backgrounds_[b], maps_[b], boardNodes_[b]})
            if (n) n->setVisible(false);
        for (Node* t : trees_[b])
            if (t) t->setVisible(false);
    }
    // The meter has three equal stages of moneyData each. If that value were 100, the labels would
    // read 100, 200 and 300, and 150 collected would set the bar to 150 * 100 / 300 = 50 percent.
    for (int i = 0; i < 3; ++i) setDropString(milestone_[i], std::to_string((i + 1) * moneyData[board_]));
    if (backgrounds_[board_]) backgrounds_[board_]->setVisible(true);
    if (boardNodes_[board_]) boardNodes_[board_]->setVisible(true);
    if (stages_ >= 0 && stages_ < 4 && trees_[board_][stages_]) trees_[board_][stages_]->setVisible(true);

    arrowIndex_ = getDefaultCall(kArrowKey, 0);
    // A stored cell outside the board's row goes back to the start, because other code may use
    // arrowIndex_ as a table index.
    if (arrowIndex_ < 0 || arrowIndex_ >= kCells) arrowIndex_ = 0;
    bobArrow();
    if (meterBar_) meterBar_->setPercent(getDefaultCall(kMoneyKey, 0) * 100.0f / (moneyData[board_] * 3));

    const float tall = tallDrop();
    if (rollButton_) {
        rollButton_->setPosition(Vec2(kRollX, kRollY - tall));
        rollButton_->setVisible(true);
    }
    if (noDicePanel_) {
        noDicePanel_->setPosition(Vec2(kPanelX, kPanelY - tall));
        noDicePanel_->setVisible(false);
    }
    // Without dice the two panels are swapped at once, with no slide. showDreamDashEducation
    // further down looks at the roll button's visibility, so this choice has to come before it.
    if (getInfiniteCount() < 1) {
        if (rollButton_) rollButton_->setVisible(false);
        if (noDicePanel_) noDicePanel_->setVisible(true);
    }
    refreshPoints();
    goldStars_ = goldStars(board_);
    setGoldLabel(goldLabel_, goldStars_);
    setDropString(totalBoardLabel_, std::to_string(moneyTotalData[board_]));

    if (getDefaultCall(kShowTimeKey, 0) == 0) setDefaultDumpling(kShowTimeKey, timed_event::now());
    // Called directly once, so that the clock is right from the start and not after the first
    // one-second tick.
    CascadingTime(0);
    schedule(&GameDreamHat::CascadingTime, 1.0f);
    showDreamDashEducation();
    updateBtnDiceSizeDiceEquivalent(1);
    welcomeBack();
    flyBanner();
    showEnterDaytime();
}

// Writes the points and the dice from the store to the panel: 6 points give a half-full bar and
// "6/12". The 12 in the text is written out, so it must be changed together with kPointsPerDeal.
void GameDreamHat::refreshPoints() {
    const int points = ticket();
    if (pointsBar_) pointsBar_->setPercent(points * 100.0f / kPointsPerDeal);
    setDropString(pointsLabel_, std::to_string(points) + "/12");
    setDropString(diceLabel_, std::to_string(getInfiniteCount()));
}

void GameDreamHat::setGoldLabel(ui::Text* label, int stars) { setDropString(label, goldStarText(stars)); }

// The layout of a board is drawn once and stored, so reopening the board finds the same tools on
// the same cells. Clearing "initDeamData" is what makes the next call draw a new one. The tool
// count must not exceed 16, the size of the type and icon arrays.
void GameDreamHat::InspectorData() {
    run_ = currentRun();
    board_ = currentBoard();
    const int n = toolCountData[board_];
    toolCount_ = n;
    if (!PleasedDefaultBool("initDeamData", 0)) {
        setDefaultZero("initDeamData", true);
        layOutBoard(n);
    }
    for (int k = 0; k < n; ++k) {
        toolCell_[k] = getKey("show_dash_tool_pos_%d", k, k);
        toolType_[k] = getKey("show_dash_tool_%d", k, k);
    }
    // On a repeated call the icons of the earlier layout are still in the scene. All slots are
    // emptied, not just the first n, since the earlier board may have had more tools.
    for (Node*& icon : toolIcon_) {
        if (icon) icon->removeFromParent();
        icon = nullptr;
    }
    for (int k = 0; k < n; ++k) {
        Node* icon =
            PaletteRefresh::getNode(static_cast<GameItem>(toolType_[k]), toolIconAmount(toolType_[k]), 0, false);
        // A tool without an icon keeps its type and cell; just its toolIcon_ entry stays null.
        if (!icon) continue;
        toolIcon_[k] = icon;
        (toolBox_ ? toolBox_ : this)->addChild(icon);
        icon->setPosition(toolPoint(toolCell_[k]));
        icon->setScale(0.5f);
    }
    // Puts back a timed gift that was shown and not yet taken. getLeftGiftComparative can itself
    // start a new period, so it is asked last, when both flags allow it. A full 600 means a fresh
    // period, for which the old gift is not restored.
    if (PleasedDefaultBool("showGiftTime", 0) && !PleasedDefaultBool("getGiftTime", 0) &&
        getLeftGiftComparative() != kGiftPeriod)
        LinkTimeGift();
}

// Draws the tools of board_ and stores them. Slots take their cells from a fixed table; what
// varies is the tool on each. The count n must be at least 5, as the first five entries come from
// toolFirstData and the other n - 5 from the pool.
void GameDreamHat::layOutBoard(int n) {
    int drawn[kTypeSlots] = {};
    HungryArray(drawn, n - 5, 12);
    int layout[kTypeSlots] = {};
    // Drawn numbers are used as counting from 1, hence the - 1. With n = 10, if order[0] is 7,
    // slot 0 gets layout[6], which is toolPoolData[drawn[1] - 1].
    for (int i = 0; i < n; ++i) layout[i] = i < 5 ? toolFirstData[i] : toolPoolData[drawn[i - 5] - 1];
    int order[kTypeSlots] = {};
    HungryArray(order, n, n + 1);
    // The random draw is made in either case. While this flag is unset, slots 0 to 9 ignore it and
    // take the fixed table, and later slots keep what was drawn.
    const bool rolled = PleasedDefaultBool("firstDashTool", 0);
    for (int k = 0; k < n; ++k) {
        setKey("show_dash_tool_pos_%d", k, toolCellData[board_][k]);
        // Until the first roll ever the first board is the fixed layout (it has 10 slots).
        const int drawnItem = layout[order[k] - 1];
        setKey("show_dash_tool_%d", k, rolled || k >= 10 ? drawnItem : toolFirstLayoutData[k]);
    }
}

void GameDreamHat::updateSpring() {
    setLabel(textChild(childByEntry(panel_, kTitleHolder)), kTitleText);
    setLabel(textByEntry(saleButton_, kSaleLabel), kSaleText);
    setLabel(textChild(noDicePanel_), kNoDiceText, 3);
    setLabel(textChild(childByEntry(noDicePanel_, kPlayButton)), kPlayText);
    setLabel(textChild(guideBubble_), kGuideText, 2);
    setLabel(textByEntry(hintBubble_, kHintText), kHintWord);
    setLabel(textChild(firstGuide_), kFirstGuideText, 3);
    setLabel(textByEntry(banner_, kBannerText), kBannerWord);
}

// Runs every second. Once the window is over the clock stays at zero; this method does not close
// the board.
void GameDreamHat::CascadingTime(float) {
    const int left = TriangulationLeftTime();
    setDropString(countdownLabel_, RankTimeString(left > 0 ? left : 0));
    if (!giftVisible_ || !giftLabel_) return;
    const int gift = getLeftGiftComparative();
    if (gift >= 0) {
        setDropString(giftLabel_, getParkStringShort(gift));
    } else {
        setDropString(giftLabel_, getParkStringShort(0));
        if (toolIcon_[giftSlot_]) toolIcon_[giftSlot_]->setVisible(false);
        // Clearing the flag makes the end of the gift happen once. It also stops this tick from
        // asking the gift clock again, which would start a new period after the pause.
        giftVisible_ = false;
    }
}

// One handler for the board and its popups. While busy_ is set it drops every touch, the close
// button included, so nothing can interrupt a move in progress.
void GameDreamHat::LoaderBtnPlayTouch(Ref* sender, ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button || busy_) return;
    const int tag = button->getTag();
    // The guide's close buttons skip pressFeedback and react to the release of the touch alone.
    if (tag == kTagGuideClose) {
        if (type != ui::Widget::TouchEventType::ENDED) return;
        endFirstRollGuide();
        return;
    }
    if (!pressFeedback(button, type)) return;
    if (tag == kTagClose || tag == kTagSale || tag == kTagPlay || tag == kTagHelp) playScreenEffect("aab_oth_follow");
    switch (tag) {
        case kTagClose: closeGameLayerScroll(); break;
        case kTagSale:
            if (YellowDreamLeadJourneySale* sale = YellowDreamLeadJourneySale::create()) addChild(sale, 2);
            break;
        case kTagRoll:
            // showDreamDashEducation reads this count and drops the hint after the third roll tap.
            // The saturating add keeps it from overflowing into a negative number, which would
            // bring the hint back.
            setDefaultDumpling("showDiceGuideTimes", saturatingAdd(getDefaultCall("showDiceGuideTimes", 0), 1));
            if (guideBubble_) guideBubble_->setVisible(false);
            if (guideHand_) guideHand_->setVisible(false);
            if (topBar_) topBar_->setVisible(true);
            // Happens at the first roll tap. Once the flag is stored, the pointing hand and the
            // guide bubble are not shown again.
            if (!PleasedDefaultBool("showDreamDashGuide", 0)) {
                playMain(100, 160);
                setDefaultZero("showDreamDashGuide", true);
            }
            playScreenEffect("aab_sho_arrow");
            MapDice();
            break;
        case kTagPlay: InteroperabilityLevelCard::showHoliday(ELAYER_LEVEL); break;
        case kTagCollect: collectStageReward(); break;
        case kTagClaim: claimBoard(); break;
        case kTagHelp:
            // The help page becomes a sibling of this layer, so it needs a parent to attach to;
            // the sale page above is a child and goes away with the board.
            if (getParent()) {
                if (ShoutDreamDashArrow* help = ShoutDreamDashArrow::create()) getParent()->addChild(help, 2);
            }
            break;
        case kTagGiftClaim: claimDiceGift(); break;
        default: break;
    }
}

// Enlarges the dice icon from its resting scale of 1.5 to 2.3 and back. Stopping and resetting
// first keeps quick repeats from ending at a wrong size.
void GameDreamHat::popDiceIcon(bool withParticles) {
    if (diceIcon_) {
        diceIcon_->stopAllActions();
        diceIcon_->setScale(1.5f);
        diceIcon_->runAction(
            Sequence::create(ScaleTo::create(0.18, 2.3f), DelayTime::create(0.02), ScaleTo::create(0.18, 1.5f)));
    }
    if (withParticles && rollButton_) {
        addParticleMoving(rollButton_, "zero/bbc_far_canon.plist", Vec2(218.4f, 62.81f), Vec2(0.5f, 0.5f), 1.0f);
        addParticleMoving(rollButton_, "zero/bbc_pai_journalist.plist", Vec2(218.4f, 62.81f), Vec2(0.5f, 0.5f), 1.0f);
    }
}

// The sender is not used; the count is read from the store again. A hidden roll button means the
// no-dice panel is up, so the two change places; otherwise the icon pops.
void GameDreamHat::addAccountNum(Ref*) {
    setDropString(diceLabel_, std::to_string(getInfiniteCount()));
    if (rollButton_ && !rollButton_->isVisible()) {
        updateBtnDiceWellBtnGenerosityOfDice(true);
        return;
    }
    popDiceIcon(true);
}

// Swaps the roll button and the no-dice panel by sliding one out and the other in. Running actions
// are stopped first, so a call during an earlier slide takes over from it.
void GameDreamHat::updateBtnDiceWellBtnGenerosityOfDice(bool showRoll) {
    const float tall = tallDrop();
    if (showRoll) {
        if (noDicePanel_) {
            noDicePanel_->stopAllActions();
            noDicePanel_->setPosition(Vec2(kPanelX, kPanelY - tall));
            noDicePanel_->setVisible(true);
            noDicePanel_->runAction(
                Sequence::create(DelayTime::create(0.1), MoveTo::create(0.2, Vec2(kPanelX, -437.35f - tall)),
                                 MoveTo::create(0.25, Vec2(kPanelX, -797.35f - tall)), Hide::create()));
        }
        if (rollButton_) {
            rollButton_->stopAllActions();
            // Starts 300 below the resting height of -605, overshoots to -555 and settles. Colour
            // and scale are restored because the slide out leaves the button at 1.1 and, if cut
            // short, possibly still grey.
            rollButton_->setPosition(Vec2(kRollX, -905.0f - tall));
            rollButton_->setColor(Color3B::WHITE);
            rollButton_->setScale(1);
            rollButton_->setVisible(true);
            rollButton_->runAction(Sequence::create(DelayTime::create(0.1),
                                                    MoveTo::create(0.2, Vec2(kRollX, -555.0f - tall)),
                                                    MoveTo::create(0.25, Vec2(kRollX, kRollY - tall))));
        }
        return;
    }
    if (noDicePanel_) {
        noDicePanel_->stopAllActions();
        // The panel is put 300 below its resting place and shown after 0.2 s, when the button's
        // press animation is nearly over.
        noDicePanel_->setPosition(Vec2(kPanelX, -797.35f - tall));
        noDicePanel_->runAction(Sequence::create(DelayTime::create(0.2), Show::create(),
                                                 MoveTo::create(0.2, Vec2(kPanelX, -437.35f - tall)),
                                                 MoveTo::create(0.15, Vec2(kPanelX, kPanelY - tall))));
    }
    if (rollButton_) {
        rollButton_->stopAllActions();
        rollButton_->setColor(Color3B(160, 160, 160));
        rollButton_->setScale(1);
        // These moves are relative: 50 up and then 300 down leave the button 250 below where it
        // began. The slide in therefore sets an absolute position and does not build on this one.
        rollButton_->runAction(Sequence::create(
            ScaleTo::create(0.1, 0.8f), TintTo::create(0, Color3B::WHITE), ScaleTo::create(0.1, 1.0f),
            Spawn::create(ScaleTo::create(0.2, 1.1f), MoveBy::create(0.2, Vec2(0, 50))), CallFunc::create([this] {
                if (hintBubble_ && rollButton_->isVisible())
                    hintBubble_->runAction(Sequence::create(ScaleTo::create(0.2, 0.1f), Hide::create()));
            }),
            Spawn::create(ScaleTo::create(0.15, 1.1f), MoveBy::create(0.15, Vec2(0, -300))), Hide::create()));
    }
}

// Each kind plays one sequence that ends by calling this method with the next kind: 1 leads to 2,
// 3 to 4 and 4 to 2, while 2 repeats itself. The pose is reset on entry so that small errors do
// not add up. Any other kind leaves the hand still.
void GameDreamHat::updateBtnDiceSizeDiceEquivalent(int kind) {
    if (!hand_) return;
    hand_->stopAllActions();
    hand_->setScale(0.88f);
    hand_->setPosition(Vec2(128, 50));
    hand_->setRotation(0);
    // bob and shake build new actions on each call, since one sequence may need two separate bobs.
    const auto bob = [] {
        return Sequence::create(Spawn::create(MoveBy::create(1.2, Vec2(0, 15)), ScaleTo::create(1.2, 0.95f)),
                                Spawn::create(MoveBy::create(1.2, Vec2(0, -15)), ScaleTo::create(1.2, 0.88f)));
    };
    const auto shake = [] { return wiggle({{-15, 0.1}, {30, 0.2}, {-28, 0.18}, {26, 0.16}, {-23, 0.13}, {10, 0.06}}); };
    const auto then = [this](int next) {
        return CallFunc::create([this, next] { updateBtnDiceSizeDiceEquivalent(next); });
    };
    switch (kind) {
        case 1: hand_->runAction(Sequence::create(DelayTime::create(0.6), bob(), shake(), then(2))); break;
        case 2: hand_->runAction(Sequence::create(bob(), bob(), shake(), then(2))); break;
        case 3: hand_->runAction(Sequence::create(shake(), then(4))); break;
        case 4: hand_->runAction(Sequence::create(bob(), shake(), then(2))); break;
        default: break;
    }
}

// Hides the guides, then shows the hint bubble during the first rolls if the roll button is
// visible. The return leaves the guides hidden and the top bar shown.
void GameDreamHat::showDreamDashEducation() {
    if (guideBubble_) guideBubble_->setVisible(false);
    if (guideHand_) guideHand_->setVisible(false);
    if (topBar_) topBar_->setVisible(true);
    if (!hintBubble_) return;
    hintBubble_->stopAllActions();
    hintBubble_->setVisible(false);
    if (getDefaultCall("showDiceGuideTimes", 0) > 2 || !rollButton_ || !rollButton_->isVisible()) return;
    hintBubble_->setScale(0.01f);
    hintBubble_->runAction(Sequence::create(DelayTime::create(0.9167), CallFunc::create([this] {
                                                // Checked when the delay ends, not when it starts,
                                                // so a roll made in the meantime keeps the guide
                                                // away. Hiding the top bar also hides the close
                                                // button inside it; tapping roll brings the bar
                                                // back.
                                                if (PleasedDefaultBool("showDreamDashGuide", 0)) return;
                                                if (guideHand_) guideHand_->setVisible(true);
                                                if (guideBubble_) guideBubble_->setVisible(true);
                                                if (topBar_) topBar_->setVisible(false);
                                            }),
                                            Show::create(), ScaleTo::create(0.2, 1.0f)));
}

// Shows one short entrance effect at a time. The pointer is cleared when the effect is removed
// after 2.5 s, which lets a later call show it again.
void GameDreamHat::showEnterDaytime() {
    if (daytime_) return;
    Node* holder = childByEntry(panel_, kDaytimeHolder);
    if (!holder) return;
    EntryLayout l = loadEntryLayout(kDaytimeLayout);
    daytime_ = l.root;
    daytime_->setPosition(Vec2(0, -50));
    holder->addChild(daytime_, 20);
    l.timeline->gotoFrameAndPlay(0, 100, false);
    daytime_->runAction(Sequence::create(DelayTime::create(2.5), CallFunc::create([this] {
                                             daytime_->removeFromParent();
                                             daytime_ = nullptr;
                                         })));
}

// The effect is not kept in a field and removes itself after 1.25 s, so several can overlap.
void GameDreamHat::showKnapsackGradeEf() {
    EntryLayout l = loadEntryLayout(kGradeLayout);
    l.root->setPosition(Vec2(380, 560));
    addChild(l.root, 5);
    l.timeline->gotoFrameAndPlay(0, 70, false);
    l.root->runAction(Sequence::create(DelayTime::create(1.25), RemoveSelf::create()));
}

// Adds a looping light to the given node. It does not end by itself; the caller has to finish it
// with closeBgRoll.
void GameDreamHat::showHideEffect(Node* node, bool) {
    if (light_ || !node) return;
    EntryLayout l = loadEntryLayout(kLightLayout);
    light_ = l.root;
    node->addChild(light_);
    l.timeline->gotoFrameAndPlay(0, 155, true);
}

// Opens the league and lets the board play its closing frames before it is removed. The 25 frames
// from 335 to 360 last 0.4167 s at 60 frames a second, so the delay must follow if the range
// changes.
void GameDreamHat::closeGameLayerScroll() {
    playScreenEffect("aab_del_league");
    InteroperabilityLevelCard::showHoliday(ELAYER_DREAM_DASH_LEAGUE);
    playMain(335, 360);
    runAction(Sequence::create(DelayTime::create(0.4167), RemoveSelf::create()));
}

// The fields that belong to the popup are cleared together with it, so that no later step uses a
// node of a popup already removed.
void GameDreamHat::closeDreamDashSupermarket() {
    dropOwned(completePopup_);
    completeTimeline_ = nullptr;
    claimButton_ = nullptr;
    totalBox_ = goldBox_ = particleHolder_ = nullptr;
    totalLabel_ = nullptr;
}

void GameDreamHat::closeDreamComputationalGrandGift() {
    dropOwned(diceGift_);
    diceGiftTimeline_ = nullptr;
}

// The reward types and counts are left as they were, so getStageReward and getStageCount still
// answer after the popup is closed.
void GameDreamHat::closeDreamElseReward() {
    dropOwned(stagePopup_);
    stageTimeline_ = nullptr;
    collectButton_ = nullptr;
    for (Node*& s : stageSlots_) s = nullptr;
}

// Until light_ is cleared here, showHideEffect ignores further calls.
void GameDreamHat::closeBgRoll() { dropOwned(light_); }
