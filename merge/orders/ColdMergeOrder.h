#pragma once
// The merge orders. Here: their stored state ("merge_order_datas", the open orders;
// "merge_order_end", the end of the refresh period) and its season reset.
class ColdMergeOrder {
public:
    static constexpr const char* kOrdersKey = "merge_order_datas";
    static constexpr const char* kEndKey = "merge_order_end";

    // A new season: no orders and no refresh period.
    static void reset();
};
