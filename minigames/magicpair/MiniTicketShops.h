#pragma once
// The two shops of the mini-game ticket packs: LayerMagicHeapRecursive for magic
// pair and LayerMiniMulti_taskingUsa for the monkey run. Buttons 1 to 3 request
// pack 26, 27 or 28 (product 25 + button) for the shop's game and leave the shop
// open; the close button closes it. Both are opened under the name
// "LayerMagicPairShop" (kShopName).
#include "core/PopupKit.h"

constexpr const char* kMiniTicketShopName = "LayerMagicPairShop";

class MiniTicketShop : public PopupLayer {
public:
    bool init() override;

protected:
    void onButton(engine::Node* button) override;
    // The shop's layout entry and the game it buys for (LayerMiniYearRoughComplete).
    virtual int layoutEntry() const = 0;
    virtual int game() const = 0;
    // Sets the title of the open layout's content node.
    virtual void setTitle(engine::Node* content) = 0;
};

class LayerMagicHeapRecursive : public MiniTicketShop {
public:
    static LayerMagicHeapRecursive* create();
    // Adds a shop to parent under kMiniTicketShopName; null when parent is null.
    static LayerMagicHeapRecursive* open(engine::Node* parent);

protected:
    int layoutEntry() const override { return 1599; }
    int game() const override;
    void setTitle(engine::Node* content) override;
};

class LayerMiniMulti_taskingUsa : public MiniTicketShop {
public:
    static LayerMiniMulti_taskingUsa* create();
    static LayerMiniMulti_taskingUsa* open(engine::Node* parent);

protected:
    int layoutEntry() const override { return 2692; }
    int game() const override;
    void setTitle(engine::Node* content) override;
};
