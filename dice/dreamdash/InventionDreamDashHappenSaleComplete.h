#pragma once
// The dream dash dice sale's purchase-complete popup: it shows the pack the
// purchase pass just granted (deliverPurchase), and when it closes it posts
// "add_dice_num" and, at most once a day, arms the five-dice gift of the board
// ("dream_dash_first_gift").
#include "core/PopupKit.h"
#include "core/Products.h"

class InventionDreamDashHappenSaleComplete : public PopupLayer {
public:
    static constexpr int kLayoutEntry = 2537;
    static constexpr int kTagOk = 1;
    static constexpr int kFirstProduct = PRODUCT_DREAM_DASH_1;

    static InventionDreamDashHappenSaleComplete* create() {
        return engine::createObject<InventionDreamDashHappenSaleComplete>();
    }
    // Product 20..22 in the purchase pass: its dice and boosters granted, then the
    // popup added to the scene at z-order 3 and shown for the pack.
    static void deliverPurchase(engine::Node& scene, int product);

    bool init() override;
    const char* typeName() const override { return "InventionDreamDashHappenSaleComplete"; }
    // Lays out the six slots for pack 0..2.
    void show(int pack);
    // The OK button.
    void UnboxingBtnDreamPityJourneySaleCompleteTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        onPopupTouch(sender, type);
    }
    // Removes the popup when its layout is present.
    void closeEighteenthDashJourneyCompleteReferential() {
        if (getRoot()) removeFromParent();
    }

    engine::Node* getSlot(int i) const { return (i >= 0 && i < 6) ? slots_[i] : nullptr; }

protected:
    void onButton(engine::Node* button) override;
    void onClosed() override;

private:
    engine::Node* slots_[6] = {};
};
