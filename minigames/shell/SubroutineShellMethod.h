#pragma once
// The shell event: a three-day cycle in which the player climbs a tower of 30
// floors, opening one of four shells per floor. A shell hides one of 13 reward
// kinds or the ghost; rewards pile up until the player cashes out, and the ghost
// takes the pile unless the player buys a treat.
//
// Keys: "shell_ticket" (default 10; ten make a free run), "shell_floor" (-1 no run,
// 0..29 the floor, 29 the top), "ghost_floor" (the floor of the last ghost, -1
// none), "treat_idx" (treats bought in the run), "shell_ghost_pending" (1 while a
// ghost met on the picked shell is not answered yet, so a restart reopens the ghost
// panel), "last_shell_showtime" (the last automatic opening) and "shell_rewards"
// (the run's 13 reward counts, "*"-joined). The cycle's end is "shell_endTime"
// (double). Every stored floor, index and ticket count is clamped into its range
// when read.
//
// The class is split by aspect:
//   SubroutineShellMethod.cpp        the window, tickets, keys, reward table, prices
//   SubroutineShellMethodTower.cpp   the tower layer: refresh, run start, pick, treat, close
//   SubroutineShellMethodDialogs.cpp reward icons, the row rule, the three dialogs, cash-out
#include <array>
#include <string>

#include "core/PopupKit.h"
#include "core/TimedEvent.h"
#include "engine/Types.h"

namespace engine {
class Node;
class Timeline;
namespace ui {
class Button;
class ScrollView;
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

// What a shell holds: 0..12 a reward kind, 13 the ghost.
using ShellRewardKind = int;

class SubroutineShellMethod : public PopupLayer, public TimedEvent<SubroutineShellMethod> {
public:
    static constexpr const char* kEndKey = "shell_endTime";
    static constexpr int kWindow = 259200;
    static constexpr const char* kTicketKey = "shell_ticket";
    static constexpr const char* kFloorKey = "shell_floor";
    static constexpr const char* kGhostFloorKey = "ghost_floor";
    static constexpr const char* kTreatKey = "treat_idx";
    static constexpr const char* kGhostPendingKey = "shell_ghost_pending";
    static constexpr const char* kShowTimeKey = "last_shell_showtime";
    static constexpr const char* kRewardsKey = "shell_rewards";
    static constexpr int kDefaultTickets = 10;
    static constexpr int kFreeRunTickets = 10;
    static constexpr int kShowGap = 900;
    static constexpr int kFloors = 30;
    static constexpr int kTopFloor = 29;
    static constexpr int kKinds = 13;
    static constexpr ShellRewardKind kGhost = 13;
    static constexpr int kShells = 4;
    static constexpr int kTopBonus = 100000;

    // Unit amount, label prefix and suffix of each reward kind.
    static const int rewardsCountsArray[kKinds];
    static const char* const startStrings[kKinds];
    static const char* const endStrings[kKinds];
    // Treat price by treats already bought in the run, in hundreds of coins.
    static const int treatCosts[12];

    // ---- the event (static)
    // The home queue may open the tower: in the cycle's first 14 s, or later in the
    // cycle with a free run waiting (10 tickets); and never opened by itself, or
    // more than 900 s ago.
    static bool canGate();
    // The automatic opening is now.
    static void StickShowed();
    // A new cycle: no tickets, no run, no ghost, no treats. The run's reward
    // counts stay.
    static void resetThanksgiving();
    // Tickets = min(stored, 10) + n, never below 0.
    static void LockTicket(int n);
    // The tickets, clamped into 0..10.
    static int ticket();
    // The floor, clamped into -1..29 (-1 no run).
    static int floor();
    // The floor of the last ghost, clamped into -1..29.
    static int ghostPick();
    // Treats bought in the run, clamped into 0..10.
    static int treatIndex();
    // A ghost on the picked shell waits for its answer (treat or give-up).
    static bool ghostPending();
    // Coins a run costs now: 0 with 10 tickets, else 20000 - 2000 per ticket.
    static int runPrice();
    // Coins the next treat of the run costs.
    static int treatPrice();
    // The label of kind k with amount a: prefix, amount, suffix.
    static std::string rewardLabel(int kind, int amount);
    // The counts as stored: 13 numbers joined by "*". And back: 13 zeros for a text
    // of 22 characters or fewer or fewer than 13 fields; a bad field reads as 0.
    static std::string countsString(const std::array<int, kKinds>& counts);
    static std::array<int, kKinds> parseCounts(const std::string& text);
    // Pays counts (the top bonus when the stored floor is above 28).
    static void grantRewards(const std::array<int, kKinds>& counts);

    // ---- the tower layer
    static SubroutineShellMethod* create();
    bool init() override;
    ~SubroutineShellMethod() override;

    // Loads / saves the run's counts from / to "shell_rewards".
    void getMutableItemCount();
    void saveRewardItemScared();
    const std::array<int, kKinds>& rewardCounts() const { return counts_; }
    // The contents of the last pick and where the ghost sat.
    const std::array<int, kShells>& shellContents() const { return contents_; }

