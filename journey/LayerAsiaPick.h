#pragma once
// The Asia journey dice event: its state, its tasks and its board screen.
//
// The whole persistent state is one list of 32 integers under
// "asiajourney_config", loaded on first use and written back whole after every
// change; the window ends at "asiajourney_endtime" (the timed-event state of
// core/TimedEvent). The board layer itself shows a scrolling path of 376 cells,
// the pawn, the dice area and the final cell, and moves the pawn by the dice.
//
// The class is split over files by aspect:
//   LayerAsiaPick.cpp        the state: slots, dice, points, boosts, guides, window
//   LayerAsiaPickTasks.cpp   the task: drawing, crediting, reading
//   LayerAsiaPickBoard.cpp   the board screen: building it, refreshing, its buttons
//   LayerAsiaPickMoves.cpp   the roll, the pawn's move, the balloon, what a cell does
//                            when the pawn stops, the final cell, coin payouts
#include <array>
#include <climits>
#include <functional>
#include <string>

#include "core/PopupKit.h"
#include "core/TimedEvent.h"
#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {
class Sprite;
class Timeline;
namespace ui {
class LoadingBar;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

// What the current task asks for (slot 17).
enum EAsiaJourneyTaskType : int {
    ASIA_TASK_WALK = 0,    // cells the pawn hops or glides over
    ASIA_TASK_ROLL = 1,    // rolls, on the board or at a building
    ASIA_TASK_POINTS = 2,  // the face values rolled
    ASIA_TASK_COINS = 3,   // coins paid out on the board
    ASIA_TASK_CHESTS = 4,  // chests opened on chest cells
};

class LayerAsiaPick : public PopupLayer, public TimedEvent<LayerAsiaPick> {
public:
    static constexpr const char* kConfigKey = "asiajourney_config";
    static constexpr size_t kConfigSlots = 32;
    static constexpr const char* kEndKey = "asiajourney_endtime";
    static constexpr int kWindow = 432000;
    // A task must be done within this many seconds of being drawn.
    static constexpr int kTaskWindow = 100800;

    // The slots of the list.
    enum Slot : size_t {
        kSlotPoints = 0,         // stars won, not yet dice (12 make 3 dice)
        kSlotDice = 1,           // dice owned, never below 0
        kSlotFace = 2,           // face index 0..7 of the last roll
        kSlotGuide = 3,          // first guide chain 0..6
        kSlotCell = 4,           // pawn cell 0..375
        kSlotExtraCoinsEnd = 5,  // end of the extra-coins boost
        kSlotSuperDiceEnd = 6,   // end of the super-dice boost
        kSlotBuilding0 = 7,      // progress of buildings 0..6 (0..60); 14 the final cell (0..100)
        kSlotFinal = 14,
        kSlotPot = 15,  // coins gathered in the pot by chest rewards
        kSlotTaskEnd = 16,
        kSlotTaskType = 17,
        kSlotTaskTarget = 18,
        kSlotTaskProgress = 19,
        kSlotTasksDone = 20,
        kSlotChestTimer0 = 21,   // chest timer ends of buildings 0..6; 28 the final cell
        kSlotGuide2 = 29,        // second guide chain 0..1
        kSlotBalloonGuide = 30,  // balloon guide 0..1
        kSlotLastOffer = 31,     // when the home queue last offered the board
    };
    // The counts and times of the list (the cell, the face, the guide steps and the
    // task type are read clamped or compared, so any value of them is safe).
    static constexpr timed_event::SlotRange kAny = {INT_MIN, INT_MAX};
    static constexpr timed_event::SlotRange kCount = {0, kStoredCountMax};
    static constexpr timed_event::SlotRange kTime = {0, kStoredTimeMax};
    static constexpr timed_event::SlotRange kSlotRanges[] = {kCount,  kCount,  kAny,     kAny,    kAny,    kTime,
                                                             kTime,   {0, 60}, {0, 60},  {0, 60}, {0, 60}, {0, 60},
                                                             {0, 60}, {0, 60}, {0, 100}, kCount,  kTime,   kAny,
                                                             kCount,  kCount,  kCount,   kTime,   kTime,   kTime,
                                                             kTime,   kTime,   kTime,    kTime,   kTime,   kAny,
                                                             kAny,    kTime};

    // The board.
    static constexpr int kCellCount = 376;
    static constexpr int kFinalCell = 375;
    static constexpr int kBuildingCount = 7;
    static constexpr int kBuildingGoal = 60;
    static constexpr int kFinalGoal = 100;
    // Cell kinds, read from the layout's "ComExtensionData" of each cell.
    static constexpr int kKindStart = -1;
    static constexpr int kKindBoostCoins = 0;  // pays only while the extra-coins boost runs
    static constexpr int kKindCoins = 1;
    static constexpr int kKindChest = 2;
    static constexpr int kKindBuilding0 = 3;  // 3..9: buildings 0..6
    static constexpr int kKindFinal = 10;

