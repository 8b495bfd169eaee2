#pragma once
// The coin store popup and the purchase ledger.
//
// The store shows six coin packs with their prices and coins, the player's coin
// balance and a close button. Tapping a pack only sends its purchase request
// (sendBuyRequest) to the Java side and leaves the store open; the coins arrive
// later through the purchase fulfilment of the running scene (deliverPurchase),
// which refreshes the balance of an open store (found on the scene by its node
// name, kNodeNameEntry) and confirms the purchase.
//
// The ledger keeps, per product p, the number of paid units not yet delivered: an
// integer under "item_bought" + p in the key-value store (default 0), so it survives
// restarts. The Java side adds one per successful purchase from its own thread
// (notifyItemBought); the purchase fulfilment takes units away on the main thread.
// Every read-modify-write of a count runs under the store's one ledger lock, so
// no unit is lost or delivered twice. An added unit is synced to disk before the
// add returns (so before notifyItemBought does); a take is written with the next
// store write, in the same file as the goods it delivered.
#include <string>

#include "core/PopupKit.h"

class LayerStoreWeb : public PopupLayer {
public:
    // ---- the coin packs: pack p (1 to 6) is product p
    static constexpr int kPackCount = 6;
    // Built-in string table entry: the store's node name on its scene.
    static constexpr int kNodeNameEntry = 2833;
    // Coins of pack p at [p - 1].
    static constexpr int coinsCount[kPackCount] = {15000, 50000, 100000, 220000, 600000, 1500000};
    // The price shown for pack p at [p - 1] (display only: the Java side charges).
    static constexpr float g_afStorePrice[kPackCount] = {1.99f, 5.99f, 9.99f, 19.99f, 49.99f, 99.99f};

    // ---- the popup
    static LayerStoreWeb* create();
    bool init() override;

    // The balance label shows the current coin balance with thousands separators.
    void updateOverhead();

    // ---- purchase ledger (safe from any thread)
    // The ledger key of product p ("item_bought7" for product 7).
    static std::string ledgerKey(int p);
    // The count of p is above 0.
    static bool LowItemBought(int p);
    // Adds one to the count of p, or takes one away but never below 0.
    static void MatchingItemBought(int p, bool add);
    // Takes one unit of p when there is one: true when the count was above 0 and is
    // now one less, false (and nothing changed) otherwise. The fulfilment uses it, so
    // a unit counted by the Java side between a check and a take is never lost.
    static bool TakeItemBought(int p);

    // ---- the delivery of a coin pack (its fulfilment step; the jackpot scene's own poll)
    // Pack `product` whose unit was taken: its coins, every coin store open on scene
    // refreshed, then the confirmation dialog on scene.
    static void deliverPurchase(engine::Node& scene, int product);

protected:
    // The buttons: tag 0 closes the store, tags 1 to 6 buy that pack (also while
    // the store closes).
    void onButton(engine::Node* button) override;

private:
    // A descendant of this layer, so it lives as long as it does.
    engine::ui::Text* balance_ = nullptr;
};
