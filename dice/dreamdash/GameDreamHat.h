#pragma once
// The dream dash dice event: a five-day window of five dice boards in runs. Its
// state is plain keys: the dice under "dice_count" (default 3), the points under
// "dream_ticket" (12 become 3 dice), the run "dice_index" and its board
// "dice_level_%d" (read clamped to 0..4), the arrow cell "m_arrowIndex", the money
// meter "collect_money" with its stages "show_reward_times", the gold stars per
// board "gold_star_%d", the board's tool layout, the timed-gift period
// "giftTime_endTime" (double) and the last showing "dream_showtime". The window's
// end is "dream_endTime" (double), kept through core/TimedEvent.
//
// The class is also the full-screen board layer, split by aspect:
//   GameDreamHat.cpp         the stored state and its static operations
//   GameDreamHatBoard.cpp    building, loading and laying out the board, opening,
//                            buttons, dice panels, pointer hand, guides, closing
//   GameDreamHatMoves.cpp    the roll, the hops, the money to the meter, landings
//   GameDreamHatRewards.cpp  the stage reward and board-complete popups
//   GameDreamHatGifts.cpp    the gift box, the timed gift, the dice gift, the banner
// The board tables are in dice/dreamdash/DreamDashTables.h.
#include <string>

#include "core/TimedEvent.h"
#include "engine/Scene.h"
#include "engine/UIWidget.h"
#include "inventory/GameItem.h"

namespace engine {
class Skeleton;
class Timeline;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

class GameDreamHat : public engine::Layer, public TimedEvent<GameDreamHat> {
public:
    static constexpr const char* kDiceKey = "dice_count";
    static constexpr int kDefaultDice = 3;
    static constexpr const char* kEndKey = "dream_endTime";
    static constexpr int kWindow = 432000;
    static constexpr const char* kTicketKey = "dream_ticket";
    static constexpr const char* kShowTimeKey = "dream_showtime";
    static constexpr const char* kRunKey = "dice_index";
    static constexpr const char* kArrowKey = "m_arrowIndex";
    static constexpr const char* kMoneyKey = "collect_money";
    static constexpr const char* kStagesKey = "show_reward_times";
    static constexpr const char* kGiftEndKey = "giftTime_endTime";
    static constexpr const char* kStarCountKey = "dice_star_count";
    static constexpr int kPointsPerDeal = 12;
    static constexpr int kDicePerDeal = 3;
    static constexpr int kGiftPeriod = 600;
    // Built-in string table entry of the board's node name on the home scene.
    static constexpr int kNameEntry = 2813;
    // Button tags of the board and its popups.
    enum Tag {
        kTagClose = 1,
        kTagSale = 2,
        kTagRoll = 3,
        kTagPlay = 4,
        kTagCollect = 5,
        kTagClaim = 6,
        kTagHelp = 7,
        kTagGiftClaim = 8,
        kTagGuideClose = 9,
    };

    // The next dice gift gives five dice (armed by a dice purchase).
    static bool bFirstBuy;
    // The board made by getInstance, kept alive; null until then.
    static GameDreamHat* m_gameDreamDash;
    // Where the arrow stands on cell c of board b: m_arrowPos[b * 30 + c]; where the
    // tool of cell c (1..29) lies: dash_tool_item_pos[b * 30 + c - 1]. Design space.
    static const engine::Vec2 m_arrowPos[5 * 30];
    static const engine::Vec2 dash_tool_item_pos[5 * 30];

    // ---- stored state (GameDreamHat.cpp)
    // The points towards dice.
    static int ticket();
    // points += n.
    static void LockTicket(int n);
    // "dice_star_count", a stored count nothing reads.
    static void HundredDiceStarCount(int n);
    static int getDiceControlCount();
    // Above level 30 with 0 <= end - now <= 432,000.
    static bool isRollerskating();
    // The showing is now.
    static void StickShowed();
    // m_gameDreamDash, made (and retained) on the first call.
    static GameDreamHat* getInstance();
    // Does nothing.
    static void collectSweater(int unused);
    // The dice owned.
    static int getInfiniteCount();
    // dice = max(0, dice + delta), then posts "add_dice_num".
    static void OnlyDiceCount(int delta);
    // dice = n, posting nothing (the purchase fulfilment sets the count this way).
    static void NetworkDiceCount(int n);
    // What the icon and the level-win panel show: (points / 12) * 3 + dice.
    static int availableDice();
    // The run ("dice_index", at least 1) and its board, read clamped to 0..4 (a
    // damaged store must not index past the five-row tables).
    static int currentRun();
    static int currentBoard();
    // The gold stars gathered on a board.
    static int goldStars(int board);
    static void setGoldStars(int board, int stars);
    // Every 12 points become 3 dice (one "add_dice_num"); the rest stay.
    static void convertPoints();

