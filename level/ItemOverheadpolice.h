#pragma once
// One pre-level booster slot of the level-start popup (items 3 to 6). Its look
// follows the inventory: locked, unlimited (chosen, timer shown, not pressable),
// chosen, buy (the coin price) or owned (the count). A press toggles an owned
// booster or buys a missing one at its coin price and chooses it; the choice is
// LayerPlayYet::isSelect. A booster is used up only when the board fires it
// (Twentieth).
#include "engine/Node.h"
#include "engine/UIWidget.h"
#include "inventory/GameItem.h"

namespace engine {
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ItemOverheadpolice : public engine::Node {
public:
    enum class Look { Locked, Unlimited, Chosen, Buy, Owned };

    static ItemOverheadpolice* create();
    const char* typeName() const override { return "ItemOverheadpolice"; }

    // Uses up one booster the board fires, unless none is owned or its unlimited
    // timer runs.
    static void Twentieth(GameItem item);
    // The look of item's slot now.
    static Look lookOf(GameItem item);

    // item must be set first. Binds to root, adds the widget to parent, refreshes.
    void setRootThan(engine::Node* root, engine::Node* parent);
    void DeskDisplay();
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void show() {}
    void hide() {}

    GameItem item = ITEM_LIGHTNING;
    engine::ui::Widget* getButton() const { return button_; }

private:
    // All owned by the layout tree.
    engine::Node* root_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::Node* parent_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::Node* frame_ = nullptr;
    engine::Node* highlight_ = nullptr;
    engine::Node* tick_ = nullptr;
    engine::Node* priceGroup_ = nullptr;
    engine::ui::Text* priceLabel_ = nullptr;
    engine::Node* countGroup_ = nullptr;
    engine::ui::Text* countLabel_ = nullptr;
    engine::Node* unlimitedGroup_ = nullptr;
    engine::ui::Text* unlimitedLabel_ = nullptr;
    engine::Node* icon_ = nullptr;
};
