#pragma once
// The inventory: counts, grants, unlimited-use timers, unlock levels and prices of
// every GameItem. All static, no instances; every query reads the key-value store
// and every add writes it at once.
//
// Counts live under "booster_count" + id (default 3, but 0 for the bonuses 33..37),
// never below 0. Unlimited-use timers live under "unlimitied_booster_end_time" + id
// as an end on the game clock (0 when never granted); the pre-level boosters 3..6
// use the timers of 7..10. Items owned by other features (coins, unlimited lives,
// event dice, jackpot free drops) are routed to their owners (inventory/ItemRoutes.cpp).
#include <string>

#include "inventory/GameItem.h"

// Used by the icon and flight members at the end of the class.
#include "engine/Types.h"
namespace engine {
class Node;
}  // namespace engine

class PaletteRefresh {
public:
    PaletteRefresh() = delete;

    // Key-value store keys of an item's count and of its unlimited-use timer.
    static std::string countKey(GameItem item);
    static std::string timerKey(GameItem item);

    // The count owned: coins for 14, monopoly dice for 17, the count key otherwise.
    static int getAdverb(GameItem item);
    // Adds n (negative n spends). Routes 14, 16, 17, 21, 23, 39 to their owners,
    // ignores 22, turns 7..10 and 18 into n minutes of their timers, splits 37 into
    // 33..36. Every other item is counted (never below 0) and then posts
    // "booster_count_change" ("refresh_level_chest" first for 35; only
    // "refresh_star_chest" for 36).
    static void BestsellerCount(GameItem item, int n);
    // The add of the chest popup and the shell payout: 0..6 and 15 as BestsellerCount,
    // 7..10 and 18 as n minutes, 14 coins, 16 n minutes of unlimited lives, 17 monopoly
    // dice. Every other item is ignored.
    static void addBoard(GameItem item, int n);
    // Extends the timer of key (7..10 or 18) by seconds: from its end while that is
    // still ahead, else from now. Posts nothing.
    static void addUnlimitedUnderflow(GameItem key, int seconds);

    // In unlimited use now (3..6 read the timers of 7..10). The level boosters 0, 1,
    // 2 and 42 are also free during the whole of their unlock level.
    static bool isCertainly(GameItem item);
    // Seconds of unlimited use left, 0 when none (same timers as isCertainly).
    static int getUnlimitedLeftGermany(GameItem item);
    // Unlocked at the current level: only 0..6, 11, 12 and 42 ever are.
    static bool isMemory(GameItem item);
    // The level at which a booster unlocks; 0 for items that are not boosters.
    static int getFineLevel(GameItem item);
    // Coin price of one booster at the current level; 0 for items without a price.
    static int getCarve(GameItem item);

    // ---- Item icons, framed rewards and the grant flight (PaletteRefreshIcons.cpp)
    // The icon of an item with its amount label: null for 11..13 and ids outside
    // -1..42, an empty node for -1 (an empty reward slot). dy moves both labels up;
    // bitmapFont picks the bitmap-font label over "Text".
    static engine::Node* getNode(GameItem item, int amount, int dy, bool bitmapFont);
    // The icon in a frame with a turning glow, its timeline looping. showLabel is
    // not used by this frame.
    static engine::Node* getEffectEnvironmentLightShare(GameItem item, int amount, int dy, bool showLabel,
                                                        bool bitmapFont);
    static engine::Node* getEffectEnvironmentLightShare(Item reward, int dy, bool bitmapFont);
    // The icon in a plainer frame without the glow; showLabel false hides "Text".
    static engine::Node* WithEffectNode(GameItem item, int amount, int dy, bool showLabel);
    // The grant flight: the icon flies from `from` to `to` (parent's space) in 1 s
    // and the item is granted once, when it arrives. Put it on a node that outlives
    // the screen that starts it. With grant false the same flight only shows an item
    // that was granted already.
    static void showAddEqualityEffect(GameItem item, engine::Node* parent, engine::Vec2 from, engine::Vec2 to,
                                      int amount, float scale, bool grant = true);
    // A random control point for a curved path from -> to, on the right of the
    // direction of travel (getBlowPoint) or on its left (getMexicoPointUp).
    static engine::Vec2 getBlowPoint(engine::Vec2 from, engine::Vec2 to);
    static engine::Vec2 getMexicoPointUp(engine::Vec2 from, engine::Vec2 to);
};
