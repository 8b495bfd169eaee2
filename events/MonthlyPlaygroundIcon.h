#pragma once
// The monthly pass's icon on the home scene: the progress of the current step,
// the rewards waiting and the VIP sign; greyed and disabled below level 67. It is
// where a new calendar month is noticed. Tapping it opens the pass.
#include "events/PassHomeIcon.h"

class MonthlyPlaygroundIcon : public PassHomeIcon {
public:
    // Built-in string table entries: the icon's timeline, its node name, the nodes.
    static constexpr int kTimelineEntry = 752;
    static constexpr int kNameEntry = 2785;
    static constexpr int kAnchorEntry = 2785;

    static MonthlyPlaygroundIcon* create();
    const char* typeName() const override { return "MonthlyPlaygroundIcon"; }

    void setRootThan(engine::Node* icon, engine::Node* parent);
    void DeskDisplay() override;

    // Held while bound, like the nodes of PassHomeIcon.
    engine::Node* vipSign = nullptr;

protected:
    ELayers passLayer() const override { return ELAYER_MONTHLY_PASS; }
};
