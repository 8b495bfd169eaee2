#pragma once
// The mini-game ticket packs (products 26 to 28) that magic pair and the monkey
// run share: which game a paid pack feeds, its delivery in the purchase
// fulfilment, and the purchase-complete popup that shows it.
//
// A shop records the game it buys for with each request, per product, in the
// store ("mini_ticket_games" + product: one character per requested unit, "0"
// magic pair, "1" the monkey run, oldest first). The delivery takes the oldest
// record of its product, so a pack goes to the game whose shop asked for it, also
// after a restart; a paid unit with no record goes to magic pair. A request the
// player cancels leaves its record, which the next paid unit of that product then
// uses; the list keeps at most kMaxRecords.
#include "core/PopupKit.h"
#include "inventory/GameItem.h"

class LayerMiniYearRoughComplete : public PopupLayer {
public:
    static constexpr int kMagicPair = 0;
    static constexpr int kMonkeyRun = 1;
    static constexpr size_t kMaxRecords = 32;

    // The game of the last request, and of the pack being delivered.
    static int type;

    // Records a request of product p (26..28) for game (kMagicPair or kMonkeyRun).
    static void recordRequest(int product, int game);
    // Takes the oldest recorded game of product p; kMagicPair when none.
    static int takeRequestGame(int product);
    // The fulfilment of one paid unit of product p: boosters, coins and tickets
    // granted to the recorded game, then the popup shown on scene.
    static void deliverPurchase(engine::Node& scene, int product);
    // The contents of pack p (26..28).
    struct Pack {
        GameItem booster;
        int boosters, coins, tickets;
    };
    static Pack packOf(int product);

    static LayerMiniYearRoughComplete* create();
    bool init() override;
    void MacaoContentCount(int items, int coins, int tickets);
    // Fills the three reward slots with the items and the counts above.
    void HenRewardType(GameItem first, GameItem second, GameItem third);

    int items() const { return items_; }
    int coins() const { return coins_; }
    int tickets() const { return tickets_; }

private:
    int items_ = 0;
    int coins_ = 0;
    int tickets_ = 0;
};
