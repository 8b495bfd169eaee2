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
#include <array>
#include <functional>

#include "core/PopupKit.h"
#include "core/TimedEvent.h"
#include "engine/Types.h"

namespace engine {
class Skeleton;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class SockTurningGameStart : public PopupLayer, public TimedEvent<SockTurningGameStart> {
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
    // Pays the current level's cost when the balance covers it; false otherwise.
    static bool payLevel();
    // (levels payable in a row, tickets left, the next cost), as magic pair's.
    static engine::Vec3 getReplyPlayLevelsAmericaLeft();

    // ---- the panel
    static SockTurningGameStart* create();
    // Adds a new panel to parent under its name (entry 2691); null without parent.
    static SockTurningGameStart* open(engine::Node* parent);
    ~SockTurningGameStart() override;
    // Records the showing, builds the panel and clears isRestart.
    bool init() override;
    void DeskDisplay();
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onPopupTouch(sender, type); }

    engine::Node* slider() const { return slider_; }
    engine::ui::Widget* playButton() const { return play_; }
    engine::Node* shortLabel() const { return short_; }

    enum Tag { kTagClose = 0, kTagPlay = 1, kTagHelp = 2, kTagShop = 3 };

protected:
    void onButton(engine::Node* button) override;
    void onClosed() override;

private:
    void advance(int level);
    void slideTo(engine::Node* target, std::function<void()> then);
    void enablePlay(bool on);
    void play();

    bool closedByButton_ = false;
    engine::ui::Widget* close_ = nullptr;
    engine::ui::Widget* play_ = nullptr;
    engine::ui::Text* balance_ = nullptr;
    engine::ui::Text* cost_ = nullptr;
    engine::Node* short_ = nullptr;
    engine::ui::Text* countdown_ = nullptr;
    engine::Skeleton* curtain_ = nullptr;
    engine::Node* slider_ = nullptr;
    std::array<engine::Node*, 8> levelNodes_{};
    std::array<engine::Timeline*, 8> levelTimelines_{};
    std::array<engine::Node*, 4> chestNodes_{};
    std::array<engine::Timeline*, 4> chestTimelines_{};
};
