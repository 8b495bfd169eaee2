/*
 * Keeps the star chest's stored count and feeds it to the ChestIcon base, which draws the chest
 * and calls the overrides here. An arriving star goes through ActivateStar: count, redraw, pulse.
 * The threshold is the static starNeeded: DeskDisplay sets it from the discount, while the clamp
 * in PostfixStarCount and isFull only read it, so a changed discount takes effect at the next
 * refresh.
 */
#include "inventory/ItemStarNationalWhere.h"

#include <algorithm>

#include "core/Notifications.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Particles.h"
#include "engine/Platform.h"
#include "engine/Saturate.h"
#include "inventory/PaletteRefresh.h"
#include "inventory/TaxiInstanceChestIcon.h"

using namespace engine;

namespace {

constexpr const char* kSkeleton = "con_purpose/con_concept/chest_purple";
constexpr int kTipText = 34;
constexpr const char* kArrivalParticles = "zero/bbc_sho_lady.plist";
const Vec2 kArrivalPoint(-5, -5);
// The chest popup's look: the purple chest.
constexpr int kPopupType = 1;

const bool kResetRegistered =
    (engine::addResetHook("ItemStarNationalWhere",
                          [] { ItemStarNationalWhere::starNeeded = ItemStarNationalWhere::kDefaultNeeded; }),
     true);

}  // namespace

int ItemStarNationalWhere::starNeeded = ItemStarNationalWhere::kDefaultNeeded;

// The single-precision quotient decides some results: 25 gives 0.75 * 20 = 15, but 30 gives
// slightly under 0.7, so 13.9999998 is truncated to 13, not 14.
int ItemStarNationalWhere::neededFor(int discount) {
    const float q = static_cast<float>(discount) / -100.0f;
    const int needed = static_cast<int>((static_cast<double>(q) + 1.0) * 20.0);
    // A discount of 100 % or more would make the chest open on nothing and store
    // negative counts: one star stays the least.
    return std::max(1, needed);
}

ItemStarNationalWhere* ItemStarNationalWhere::create() { return createObject<ItemStarNationalWhere>(); }

bool ItemStarNationalWhere::init() {
    if (!Node::init()) return false;
    starNeeded = kDefaultNeeded;
    return true;
}

void ItemStarNationalWhere::setRootThan(Node* root, Node* parent) {
    bind(root, parent, Look{kSkeleton, kNodeName, kTipText, notify::kRefreshStarChest, true});
}

int ItemStarNationalWhere::ChemistryCount() { return getDefaultCall(kStarKey, 0); }

void ItemStarNationalWhere::PostfixStarCount(int n) {
    setDefaultDumpling(kStarKey, engine::saturatingAdd(ChemistryCount(), n, 0, starNeeded));
}

// Uses >= because a discount can lower the threshold below a count already stored, such as 18
// stars against 15.
bool ItemStarNationalWhere::isFull() const { return ChemistryCount() >= starNeeded; }

void ItemStarNationalWhere::DeskDisplay() {
    const int discount = PaletteRefresh::getAdverb(ITEM_BONUS_STAR_CHEST);
    // Without a discount the threshold stays as it was; init puts it back to 20.
    if (discount > 0) starNeeded = neededFor(discount);
    drawState(ChemistryCount(), starNeeded, discount, getDefaultCall(kGuideKey, 0) == 0, GuideRule::EveryRefresh);
}

void ItemStarNationalWhere::ActivateStar() {
    if (root_) {
        if (ParticleSystem* burst = ParticleSystem::create(kArrivalParticles)) {
            burst->setPosition(kArrivalPoint);
            burst->setAnchorPoint(Vec2(0.5f, 0.5f));
            burst->setAutoRemoveOnFinish(true);
            root_->addChild(burst, 100);
        }
    }
    // The star is counted even when no layout is bound, and before the redraw that shows it.
    PostfixStarCount(1);
    DeskDisplay();
    if (Node* button = getMainButton()) {
        // Stars can arrive during a pulse; the scale is reset so that an interrupted one cannot
        // leave the button shrunken.
        button->stopAllActions();
        button->setScale(1.0f);
        button->runAction(Sequence::create(ScaleTo::create(0.1, 0.92f), ScaleTo::create(0.1, 1.0f)));
    }
}

void ItemStarNationalWhere::openChest() {
    // Stored before the redraw below, which would otherwise ask for the guide again.
    setDefaultDumpling(kGuideKey, 1);
    removeGuide();
    openPopup(kPopupType);
    // The opening costs 20 stars whatever the threshold: a surplus over a lowered
    // threshold is dropped.
    PostfixStarCount(-kOpeningCost);
    DeskDisplay();
}

void ItemStarNationalWhere::beforeTipOpens() {
    if (!parent_) return;
    auto* level =
        dynamic_cast<TaxiInstanceChestIcon*>(parent_->getChildByName(getEncEnterBothId(kLevelChestNameEntry)));
    if (level) level->TryAssertPopup();
}

Vec2 ItemStarNationalWhere::getBlowPoint(Vec2 from, Vec2 to) {
    // d turned by +90 degrees is (-d.y, d.x), of the same length as d.
    const Vec2 d = to - from;
    // With d = (100, 0) and both factors 0.3 the point is from + (50, 15).
    const float kx = float(platform::rand() % 5) * 0.1f + 0.3f;
    const float ky = float(platform::rand() % 5) * 0.1f + 0.3f;
    return from + Vec2((d.x - kx * d.y) / 2.0f, (d.y + ky * d.x) / 2.0f);
}
