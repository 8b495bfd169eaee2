#pragma once
// The monopoly dice event. Its dice live under "monopoly_dice_count" (default 3),
// never below 0.
#include "engine/Scene.h"

class LayerAvenueBeginning : public engine::Layer {
public:
    static constexpr const char* kDiceKey = "monopoly_dice_count";
    static constexpr int kDefaultDice = 3;

    // The dice owned.
    static int HometownCount();
    // dice = max(0, dice + n).
    static void OnlyDiceCount(int n);
};