    // A new window: run 1, board 0, arrow on cell 0, 3 dice, no points, an empty
    // meter, the first board's gold stars 0, a new timed-gift period; the end key
    // again (now + 432,000). Other boards' stars, the guides and the showing time
    // stay.
    static void resetThanksgiving();
    // The home queue may open the event: in the window's first 14 s, or later in
    // the window with exactly 12 points; and never shown, or more than 1,020 s ago.
    static bool canGate();
    // What the home queue opens: the board once the league's guide was shown, else
    // the league.
    static void enterSuspend();
    // The timed-gift clock: -1 at level 30 or below; seconds left of the running
    // 600-s period; -1 for the 600 s after it; then a new period starts: 600.
    static int getLeftGiftComparative();

    // ---- the board layer (GameDreamHatBoard.cpp)
    static GameDreamHat* create();
    ~GameDreamHat() override;
    const char* typeName() const override { return "GameDreamHat"; }
    bool init() override;
    void InitBreakpointAction();
    void show();
    // Loads the board and its tools, laying a new board out first.
    void InspectorData();
    void updateSpring();
    void CascadingTime(float dt);
    void LoaderBtnPlayTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Observer of "add_dice_num".
    void addAccountNum(engine::Ref* sender);
    // true: the roll button comes back; false: the no-dice panel replaces it.
    void updateBtnDiceWellBtnGenerosityOfDice(bool show);
    // The pointer hand's idle animation, kinds 1..4.
    void updateBtnDiceSizeDiceEquivalent(int kind);
    void showDreamDashEducation();
    void showEnterDaytime();
    void showKnapsackGradeEf();
    void showHideEffect(engine::Node* node, bool unused);
    void closeGameLayerScroll();
    // Each removes one node the layer owns and forgets it: the board-complete
    // popup, the first-gift popup, the stage reward popup, the light effect.
    void closeDreamDashSupermarket();
    void closeDreamComputationalGrandGift();
    void closeDreamElseReward();
    void closeBgRoll();

    // ---- moves (GameDreamHatMoves.cpp)
    void MapDice();
    void CheapArrow();
    void GrandmaMoneyAni();
    void updateAuditorium(engine::Node* money);
    void showRewardCommunication(GameItem item, int unused, engine::Vec2 from, engine::Vec2 to);
    void AbstractionTopStar();
    void NewspaperMoneyLoadingLookupEf();

    // ---- stage and board rewards (GameDreamHatRewards.cpp)
    void showMomentDashReward();
    void showDreamDashActivity();
    void FilmYouScoreNum(float dt);

    // ---- gifts (GameDreamHatGifts.cpp)
    void showFlourGift();
    void LinkTimeGift();
    void Template_idTimeGift();
    void showStepWetFirstGift(engine::Ref* sender);

    // ---- read by tests and the popups
    int getBoard() const { return board_; }
    int getArrowIndex() const { return arrowIndex_; }
    int getLandingCell() const { return landingCell_; }
    bool isBusy() const { return busy_; }
    int getPayAmount() const { return payAmount_; }
    int getToolCount() const { return toolCount_; }
    int getToolType(int slot) const { return (slot >= 0 && slot < kTypeSlots) ? toolType_[slot] : -1; }
    int getToolCell(int slot) const { return (slot >= 0 && slot < kCellSlots) ? toolCell_[slot] : 0; }
    engine::Node* getToolIcon(int slot) const { return (slot >= 0 && slot < kTypeSlots) ? toolIcon_[slot] : nullptr; }
    bool isTimedGiftShown() const { return giftVisible_; }
    engine::ui::Widget* getRollButton() const { return rollButton_; }
    engine::ui::Widget* getCloseButton() const { return closeButton_; }
    engine::Node* getNoDicePanel() const { return noDicePanel_; }
    engine::ui::Text* getDiceLabel() const { return diceLabel_; }
    engine::ui::Text* getPointsLabel() const { return pointsLabel_; }
    engine::ui::Text* getGoldLabel() const { return goldLabel_; }
    engine::ui::Text* getCountdownLabel() const { return countdownLabel_; }
    engine::ui::LoadingBar* getMeterBar() const { return meterBar_; }
    engine::Node* getHintBubble() const { return hintBubble_; }
    engine::Node* getFirstRollGuide() const { return firstGuide_; }
    engine::Node* getStagePopup() const { return stagePopup_; }
    engine::Node* getCompletePopup() const { return completePopup_; }
    engine::Node* getGiftBox() const { return giftBox_; }
    engine::Node* getDiceGiftPopup() const { return diceGift_; }
    engine::ui::Text* getTotalLabel() const { return totalLabel_; }
    engine::ui::Widget* getClaimButton() const { return claimButton_; }
    GameItem getStageReward(int slot) const { return stageType_[slot]; }
    int getStageCount(int slot) const { return stageCount_[slot]; }
    engine::Skeleton* getDie(int k) const { return dice_[k]; }

private:
    static constexpr int kTypeSlots = 16;
    static constexpr int kCellSlots = 19;
    static constexpr int kMoneySprites = 12;

