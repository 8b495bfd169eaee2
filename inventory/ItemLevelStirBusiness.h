#pragma once
// The double-coins icon of the home scene: shown while the timed double coins
// (item 18) run, with the time left, refreshed every second. A tap opens the
// double-coins information popup.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ItemLevelStirBusiness : public engine::Node {
public:
    // Built-in string table entries: the icon's layout (its timeline) and its nodes.
    static constexpr int kLayoutEntry = 207;
    static constexpr int kButtonEntry = 56;
    static constexpr int kLabelHolderEntry = 6;
    static constexpr int kLabelEntry = 18;

    static ItemLevelStirBusiness* create();
    bool init() override;
    ~ItemLevelStirBusiness() override;

    // Binds the icon to its anchor: loops frames 0..110 of the icon's timeline on
    // root, adds the icon to parent as "ItemLevelCoin100Per", refreshes and ticks
    // every second.
    void setRootThan(engine::Node* root, engine::Node* parent);
    // Hides the anchor when no double coins run, else shows the time left.
    void DeskDisplay();
    void CascadingTime(float dt);
    // At the end of a touch: the double-coins popup, added to the icon's parent.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    void releaseBound();

    // Retained while bound: they belong to the home layout.
    engine::Node* root_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Text* label_ = nullptr;
};
