#pragma once
// The popup that shows what a delivered flower-sale bundle held: its coins and the
// chosen item of every basket. The fulfilment pass granted them before it opens.
#include "core/PopupKit.h"

class LayerFlowerCoupleWashroom : public PopupLayer {
public:
    static constexpr const char* kName = "LayerFlowerSaleComplete";
    // The bundle 0..2 just delivered; set before the popup is created.
    inline static int buyIndex = 0;
    static LayerFlowerCoupleWashroom* create();
    bool init() override;
    const char* typeName() const override { return "LayerFlowerCoupleWashroom"; }
};
