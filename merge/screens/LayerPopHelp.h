#pragma once
// The merge help popup ("LayerMergeHelp"): three lines of help under a title. It
// opens by itself at the first opening of the merge screen after the home merge
// guide; its close runs the board's next guide step.
#include "core/PopupKit.h"

class LayerPopHelp : public PopupLayer {
public:
    static constexpr const char* kName = "LayerMergeHelp";
    static constexpr int kLayoutEntry = 3041;

    static LayerPopHelp* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
    void onClosed() override;
};
