#pragma once
// The wonder deals purchase-complete popup. The fulfilment pass has granted the
// bought deal (configs[2]) and moved the chain on; this popup shows the deal's
// items. Closing it runs the offer layer's next-deal step, opening the layer first
// when none is open.
#include "core/PopupKit.h"

class TbTagDealsComplete : public PopupLayer {
public:
    static constexpr const char* kNodeName = "LayerWonderDealsComplete";

    static TbTagDealsComplete* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;

private:
    int deal_ = 0;
};
