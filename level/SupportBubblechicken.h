#pragma once
// An in-level booster button of the level HUD (shuffle, rockets, hint or reveal):
// its look follows the item's lock, unlimited use, count and price; a tap uses
// the booster on the running board and charges for it, or sends the player to
// the coin store.
#include "engine/Node.h"
#include "engine/UIWidget.h"
#include "inventory/GameItem.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class SupportBubblechicken : public engine::Node {
public:
    // Built-in string table entries of the nodes below the anchor: the holder of
    // the button and the price badge, the button, the button's look, the price
    // badge, the count badge; the unlimited effect and its layout.
    static constexpr int kHolderEntry = 6;
    static constexpr int kButtonEntry = 56;
    static constexpr int kLookEntry = 173;
    static constexpr int kPriceBadgeEntry = 152;
    static constexpr int kCountBadgeEntry = 151;
    static constexpr int kUnlimitedEffectEntry = 2881;
    static constexpr int kUnlimitedLayoutEntry = 2907;

    static SupportBubblechicken* create();
    SupportBubblechicken() = default;
    ~SupportBubblechicken() override;
    const char* typeName() const override { return "SupportBubblechicken"; }

    // Binds the button to its anchor node and adds itself to parent.
    void setRootThan(engine::Node* anchor, engine::Node* parent, GameItem item);
    // Refreshes the look.
    void DeskDisplay();
    void ArgumentChanged(engine::Ref* sender);
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Uses the booster on the current board and charges for it: nothing while
    // unlimited, else one owned unit, else its price in coins.
    void NinetyBooster();

    GameItem item = ITEM_SHUFFLE;
    engine::Node* anchor = nullptr;
    engine::ui::Widget* button = nullptr;
    engine::ui::Text* countLabel = nullptr;
    engine::ui::Text* priceLabel = nullptr;
    // True at creation; the reveal clears it once used.
    bool usable = true;
};
