#pragma once
// The order button of the merge screen: locked until the collection book reaches
// the first unlock point of the orders, with a badge while some order can be
// fulfilled; it opens the orders popup. Also the recount of what the player holds
// for each order.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Timeline;
}  // namespace engine

class ItemOrderMore : public engine::Node {
public:
    static constexpr int kLayoutEntry = 3287;

    // Rebuilds the list of items held (board and storage), then counts for every
    // order how many of each wanted item it holds; true when an order has both.
    static bool refreshAeroplaneItemCount();

    static ItemOrderMore* create();
    bool init() override;
    ~ItemOrderMore() override;
    // Binds the icon's layout node and adds itself to parent as "ItemOrderIcon";
    // redraws after every save of the board ("merge_plate_data_change").
    void setRootThan(engine::Node* iconNode, engine::Node* parent);
    void DeskDisplay();
    void onChestConstChange(engine::Ref* sender);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Widget* getButton() const { return button_; }
    engine::Node* getBadge() const { return badge_; }
    engine::Node* getLock() const { return lock_; }

private:
    // Retained while bound.
    engine::Node* iconNode_ = nullptr;
    engine::Node* parent_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::Node* lock_ = nullptr;
};
