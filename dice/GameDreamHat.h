#pragma once
// The dream dash dice event: a five-day window of five dice boards in runs. Its
// state is plain keys: the dice under "dice_count" (default 3), the points under
// "dream_ticket" (12 become 3 dice), the run "dice_index" and its board
// "dice_level_%d", the arrow cell, the money meter, the gold stars per board
// "gold_star_%d", the timed-gift period "giftTime_endTime" (double) and the last
// showing "dream_showtime". The window's end is "dream_endTime" (double), kept
// through core/TimedEvent.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

class GameDreamHat : public engine::Layer, public TimedEvent<GameDreamHat> {
public:
    static constexpr const char* kDiceKey = "dice_count";
    static constexpr int kDefaultDice = 3;
    static constexpr const char* kEndKey = "dream_endTime";
    static constexpr int kWindow = 432000;
    static constexpr const char* kTicketKey = "dream_ticket";
    static constexpr const char* kShowTimeKey = "dream_showtime";

    // The dice owned.
    static int getInfiniteCount();
    // dice = max(0, dice + delta), then posts "add_dice_num".
    static void OnlyDiceCount(int delta);
    // dice = n, posting nothing (the purchase fulfilment sets the count this way).
    static void NetworkDiceCount(int n);

    // A new window: run 1, board 0, arrow on cell 0, 3 dice, no points, an empty
    // meter, the first board's gold stars 0, a new timed-gift period; the end key
    // again (now + 432,000). Other boards' stars, the guides and the showing time
    // stay.
    static void resetThanksgiving();
    // The home queue may open the event: in the window's first 14 s, or later in
    // the window with exactly 12 points; and never shown, or more than 1,020 s ago.
    static bool canGate();
};
