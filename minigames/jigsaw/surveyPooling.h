#pragma once
// The jigsaw's help popup ("LayerJigsawHelp"): three lines of rules; any button
// closes it and shows the 3-D die again.
#include "core/PopupKit.h"

class surveyPooling : public PopupLayer {
public:
    static constexpr const char* kName = "LayerJigsawHelp";

    static surveyPooling* create();
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
    void onClosed() override;
};
