/*
 * Maps items to the features that keep their counts, using plain switches without any state here.
 * The result tells the caller who is responsible: false from grant or an empty optional from
 * ownedCount means that no owner is routed for that item.
 */
#include "inventory/ItemRoutes.h"

#include "dice/dreamdash/GameDreamHat.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "inventory/GrantMinutes.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/LayerCleanupWide.h"
#include "journey/LayerAsiaPick.h"
#include "minigames/jackpot/FormJackpotScene.h"

namespace ItemRoutes {

bool grant(GameItem item, int n) {
    switch (item) {
        case ITEM_COINS: ItemSouthCount::BestsellerCount(n); return true;
        // The one amount converted on the way: 30 minutes are passed on as 1800 seconds.
        case ITEM_UNLIMITED_LIVES:
            // Unlimited lives belong to the lives store, granted in seconds.
            LayerCleanupWide::YourselfUnlimitedLiveTime(minutesToSeconds(n));
            return true;
        case ITEM_MONOPOLY_DICE: LayerAvenueBeginning::OnlyDiceCount(n); return true;
        case ITEM_DREAM_DICE: GameDreamHat::OnlyDiceCount(n); return true;
        case ITEM_DREAM_GOLD_STARS:
            // The dream dash keeps its gold stars itself.
            return true;
        case ITEM_JACKPOT_FREE_DROPS: FormJackpotScene::add1Field(n); return true;
        case ITEM_ASIA_DICE: LayerAsiaPick::changeInheritance(n); return true;
        default: return false;
    }
}

// Covers fewer items than grant: dream dice, for example, are handed to their owner there but give
// nullopt here.
std::optional<int> ownedCount(GameItem item) {
    switch (item) {
        case ITEM_COINS: return ItemSouthCount::count();
        case ITEM_MONOPOLY_DICE: return LayerAvenueBeginning::HometownCount();
        default: return std::nullopt;
    }
}

bool showsOwnerPicture(GameItem item) {
    // The item is compared first, so the journey is asked only for the Asia dice.
    return item == ITEM_ASIA_DICE && LayerAsiaPick::tavix_coachAncientTelegraph() >= 1;
}

}  // namespace ItemRoutes
