#pragma once
// The lives refill popup (node name "LayerLivesRefill"): sells a full set of five
// lives for one lives refill item (15) or, without one, for 5000 coins. Too few
// coins open the coin store and change nothing. Creating it builds and shows it;
// the opener only adds it to a parent.
#include "core/PopupKit.h"

class LayerDimRefill : public PopupLayer {
public:
    // Button tags.
    static constexpr int kTagClose = 0;
    static constexpr int kTagRefill = 1;
    static constexpr int kCoinPrice = 5000;

    static LayerDimRefill* create();
    bool init() override;
    ~LayerDimRefill() override;

    // Count, time to the next life, the refills owned or the coin price.
    void DeskDisplay();
    // The one-second tick: refreshes.
    void CascadingTime(float dt);

protected:
    // At the end of a touch: close (tag 0) closes; refill (tag 1) pays (an item,
    // else 5000 coins), closes, fills the lives and shows the "lives refilled"
    // message on the popup's parent.
    void onButton(engine::Node* button) override;

private:
    // All owned by the tree below this layer.
    engine::ui::Text* countLabel_ = nullptr;
    engine::ui::Text* timeLabel_ = nullptr;
    engine::ui::Text* caption_ = nullptr;
    engine::Node* itemsGroup_ = nullptr;
    engine::ui::Text* itemsLine_ = nullptr;
    engine::Node* priceGroup_ = nullptr;
    engine::ui::Text* priceLabel_ = nullptr;
};
