#pragma once
// The jackpot's icon on the home scene: the round's countdown and a badge with the
// free drops, visible only inside the round. Built, it turns five tickets into a
// free drop; a tap replaces the home scene by the jackpot scene.
#include "core/HomeIcon.h"

class DemarshalJackpotIcon : public HomeIconOf<engine::Layer> {
public:
    static DemarshalJackpotIcon* create();
    bool init() override;
    const char* typeName() const override { return "DemarshalJackpotIcon"; }

    // Binds the icon to its node of the home layout and adds it to parent under
    // the name "LayerJackpotIcon"; ticks every second.
    void setRootThan(engine::Node* icon, engine::Node* parent);
    // Visibility, badge and countdown.
    void DeskDisplay() override;
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

private:
    // Held while bound: they belong to the home layout.
    engine::ui::Text* label_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
};
