#pragma once
// The collection button of the merge screen: it opens the collection book and its
// badge counts the rewards waiting there (hidden at 0), following
// "merge_chest_count_change".
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ItemMultiplyIcon : public engine::Node {
public:
    static constexpr const char* kName = "ItemSetIcon";

    static ItemMultiplyIcon* create();
    bool init() override;
    ~ItemMultiplyIcon() override;
    // Binds the button's layout node; adds itself to parent, where the book opens.
    void setRootThan(engine::Node* anchor, engine::Node* parent);
    void DeskDisplay();
    void onChestConstChange(engine::Ref* sender);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* badge() const { return badge_; }
    engine::ui::Text* badgeLabel() const { return badgeLabel_; }
    engine::ui::Widget* button() const { return button_; }

private:
    engine::Node* parent_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::ui::Text* badgeLabel_ = nullptr;
};
