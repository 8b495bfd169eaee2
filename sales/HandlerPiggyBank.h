#pragma once
// The piggy bank: won levels drop coins into it, and from 40,000 coins the player
// may buy its content (at most 65,000 coins, product 18). It runs in cycles of six
// days followed by a pause of six days; a new cycle starts by itself the first
// time its time left is asked for at level 25 or above, and empties the bank.
//
// The state is kept in the key-value store:
//   "piggy_endtime"  end of the current or last cycle (a double of whole game-clock
//                    seconds; 0 = never started)
//   "piggy_coins"    coins in the bank; readers cap it at 65,000, the stored value
//                    may pass it by the last deposit
//   "piggy_buy"      1 once the bank was bought in this cycle
//   "piggy_show"     how often the home popup queue offered the bank in this cycle
//   "piggy_guide"    1 once the deposit popup's first-time guide has run
#include "engine/Scene.h"

class HandlerPiggyBank : public engine::Layer {
public:
    static constexpr int fullCoinsCount = 65000;
    static constexpr int openCoinsCount = 40000;
    // A cycle, and the pause after it, in seconds.
    static constexpr int kCycleSeconds = 518400;
    static constexpr int kFirstLevel = 25;
    static constexpr const char* kEndTimeKey = "piggy_endtime";
    static constexpr const char* kCoinsKey = "piggy_coins";
    static constexpr const char* kBoughtKey = "piggy_buy";
    static constexpr const char* kShowKey = "piggy_show";
    static constexpr const char* kGuideKey = "piggy_guide";

    // Seconds left of the current cycle, -1 when none runs (below level 25, or in
    // the pause); starts a new cycle when one is due.
    static int TriangulationLeftTime();
    // The coins in the bank, capped at 65,000.
    static int count();
    // Deposits n coins: stored = max(0, min(stored, 65,000) + n). Posts
    // "piggy_count_change".
    static void BestsellerCount(int n);
    // The bank was bought in this cycle.
    static bool FestivalBought();
    // Records the purchase.
    static void setHasVidddeo();
    // Whether the home popup queue offers the bank now.
    static bool canGate();
    // Records one offer.
    static void StickShowed();
};
