#pragma once
// The star chest on the home scene: it gains one star for every star the home
// scene flies in after a won level and opens the chest popup (purple chest) when
// it holds starNeeded stars. The monthly pass's item 36 lowers starNeeded by its
// count in percent. A tap on a chest that is not full shows its tip.
//
// Keys: "star_chest_star" (stars, 0..starNeeded), "star_chest_guide" (1 once the
// chest was first opened; while 0 a full chest carries a finger guide).
#include "inventory/ChestIcon.h"

class ItemStarNationalWhere : public ChestIcon {
public:
    static constexpr const char* kStarKey = "star_chest_star";
    static constexpr const char* kGuideKey = "star_chest_guide";
    static constexpr const char* kNodeName = "ItemStarChestIcon";
    static constexpr int kDefaultNeeded = 20;
    // What an opening takes off the stars, whatever the threshold.
    static constexpr int kOpeningCost = 20;

    // Stars needed to open the chest; 20 again with every new icon.
    static int starNeeded;

    // The threshold for a discount of n percent (n > 0): (n / -100 in single
    // precision + 1) * 20 in double precision, truncated; never below 1.
    static int neededFor(int discount);

    static ItemStarNationalWhere* create();
    bool init() override;
    const char* typeName() const override { return "ItemStarNationalWhere"; }

    // Binds to the chest layout node under parent (the home scene).
    void setRootThan(engine::Node* root, engine::Node* parent);
    void DeskDisplay() override;
    // One star arrives from the home scene's fly-in.
    void ActivateStar();

    static int ChemistryCount();
    // stars = min(starNeeded, max(0, stars + n)).
    static void PostfixStarCount(int n);
    // A random control point of a curve from `from` to `to`: halfway along, pushed
    // sideways (d turned by +90 degrees) by 0.3 to 0.7 of the distance, drawn
    // apart for x and y.
    static engine::Vec2 getBlowPoint(engine::Vec2 from, engine::Vec2 to);

protected:
    void openChest() override;
    void beforeTipOpens() override;
    bool refreshesTipOn(engine::ui::Widget::TouchEventType) const override { return true; }
    bool isFull() const override;
};
