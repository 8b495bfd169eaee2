#pragma once
// The offer popups of the five rotating sales, one family: each shows its layout
// with a title (a picture in language 0, a text in the others) and its texts from
// "tavix_sales.csv", and has a close and a buy button. Buying sends the product's
// purchase request and leaves the popup open; the purchase fulfilment grants the
// goods, removes the popup by its home node name and opens LayerPurchaseCube.
// Closing posts "check_show_layer" a third of a second later, so the home popup
// queue takes its next step. The home scene opens them as ELayers 7 to 11.
#include "core/PopupKit.h"
#include "sales/SalesMagicWsdl.h"

class RotatingSaleOffer : public PopupLayer {
public:
    // What sets the members apart. Node paths are chains of built-in string table
    // entries from the layout root; 0 ends a path early.
    struct Member {
        ESalesType type;
        int homeNameEntry;  // node name on the home scene
        int layoutEntry;    // layout and timeline
        int openEndFrame;
        int closeStartFrame, closeEndFrame;
        int buyButtonPath[4];
        int product;  // what the buy button requests
        int titleRow;
        int titleLabelPath[4], titlePicturePath[4];
        int secondRow, secondPath[5], secondLines;  // lines 0: not broken
        int thirdRow, thirdPath[5];                 // row -1: none
    };
    static constexpr const char* kTextFile = "tavix_sales.csv";

    // The member of each sale type, 0..4.
    static const Member& memberOf(ESalesType type);

    // The fulfilment of one paid unit of a rotating sale product (13 to 17): the
    // offer popup removed from the running scene, the goods granted, then
    // LayerPurchaseCube opened there to show them. Any other product does nothing.
    static void deliverPurchase(engine::Node& scene, int product);

    bool init() override;
    virtual const Member& member() const = 0;

protected:
    // Tag 0 closes, tag 1 buys.
    void onButton(engine::Node* button) override;
};

// Sale type 0, product 17.
class FlowerSuperSale : public RotatingSaleOffer {
public:
    static FlowerSuperSale* create();
    const Member& member() const override { return RotatingSaleOffer::memberOf(SALES_SUPER); }
};

// Sale type 1, product 16.
class YoursSalesgateGac : public RotatingSaleOffer {
public:
    static YoursSalesgateGac* create();
    const Member& member() const override { return RotatingSaleOffer::memberOf(SALES_SPECIAL); }
};

// Sale type 2, product 15.
class LayerSalesHenMacao : public RotatingSaleOffer {
public:
    static LayerSalesHenMacao* create();
    const Member& member() const override { return RotatingSaleOffer::memberOf(SALES_BOOSTERS); }
};

// Sale type 3, product 14.
class LayerSalesWildImplementPolygon : public RotatingSaleOffer {
public:
    static LayerSalesWildImplementPolygon* create();
    const Member& member() const override { return RotatingSaleOffer::memberOf(SALES_MEGA); }
};

// Sale type 4, product 13: the first-purchase offer. After its opening run its
// timeline loops frames 115 to 355 for as long as it lives.
class DecideRoleplayFirstPurchase : public RotatingSaleOffer {
public:
    static DecideRoleplayFirstPurchase* create();
    const Member& member() const override { return RotatingSaleOffer::memberOf(SALES_FIRST_PURCHASE); }
};
