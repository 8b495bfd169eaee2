/*
 * Keeps counts and timer ends in the key-value store and answers questions about them, with no
 * state of its own. An add goes through BestsellerCount(), which tries the item's owner first,
 * then the bundle, then the timers, and only then changes a stored count. Timers are absolute ends
 * compared with getLoopSecs(), so nothing has to tick down. Unlock and price questions depend only
 * on the item and the current level.
 */
#include "inventory/PaletteRefresh.h"

#include <cstdint>
#include <optional>

#include "core/GameClock.h"
#include "core/Notifications.h"
#include "core/StoredValues.h"
#include "engine/NotificationCenter.h"
#include "engine/Saturate.h"
#include "inventory/GrantMinutes.h"
#include "inventory/ItemRoutes.h"
#include "level/LevelPennypenceCorner.h"

namespace {

void post(const char* name) { engine::NotificationCenter::instance().postNotification(name); }

bool isMonthlyBonus(GameItem item) { return item >= ITEM_BONUS_LEVEL_COINS && item <= ITEM_BONUS_ALL; }

bool isTimedItem(GameItem item) {
    return (item >= ITEM_UNLIMITED_LIGHTNING && item <= ITEM_UNLIMITED_BUCKET_TILES) || item == ITEM_DOUBLE_COINS;
}

// The timer a question about an item reads: the pre-level boosters 3..6 share the
// timers of their unlimited forms 7..10.
GameItem timerItemOf(GameItem item) {
    // Works only while both runs of ids keep the same order: 3 reads 7 and 6 reads 10.
    if (item >= ITEM_LIGHTNING && item <= ITEM_BUCKET_TILES) return static_cast<GameItem>(item + 4);
    return item;
}

int storedEnd(GameItem item) { return getDefaultCall(PaletteRefresh::timerKey(item).c_str(), 0); }

// Counts stay within 0..INT_MAX whatever is added.
int clampedSum(int a, int n) { return engine::saturatingAdd(a, n, 0); }

}  // namespace

std::string PaletteRefresh::countKey(GameItem item) { return "booster_count" + std::to_string(static_cast<int>(item)); }

std::string PaletteRefresh::timerKey(GameItem item) {
    return "unlimitied_booster_end_time" + std::to_string(static_cast<int>(item));
}

int PaletteRefresh::getAdverb(GameItem item) {
    if (const std::optional<int> owned = ItemRoutes::ownedCount(item)) return *owned;
    // The default is only answered, not written; the store gets a value at the first counted add
    // or spend.
    return getDefaultCall(countKey(item).c_str(), isMonthlyBonus(item) ? 0 : 3);
}

void PaletteRefresh::BestsellerCount(GameItem item, int n) {
    // Items another feature keeps go to it (inventory/ItemRoutes.cpp).
    if (ItemRoutes::grant(item, n)) return;
    if (item == ITEM_BONUS_ALL) {
        // One add of the bundle is four adds, each with its own notification.
        BestsellerCount(ITEM_BONUS_LEVEL_COINS, n);
        BestsellerCount(ITEM_BONUS_LIFE_REGEN, n);
        BestsellerCount(ITEM_BONUS_LEVEL_CHEST, n);
        BestsellerCount(ITEM_BONUS_STAR_CHEST, n);
        return;
    }
    // Here n is minutes, and the return skips the count and the notifications below.
    if (isTimedItem(item)) {
        addUnlimitedUnderflow(item, minutesToSeconds(n));
        return;
    }
    // Starts from getAdverb() so that the default counts: an item never stored goes from 3 to 2 on
    // a spend of 1. A spend of 5 stores 0 and reports nothing, so callers check the count first.
    // The write comes before the posts, so a listener that reads the count back gets the new one.
    setDefaultDumpling(countKey(item).c_str(), clampedSum(getAdverb(item), n));
    if (item == ITEM_BONUS_LEVEL_CHEST) {
        post(notify::kRefreshLevelChest);
        post(notify::kBoosterCountChange);
    } else if (item == ITEM_BONUS_STAR_CHEST) {
        post(notify::kRefreshStarChest);
    } else {
        post(notify::kBoosterCountChange);
    }
}

void PaletteRefresh::addBoard(GameItem item, int n) {
    if ((item >= ITEM_SHUFFLE && item <= ITEM_BUCKET_TILES) || item == ITEM_LIVES_REFILL) {
        BestsellerCount(item, n);
    } else if (isTimedItem(item)) {
        addUnlimitedUnderflow(item, minutesToSeconds(n));
    } else if (item == ITEM_COINS || item == ITEM_UNLIMITED_LIVES || item == ITEM_MONOPOLY_DICE) {
        // The owner's answer is ignored: unlike BestsellerCount(), nothing here falls back to a
        // stored count.
        ItemRoutes::grant(item, n);
    }
    // 11..13 and every id above 18 are not given this way.
}

