#pragma once
// The popup that confirms a bought magical-sale bundle. The goods were granted by
// the fulfilment pass before it opens; it only thanks the player and closes on its
// one button.
#include "core/PopupKit.h"

class LayerBaseSaleCompany : public PopupLayer {
public:
    static constexpr const char* kName = "LayerMagicalSaleComplete";
    static LayerBaseSaleCompany* create();
    bool init() override;
    const char* typeName() const override { return "LayerBaseSaleCompany"; }
};
