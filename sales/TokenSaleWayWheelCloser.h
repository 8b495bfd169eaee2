#pragma once
// The treasure wheel's leave-confirm popup when two or more segments are elite: it
// sells the spin once more (product 12) or closes. The purchase fulfilment hides
// it once the spin is delivered. It never closes the wheel layer.
#include "core/PopupKit.h"

class TokenSaleWayWheelCloser : public PopupLayer {
public:
    static TokenSaleWayWheelCloser* create();
    bool init() override;
    // Closes with its sound and closing frames.
    void hide();

protected:
    void onButton(engine::Node* button) override;
};
