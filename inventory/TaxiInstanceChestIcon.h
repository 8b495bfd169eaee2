#pragma once
// The level chest on the home scene: the win popup adds one for every won level
// and the chest opens the chest popup (blue chest) when it holds levelNeeded won
// levels. The monthly pass's item 35 lowers levelNeeded by its count in percent.
// Opening takes levelNeeded off the count, so a surplus stays in the chest.
//
// Keys: "level_chest_level" (won levels, 0..levelNeeded), "level_chest_guide"
// (1 once the chest was first opened); reads "versions" (default 1) for the base
// of the threshold.
#include "inventory/ChestIcon.h"

class TaxiInstanceChestIcon : public ChestIcon {
public:
    static constexpr const char* kLevelKey = "level_chest_level";
    static constexpr const char* kGuideKey = "level_chest_guide";
    static constexpr int kDefaultNeeded = 20;

    // Won levels needed to open the level chest; 20 again with every new icon.
    static int levelNeeded;

    // The threshold for a discount of n percent (n > 0): (n / -100 + 1) * B in
    // single precision, truncated, B = 20 when "versions" is above 2 else 10;
    // never below 1.
    static int neededFor(int discount);

    static TaxiInstanceChestIcon* create();
    bool init() override;
    const char* typeName() const override { return "TaxiInstanceChestIcon"; }

    // Binds to the chest layout node under parent (the home scene).
    void setRootThan(engine::Node* root, engine::Node* parent);
    void DeskDisplay() override;

    // Adds n won levels, kept within 0..levelNeeded.
    static void BestsellerCount(int n);
    static int count();

protected:
    void openChest() override;
    bool refreshesTipOn(engine::ui::Widget::TouchEventType type) const override;
    bool isFull() const override;
};
