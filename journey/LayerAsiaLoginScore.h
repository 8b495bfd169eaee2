#pragma once
// The journey's restart popup, opened by the big win popup: whichever button is
// pressed, the journey starts over from the start cell and an open board is
// redrawn. Lives under the node name "LayerAsiaJourneyRestart".
#include "core/PopupKit.h"

class LayerAsiaLoginScore : public PopupLayer {
public:
    static LayerAsiaLoginScore* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
    // The journey starts over as the popup goes, whichever button closed it.
    void onClosed() override;
};
