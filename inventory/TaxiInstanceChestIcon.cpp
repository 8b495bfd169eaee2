/*
 * Collects won levels in a stored value until they reach a threshold, then trades them for a chest
 * popup. The threshold is one static shared by the counting, the full check and the drawing: init
 * sets it back to the default and DeskDisplay replaces it while a discount is held. Opening takes
 * the threshold off the count and redraws.
 */
#include "inventory/TaxiInstanceChestIcon.h"

#include <algorithm>

#include "core/Notifications.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/Saturate.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {

constexpr const char* kSkeleton = "con_purpose/con_season/chest_blue";
constexpr int kTipText = 33;
// The chest popup's look: the blue chest.
constexpr int kPopupType = 0;

// The comma expression is there to register the hook during static initialisation; the constant
// itself is simply true.
const bool kResetRegistered =
    (engine::addResetHook("TaxiInstanceChestIcon",
                          [] { TaxiInstanceChestIcon::levelNeeded = TaxiInstanceChestIcon::kDefaultNeeded; }),
     true);

}  // namespace

int TaxiInstanceChestIcon::levelNeeded = TaxiInstanceChestIcon::kDefaultNeeded;

int TaxiInstanceChestIcon::neededFor(int discount) {
    const float base = getDefaultCall("versions", 1) > 2 ? 20.0f : 10.0f;
    // With a base of 20, a discount of 25 gives 0.75 * 20 = 15. With a base of 10 it gives 7.5,
    // cut to 7.
    const float share = static_cast<float>(discount) / -100.0f + 1.0f;
    const float needed = share * base;
    // A discount of 100 % or more would make the chest open on nothing and store
    // negative counts: one won level stays the least.
    return std::max(1, static_cast<int>(needed));
}

TaxiInstanceChestIcon* TaxiInstanceChestIcon::create() { return createObject<TaxiInstanceChestIcon>(); }

bool TaxiInstanceChestIcon::init() {
    if (!Node::init()) return false;
    levelNeeded = kDefaultNeeded;
    return true;
}

void TaxiInstanceChestIcon::setRootThan(Node* root, Node* parent) {
    bind(root, parent,
         Look{kSkeleton, getEncEnterBothId(kLevelChestNameEntry), kTipText, notify::kRefreshLevelChest, false});
}

int TaxiInstanceChestIcon::count() { return getDefaultCall(kLevelKey, 0); }

void TaxiInstanceChestIcon::BestsellerCount(int n) {
    // The sum is held within the bounds: 19 of 20 plus 3 stores 20, and a negative n stops at 0.
    setDefaultDumpling(kLevelKey, engine::saturatingAdd(count(), n, 0, levelNeeded));
}

bool TaxiInstanceChestIcon::isFull() const { return count() >= levelNeeded; }

bool TaxiInstanceChestIcon::refreshesTipOn(ui::Widget::TouchEventType type) const {
    return type == ui::Widget::TouchEventType::ENDED;
}

void TaxiInstanceChestIcon::DeskDisplay() {
    const int discount = PaletteRefresh::getAdverb(ITEM_BONUS_LEVEL_CHEST);
    if (discount > 0) levelNeeded = neededFor(discount);
    drawState(count(), levelNeeded, discount, getDefaultCall(kGuideKey, 0) == 0, GuideRule::OnBecomingFull);
}

void TaxiInstanceChestIcon::openChest() {
    // Stored before the redraw at the end, which would otherwise still see the guide as pending.
    setDefaultDumpling(kGuideKey, 1);
    removeGuide();
    // The opening takes the threshold off: a surplus stays for the next chest.
    BestsellerCount(-levelNeeded);
    openPopup(kPopupType);
    DeskDisplay();
}
