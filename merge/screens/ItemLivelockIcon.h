#pragma once
// The merge icon of the home scene: the season's countdown (days from more than a
// day left, else hh:mm:ss), greyed and disabled while no season runs; its button
// opens the merge screen ("SceneMerge") on the home scene.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

class ItemLivelockIcon : public engine::Node {
public:
    static ItemLivelockIcon* create();
    bool init() override;
    ~ItemLivelockIcon() override;
    // Binds the icon layout node the home scene gives (its merge icon anchor) and
    // adds itself to parent as "ItemMergeIcon"; ticks every second.
    void setRootThan(engine::Node* iconNode, engine::Node* parent);
    void DeskDisplay();
    void CascadingTime(float dt);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    engine::Node* iconNode_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Text* label_ = nullptr;
};
