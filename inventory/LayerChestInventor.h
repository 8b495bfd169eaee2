#pragma once
// The chest popup that a full star chest or level chest opens: a chest arrives,
// opens on the first tap of the popup's button and reveals three rewards (two
// piles of coins and a booster), and the second tap grants them and closes: the
// booster at once, the coins by a coin shower that pays them as it lands. A popup
// left unfinished grants nothing.
//
// Rewards, drawn with rand() at creation: booster = rand() % 5 + 2, and when
// rand() % 100 <= 19 booster = rand() % 2; then the two piles, each
// (rand() % 10) * 50 + 1000 coins. Slot 1 holds the first pile, slot 2 the
// booster, slot 3 the second pile.
#include "core/PopupKit.h"
#include "inventory/GameItem.h"

namespace engine {
class Skeleton;
}  // namespace engine

class LayerChestInventor : public PopupLayer {
public:
    // Built-in string table entries of the layout and its nodes.
    static constexpr int kLayoutEntry = 52;
    static constexpr int kPanelEntry = 6;
    static constexpr int kButtonEntry = 56;
    static constexpr int kChestAnchorEntry = 57;
    static constexpr int kSlotGroupEntry = 58;
    static constexpr int kSlotEntry = 59;  // followed by the digit 1, 2 or 3
    static constexpr int kIconAnchorEntry = 60;
    static constexpr int kGroundAnchorEntry = 61;
    static constexpr int kBurstEntry = 62;
    static constexpr int kSlots = 3;

    static LayerChestInventor* create();
    bool init() override;
    const char* typeName() const override { return "LayerChestInventor"; }

    // 0 the blue chest (level chest), any other value the purple chest (star
    // chest); starts the chest's arrival, after which (1.4 s) the button shows.
    void setType(int type);

    const Item& reward(int slot) const { return rewards_[slot]; }
    bool isOpened() const { return opened_; }
    engine::ui::Widget* getButton() const { return button_; }
    engine::Skeleton* getChest() const { return chest_; }
    engine::Node* getSlot(int slot) const { return slots_[slot]; }

protected:
    void onButton(engine::Node* button) override;

private:
    void openChest();
    void grantAndClose();
    void burst();
    void revealSlot(int slot);

    engine::Node* panel_ = nullptr;
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Text* label_ = nullptr;
    engine::Node* chestAnchor_ = nullptr;
    engine::Node* slots_[kSlots] = {nullptr, nullptr, nullptr};
    engine::Skeleton* chest_ = nullptr;
    bool opened_ = false;
    Item rewards_[kSlots] = {{ITEM_COINS, 0}, {ITEM_SHUFFLE, 1}, {ITEM_COINS, 0}};
};
