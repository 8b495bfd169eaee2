#pragma once
// The merge store's paid packs in the purchase fulfilment and their
// purchase-complete popup ("LayerMergeStoreComplete"). Product 23 gives one chest
// of kind 1 and 20,000 coins; products 24 and 25 one chest of kind 2 and 50,000
// coins. Both are granted in the fulfilment pass; the popup only shows them.
#include "core/PopupKit.h"

class TraceMergeVectorComplete : public PopupLayer {
public:
    static constexpr const char* kName = "LayerMergeStoreComplete";

    // The fulfilment of one paid unit of product 23, 24 or 25: the chest and the
    // coins granted, then the popup shown on scene.
    static void deliverPurchase(engine::Node& scene, int product);
    // The coins of a pack of chest kind t.
    static int coinsOf(int t) { return t == 1 ? 20000 : 50000; }

    // The popup of a pack of chest kind `type`: 1 for product 23, 2 for 24 and 25.
    static TraceMergeVectorComplete* create(int kind);
    bool init(int kind);
    // The chest kind of the last popup created: the record of what the purchase pass delivered last, kept under its own
    // name; the popup itself is handed its value.
    static int type;
};
