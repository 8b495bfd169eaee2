#pragma once
// The reward popup of a monopoly building: 2,000 coins, one booster of kind 0..5
// and one die, flown off and granted by its collect button; the board refreshes
// when it ends.
#include "core/PopupKit.h"
#include "engine/Types.h"

class LayerPseudoItems : public PopupLayer {
public:
    static constexpr int kSlots = 3;

    static LayerPseudoItems* create() { return engine::createObject<LayerPseudoItems>(); }
    const char* typeName() const override { return "LayerPseudoItems"; }
    bool init() override;

    int item(int slot) const { return (slot >= 0 && slot < kSlots) ? items_[slot] : -1; }
    int amount(int slot) const { return (slot >= 0 && slot < kSlots) ? amounts_[slot] : 0; }
    engine::ui::Widget* collectButton() const { return collect_; }

protected:
    // The collect button.
    void onButton(engine::Node* button) override;

private:
    void collect();

    int items_[kSlots] = {};
    int amounts_[kSlots] = {};
    engine::Node* slots_[kSlots] = {};
    engine::Vec2 targets_[kSlots];
    engine::ui::Widget* collect_ = nullptr;
    bool collecting_ = false;
};
