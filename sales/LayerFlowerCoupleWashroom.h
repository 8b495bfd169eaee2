#pragma once
// The popup that shows what a delivered flower-sale bundle held: its coins and the
// chosen item of every basket. The fulfilment pass granted them before it opens.
#include "core/PopupKit.h"

class LayerFlowerCoupleWashroom : public PopupLayer {
public:
    static constexpr const char* kName = "LayerFlowerSaleComplete";
    // The popup of bundle `bundle` (0..2), the one just delivered; another number
    // shows the texts only.
    static LayerFlowerCoupleWashroom* create(int bundle);
    bool init(int bundle);
    // The bundle of the last popup created: the record of what the purchase pass delivered last, kept under its own
    // name; the popup itself is handed its value.
    static int buyIndex;
    const char* typeName() const override { return "LayerFlowerCoupleWashroom"; }
};
