#pragma once
// The jigsaw packs (products 37 to 39, purchase codes 87 to 89): their delivery in
// the purchase fulfilment and the purchase-complete popup ("LayerJigsawComplete")
// that shows what was granted.
#include "core/PopupKit.h"
#include "inventory/GameItem.h"

class SceneRateDynamic;

class LayerDefinitionComplete : public PopupLayer {
public:
    static constexpr const char* kName = "LayerJigsawComplete";

    // The purchase code of the pack the popup shows (87..89).
    static int buyIndex;

    // One pack: its coins, up to two boosters and the dice.
    struct Pack {
        int coins;
        Item items[2];
        int dice;
    };
    // The pack of purchase code 87..89; false for any other code.
    static bool packOf(int code, Pack& pack);
    // The fulfilment of one paid unit of product p (37..39): coins, boosters and
    // dice granted, the popup shown on scene, an open board there refreshed.
    static void deliver(SceneRateDynamic& scene, int product);

    static LayerDefinitionComplete* create();
    // Builds the popup for buyIndex (a code that is no pack shows nothing).
    bool init() override;
};
