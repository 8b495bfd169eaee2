#pragma once
// Product numbers and the message codes the game sends to the Java side.
//
// Only the number of a product crosses to the Java side: the store listing, the
// price and the billing are the Java side's. A purchase is requested with
// sendBuyRequest(p), which sends the code buyMessageCode(p) = 50 + p, and a paid
// unit comes back as one more in the purchase ledger of that product (see
// LayerStoreWeb). No other place builds a purchase request or states its code.

// What the game sells. 7 to 11 are reserved numbers that nothing sells or delivers.
enum Product : int {
    PRODUCT_COINS_15000 = 1,  // the six coin packs of the coin store
    PRODUCT_COINS_50000 = 2,
    PRODUCT_COINS_100000 = 3,
    PRODUCT_COINS_220000 = 4,
    PRODUCT_COINS_600000 = 5,
    PRODUCT_COINS_1500000 = 6,
    PRODUCT_TREASURE_WHEEL = 12,   // paid spins of the treasure wheel sale
    PRODUCT_FIRST_PURCHASE = 13,   // the first-purchase offer of the rotating sales
    PRODUCT_ROTATING_SALE_1 = 14,  // the other four rotating sale offers
    PRODUCT_ROTATING_SALE_2 = 15,
    PRODUCT_ROTATING_SALE_3 = 16,
    PRODUCT_ROTATING_SALE_4 = 17,
    PRODUCT_PIGGY_BANK = 18,
    PRODUCT_MONTHLY_PASS = 19,  // paid track of the monthly pass
    PRODUCT_DREAM_DASH_1 = 20,  // dream dash sale, three bundles
    PRODUCT_DREAM_DASH_2 = 21,
    PRODUCT_DREAM_DASH_3 = 22,
    PRODUCT_MERGE_STORE_1 = 23,  // merge store, three packs
    PRODUCT_MERGE_STORE_2 = 24,
    PRODUCT_MERGE_STORE_3 = 25,
    PRODUCT_MINI_TICKETS_1 = 26,  // mini-game ticket packs, three sizes
    PRODUCT_MINI_TICKETS_2 = 27,
    PRODUCT_MINI_TICKETS_3 = 28,
    PRODUCT_FARM_PASS = 29,  // paid track of the farm pass
    PRODUCT_MAGICAL_SALE = 30,
    PRODUCT_WISH_WHEEL = 31,
    PRODUCT_TREASURE_EXPRESS_1 = 32,  // treasure express, two offers
    PRODUCT_TREASURE_EXPRESS_2 = 33,
    PRODUCT_FLOWER_SALE_1 = 34,  // flower sale, three bundles
    PRODUCT_FLOWER_SALE_2 = 35,
    PRODUCT_FLOWER_SALE_3 = 36,
    PRODUCT_JIGSAW_SHOP_1 = 37,  // jigsaw shop, three offers
    PRODUCT_JIGSAW_SHOP_2 = 38,
    PRODUCT_JIGSAW_SHOP_3 = 39,
    PRODUCT_ASIA_EXTRA_COINS_1 = 40,  // Asia journey shop, extra coins
    PRODUCT_ASIA_EXTRA_COINS_2 = 41,
    PRODUCT_ASIA_EXTRA_COINS_3 = 42,
    PRODUCT_ASIA_SUPER_DICE_1 = 43,  // Asia journey shop, super dice
    PRODUCT_ASIA_SUPER_DICE_2 = 44,
    PRODUCT_ASIA_SUPER_DICE_3 = 45,
    PRODUCT_WONDER_DEALS = 46,  // the paid deal of the wonder deals
};

constexpr int kFirstProduct = 1;
constexpr int kLastProduct = 46;

// True for the products the game sells and delivers: 1 to 6 and 12 to 46.
constexpr bool isSoldProduct(int p) { return (p >= 1 && p <= 6) || (p >= 12 && p <= kLastProduct); }

// Message codes for sendDelegateToAndroid.
enum JavaMessage : int {
    MSG_SHOW_INTERSTITIAL = 3,  // not sent below level 20, nor while "no_ad" is 100
    MSG_SHOW_REWARDED_VIDEO = 8,
    MSG_OPEN_RATING = 30,
    MSG_BUY_PRODUCT_BASE = 50,     // + product number: 51 to 96
    MSG_BOARD_STARTED_LATE = 201,  // a board was started at level 20 or above
};

// The purchase request of product p (51 to 96 for the products 1 to 46).
constexpr int buyMessageCode(int p) { return MSG_BUY_PRODUCT_BASE + p; }

// Asks the Java side to buy product p (a buy button's one call): sends
// buyMessageCode(p). A number that is no sold product is refused with a log line
// and sends nothing.
void sendBuyRequest(int product);
