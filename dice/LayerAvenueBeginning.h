#pragma once
// The monopoly dice event: a five-day round on a board of 24 squares. Its state is
// plain keys: "monopoly_dice_count" (default 3, never below 0), "monopoly_ticket"
// (points; 12 become 3 dice), "monopoly_user_pos", "monopoly_finish_count",
// "monopoly_cash_count", "monopoly_extra_coin" and "monopoly_showtime" (the last
// automatic opening). The round's end is "monopoly_endTime" (double), its window
// kept through core/TimedEvent.
#include "core/TimedEvent.h"
#include "engine/Scene.h"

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

    // The dice owned.
    static int HometownCount();
    // dice = max(0, dice + n).
    static void OnlyDiceCount(int n);

    // The home queue may open the board: in the first 172,814 s of the round, or
    // later in the round with exactly 12 points; and never opened by itself, or
    // more than 720 s ago.
    static bool canGate();
    // The automatic opening is now.
    static void StickShowed();
    // A new board: pawn, buildings, extra coins and cash back to 0, at least 3
    // dice; points and the last opening are kept.
    static void reset();
};
