#pragma once
// The monopoly icon on the home scene: shown while the round runs, with the
// round's countdown and a badge with the dice available; a tap opens the board.
#include "dice/DiceHomeIcon.h"

class thanRiddle : public DiceHomeIcon {
public:
    static constexpr int kAnchorEntry = 2772;
    static constexpr const char* kName = "LayerMonopolyIcon";

    static thanRiddle* create() { return engine::createObject<thanRiddle>(); }
    const char* typeName() const override { return "thanRiddle"; }

    // Binds the icon to its anchor of the home layout and adds itself to the home
    // scene; the icon holds the anchor's nodes while it lives.
    void setRootThan(engine::Node* iconNode, engine::Node* homeScene);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

protected:
    int leftTime() const override;
    int diceAvailable() const override;

private:
    // Where a tap adds the board.
    engine::Node* home_ = nullptr;
};
