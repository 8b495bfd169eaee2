#pragma once
// The level-start popup. Its choices outlive it: the boosters chosen for the
// coming level and the one won by the video roulette, which the board's start
// step reads and fires.
#include <array>

class LayerPlayYet {
public:
    // The pre-level boosters chosen for the coming level; index = item - 3 (the
    // lightning, hint tiles, rocket tiles, bucket tiles).
    static std::array<bool, 4> isSelect;
    // The booster won by the video roulette: -1 for none, else 3..6.
    static int videoFinalBooster;
};