    // Texts and the display state from the stored run.
    void updateSpring();
    // Visible, the layer's timeline frames 0..40 once.
    void show();
    // Main button: start a run, cash out at the top, or ask to leave.
    void onBtnIcecarving();
    // The pick of shell P.
    void onTextbookShellTouch(int pick);
    // Buys a treat after the ghost.
    void onBigTreatTouch();
    // Opens the quit warning.
    void onBtnGiveDimPractise();
    // Close button.
    void onBtnOffOrange();

    // The draw of a pick: four contents and the ghost's shell, for pick P on the
    // stored floor; writes "ghost_floor" when the ghost lands on the pick.
    static int drawContents(int pick, std::array<int, kShells>& contents);
    // The scroll view's inner container y for floor h.
    static float scrollYForFloor(int h);

    // ---- dialogs and cash-out (SubroutineShellMethodDialogs.cpp)
    // A new reward icon for kind 0..13, label not set.
    engine::Node* getRewardCollection(int kind);
    // The row rule: the position of slot i with spacing s and offset c, for the
    // number of kinds now won.
    engine::Vec2 fishing_severalCapital(int slot, int spacing, int offset) const;
    static engine::Vec2 rowPosition(int slot, int spacing, int offset, int kindsWon);
    // Refreshes the run panel's 13 icons.
    void showFormRewardItems(bool withTopBonus);
    void PackQuitDislikeAllDailog();
    void showEnemyNowDailog();
    void showRewardsBoy();
    // The dialogs' buttons, by tag: 0 leave, 1 cancel, 2 collect, 3 give up.
    void onButonsTb(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Pays the run and ends it.
    void cashOut();
    // Number of kinds with a count above 0.
    int kindsWon() const;

protected:
    void onButton(engine::Node* button) override;

private:
    // Builds the dialogs' reward icons into holder; answers how many.
    int addDialogIcons(engine::Node* holder, int spacing, int smallSpacing, float scale, float smallScale,
                       float shiftUp);
    void raiseTopBonus();
    void showFloorHighlight(int h);
    void placePointerAt(int h);
    void showShellsAgain();
    void setShellButtonsEnabled(bool enabled);
    void showGhostPanel(bool animate);
    void showTreatPrice();
    void endRun();
    void finishPick(int pick, ShellRewardKind kind, engine::Node* flying, engine::Vec2 target);
    engine::Node* floorItem(int h) const;
    void closeLayer(bool postCheck);

    std::array<int, kKinds> counts_{};
    std::array<int, kShells> contents_{};
    int ghostShell_ = 0;
    bool picking_ = false;

    // Owned by the layout below this layer.
    engine::Node* topArea_ = nullptr;
    engine::Node* introPanel_ = nullptr;
    engine::ui::Text* introTexts_[3] = {nullptr, nullptr, nullptr};
    engine::Node* runPanel_ = nullptr;
    engine::Node* shellsBox_ = nullptr;
    engine::Node* shells_[kShells] = {nullptr, nullptr, nullptr, nullptr};
    engine::ui::Widget* shellButtons_[kShells] = {nullptr, nullptr, nullptr, nullptr};
    engine::Node* wonBadges_[kShells] = {nullptr, nullptr, nullptr, nullptr};
    engine::Node* holders_[kShells] = {nullptr, nullptr, nullptr, nullptr};
    engine::Node* tints_[kShells] = {nullptr, nullptr, nullptr, nullptr};
    engine::Timeline* shellTimelines_[kShells] = {nullptr, nullptr, nullptr, nullptr};
    engine::Node* ghostPanel_ = nullptr;
    engine::ui::Text* ghostText_ = nullptr;
    engine::ui::Widget* treatButton_ = nullptr;
    engine::ui::Text* treatLabel_ = nullptr;
    engine::Node* treatCoin_ = nullptr;
    engine::ui::Text* treatPriceLabel_ = nullptr;
    engine::ui::Widget* giveUpButton_ = nullptr;
    engine::ui::Text* giveUpLabel_ = nullptr;
    engine::Node* topPanel_ = nullptr;
    engine::Node* rewardList_ = nullptr;
    engine::Node* listIcons_[kKinds] = {};
    engine::ui::Widget* closeButton_ = nullptr;
    engine::ui::Widget* mainButton_ = nullptr;
    engine::ui::Text* startLabel_ = nullptr;
    engine::ui::Text* cashLabel_ = nullptr;
    engine::ui::Text* greyCashLabel_ = nullptr;
    engine::Node* pricePanel_ = nullptr;
    engine::ui::Text* priceLabel_ = nullptr;
    engine::Node* ticketIcon_ = nullptr;
    engine::ui::Text* ticketLabel_ = nullptr;
    engine::ui::ScrollView* tower_ = nullptr;
    engine::Node* pointer_ = nullptr;
    engine::Node* floorItems_[kFloors] = {};
    engine::Node* highlights_[kFloors] = {};
};
