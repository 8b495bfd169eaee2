#pragma once
// The dream dash icon on the home scene: shown while the event runs, with its
// countdown and a badge with the dice available; a tap opens the league map until
// its guide was shown, then the board.
#include "dice/DiceHomeIcon.h"

class LayerDreamDhtml : public DiceHomeIcon {
public:
    static constexpr int kAnchorEntry = 2774;
    static constexpr const char* kName = "LayerDreamIcon";

    static LayerDreamDhtml* create() { return engine::createObject<LayerDreamDhtml>(); }
    const char* typeName() const override { return "LayerDreamDhtml"; }

    // Binds the icon to its anchor of the home layout and adds itself to the home
    // scene; the icon holds the anchor's nodes while it lives.
    void setRootThan(engine::Node* icon, engine::Node* parent);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

protected:
    int leftTime() const override;
    int diceAvailable() const override;
};
