#pragma once
// The dream dash dice sale: three paid packs of dice with boosters on top (products
// 20 to 22, pack 0..2 bought as PRODUCT_DREAM_DASH_1 + pack). The purchase pass
// delivers a paid pack (InventionDreamDashHappenSaleComplete::deliverPurchase).
// Opened from the board, the league map, and by the board when a move ends without
// dice.
#include "core/PopupKit.h"

class YellowDreamLeadJourneySale : public PopupLayer {
public:
    static constexpr int kLayoutEntry = 2520;
    static constexpr int kTagClose = 4;

    static YellowDreamLeadJourneySale* create() { return engine::createObject<YellowDreamLeadJourneySale>(); }
    bool init() override;
    const char* typeName() const override { return "YellowDreamLeadJourneySale"; }
    // The buy buttons (tags 0..2) and the close button (tag 4).
    void onImagineDreamDashJourneySaleRail(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        onPopupTouch(sender, type);
    }
    // Buys pack 0..2 for coins when the balance covers its price and flies its
    // rewards out of the pack's bubble; taps wait until the third one arrived.
    void getJourneyAa(int pack);
    // Removes the popup when its layout is present.
    void closeDreamRpcDbmsSale();
    bool isBusy() const { return busy_; }

protected:
    void onButton(engine::Node* button) override;

private:
    // Set while the coin purchase's rewards fly.
    bool busy_ = false;
};
