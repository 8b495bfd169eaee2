#pragma once
// The monopoly dice event: a five-day round on a board of 24 squares. Its state is
// plain keys: "monopoly_dice_count" (default 3, never below 0), "monopoly_ticket"
// (points; 12 become 3 dice), "monopoly_user_pos" (0..23), "monopoly_finish_count"
// (buildings, 0..12), "monopoly_cash_count" (board cash), "monopoly_extra_coin"
// (banked for the big reward) and "monopoly_showtime" (the last automatic
// opening). The round's end is "monopoly_endTime" (double), its window kept
// through core/TimedEvent. Stored values outside their range read clamped.
//
// The class is also the full-screen board layer, split by aspect:
//   LayerAvenueBeginning.cpp       the stored state and its static operations
//   LayerAvenueBeginningBoard.cpp  opening, buttons, refresh, control rule, closing
//   LayerAvenueBeginningMoves.cpp  the roll, the hops, the squares, the random reward
//   LayerAvenueBeginningBuild.cpp  the for-sale panel, building, the big reward
#include "core/TimedEvent.h"
#include "engine/Scene.h"
#include "engine/UIWidget.h"
#include "inventory/GameItem.h"

class InteroperabilityLevelCard;

namespace engine {
class Skeleton;
class Timeline;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

// How a control of the board comes and goes (frames of its own timeline).
enum BuildCashBoardStatus { kBoardAppear = 0, kBoardDisappear = 1, kBoardHold = 2, kBoardIdle = 3 };

// The board-cash price of the 12 buildings, in build order.
extern const int buildCost[12];

class LayerAvenueBeginning : public engine::Layer, public TimedEvent<LayerAvenueBeginning> {
public:
    static constexpr const char* kDiceKey = "monopoly_dice_count";
    static constexpr int kDefaultDice = 3;
    static constexpr const char* kEndKey = "monopoly_endTime";
    static constexpr int kWindow = 432000;
    static constexpr const char* kTicketKey = "monopoly_ticket";
    static constexpr const char* kUserPosKey = "monopoly_user_pos";
    static constexpr const char* kFinishCountKey = "monopoly_finish_count";
    static constexpr const char* kCashKey = "monopoly_cash_count";
    static constexpr const char* kExtraCoinKey = "monopoly_extra_coin";
    static constexpr const char* kShowTimeKey = "monopoly_showtime";
    static constexpr int kSquares = 24;
    static constexpr int kBuildings = 12;
    static constexpr int kPointsPerDeal = 12;
    static constexpr int kDicePerDeal = 3;
    static constexpr int kBigRewardCoins = 40000;
    // Names the board and its icon are added under.
    static constexpr const char* kBoardName = "layerMonopoly";
    static constexpr const char* kRandRewardName = "ui_monopoly_rand_reward";
    static constexpr const char* kBigRewardName = "ui_dream_dash_level_complete";
    // Button tags of the board.
    enum Tag { kTagHelp = 0, kTagClose = 1, kTagRoll = 2, kTagPlay = 3, kTagBuy = 4, kTagCollect = 5 };

    // Set while the building reward popup is open over the board.
    static bool isMonopoly;

    // ---- stored state (LayerAvenueBeginning.cpp)
    // The dice owned.
    static int HometownCount();
    // dice = max(0, dice + n).
    static void OnlyDiceCount(int n);
    // Points earned by won levels.
    static int ticket();
    // points += n, without a floor.
    static void LockTicket(int n);
    // The pawn's square, 0..23.
    static int userDigest();
    // Buildings built, 0..12.
    static int finishReferCount();
    // Board cash, never below 0.
    static int cashVector();
    // Extra coins banked for the big reward, never below 0.
    static int RoleplayCoinCount();
    // What the icon and the win panel show: dice + (points / 12) * 3.
    static int diceAvailable();
    // Every 12 points become 3 dice; the rest of the points stay.
    static void convertPoints();
    // The next building's price; 0 when all 12 stand.
    static int nextPrice();

    // The home queue may open the board: in the first 172,814 s of the round, or
    // later in the round with exactly 12 points; and never opened by itself, or
    // more than 720 s ago.
    static bool canGate();
    // The automatic opening is now.
    static void StickShowed();
    // Above level 28 with the stored round's end (read from the store, not the
    // cached end) in now..now + 432,000.
    static bool isRollerskating();
    // A new board: pawn, buildings, extra coins and cash back to 0, at least 3
    // dice; points and the last opening are kept.
    static void reset();

