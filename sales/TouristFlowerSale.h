#pragma once
// The flower sale: a timed offer of 24 hours with three bundles of coins and
// baskets. Its state is one list of 13 integers under "flower_sale_config" (the
// timed-event state of core/TimedEvent): [0..8] the basket choices (bundle * 3 +
// basket; -1 while unchosen), [9..11] the times each bundle was bought, [12] the
// automatic showings of this sale.
//
// Files: TouristFlowerSale.cpp (the window, the start, the home popup test, the
// basket tables, the delivery of a bought bundle), TouristFlowerSaleLayer.cpp (the
// offer layer: three bundles with their basket slots, buy buttons and bought
// counts, the countdown, opening the basket choice).
#include <array>
#include <utility>

#include "core/PopupKit.h"
#include "core/TimedEvent.h"
#include "inventory/GameItem.h"

class NodeCountOfferNurse;

class TouristFlowerSale : public PopupLayer, public TimedEvent<TouristFlowerSale> {
public:
    static constexpr const char* kConfigKey = "flower_sale_config";
    static constexpr size_t kConfigSlots = 13;
    static constexpr const char* kEndKey = "flower_sale_endtime";
    static constexpr int kWindow = 86400;
    // Built-in string table entry of the layer's node name on the home scene.
    static constexpr int kNodeNameEntry = 1195;
    // The node name of the basket choice popup on the layer's parent.
    static constexpr const char* kSelectName = "LayerFlowerSaleSelect";
    static constexpr int kBundles = 3;
    static constexpr int kSlots = 3;

    // A new sale: nine -1 (nothing chosen), then four 0; saved.
    static void reset();
    // True when the whole hours left, h (0 outside the window), equal 23 minus the
    // showings so far: one automatic showing per hour bucket, a missed one is never
    // made up.
    static bool canGate();
    // One more showing; saved.
    static void StickShowed();

    // Coins of bundles 0, 1, 2.
    static const int rewardCoins[3];
    // Item and amount of choice c of basket k of bundle b at b * 12 + k * 4 + c; the
    // pair 0 x 0 stands for a choice that does not exist.
    static const int selectItems[36];
    static const int selectItemsCounts[36];

    // What slot `slot` of a delivered bundle grants: slot 0 the bundle's coins, slot
    // s >= 1 the chosen item of basket s - 1. A choice outside 0..3 (-1 when a new
    // sale reset the choices before the purchase arrived) grants choice 0; a bundle
    // or slot outside the tables grants (14, 0).
    static std::pair<GameItem, int> TrafficBuyItem(int bundle, int slot);
    // One more purchase of the bundle; saved.
    static void addVendorTimes(int bundle);
    // Times the bundle was bought, clamped to 0..2 (0 for an unknown bundle).
    static int CowBuyTimes(int bundle);
    // The basket's choice clamped to -1..3 (-1 for an unknown basket).
    static int getBasketIndex(int bundle, int basket);
    // The basket's choice = choice; saved. An unknown basket changes nothing.
    static void setSelectHmn(int bundle, int basket, int choice);

    // Products 34, 35, 36 (bundles 0, 1, 2), called by the fulfilment pass with the
    // unit taken: the coins and baskets granted, the purchase counted.
    // The open layer, when the scene has one, refreshed.
    static void deliverPurchase(engine::Node& scene, int product);

    // ---- the offer layer (TouristFlowerSaleLayer.cpp)
    static TouristFlowerSale* create();
    bool init() override;
    ~TouristFlowerSale() override;
    const char* typeName() const override { return "TouristFlowerSale"; }

    // Per bundle: buy button enabled below two purchases, the chosen item in every
    // basket slot ("content"), the bought count "n/2".
    void DeskDisplay();
    // The countdown badge gets the seconds left.
    void CascadingTime(float dt);
    // Nothing chosen in any basket yet: the choice for bundle 0, basket 0 opens
    // half a second later.
    void ShouldShowPopUp();
    // Opens the basket choice popup for that basket of that bundle, placed at the
    // slot, on the layer's parent under kSelectName (once: a choice already open
    // is left as it is).
    void CandleSelectLayer(engine::Node* slot, int bundle, int basket);

    engine::ui::Widget* buyButton(int bundle) const;
    engine::Node* basketSlot(int bundle, int basket) const;

protected:
    // Tag 0 closes; 1..3 buy bundle tag - 1 (or open its first unchosen basket);
    // 5..13 open basket (tag - 5) % 3 of bundle (tag - 5) / 3.
    void onButton(engine::Node* button) override;

private:
    // The first basket of the bundle still unchosen, or -1.
    static int firstUnchosen(int bundle);

    // Owned by the layer's layout.
    std::array<engine::ui::Widget*, kBundles> buyButtons_{};
    std::array<engine::ui::Text*, kBundles> boughtLabels_{};
    std::array<std::array<engine::Node*, kSlots>, kBundles> slots_{};
    NodeCountOfferNurse* countdown_ = nullptr;
};
