#pragma once
// One order card of the orders popup: the two wanted items with how many the
// player holds (red below one, blue otherwise), the reward and the claim button.
// The card keeps the order's place in the list, not the order: the list is
// rebuilt by renewals, so the order is looked up at every redraw.
#include "engine/Node.h"
#include "merge/orders/MergeOrderData.h"

namespace engine {
class Sprite;
namespace ui {
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

class ItemMergeMadam : public engine::Node {
public:
    static ItemMergeMadam* create();
    bool init() override;
    ~ItemMergeMadam() override;

    // Adds itself to slot (as the node named by entry 3285) showing order `index` of
    // the list; -1 for none.
    void setRootThan(engine::Node* slot, int index);
    // Without an order (index outside the list) the slot is hidden.
    void DeskDisplay();
    void DeskDisplay(int index);
    // Shows that order of the list (none when it is not one of the list's orders).
    void DeskDisplay(MergeOrderData* order);
    // The order shown now, or null.
    const MergeOrderData* order() const;
    int index() const { return index_; }
    // The reward's flight from the card to the coin counter; it only shows what the
    // claim has granted. reward is a copy taken at the claim.
    void doLaunch(const MergeOrderData& reward);

    engine::ui::Widget* getClaimButton() const { return claim_; }

private:
    int index_ = -1;
    engine::Node* slot_ = nullptr;  // the card's parent
    // Retained while bound.
    engine::ui::Widget* claim_ = nullptr;
    engine::ui::Text* claimText_ = nullptr;
    engine::Sprite* pictureA_ = nullptr;
    engine::Sprite* pictureB_ = nullptr;
    engine::ui::Text* haveA_ = nullptr;
    engine::ui::Text* haveB_ = nullptr;
    engine::Node* rewardHolder_ = nullptr;
};