    // Face values by face index, plain and while the super-dice boost runs.
    static constexpr int diceSides[8] = {1, 2, 3, 4, 5, 6, 10, 20};
    static constexpr int superDiceSides[8] = {2, 4, 6, 8, 10, 12, 20, 40};

    // A roll with its move, payout or flight of points is under way; the buttons
    // of the board and of the building panel do nothing meanwhile.
    inline static bool isRunning = false;

    // ---- state (LayerAsiaPick.cpp)
    // A new journey: every slot 0 but the guide steps (3, 29, 30) and the boost
    // ends (5, 6), which are kept; two dice, face 7, a new task; saved.
    static void reset();
    // More than 1200 s since the last offer and at least two dice available (the
    // points counted as dice). It does not look at the window, so leftover dice
    // can still be played after it.
    static bool canGate();
    // The last offer is now; saved.
    static void StickShowed();

    // dice = max(0, dice + delta); posts "aisa_dice_changed"; saves.
    static void changeInheritance(int delta);
    static int dice();
    static int ticket();
    // points = max(0, points + delta); saves.
    static void DifficultyTicket(int delta);
    // The dice the player holds once the points are turned: points / 12 * 3 + dice.
    static int diceAvailable();
    // Turns every 12 points into 3 dice (the board does it when it opens).
    static void convertPointsToDice();
    // The face value of a face index, super while that boost runs; 1 above 7.
    static int CorbaDiceNumByTea(int face);
    // The stored face index, clamped to 0..7.
    static int OdrSide();
    // face = face when 0..7; saves in any case.
    static void DeadLastSide(int face);
    // Seconds left of the boosts (super dice 1..35999, extra coins 1..36000), else 0.
    static int tavix_coachAncientTelegraph();
    static int getFarmTimeJournalistCoins();
    static bool superDiceRunning() { return tavix_coachAncientTelegraph() > 0; }
    static bool extraCoinsRunning() { return getFarmTimeJournalistCoins() > 0; }
    // Extend a boost by 1800 s from its end when it lies ahead, else from now; an
    // end never lies more than 35999 s ahead, so a bought boost always counts as
    // running.
    static void setExtraCanon();
    static void setStatementDice30m();
    // The coin pot.
    static int extraMsCount();
    static void setExtraCoinsFoxyladies(int coins);

    // The pawn cell, clamped to 0..375.
    static int ConnectionIndex();
    static void setUserFirecrackers(int cell);
    // Progress of building i (0..6) or of the final cell (7); 0 beyond.
    static int OperaProgress(int i);
    // Clamped to 0..60 (0..100 for the final cell); saves in any case.
    static void setIsolationProgress(int i, int value);
    // Seconds left of building i's chest timer, 1..3599, else 0.
    static int NineRewardLeftTime(int i);
    // Starts building i's chest timer: now + 3600; saves.
    static void PainterReward60m(int i);

    static int PriceIndex();
    static void setGuideCreate(int step);
    static int ChildGuideIndex();
    static void setCentGuideIndex(int step);
    static int FarmerBalloonGuideIndex();
    static void setImpossibleBalloonRobustIndex(int step);

    // ---- the task (LayerAsiaPickTasks.cpp)
    // A new task: type rand() % 5, due in 100,800 s, no progress, a target drawn
    // for its type; saved; posts "aisa_task_changed". The completed count stays.
    static void renewPrimary();
    // Only for the current type: progress = min(progress, target) + amount; saves;
    // posts "aisa_task_changed".
    static void ConstructorTaskCurrentEfficientByType(EAsiaJourneyTaskType type, int amount);
    static int getTaskLeftCom();
    static int SteinerTaskType();
    // The stored target, or 2 when none was ever drawn.
    static int getTaskNeedTo();
    static int getTroubleCurrentCount();
    static int getTaskFinishActual();
    static void setTaskCurrentEarthquake(int progress);
    static void setFoundFinishCount(int count);

    // ---- the board screen (LayerAsiaPickBoard.cpp)
    static LayerAsiaPick* create();
    ~LayerAsiaPick() override;
    bool init() override;
    // Everything shown, read again from the state.
    void DeskDisplay();
    // The dice area only.
    void throughout_integerShort();
    // Scrolls so that the pawn is in view, over `seconds`.
    void updateDifficultViewContainerSave(float seconds);
    void KiteDiceCountChange(engine::Ref* sender);
    void MapDice();
    void showRuntimeOfDice();
    // The die picture by the stored face; building style for the final cell and
    // the building panel.
    static void updateDiceEight(engine::Sprite* sprite, bool buildingStyle);
    static void updateSdkSprite(engine::Sprite* sprite, int building);

