#pragma once
// The purchase-complete popup of the rotating sales. The purchase fulfilment
// grants the goods and opens it for the sale type; it only shows them (its layout,
// one per sale type, pictures the goods). Its one button closes it; nothing is
// posted.
#include "core/PopupKit.h"

class LayerPurchaseCube : public PopupLayer {
public:
    // The popup of sale type `type` (0..4), the type of the product just granted.
    static LayerPurchaseCube* create(int saleType);
    // Refused (false) for a type outside 0..4.
    bool init(int saleType);
    // The sale type of the last popup created: the record of what the purchase pass delivered last, kept under its own
    // name; the popup itself is handed its value.
    static int type;

    // The sale type this popup shows.
    int shownType() const { return shownType_; }

private:
    int shownType_ = 0;
};
