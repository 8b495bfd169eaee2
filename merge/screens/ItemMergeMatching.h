#pragma once
// One slot of the merge storage layer: a bought slot shows its item (tapped, the
// item goes back to the board; its info button opens the item info popup) or
// nothing; the slot for sale shows its price and buys it.
#include "engine/Node.h"
#include "engine/UIWidget.h"

namespace engine {
class Sprite;
class Timeline;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ItemMergeMatching : public engine::Node {
public:
    enum Tag { kTagSlot = 0, kTagBuy = 1, kTagInfo = 2 };

    static ItemMergeMatching* create();
    bool init() override;
    // Sets the slot index and refreshes.
    void TrackContent(int k);
    void setIndex(int k) { index_ = k; }
    int index() const { return index_; }
    void DeskDisplay();
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Buys this slot when the coins reach its price, else opens the merge store.
    void doBuy();

    engine::ui::Widget* slotButton() const { return slot_; }
    engine::ui::Widget* buyButton() const { return buy_; }
    engine::ui::Widget* infoButton() const { return info_; }
    engine::Sprite* sprite() const { return sprite_; }
    engine::ui::Text* priceLabel() const { return price_; }

private:
    void takeOut();

    int index_ = 0;
    engine::Node* node_ = nullptr;
    engine::Timeline* timeline_ = nullptr;
    engine::ui::Widget* slot_ = nullptr;
    engine::ui::Widget* buy_ = nullptr;
    engine::ui::Widget* info_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
    engine::ui::Text* price_ = nullptr;
};
