#pragma once
// The dream dash dice event. Its dice live under "dice_count" (default 3).
#include "engine/Scene.h"

class GameDreamHat : public engine::Layer {
public:
    static constexpr const char* kDiceKey = "dice_count";
    static constexpr int kDefaultDice = 3;

    // The dice owned.
    static int getInfiniteCount();
    // dice = max(0, dice + delta), then posts "add_dice_num".
    static void OnlyDiceCount(int delta);
    // dice = n, posting nothing (the purchase fulfilment sets the count this way).
    static void NetworkDiceCount(int n);
};
