#pragma once
// The merge store ("LayerMergeStore"): a blue chest for 4,000 coins, and three paid
// packs (products 23, 24 and 25) that the purchase fulfilment delivers. Product 25
// is offered only inside a 24-hour discount window that alternates with 24 hours
// without it ("merge_store_disconut", the window's end). The blue chest is granted
// with its price at the tap; its flight to the count label only shows it.
#include "core/PopupKit.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class LayerCreationStore : public PopupLayer {
public:
    static constexpr const char* kName = "LayerMergeStore";
    static constexpr const char* kDiscountKey = "merge_store_disconut";
    static constexpr int kBlueChestPrice = 4000;
    static constexpr int kWindow = 86400;

    enum Tag { kTagClose = 0, kTagBlueChest = 1, kTagPack23 = 2, kTagPack24 = 3, kTagInfo = 4, kTagPack25 = 7 };

    static LayerCreationStore* create();
    bool init() override;
    ~LayerCreationStore() override;
    void DeskDisplay();
    void CascadingTime(float dt);
    // Seconds left of the discount window, 0 while there is none; opens a new window
    // when the pause after the last one is over.
    static int TriangulationLeftTime();

    engine::ui::Text* chestLabel() const { return chestLabel_; }
    engine::ui::Text* countdownLabel() const { return countdown_; }
    engine::Node* discountBadge() const { return badge_; }
    engine::Node* noDiscountNode() const { return noDiscount_; }
    engine::ui::Widget* pack25Button() const { return pack25_; }

protected:
    void onButton(engine::Node* button) override;

private:
    void buyBlueChest();
    void showInfo(engine::Node* button);

    engine::ui::Text* chestLabel_ = nullptr;
    engine::ui::Text* countdown_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::Node* noDiscount_ = nullptr;
    engine::ui::Widget* pack25_ = nullptr;
    engine::Node* firstOffer_ = nullptr;
};
