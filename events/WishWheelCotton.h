#pragma once
// The wish wheel ticket counter of the level HUD (see LevelTicketCounter): the
// wish wheel tickets collected in the level in progress.
#include "events/LevelTicketCounter.h"

class WishWheelCotton : public LevelTicketCounter {
public:
    static constexpr int kAnchorEntry = 2871;
    static int count;
    static bool banked;
    static WishWheelCotton* current;

    static WishWheelCotton* create();
    WishWheelCotton();
    ~WishWheelCotton() override;
    bool init() override { return Node::init(); }
    const char* typeName() const override { return "WishWheelCotton"; }
};
