#pragma once
// Delivery of the journey's six boost packs (products 40 to 45), a step of the
// purchase pass, and the popups that show what was delivered. The pass grants the
// whole pack at once: 30 more minutes of its boost, its boosters, its journey dice
// and the 5 bonus dice every pack carries. The receipt
// (binShopPurposeCoinsConcrete for the extra-coins packs 40..42,
// DiskAsiaJourneyShopSavepointDiceComplete for the super-dice packs 43..45) and,
// once it is closed, the bonus popup LayerSorryFallShopCompleteDice only show
// them, so a popup closed early or never opened loses nothing.
#include <array>

#include "core/PopupKit.h"
#include "inventory/GameItem.h"

class SceneRateDynamic;

struct JourneyPack {
    int code;  // the purchase code, 50 + product
    bool superDice;
    std::array<Item, 4> rewards;  // the boosters, then the journey dice; count 0 ends the list
    int firstSlot;                // the receipt's first reward slot (0 or 3)
};

// The pack of a purchase code (90..95), null for any other.
const JourneyPack* journeyPack(int code);
// The bonus dice every pack adds.
constexpr int kJourneyPackBonusDice = 5;

// Grants the pack of `code`: the boost extended by 30 minutes (from its end while
// it runs, else from now), the boosters, the journey dice and the bonus dice.
// An unknown code does nothing.
void grantJourneyPack(int code);
// The purchase pass's step for products 40..45: grants the pack and opens its
// receipt on the scene; an extra-coins pack lights the open board's boost cells
// and closes an open extra-coins shop, a super-dice pack redraws the open board.
void deliverJourneyPack(SceneRateDynamic& scene, int product);

class JourneyPackReceipt : public PopupLayer {
public:
    bool init() override;
    // The reward slot i (0..6), null when the layout lacks it.
    engine::Node* slot(int i) const;

protected:
    virtual int layoutEntry() const = 0;
    virtual int labelRow() const = 0;
    virtual int code() const = 0;
    void onButton(engine::Node* button) override;
    void onClosed() override;

private:
    std::array<engine::Node*, 7> slots_{};
};

class binShopPurposeCoinsConcrete : public JourneyPackReceipt {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyShopExtraCoinsComplete";
    // The purchase code (90..92) of the pack shown; set before the receipt is made.
    inline static int buyIndex = 0;
    static binShopPurposeCoinsConcrete* create();

protected:
    int layoutEntry() const override { return 1025; }
    int labelRow() const override { return 20; }
    int code() const override { return buyIndex; }
};

class DiskAsiaJourneyShopSavepointDiceComplete : public JourneyPackReceipt {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyShopSuperDiceComplete";
    // The purchase code (93..95) of the pack shown.
    inline static int buyIndex = 0;
    static DiskAsiaJourneyShopSavepointDiceComplete* create();

protected:
    int layoutEntry() const override { return 1035; }
    int labelRow() const override { return 21; }
    int code() const override { return buyIndex; }
};

// Shows the 5 bonus dice the pass already granted with the pack.
class LayerSorryFallShopCompleteDice : public PopupLayer {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyShopCompleteDice";
    static LayerSorryFallShopCompleteDice* create();
    bool init() override;
};