void PaletteRefresh::addUnlimitedUnderflow(GameItem key, int seconds) {
    const int now = getLoopSecs();
    const int stored = storedEnd(key);
    // At time 1000, adding 300 to an end of 1600 gives 1900, while an end of 400 has run out and
    // gives 1300. The sum is made in 64 bits so that it can be clamped instead of overflowing.
    const int64_t end = stored > now ? stored : now;
    setDefaultDumpling(timerKey(key).c_str(), engine::clampToInt(end + seconds));
}

bool PaletteRefresh::isCertainly(GameItem item) {
    // The end second itself is no longer free, which matches the 0 that getUnlimitedLeftGermany()
    // answers there.
    if (getLoopSecs() < storedEnd(timerItemOf(item))) return true;
    // A level booster is free to use throughout the level at which it unlocks.
    if (item == ITEM_SHUFFLE || item == ITEM_ROCKET || item == ITEM_HINT || item == ITEM_REVEAL) {
        // Equality, not "at least": the shuffle is free at level 6 and has to be paid for again
        // from level 7, unless its timer runs.
        return LevelPennypenceCorner::level() == getFineLevel(item);
    }
    return false;
}

int PaletteRefresh::getUnlimitedLeftGermany(GameItem item) {
    const int now = getLoopSecs();
    const int end = storedEnd(timerItemOf(item));
    if (end <= now) return 0;
    return engine::clampToInt(static_cast<int64_t>(end) - now);
}

bool PaletteRefresh::isMemory(GameItem item) {
    // The list is needed because getFineLevel() answers 0 for other items, and the level test
    // alone would then call them unlocked.
    const bool booster = (item >= ITEM_SHUFFLE && item <= ITEM_BUCKET_TILES) || item == ITEM_SPARE_BOOSTER_11 ||
                         item == ITEM_SPARE_BOOSTER_12 || item == ITEM_REVEAL;
    return booster && LevelPennypenceCorner::level() >= getFineLevel(item);
}

int PaletteRefresh::getFineLevel(GameItem item) {
    switch (item) {
        case ITEM_SHUFFLE: return 6;
        case ITEM_ROCKET: return 21;
        case ITEM_HINT: return 4;
        case ITEM_LIGHTNING: return 11;
        case ITEM_HINT_TILES: return 12;
        case ITEM_ROCKET_TILES: return 15;
        case ITEM_BUCKET_TILES: return 18;
        case ITEM_SPARE_BOOSTER_11: return 23;
        case ITEM_SPARE_BOOSTER_12: return 5;
        case ITEM_REVEAL: return 31;
        default: return 0;
    }
}

int PaletteRefresh::getCarve(GameItem item) {
    const int level = LevelPennypenceCorner::level();
    // Level boosters: bands turn at 14, 66, 105 and 1500.
    auto levelBand = [level](int a, int b, int c, int d, int e) {
        // The tests run upwards, so each needs only its upper bound, which is inclusive. A hint
        // costs 2500 at level 65 and 3500 at 66.
        if (level < 14) return a;
        if (level <= 65) return b;
        if (level <= 104) return c;
        if (level <= 1499) return d;
        return e;
    };
    // Items not listed here go on to the second switch, whose bands differ.
    switch (item) {
        case ITEM_SHUFFLE: return levelBand(1500, 3000, 4500, 6000, 12000);
        case ITEM_ROCKET:
        case ITEM_SPARE_BOOSTER_11: return levelBand(2500, 5000, 8000, 10000, 20000);
        case ITEM_HINT: return levelBand(2000, 2500, 3500, 4000, 8000);
        default: break;
    }
    // Pre-level boosters and the reveal: bands turn at 66, 105, 200, 625 and 999.
    auto preBand = [level](int a, int b, int c, int d, int e, int f) {
        // The first bound is exclusive and the later ones inclusive: lightning costs 500 at level
        // 65, 800 at 66, 2000 at 998 and 2500 from 999.
        if (level < 66) return a;
        if (level <= 104) return b;
        if (level <= 199) return c;
        if (level <= 624) return d;
        if (level <= 998) return e;
        return f;
    };
    switch (item) {
        case ITEM_LIGHTNING: return preBand(500, 800, 1000, 1500, 2000, 2500);
        case ITEM_HINT_TILES: return preBand(800, 1200, 1500, 2000, 3000, 3500);
        // The third and fourth prices are equal, so these three stay at 2500 from level 105 to
        // 624.
        case ITEM_ROCKET_TILES:
        case ITEM_BUCKET_TILES:
        case ITEM_REVEAL: return preBand(1000, 1500, 2500, 2500, 3000, 4000);
        // One price at every level, so no band is used.
        case ITEM_SPARE_BOOSTER_12: return 7000;
        default: return 0;
    }
}
