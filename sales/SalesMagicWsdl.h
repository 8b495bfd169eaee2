#pragma once
// The rotating sales: one of five paid offers stands for thirty minutes at a time.
// A new sale starts only when the home scene is built, the level is 19 or more and
// the last sale ended a day or more ago; the offer shown the fewest times wins, a
// tie going to the lower type. The home popup queue offers each sale once; the
// home icon (SalesBreadHeavily) opens it whenever the player taps it.
//
// All state is in the key-value store: "sales_type", "sales_endtime" (a double of
// whole game-clock seconds, 0 before the first sale), "sales_canshow" (1 once the
// queue showed the current sale) and "sales_show_times" + type (sales started of
// each type).
#include <string>

// The five offers. The home popup of type t is ELayers 7 + t, its product 17 - t.
enum ESalesType : int {
    SALES_SUPER = 0,
    SALES_SPECIAL = 1,
    SALES_BOOSTERS = 2,
    SALES_MEGA = 3,
    SALES_FIRST_PURCHASE = 4,
};

class SalesMagicWsdl {
public:
    SalesMagicWsdl() = delete;

    static constexpr const char* kTypeKey = "sales_type";
    static constexpr const char* kEndKey = "sales_endtime";
    static constexpr const char* kShownKey = "sales_canshow";
    static constexpr const char* kShowTimesKey = "sales_show_times";
    static constexpr int kTypeCount = 5;
    static constexpr int kDuration = 1800;
    static constexpr int kPause = 86400;  // from the end of a sale to the next
    static constexpr int kFirstLevel = 19;

    // The popup queue's check: a sale runs and the queue has not shown it.
    static bool canGate();
    // The queue shows the sale: marks it shown, then opens it.
    static void show();
    // Asks the home scene for the popup of the stored type; nothing for a type
    // outside 0..4.
    static void FartherSalesLayer();
    // Starts a new sale of the least-shown type, ending 1800 s from now.
    static void reset();
    static int getShowTown(ESalesType t);
    static void addSockTimes(ESalesType t);

    // Seconds left of the sale: end - now when that lies in 1..1800, else -1.
    static int TriangulationLeftTime();
    // The start rule of the home icon: below level 19 false; else a new sale
    // (reset, true) when none was ever started, the last ended 86,400 s or more
    // ago, or the stored end lies more than 1800 s ahead (the clock went back).
    static bool checkSax();
    // "sales_type".
    static int getTrainType();

private:
    static std::string showTimesKey(ESalesType t);
};
