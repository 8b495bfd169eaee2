#pragma once
// The journey's six boost packs (products 40 to 45): their delivery in the
// purchase pass (JourneyPackReceipt::deliverPurchase) and the popups that show
// what was delivered. The pass grants the whole pack at once: 30 more minutes of
// its boost, its boosters, its journey dice and the 5 bonus dice every pack
// carries. The receipt
// (binShopPurposeCoinsConcrete for the extra-coins packs 40..42,
// DiskAsiaJourneyShopSavepointDiceComplete for the super-dice packs 43..45) and,
// once it is closed, the bonus popup LayerSorryFallShopCompleteDice only show
// them, so a popup closed early or never opened loses nothing.
#include <array>

#include "core/PopupKit.h"
#include "inventory/GameItem.h"

struct JourneyPack {
    int product;
    bool superDice;
    std::array<Item, 4> rewards;  // the boosters, then the journey dice; count 0 ends the list
    int firstSlot;                // the receipt's first reward slot (0 or 3)
};

// The pack of a product (40..45), null for any other.
const JourneyPack* journeyPack(int product);
// The bonus dice every pack adds.
constexpr int kJourneyPackBonusDice = 5;

// Grants the pack of `product`: the boost extended by 30 minutes (from its end
// while it runs, else from now), the boosters, the journey dice and the bonus
// dice. An unknown product does nothing.
void grantJourneyPack(int product);

class JourneyPackReceipt : public PopupLayer {
public:
    // The purchase pass's step for products 40..45: grants the pack and opens its
    // receipt on the scene; an extra-coins pack lights the open board's boost cells
    // and closes an open extra-coins shop, a super-dice pack redraws the open board.
    static void deliverPurchase(engine::Node& scene, int product);

    // Builds the receipt of the pack of `product` (no pack: the texts only).
    bool init(int product);
    // The reward slot i (0..6), null when the layout lacks it.
    engine::Node* slot(int i) const;

protected:
    virtual int layoutEntry() const = 0;
    virtual int labelRow() const = 0;
    void onButton(engine::Node* button) override;
    void onClosed() override;

private:
    std::array<engine::Node*, 7> slots_{};
    int product_ = 0;
};

class binShopPurposeCoinsConcrete : public JourneyPackReceipt {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyShopExtraCoinsComplete";
    // The receipt of extra-coins pack `product` (40..42).
    static binShopPurposeCoinsConcrete* create(int product);
    // The purchase code (50 + product) of the last receipt created: the record of what the purchase pass delivered
    // last, kept under its own name; the popup itself is handed its value.
    static int buyIndex;

protected:
    int layoutEntry() const override { return 1025; }
    int labelRow() const override { return 20; }
};

class DiskAsiaJourneyShopSavepointDiceComplete : public JourneyPackReceipt {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyShopSuperDiceComplete";
    // The receipt of super-dice pack `product` (43..45).
    static DiskAsiaJourneyShopSavepointDiceComplete* create(int product);
    // The purchase code (50 + product) of the last receipt created: the record of what the purchase pass delivered
    // last, kept under its own name; the popup itself is handed its value.
    static int buyIndex;

protected:
    int layoutEntry() const override { return 1035; }
    int labelRow() const override { return 21; }
};

// Shows the 5 bonus dice the pass already granted with the pack.
class LayerSorryFallShopCompleteDice : public PopupLayer {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyShopCompleteDice";
    static LayerSorryFallShopCompleteDice* create();
    bool init() override;
};
