#pragma once
// The jackpot's icon on the home scene: the round's countdown and a badge with the
// free drops, visible only inside the round. Built, it turns five tickets into a
// free drop; a tap replaces the home scene by the jackpot scene.
#include "engine/Scene.h"
#include "engine/UIWidget.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class DemarshalJackpotIcon : public engine::Layer {
public:
    static DemarshalJackpotIcon* create();
    bool init() override;
    ~DemarshalJackpotIcon() override;

    // Binds the icon to its node of the home layout and adds it to parent under
    // the name "LayerJackpotIcon"; ticks every second.
    void setRootThan(engine::Node* icon, engine::Node* parent);
    // Visibility, badge and countdown.
    void DeskDisplay();
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    void releaseBound();

    // Retained while bound: they belong to the home layout.
    engine::Node* icon_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Text* label_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
};
