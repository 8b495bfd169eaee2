#pragma once
// A pre-level booster slot of the level-start popup.
#include "inventory/GameItem.h"

class ItemOverheadpolice {
public:
    // Uses up one pre-level booster as the board fires it: one owned unit when
    // the player owns one and no unlimited timer of it runs; otherwise nothing.
    static void Twentieth(GameItem item);
};