    // GameDreamHatBoard.cpp
    void findNodes();
    void layOutBoard(int toolCount);
    void refreshPoints();
    void setGoldLabel(engine::ui::Text* label, int stars);
    engine::Vec2 cellPoint(int cell) const;
    engine::Vec2 toolPoint(int cell) const;
    void bobArrow();
    void popDiceIcon(bool withParticles);
    void playMain(int from, int to, bool loop = false);
    // GameDreamHatMoves.cpp
    void land();
    void landMoneyBag(GameItem item, engine::Vec2 from);
    // The first-roll guide panel after the first money bag landed, and its close.
    void endFirstRollGuideLater();
    void endFirstRollGuide();
    void clearGiftPeriod();
    void payMeterNow(int amount);
    // GameDreamHatRewards.cpp
    void collectStageReward();
    void advanceBoard();
    void goldStarStep();
    void claimBoard();
    // GameDreamHatGifts.cpp
    void welcomeBack();
    void flyBanner();
    void claimDiceGift();

    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* panel_ = nullptr;
    engine::Node* topBar_ = nullptr;
    engine::ui::Widget* closeButton_ = nullptr;
    engine::ui::Text* countdownLabel_ = nullptr;
    engine::ui::Text* totalBoardLabel_ = nullptr;
    engine::Node* goldWidget_ = nullptr;
    engine::ui::Text* goldLabel_ = nullptr;
    engine::ui::Widget* saleButton_ = nullptr;
    engine::ui::Widget* rollButton_ = nullptr;
    engine::Node* hand_ = nullptr;
    engine::Node* diceIcon_ = nullptr;
    engine::ui::Text* diceLabel_ = nullptr;
    engine::Node* hintBubble_ = nullptr;
    engine::Node* noDicePanel_ = nullptr;
    engine::ui::LoadingBar* pointsBar_ = nullptr;
    engine::ui::Text* pointsLabel_ = nullptr;
    engine::Node* meter_ = nullptr;
    engine::ui::LoadingBar* meterBar_ = nullptr;
    engine::Node* meterGlow_ = nullptr;
    engine::ui::Text* milestone_[3] = {};
    engine::Node* arrow_ = nullptr;
    engine::Node* toolBox_ = nullptr;
    engine::Node* money_[kMoneySprites] = {};
    engine::Node* backgrounds_[5] = {};
    engine::Node* maps_[5] = {};
    engine::Node* boardNodes_[5] = {};
    engine::Node* trees_[5][4] = {};
    engine::Node* guideBubble_ = nullptr;
    engine::Node* firstGuide_ = nullptr;
    engine::ui::Widget* guideClose_[2] = {};
    engine::Node* banner_ = nullptr;
    engine::Skeleton* dice_[2] = {};
    engine::Skeleton* guideHand_ = nullptr;
    engine::Skeleton* bannerPlane_ = nullptr;

    // Board state.
    int board_ = 0;
    int run_ = 1;
    int arrowIndex_ = 0;
    int landingCell_ = 0;
    int stepsLeft_ = 0;
    int pendingFlies_ = 0;
    bool busy_ = false;
    bool firstRoll_ = false;
    int stages_ = 0;
    int goldStars_ = 0;
    int payAmount_ = 0;
    float countTimer_ = 0;
    bool tickSound_ = false;
    bool counting_ = false;
    bool goldStepDone_ = false;

    // Tools: slot 0 starts as -1, the others 0; a cell of 0 is an empty slot.
    int toolCount_ = 0;
    int toolType_[kTypeSlots] = {-1};
    int toolCell_[kCellSlots] = {};
    engine::Node* toolIcon_[kTypeSlots] = {};
    bool giftVisible_ = false;
    int giftSlot_ = 0;
    engine::ui::Text* giftLabel_ = nullptr;

    // Popups and effects the layer owns (null when absent).
    engine::Node* stagePopup_ = nullptr;
    engine::Timeline* stageTimeline_ = nullptr;
    engine::Node* stageSlots_[3] = {};
    engine::ui::Widget* collectButton_ = nullptr;
    GameItem stageType_[3] = {ITEM_DREAM_GOLD_STARS, ITEM_DREAM_DICE, ITEM_SHUFFLE};
    int stageCount_[3] = {};
    engine::Node* completePopup_ = nullptr;
    engine::Timeline* completeTimeline_ = nullptr;
    engine::ui::Widget* claimButton_ = nullptr;
    engine::Node* totalBox_ = nullptr;
    engine::ui::Text* totalLabel_ = nullptr;
    engine::Node* goldBox_ = nullptr;
    engine::Node* particleHolder_ = nullptr;
    engine::Node* giftBox_ = nullptr;
    engine::Node* diceGift_ = nullptr;
    engine::Timeline* diceGiftTimeline_ = nullptr;
    engine::Node* light_ = nullptr;
    engine::Node* daytime_ = nullptr;
};
