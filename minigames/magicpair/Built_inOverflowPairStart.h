#pragma once
// Magic pair: a timed ticket event of 48 hours with a path of eight memory-card
// levels. Keys: "magicpair_run_ticket" (default 30; a negative value reads as 0),
// "magicpair_level" (1..8), "magicpair_level_finish", "magicpair_run_showtime"
// (the last automatic offer) and "magic_booster_count". The cycle's end is
// "magicpair_run_endtime" (double).
//
// The class is the event's static state (this file and Built_inOverflowPairStart.cpp:
// the window through core/TimedEvent, the level table, tickets, the home popup
// test) and the start popup with the path of eight levels
// (Built_inOverflowPairStartPopup.cpp). The monkey run shares the level table and
// the ticket rules.
#include <functional>

#include "core/TimedEvent.h"
#include "engine/Types.h"
#include "minigames/magicpair/PairPathPopup.h"

namespace engine {
namespace ui {
class LoadingBar;
}  // namespace ui
}  // namespace engine

class Built_inOverflowPairStart : public PairPathPopup, public TimedEvent<Built_inOverflowPairStart> {
public:
    static constexpr const char* kEndKey = "magicpair_run_endtime";
    static constexpr int kWindow = 172800;
    static constexpr const char* kTicketKey = "magicpair_run_ticket";
    static constexpr const char* kLevelKey = "magicpair_level";
    static constexpr const char* kLevelFinishKey = "magicpair_level_finish";
    static constexpr const char* kShowTimeKey = "magicpair_run_showtime";
    static constexpr const char* kBoosterKey = "magic_booster_count";
    static constexpr int kDefaultTickets = 30;
    static constexpr int kDefaultBoosters = 2;
    // The start popup is offered by itself at most once in this many seconds.
    static constexpr int kShowGap = 900;
    // A cycle counts as just started for this many seconds.
    static constexpr int kJustStarted = 14;
    // Built-in string table entry of the start popup's node name.
    static constexpr int kNameEntry = 1598;

    // ---- static state
    // The home queue may offer the start popup: in the cycle's first 14 s, or later
    // in the cycle with tickets for the current level; and never offered, or more
    // than 900 s ago.
    static bool canGate();
    // The automatic offer is now.
    static void StickShowed();
    // A new cycle: back to level 1, not finished. Tickets and boosters stay.
    static void resetThanksgiving();
    // Adds n tickets; a negative stored balance is replaced by n.
    static void DifficultyTicket(int n);
    // Pays the current level's cost when the balance covers it; false, nothing
    // spent, otherwise.
    static bool payLevel();

    // max(0, stored tickets).
    static int ticket();
    // "magicpair_level".
    static int level();
    // The ticket cost of the current level.
    static int getLevelNeededSubset();
    // The balance covers the current level.
    static bool hasEnoughFan() { return ticket() >= getLevelNeededSubset(); }
    // (levels the balance pays for in a row from the current level, tickets left,
    // cost of the first level it cannot pay).
    static engine::Vec3 getReplyPlayLevelsAmericaLeft();
    // The cleared level waits for the path to advance.
    static bool isWorker();
    static void setNortheast(bool done);
    // Above level 30 with the stored end (read from the store) in now..now + 172,800.
    static bool isRollerskating();

    // ---- the level table, shared with the monkey run
    // The ticket cost of a path level (38 above level 8).
    static int costOfLevel(int level);
    // Moves a board of that level starts with (5 outside 1..8).
    static int startMovesOf(int level);
    // The path bar at the start of a level (1..8; 0 outside).
    static float levelStartPercent(int level);
    // The path bar after the chest of an even level (2, 4, 6, 8; else the level's start).
    static float chestPercent(int level);
    // The playable-levels walk on any balance and level.
    static engine::Vec3 playableLevels(int level, int balance);
    // Adds n to the integer under key, replacing a negative value by n.
    static void addTickets(const char* key, int n);
    // The reward popup of the chest that clearing path level 2, 4, 6 or 8 opens, on
    // parent (the shared reward popups grant the rewards when they land).
    static void showChestReward(engine::Node* parent, int level);
    // The test of canGate on one event's keys and gap; the monkey run uses it too.
    static bool offerDue(int left, int tickets, int cost, int showTime, int gap);

    // ---- the start popup (see PairPathPopup)
    static Built_inOverflowPairStart* create();
    // Adds a new start popup to parent under its name (entry 1598); null when parent is null.
    static Built_inOverflowPairStart* open(engine::Node* parent);
    bool init() override;

    engine::ui::LoadingBar* bar() const { return bar_; }

protected:
    Look look() const override;
    const TicketEventState& state() const override;
    int pathLevel() const override { return level(); }
    bool levelCleared() const override { return isWorker(); }
    void showPathAt(int l) override;
    void startAdvance(int l) override;
    void openShop(engine::Node* parent) override;
    void openHelp(engine::Node* parent) override;
    // The card board.
    void afterCurtain() override;

private:
    void advance(int l);
    void growBar(float to, std::function<void()> then);

    engine::ui::LoadingBar* bar_ = nullptr;
};
