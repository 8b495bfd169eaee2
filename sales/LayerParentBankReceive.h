#pragma once
// The popup that opens once the piggy bank was bought. The coins were paid when
// the purchase was fulfilled; the popup shows the amount and, on its button,
// lets the coins fly to the coin counter and closes.
#include "core/PopupKit.h"

class LayerParentBankReceive : public PopupLayer {
public:
    // Built-in string table entries: the layout and its nodes.
    static constexpr int kLayoutEntry = 1729;
    static constexpr int kPanelEntry = 6;
    static constexpr int kButtonEntry = 720;
    static constexpr int kAmountGroupEntry = 1325;
    static constexpr int kAmountEntry = 79;
    static constexpr const char* kName = "LayerPiggyBankOpen";

    static LayerParentBankReceive* create();
    const char* typeName() const override { return "LayerParentBankReceive"; }
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
};
