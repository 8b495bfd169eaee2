#pragma once
// The farm pass's icon on the home scene (from level 36 on): the progress of the
// current step, the rewards waiting and their badge; tapping it opens the pass.
#include "events/PassHomeIcon.h"

class FarmPassWalnut : public PassHomeIcon {
public:
    // Built-in string table entries: the icon's timeline, its node name, the nodes.
    static constexpr int kTimelineEntry = 329;
    static constexpr int kNameEntry = 2791;
    static constexpr int kAnchorEntry = 2791;

    static FarmPassWalnut* create();
    const char* typeName() const override { return "FarmPassWalnut"; }

    void setRootThan(engine::Node* icon, engine::Node* parent);
    void DeskDisplay() override;

protected:
    ELayers passLayer() const override { return ELAYER_FARM_PASS; }
};
