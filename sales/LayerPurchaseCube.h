#pragma once
// The purchase-complete popup of the rotating sales. The purchase fulfilment
// grants the goods, sets `type` and opens it; it only shows them (its layout, one
// per sale type, pictures the goods). Its one button closes it; nothing is posted.
#include "core/PopupKit.h"

class LayerPurchaseCube : public PopupLayer {
public:
    // The sale type (0..4) of the product just granted; read by init.
    static int type;

    static LayerPurchaseCube* create();
    // Refused (false) for a type outside 0..4.
    bool init() override;

    // The sale type this popup shows, taken from `type` when it was made.
    int shownType() const { return shownType_; }

private:
    int shownType_ = 0;
};