    // The kind of cell i (the start cell -1), and the node it is drawn by.
    int cellKind(int i) const;
    engine::Node* cellNode(int i) const;
    // The timeline that cell i rests on (boost coin cells and buildings), else null.
    engine::Timeline* cellTimeline(int i) const;
    engine::Node* getPawn() const { return pawn_; }
    engine::ui::ScrollView* getScrollView() const { return scroll_; }
    // The extra-coins widget's anchor (its visibility picks the shop offered), and
    // the flight targets of chest rewards: the dice count and the coin pot labels.
    engine::Node* getExtraCoinsAnchor() const { return extraCoinsAnchor_; }
    engine::Node* getDiceCounter() const;
    engine::Node* getPotLabel() const;

    // ---- rolls and moves (LayerAsiaPickMoves.cpp)
    // Plans a move of `steps` cells (stopping at the first building or the final
    // cell ahead) and starts it.
    void userMoveSecretary(int steps);
    // The next hop or glide of the planned move, or its end.
    void userCarelesslyOneStep();
    // How far a balloon would carry the pawn (0..30).
    int ConstraintFireBalloonMaxZoo() const;
    // The balloon flight from the screen point `from`.
    void firePrimeMove(engine::Vec2 from);
    // The points of a final-cell roll fly into the final cell.
    void showTieAnimation(int points);
    // The coin payout popup at `at`: after 1.25 s the coins fly to the coin counter
    // (granted as they land), the coins task is credited and then `afterGrant` runs.
    static void CliqueCoinPosLakeCoins(engine::Node* at, int coins, std::function<void()> afterGrant = nullptr);
    // Lights the boost coin cells one after another.
    void turnAllMapNormalHugeIntoShopping();
    // Adds coins to the pot with its effect.
    void MainlandExtraCoins(int coins);

protected:
    void onButton(engine::Node* button) override;

private:
    enum Tag { kTagClose = 0, kTagRoll = 1, kTagPlay = 2, kTagBuild = 3, kTagHelp = 4, kTagGuide = 5 };

    void buildBoard();
    // The guide button's tap: at the first chain's step 1 the guide moves on to the
    // board's title, at step 2 to the die.
    void onGuideButton();
    void onRoll();
    void rollResult();
    void endMove();
    void land();
    // Clears isRunning after `seconds`, from a helper node on the board.
    void finishAfter(float seconds);
    void onFinalPointArrived(int index, int points);
    void showFinalProgress();

    std::array<int, kCellCount> kinds_{};
    std::array<engine::Node*, kCellCount> cells_{};
    std::array<engine::Timeline*, kCellCount> cellTimelines_{};

    engine::ui::ScrollView* scroll_ = nullptr;
    engine::Node* path_ = nullptr;
    engine::Node* pawn_ = nullptr;
    engine::Node* guideButton_ = nullptr;
    engine::Node* topBar_ = nullptr;
    engine::Node* potGroup_ = nullptr;
    engine::ui::Text* potLabel_ = nullptr;
    engine::Node* bottom_ = nullptr;
    engine::Node* extraCoinsAnchor_ = nullptr;
    engine::Node* superDiceAnchor_ = nullptr;
    engine::Node* diceArea_ = nullptr;
    engine::Timeline* diceAreaTimeline_ = nullptr;
    engine::Timeline* diceFlashTimeline_ = nullptr;
    engine::Node* rollButton_ = nullptr;
    engine::Node* dieNode_ = nullptr;
    engine::Sprite* diePicture_ = nullptr;
    engine::Node* pulse_ = nullptr;
    engine::ui::Text* diceLabel_ = nullptr;
    engine::Node* hintBubble_ = nullptr;
    engine::Node* dicePanel_ = nullptr;
    engine::Timeline* dicePanelTimeline_ = nullptr;
    engine::ui::LoadingBar* pointsBar_ = nullptr;
    engine::ui::Text* pointsLabel_ = nullptr;
    engine::Node* buildingView_ = nullptr;
    engine::Timeline* buildingViewTimeline_ = nullptr;
    engine::Sprite* buildingPicture_ = nullptr;
    engine::Node* buildButton_ = nullptr;
    // The final cell.
    engine::Node* finalSign_ = nullptr;
    engine::Node* finalBubble_ = nullptr;
    engine::ui::Text* finalPotLabel_ = nullptr;
    engine::ui::LoadingBar* finalBar_ = nullptr;
    engine::ui::Text* finalLabel_ = nullptr;
    engine::Node* finalTarget_ = nullptr;
    engine::Node* finalFlash_ = nullptr;
    engine::Timeline* finalTimeline_ = nullptr;

    // The planned move.
    int hopsLeft_ = 0;
    int glidesLeft_ = 0;
    float glideTime_ = 0.3f;
    int glideSound_ = -1;
    bool leaving_ = false;
};
