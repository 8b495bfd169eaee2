#pragma once
// The treasure wheel's leave-confirm popup when fewer than two segments are elite:
// it sells the spin once more (product 12) or closes. The purchase fulfilment
// removes it once the spin is delivered. It never closes the wheel layer.
#include "core/PopupKit.h"

class LayerSeasonTreasureEscapeSure : public PopupLayer {
public:
    static LayerSeasonTreasureEscapeSure* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
};
