#pragma once
// The merge orders and their popup. An order asks for two items and pays a
// reward; it is not used up by a claim but stays until the orders are renewed,
// when the 4-hour refresh period runs out or for 500 coins. How many orders stand
// open grows with the items the collection book has unlocked (3, 4, 5 or 7).
//
// Files: ColdMergeOrder.cpp (the order list and its saved form
// "merge_order_datas", the refresh period "merge_order_end", generation, loading,
// the claim, the paid refresh and the season reset), ColdMergeOrderPopup.cpp (the
// popup with its seven card slots, countdown and refresh button).
#include <cstddef>
#include <vector>

#include "core/PopupKit.h"
#include "inventory/GameItem.h"
#include "merge/orders/MergeOrderData.h"

namespace engine {
namespace ui {
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine

class ItemMergeMadam;

class ColdMergeOrder : public PopupLayer {
public:
    static constexpr const char* kOrdersKey = "merge_order_datas";
    static constexpr const char* kEndKey = "merge_order_end";
    static constexpr int kRefreshSeconds = 14400;
    static constexpr int kRefreshPrice = 500;
    static constexpr int kSlots = 7;
    static constexpr int kNoRoomText = 423;

    enum Tag { kTagClose = 0, kTagRefresh = 1, kTagFirstClaim = 2 };

    // The open orders, in card order.
    static std::vector<MergeOrderData> datas;

    // ---- the orders
    // 7, 5, 4 or 3 orders by the highest unlock point the collection book reached
    // ((7, 14), (8, 13), (7, 9), (1, 7)); 0 before the first.
    static int getUnlockFunctionalityCount();
    // Seconds left of the refresh period; a negative number when it has just run
    // out (a new period is started then). Starts a period when none runs or the end
    // lies more than 4 hours ahead.
    static int getRefreshQualityTime();
    // New orders (none made below 3), saved, then recounted; answers whether one can
    // be fulfilled.
    static bool MouseOrderData();
    // Fills one ordinary order of the wanted level from a reward table.
    static void setOrderDataByLevel(int level, MergeOrderData& order, const std::vector<GameItem>& items,
                                    const std::vector<int>& amounts);
    // Loads the orders (renewing them when the period ran out or none are saved),
    // then recounts; answers whether one can be fulfilled.
    static bool getOrderFeel();
    // A new season: no orders and no refresh period.
    static void reset();

    enum class Claim { Claimed, Missing, NoRoom };
    // Claims order k: recounts from the items held now; refuses (Missing) when a
    // wanted item is not held and (NoRoom, with the tip) when its magic stones find
    // no room on the board; otherwise takes both items, recounts and grants the
    // reward at once. `reward` gets a copy of the order for the reward's flight.
    static Claim claim(size_t k, MergeOrderData& reward);
    // With 500 coins or more: spends them and renews the orders (the period runs
    // on); false, nothing spent, with fewer.
    static bool paidRefresh();

    // ---- the popup
    static ColdMergeOrder* create();
    bool init() override;
    ~ColdMergeOrder() override;
    void DeskDisplay();
    void CascadingTime(float dt);

    ItemMergeMadam* card(int i) const { return i >= 0 && i < kSlots ? cards_[i] : nullptr; }

protected:
    void onButton(engine::Node* button) override;

private:
    void closePopup(const char* sound);

    engine::ui::Text* countdown_ = nullptr;  // owned by the layout below this popup
    engine::ui::ScrollView* scroll_ = nullptr;
    engine::Node* slots_[kSlots] = {};
    ItemMergeMadam* cards_[kSlots] = {};
};
