#pragma once
// The farm pass's VIP offer: the VIP rewards of the steps already reached and a
// buy button for product 29 (the offer stays open until the purchase arrives).
#include "core/PopupKit.h"

class LayerBuyProcedureIcecarving : public PopupLayer {
public:
    static constexpr int kLayoutEntry = 303;
    static constexpr int kListEntry = 289;
    static constexpr int kBuyEntry = 309;

    static LayerBuyProcedureIcecarving* create();
    const char* typeName() const override { return "LayerBuyProcedureIcecarving"; }
    bool init() override;
    // Everything is shown once, when the offer opens: nothing to refresh.
    void DeskDisplay() {}

    engine::Node* rewardList = nullptr;

protected:
    void onButton(engine::Node* button) override;
};
