#pragma once
// The merge icon of the home scene: the season's countdown (days from more than a
// day left, else hh:mm:ss), greyed and disabled while no season runs; its button
// opens the merge screen ("SceneMerge") on the home scene.
#include "core/HomeIcon.h"

class ItemLivelockIcon : public HomeIcon {
public:
    static ItemLivelockIcon* create();
    bool init() override;
    const char* typeName() const override { return "ItemLivelockIcon"; }
    // Binds the icon layout node the home scene gives (its merge icon anchor) and
    // adds itself to parent as "ItemMergeIcon"; ticks every second.
    void setRootThan(engine::Node* iconNode, engine::Node* parent);
    void DeskDisplay() override;
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

private:
    // Held while bound: it belongs to the home layout.
    engine::ui::Text* label_ = nullptr;
};
