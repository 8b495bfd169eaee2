#pragma once
// What the level in progress holds beside its tiles, kept in one value that the
// board owns (DirtyMahjongSerialize::progress): the daily quest's count earned and
// not yet banked, the coins earned by combos, and whether the board is busy.
//
// The two counts outlive the board: the saved board keeps them, the win and fail
// popups show the coins, and the home scene's quest icon banks the quest count
// once the level is over. The quest and the HUD name them by their own members
// (ItemThird_partyQuest::tempCount, MuseumBubbleUI::coinsCount), which refer to
// this value.
struct LevelProgress {
    // The quest's count not yet banked; banking may leave it below 0, which the
    // next level's count makes up first. Raised only by the quest's rule
    // (ItemThird_partyQuest::makeCairo).
    int questPending = 0;
    // Coins earned by combos in this level, never below 0.
    int comboCoins = 0;
    // The running board is busy: its busy panel is enabled and taps do not reach
    // the tiles.
    bool busy = false;
};
