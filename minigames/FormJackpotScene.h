#pragma once
// The jackpot coin-drop mini game. Its free drops live under "dropFreeCount"
// (default 0).
#include "engine/Scene.h"

class FormJackpotScene : public engine::Layer {
public:
    static constexpr const char* kFreeDropsKey = "dropFreeCount";

    // free drops += n, with no lower bound.
    static void add1Field(int n);
};
