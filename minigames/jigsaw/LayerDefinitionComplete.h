#pragma once
// The jigsaw packs (products 37 to 39): their delivery in the purchase fulfilment
// and the purchase-complete popup ("LayerJigsawComplete") that shows what was
// granted.
#include "core/PopupKit.h"
#include "inventory/GameItem.h"

class LayerDefinitionComplete : public PopupLayer {
public:
    static constexpr const char* kName = "LayerJigsawComplete";

    // One pack: its coins, up to two boosters and the dice.
    struct Pack {
        int coins;
        Item items[2];
        int dice;
    };
    // The pack of product 37..39; false for any other product.
    static bool packOf(int product, Pack& pack);
    // The fulfilment of one paid unit of product p (37..39): coins, boosters and
    // dice granted, the popup shown on scene, an open board there refreshed.
    static void deliverPurchase(engine::Node& scene, int product);

    // The popup of the pack of `product` (a product that is no pack shows nothing).
    static LayerDefinitionComplete* create(int product);
    bool init(int product);
    // The purchase code (50 + product) of the last popup created: the record of what the purchase pass delivered last,
    // kept under its own name; the popup itself is handed its value.
    static int buyIndex;
};
