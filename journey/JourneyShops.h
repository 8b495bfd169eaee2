#pragma once
// The journey's two boost shops: three paid packs each, bought through the Java
// side. thickOpaqueBoldtypeCoins sells the extra-coins packs (products 40 to 42)
// under the node name of built-in string table entry 2853;
// LayerThereJourneyWarnSuperDice the super-dice packs (43 to 45) under
// "LayerAsiaJourneyShopSuperDice". A buy button only sends the purchase request;
// the purchase pass delivers the pack later.
#include "core/PopupKit.h"

class LayerAsiaPick;

class JourneyShop : public PopupLayer {
public:
    struct Page {
        int layoutEntry;
        int descriptionRow;
        int firstProduct;  // the product of the first pack; the others follow
    };

    bool init() override;

protected:
    virtual Page page() const = 0;
    void onButton(engine::Node* button) override;
};

class thickOpaqueBoldtypeCoins : public JourneyShop {
public:
    static constexpr int kNameEntry = 2853;
    static thickOpaqueBoldtypeCoins* create();

protected:
    Page page() const override;
};

class LayerThereJourneyWarnSuperDice : public JourneyShop {
public:
    static constexpr const char* kNodeName = "LayerAsiaJourneyShopSuperDice";
    static LayerThereJourneyWarnSuperDice* create();

protected:
    Page page() const override;
};

// The shop offer made when the dice run out: the extra-coins shop while the
// board's extra-coins widget is visible, else the super-dice shop, added to
// `parent` (the board's parent) unless one of that name is already open there.
void offerJourneyShop(LayerAsiaPick* board, engine::Node* parent);
