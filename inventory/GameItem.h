#pragma once
// Ids of every inventory item of the game, and the reward record built on them.
// The values are fixed: they are part of stored keys ("booster_count" + id) and of
// the reward tables of the events. Tables indexed by item have 44 slots (0..43).

enum GameItem : int {
    // Boosters of the level HUD.
    ITEM_SHUFFLE = 0,
    ITEM_ROCKET = 1,
    ITEM_HINT = 2,
    // The four pre-level boosters, fired when a level starts.
    ITEM_LIGHTNING = 3,
    ITEM_HINT_TILES = 4,
    ITEM_ROCKET_TILES = 5,
    ITEM_BUCKET_TILES = 6,
    // Unlimited use of the pre-level boosters 3..6 for a time (granted in minutes).
    ITEM_UNLIMITED_LIGHTNING = 7,
    ITEM_UNLIMITED_HINT_TILES = 8,
    ITEM_UNLIMITED_ROCKET_TILES = 9,
    ITEM_UNLIMITED_BUCKET_TILES = 10,
    // Counted items without an icon: 11 and 12 have an unlock level and a price.
    ITEM_SPARE_BOOSTER_11 = 11,
    ITEM_SPARE_BOOSTER_12 = 12,
    ITEM_SPARE_13 = 13,
    ITEM_COINS = 14,
    ITEM_LIVES_REFILL = 15,
    ITEM_UNLIMITED_LIVES = 16,  // minutes of unlimited lives
    ITEM_MONOPOLY_DICE = 17,
    ITEM_DOUBLE_COINS = 18,  // minutes of double coins for won levels
    ITEM_SPARE_19 = 19,
    ITEM_SPARE_20 = 20,
    // The dream dash event: its dice, gold stars and board cells.
    ITEM_DREAM_DICE = 21,
    ITEM_DREAM_GOLD_STARS = 22,
    ITEM_JACKPOT_FREE_DROPS = 23,
    ITEM_DREAM_COIN_CELL = 24,
    ITEM_DREAM_MONEY = 25,
    ITEM_DREAM_MONEY_ALT = 26,
    ITEM_DREAM_GIFT_BOX = 27,
    ITEM_DREAM_TIMED_GIFT = 28,
    // Items of the merge game.
    ITEM_MERGE_29 = 29,
    ITEM_MERGE_30 = 30,
    ITEM_MERGE_31 = 31,
    ITEM_MERGE_32 = 32,
    // Monthly-pass bonuses in percent (owned count defaults to 0).
    ITEM_BONUS_LEVEL_COINS = 33,
    ITEM_BONUS_LIFE_REGEN = 34,
    ITEM_BONUS_LEVEL_CHEST = 35,
    ITEM_BONUS_STAR_CHEST = 36,
    ITEM_BONUS_ALL = 37,  // adds to 33, 34, 35 and 36 at once
    ITEM_JIGSAW_PIECE = 38,
    // The Asia journey: its dice, extra coins and balloon moves.
    ITEM_ASIA_DICE = 39,
    ITEM_ASIA_EXTRA_COINS = 40,
    ITEM_ASIA_BALLOON_MOVE = 41,
    ITEM_REVEAL = 42,  // level HUD booster that shows which tiles are free
};

// A reward: an item and how many of it. Passed by value.
struct Item {
    GameItem item;
    int count;
};