    // ---- the board layer (LayerAvenueBeginningBoard.cpp)
    static LayerAvenueBeginning* create();
    ~LayerAvenueBeginning() override;
    const char* typeName() const override { return "LayerAvenueBeginning"; }
    bool init() override;
    // The one touch handler of every board button, routed by tag.
    void onButonsTb(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Labels, buildings, plot signs and the pawn from the stored keys.
    void updateSpring();
    // The dice-count label (scale 0.8, 0.7 above 9 dice); mode 1 with exactly one
    // die left also runs the control rule.
    void updateDiceEight(int mode);
    // Board cash + n (never below 0), shown and stored.
    void TraceCashCount(int n);
    // Extra coins + n (never below 0), shown and stored.
    void changeDecideCoinCount(int n);
    // The control rule: the out-of-dice panel without dice; with dice, the roll
    // button unless the next building is affordable.
    void GameRightBottom();
    void MacaoButtonDice(BuildCashBoardStatus s);
    void JumperOutOfDice(BuildCashBoardStatus s);
    // The countdown, once a second.
    void CascadingTime(float dt);
    // Visible, the board timeline frames 0..35.
    void show();

    // ---- moves (LayerAvenueBeginningMoves.cpp)
    // Spends a die and throws the two dice; ignored without dice or during a move.
    void roll();
    // One step of the move machine: the next hop, the travel of square 6, or the landing.
    void userScoreLoginNewPos();
    void showTravelAnimation();
    void ImplementRandReward();
    // The item's icon at the square flies to the top bar; items 3 and 1 grant one.
    void showPosBlackboard(GameItem item, int square);

    // ---- buildings (LayerAvenueBeginningBuild.cpp)
    void updateBuildBenefitBoard(BuildCashBoardStatus s);
    // The board's refresh after a popup closed.
    void buildTag();
    void SurferBigReward();

    // ---- read by tests and the popups
    bool isMoving() const { return moving_; }
    int stepsLeft() const { return stepsLeft_; }
    engine::Node* getPawn() const { return pawn_; }
    engine::Node* getSquare(int k) const { return (k >= 0 && k < kSquares) ? squares_[k] : nullptr; }
    engine::ui::Widget* getRollButton() const { return rollButton_; }
    engine::ui::Widget* getCloseButton() const { return closeButton_; }
    engine::Node* getOutOfDicePanel() const { return outPanel_; }
    engine::ui::Text* getDiceLabel() const { return diceLabel_; }
    engine::ui::Text* getCashLabel() const { return cashLabel_; }
    engine::ui::Text* getExtraLabel() const { return extraLabel_; }
    engine::ui::Text* getPointsLabel() const { return pointsLabel_; }
    engine::ui::Text* getCountdownLabel() const { return countdownLabel_; }
    engine::Node* getSalePanel() const;
    engine::Node* getBuilding(int i) const { return (i >= 0 && i < kBuildings) ? buildings_[i] : nullptr; }
    engine::Node* getPlotSign(int i) const { return (i >= 0 && i < kBuildings) ? plotSigns_[i] : nullptr; }

private:
    void closeBoard();
    void buy();
    void collectBigReward();
    void land();
    void hopEnd(int next);
    void landingEffect(int square);
    void flyItem(int item, engine::Vec2 from);
    void flyCoins(int amount, engine::Vec2 from);
    void grantRandReward(int k);
    void afterLandingRefresh();
    void holdControls();
    engine::Node* squareParent(int k) const;
    engine::Node* saleHolder() const;

    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* squares_[kSquares] = {};
    engine::Node* pawn_ = nullptr;
    engine::Timeline* pawnTimeline_ = nullptr;
    engine::Node* buildings_[kBuildings] = {};
    engine::Node* plotSigns_[kBuildings] = {};
    engine::Skeleton* dice_[2] = {};
    engine::Node* diceArea_ = nullptr;
    engine::ui::Widget* rollButton_ = nullptr;
    engine::Timeline* rollTimeline_ = nullptr;
    engine::ui::Text* diceLabel_ = nullptr;
    engine::ui::Text* rollLabel_ = nullptr;
    engine::ui::Widget* closeButton_ = nullptr;
    engine::Node* outPanel_ = nullptr;
    engine::Timeline* outTimeline_ = nullptr;
    engine::ui::LoadingBar* pointsBar_ = nullptr;
    engine::ui::Text* pointsLabel_ = nullptr;
    engine::ui::Text* cashLabel_ = nullptr;
    engine::ui::Text* extraLabel_ = nullptr;
    engine::ui::Text* countdownLabel_ = nullptr;
    engine::Timeline* saleTimeline_ = nullptr;
    engine::Timeline* bigTimeline_ = nullptr;
    engine::ui::Widget* collectButton_ = nullptr;
    int stepsLeft_ = 0;
    // From the roll until the landing: no second roll and no purchase meanwhile.
    bool moving_ = false;
    // From a purchase until its reward popup opens: no second purchase meanwhile.
    bool building_ = false;
    // From the close tap: the move machine and the construction stop.
    bool closing_ = false;
};

// A monopoly reward on the home scene: item 17 adds n dice; item 14 flies n coins
// to the home's coin counter and pays them as they land; other items do nothing.
void addRewardClipboard(InteroperabilityLevelCard* home, GameItem item, int n);
