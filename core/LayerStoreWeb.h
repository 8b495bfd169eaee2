#pragma once
// The coin store popup and the purchase ledger.
//
// The ledger keeps, per product p, the number of paid units not yet delivered: an
// integer under "item_bought" + p in the key-value store (default 0), so it survives
// restarts. The Java side adds one per successful purchase from its own thread
// (notifyItemBought); the purchase fulfilment takes units away on the main thread.
// Every read-modify-write of a count runs under the store's one ledger lock, so
// no unit is lost or delivered twice.
#include <string>

#include "engine/Scene.h"

class LayerStoreWeb : public engine::Layer {
public:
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
};
