#pragma once
// The monkey run: magic pair's twin on its own keys ("monkey_run_ticket",
// "monkey_level", "monkey_level_finish", "monkey_run_showtime",
// "monkey_restart_times"; the end "monkey_run_endtime", double). Its minimum level
// lies above the last level, so the scheduler never starts it, and no tile carries
// its tickets.
//
// The class is the event's static state (SockTurningGameStart.cpp: the window
// through core/TimedEvent, tickets, the home popup test, the reset) and its panel
// (SockTurningGameStartPanel.cpp): the path of eight levels with a slider and four
// chests. Play takes the level's tickets and plays the curtain; the game it would
// open is not part of this program, so nothing else opens.
#include <functional>

#include "core/TimedEvent.h"
#include "engine/Types.h"
#include "minigames/magicpair/PairPathPopup.h"

class SockTurningGameStart : public PairPathPopup, public TimedEvent<SockTurningGameStart> {
public:
    static constexpr const char* kEndKey = "monkey_run_endtime";
    static constexpr int kWindow = 172800;
    static constexpr const char* kTicketKey = "monkey_run_ticket";
    static constexpr const char* kLevelKey = "monkey_level";
    static constexpr const char* kLevelFinishKey = "monkey_level_finish";
    static constexpr const char* kShowTimeKey = "monkey_run_showtime";
    static constexpr const char* kRestartTimesKey = "monkey_restart_times";
    static constexpr int kDefaultTickets = 30;
    static constexpr int kShowGap = 480;
    // Built-in string table entry of the panel's node name.
    static constexpr int kNameEntry = 2691;

    // The panel must be shown again on the home scene (set when the game is left).
    static bool isRestart;

    // As magic pair's test, with a gap of 480 s.
    static bool canGate();
    // A new cycle: level 1, 30 tickets, not finished, no restarts, the end key
    // again (now + 172,800).
    static void resetThanksgiving();

    // max(0, stored tickets).
    static int ticket();
    // "monkey_level".
    static int level();
    // The ticket cost of the current level.
    static int getLevelNeededSubset();
    // Adds n tickets; a negative stored balance is replaced by n.
    static void DifficultyTicket(int n);
    // The balance covers the current level's cost.
    static bool hasEnoughFan() { return ticket() >= getLevelNeededSubset(); }
    // The cleared level waits for the path to advance.
    static bool isWorker();
    static void setNortheast(bool done);
    // The showing is now (the panel's init records it by itself).
    static void StickShowed();
    // Above level 2,999 with the stored end in now..now + 172,800.
    static bool isRollerskating();
    // Pays the current level's cost when the balance covers it; false otherwise.
    static bool payLevel();
    // (levels payable in a row, tickets left, the next cost), as magic pair's.
    static engine::Vec3 getReplyPlayLevelsAmericaLeft();

    // ---- the panel (see PairPathPopup)
    static SockTurningGameStart* create();
    // Adds a new panel to parent under its name (entry 2691); null without parent.
    static SockTurningGameStart* open(engine::Node* parent);
    // Records the showing, builds the panel and clears isRestart.
    bool init() override;

    engine::Node* slider() const { return slider_; }

protected:
    Look look() const override;
    const TicketEventState& state() const override;
    int pathLevel() const override { return level(); }
    bool levelCleared() const override;
    void showPathAt(int l) override;
    void startAdvance(int l) override;
    // Only while play is enabled.
    bool showShort() const override;
    void openShop(engine::Node* parent) override;
    void openHelp(engine::Node* parent) override;

private:
    void advance(int l);
    void slideTo(engine::Node* target, std::function<void()> then);

    engine::Node* slider_ = nullptr;
};
