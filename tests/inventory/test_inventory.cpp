// The inventory: default counts, adds and spends, the routes to the features that
// own an item, the unlimited-use timers, unlock levels, prices and notifications.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/KeyValueStore.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/LayerCleanupWide.h"
#include "inventory/PaletteRefresh.h"
#include "journey/LayerAsiaPick.h"
#include "level/LevelPennypenceCorner.h"
#include "minigames/jackpot/FormJackpotScene.h"
#include "tests/support/GameTest.h"

namespace {

using Names = std::vector<std::string>;

// Runs the inventory against the test store and the recorded notifications. Most tests follow the
// same pattern: set a level or a stored value, make one add, then compare the count, the stored
// key and the posts.
class Inventory : public mjtest::GameTest {
protected:
    static GameItem item(int id) { return static_cast<GameItem>(id); }
    // Prices, unlock levels and the free unlock level all depend on the value set here, so set it
    // before asking for any of them.
    static void setLevel(int level) { LevelPennypenceCorner::CladssicalLevel(level); }
    // Looks for the key and not for a count, because a missing key still reads as the default of 3
    // and would hide whether something was written.
    bool hasCountKey(int id) { return store().hasKey(PaletteRefresh::countKey(item(id))); }
    void clearPosts() { engine::NotificationCenter::instance().clearPosts(); }
};

TEST_F(Inventory, FreshInstallOwnsThreeOfEveryBoosterNoBonusesAndTheDefaultCoins) {
    for (int id = 0; id <= 42; ++id) {
        // The five bonus ids start at 0. The rest answer 3, even ids whose adds do not go to a
        // count key, such as the timer item 7. Coins are the exception below.
        int expected = (id >= 33 && id <= 37) ? 0 : 3;
        if (id == ITEM_COINS) expected = 5000;
        EXPECT_EQ(PaletteRefresh::getAdverb(item(id)), expected) << "item " << id;
    }
    // Reading writes nothing.
    EXPECT_TRUE(store().contents().empty());
}

TEST_F(Inventory, AddsAndSpendsAreStoredUnderTheCountKeyAndNeverGoBelowZero) {
    // The first change starts from the default and not from 0: 3 - 1 = 2, and from then on the key
    // exists.
    PaletteRefresh::BestsellerCount(ITEM_HINT, -1);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT), 2);
    EXPECT_EQ(store().getInt("booster_count2", -1), 2);
    clearPosts();

    // 2 - 5 would be -3 and is stored as 0. The notification goes out once even though less was
    // taken than asked for.
    PaletteRefresh::BestsellerCount(ITEM_HINT, -5);
    EXPECT_EQ(store().getInt("booster_count2", -1), 0);
    EXPECT_EQ(postedNames(), Names{"booster_count_change"});

    PaletteRefresh::BestsellerCount(ITEM_REVEAL, 7);
    PaletteRefresh::BestsellerCount(ITEM_BONUS_LIFE_REGEN, 10);
    // 0 + 10 - 25 ends at 0 as well, so the floor also holds for items that start with nothing.
    PaletteRefresh::BestsellerCount(ITEM_BONUS_LIFE_REGEN, -25);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_REVEAL), 10);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_BONUS_LIFE_REGEN), 0);
}

TEST_F(Inventory, CountsSurviveARestart) {
    PaletteRefresh::BestsellerCount(ITEM_SHUFFLE, 4);
    PaletteRefresh::BestsellerCount(ITEM_COINS, -1000);
    // Written out before the restart, because the restarted engine reads the saved store again.
    // The changes then read 3 + 4 = 7 and 5000 - 1000 = 4000.
    ASSERT_TRUE(store().flush());
    restartEngine();
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_SHUFFLE), 7);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_COINS), 4000);
}

// Each routed item lands in its owner's store, posts what the owner posts, and
// never touches a count key of the inventory.
struct Route {
    int id;
    int n;
    // Asks the owning feature and not the inventory, so a grant that ended up in the wrong place
    // would show.
    std::function<int()> owned;
    int before, after;
    // The complete list in order. An empty list means that the route must post nothing.
    Names posts;
};

TEST_F(Inventory, RoutedItemsReachTheirOwners) {
    auto asiaDice = [] {
        // The journey state is loaded on first use. Indexing slot 1 of the still empty list would
        // be out of range.
        if (LayerAsiaPick::configs.empty()) LayerAsiaPick::AbstractConfigs();
        return LayerAsiaPick::configs[1];
    };
    auto freeDrops = [this] { return store().getInt("dropFreeCount", 0); };
    // The rows depend on their order: each pair for one item starts where the previous row left
    // it. Coins go 5000 + 250 = 5250, then 5250 - 6000 is held at 0. Free drops are the exception,
    // where 2 - 3 stays at -1.
    const std::vector<Route> routes = {
        {14, 250, ItemSouthCount::count, 5000, 5250, {"gold_count_change"}},
        {14, -6000, ItemSouthCount::count, 5250, 0, {"gold_count_change"}},
        {17, 4, LayerAvenueBeginning::HometownCount, 3, 7, {}},
        {17, -9, LayerAvenueBeginning::HometownCount, 7, 0, {}},
        {21, 2, GameDreamHat::getInfiniteCount, 3, 5, {"add_dice_num"}},
        {21, -8, GameDreamHat::getInfiniteCount, 5, 0, {"add_dice_num"}},
        {23, 2, freeDrops, 0, 2, {}},
        {23, -3, freeDrops, 2, -1, {}},  // free drops have no floor
        {39, 3, asiaDice, 0, 3, {"aisa_dice_changed"}},
        {39, -5, asiaDice, 3, 0, {"aisa_dice_changed"}},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE("item " + std::to_string(r.id) + " n " + std::to_string(r.n));
        // Confirms the starting value left by the row before, so an error is reported at the row
        // that caused it.
        EXPECT_EQ(r.owned(), r.before);
        clearPosts();
        PaletteRefresh::BestsellerCount(item(r.id), r.n);
        EXPECT_EQ(r.owned(), r.after);
        // The posts were cleared just before the add, so this compares what this one route posted.
        EXPECT_EQ(postedNames(), r.posts);
        EXPECT_FALSE(hasCountKey(r.id));
    }
    EXPECT_EQ(store().getInt("goldCount", -1), 0);
    EXPECT_EQ(store().getInt("monopoly_dice_count", -1), 0);
    EXPECT_EQ(store().getInt("dice_count", -1), 0);
    EXPECT_EQ(store().getInt("dropFreeCount", 0), -1);
    // The dice are in slot 1, which went to 3 and then from -2 up to 0. The whole list is
    // compared, so a write to a neighbouring slot would show.
    EXPECT_EQ(store().getString("asiajourney_config"),
              "0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0");
    // The monopoly count is what the inventory answers for item 17.
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_MONOPOLY_DICE), 0);
}

TEST_F(Inventory, UnlimitedLivesGoToTheLivesStoreInMinutes) {
    EXPECT_EQ(LayerCleanupWide::getSearchLiveSurpriseTime(), 0);
    // The amount is in minutes and the answer in seconds: 30 * 60 = 1800. The second grant goes
    // through the other entry point and extends the running time by 15 * 60 = 900 to 2700.
    PaletteRefresh::BestsellerCount(ITEM_UNLIMITED_LIVES, 30);
    EXPECT_EQ(LayerCleanupWide::getSearchLiveSurpriseTime(), 1800);
    PaletteRefresh::addBoard(ITEM_UNLIMITED_LIVES, 15);
    EXPECT_EQ(LayerCleanupWide::getSearchLiveSurpriseTime(), 2700);
    EXPECT_FALSE(hasCountKey(16));
}

TEST_F(Inventory, AsiaDiceKeepTheRestOfTheJourneyState) {
    // Has to be stored before anything loads the journey state, since the loaded copy is kept from
    // then on. Slot 1 goes from 2 to 6, and the five slots given are filled up with zeros to 32.
    store().setString("asiajourney_config", "5*2*7*3*40");
    PaletteRefresh::BestsellerCount(ITEM_ASIA_DICE, 4);
    EXPECT_EQ(store().getString("asiajourney_config"),
              "5*6*7*3*40*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0*0");
    // A list longer than the journey's 32 slots keeps its extra slots. The state
    // is loaded once per process: a restart reads the store again.
    std::string longList;
    // Slot i holds the number i, so a slot that was moved or lost can be recognised by its value.
    for (int i = 0; i < 34; ++i) longList += (i ? "*" : "") + std::to_string(i);
    store().setString("asiajourney_config", longList);
    ASSERT_TRUE(store().flush());
    restartEngine();
    // The restart has dropped the copy in memory, so the next add is forced to read the long list.
    EXPECT_TRUE(LayerAsiaPick::configs.empty());
    // Slot 1 held 1, so this leaves 0. The size and the last slot then show that the list was not
    // cut to 32.
    PaletteRefresh::BestsellerCount(ITEM_ASIA_DICE, -1);
    EXPECT_EQ(LayerAsiaPick::configs.size(), 34u);
    EXPECT_EQ(LayerAsiaPick::configs[1], 0);
    EXPECT_EQ(LayerAsiaPick::configs[33], 33);
}

TEST_F(Inventory, GoldStarsOfTheDreamDashAreNotCounted) {
    const auto before = store().contents();
    PaletteRefresh::BestsellerCount(ITEM_DREAM_GOLD_STARS, 1500);
    // Compares the entire store, so a write under any key would be noticed.
    EXPECT_EQ(store().contents(), before);
    EXPECT_TRUE(postedNames().empty());
}

TEST_F(Inventory, TheBonusBundleIsFourAddsInOrder) {
    // The five posts come from four adds: the first two post the count notice, the third posts its
    // chest notice followed by the count notice, and the fourth posts just its star chest notice.
    // The bundle's own id 37 gets no count key.
    PaletteRefresh::BestsellerCount(ITEM_BONUS_ALL, 2);
    for (int id = 33; id <= 36; ++id) EXPECT_EQ(PaletteRefresh::getAdverb(item(id)), 2) << "item " << id;
    EXPECT_FALSE(hasCountKey(37));
    EXPECT_EQ(postedNames(), (Names{"booster_count_change", "booster_count_change", "refresh_level_chest",
                                    "booster_count_change", "refresh_star_chest"}));
}

TEST_F(Inventory, AddBoardGivesOnlyTheChestAndShellItems) {
    // Read before the grants, so that the stored end times can be compared exactly: 15 minutes end
    // at now + 900 and 5 minutes at now + 300.
    const int now = getLoopSecs();
    PaletteRefresh::addBoard(ITEM_SHUFFLE, 1);
    PaletteRefresh::addBoard(ITEM_BUCKET_TILES, 2);
    PaletteRefresh::addBoard(ITEM_LIVES_REFILL, 1);
    PaletteRefresh::addBoard(ITEM_UNLIMITED_LIGHTNING, 15);
    PaletteRefresh::addBoard(ITEM_DOUBLE_COINS, 5);
    PaletteRefresh::addBoard(ITEM_COINS, 300);
    PaletteRefresh::addBoard(ITEM_MONOPOLY_DICE, 2);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_SHUFFLE), 4);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_BUCKET_TILES), 5);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIVES_REFILL), 4);
    EXPECT_EQ(store().getInt("unlimitied_booster_end_time7"), now + 900);
    EXPECT_EQ(store().getInt("unlimitied_booster_end_time18"), now + 300);
    EXPECT_EQ(ItemSouthCount::count(), 5300);
    EXPECT_EQ(LayerAvenueBeginning::HometownCount(), 5);

    // 11..13 and every id above 18 are ignored, routed ones included.
    const auto before = store().contents();
    clearPosts();
    // Several of these ids do work through BestsellerCount(), such as 21, 23 and 39, so the two
    // entry points are not interchangeable.
    for (int id : {11, 12, 13, 19, 21, 23, 33, 37, 39, 42}) PaletteRefresh::addBoard(item(id), 3);
    EXPECT_EQ(store().contents(), before);
    EXPECT_TRUE(postedNames().empty());
}

TEST_F(Inventory, UnlimitedTimersExtendARunningTimerOrRestartFromNow) {
    const int now = getLoopSecs();
    // 10 minutes left: 30 more minutes make 40.
    store().setInt("unlimitied_booster_end_time7", now + 600);
    PaletteRefresh::BestsellerCount(ITEM_UNLIMITED_LIGHTNING, 30);
    // The 600 s still left are kept and 30 * 60 = 1800 are added, which makes 2400.
    EXPECT_EQ(PaletteRefresh::getUnlimitedLeftGermany(ITEM_UNLIMITED_LIGHTNING), 2400);
    // Ran out an hour ago: 30 minutes from now.
    store().setInt("unlimitied_booster_end_time8", now - 3600);
    PaletteRefresh::BestsellerCount(ITEM_UNLIMITED_HINT_TILES, 30);
    // Adding to the old end would give now - 1800, and the grant would be over before it began. A
    // timer that has run out therefore starts again from the current time.
    EXPECT_EQ(store().getInt("unlimitied_booster_end_time8"), now + 1800);
    // Never granted, and the double-coins timer.
    PaletteRefresh::BestsellerCount(ITEM_DOUBLE_COINS, 1);
    EXPECT_EQ(store().getInt("unlimitied_booster_end_time18"), now + 60);
    // Timed grants are timers, not counts, and post nothing.
    EXPECT_FALSE(hasCountKey(7));
    EXPECT_FALSE(hasCountKey(8));
    EXPECT_FALSE(hasCountKey(18));
    EXPECT_TRUE(postedNames().empty());
}

TEST_F(Inventory, PreLevelBoostersReadTheTimersOfTheirUnlimitedForms) {
    // Level 50 lies above all the unlock levels in these tests, so a true answer below must come
    // from a timer and not from a free level.
    setLevel(50);
    const int now = getLoopSecs();
    for (int id = 3; id <= 6; ++id) {
        SCOPED_TRACE("item " + std::to_string(id));
        EXPECT_FALSE(PaletteRefresh::isCertainly(item(id)));
        EXPECT_EQ(PaletteRefresh::getUnlimitedLeftGermany(item(id)), 0);
        // This call takes seconds, unlike BestsellerCount(), which takes minutes for the same
        // items. The timer belongs to id + 4: item 3 reads the timer of item 7, here 300 s.
        PaletteRefresh::addUnlimitedUnderflow(item(id + 4), 100 * id);
        EXPECT_TRUE(PaletteRefresh::isCertainly(item(id)));
        EXPECT_TRUE(PaletteRefresh::isCertainly(item(id + 4)));
        EXPECT_EQ(PaletteRefresh::getUnlimitedLeftGermany(item(id)), 100 * id);
        EXPECT_EQ(store().getInt(PaletteRefresh::timerKey(item(id + 4))), now + 100 * id);
    }
    // The booster's own timer key is never read.
    store().setInt("unlimitied_booster_end_time3", now + 5000);
    // Still the 300 s from the timer of item 7, not the 5000 s stored under the booster's own id.
    EXPECT_EQ(PaletteRefresh::getUnlimitedLeftGermany(ITEM_LIGHTNING), 300);

    // A timer that ran out stays stored and simply stops counting.
    advanceClock(301);
    EXPECT_FALSE(PaletteRefresh::isCertainly(ITEM_LIGHTNING));
    EXPECT_EQ(PaletteRefresh::getUnlimitedLeftGermany(ITEM_LIGHTNING), 0);
    EXPECT_TRUE(PaletteRefresh::isCertainly(ITEM_HINT_TILES));
    EXPECT_EQ(store().getInt("unlimitied_booster_end_time7"), now + 300);
}

TEST_F(Inventory, LevelBoostersAreFreeDuringTheirUnlockLevel) {
    struct Case {
        int id, unlock;
    };
    for (Case c : {Case{0, 6}, Case{1, 21}, Case{2, 4}, Case{42, 31}}) {
        SCOPED_TRACE("item " + std::to_string(c.id));
        setLevel(c.unlock - 1);
        EXPECT_FALSE(PaletteRefresh::isCertainly(item(c.id)));
        setLevel(c.unlock);
        EXPECT_TRUE(PaletteRefresh::isCertainly(item(c.id)));
        // The booster is free because of the level, not a timer, so the remaining time stays 0.
        // Code that looks at the time left alone would miss this case.
        EXPECT_EQ(PaletteRefresh::getUnlimitedLeftGermany(item(c.id)), 0);
        setLevel(c.unlock + 1);
        EXPECT_FALSE(PaletteRefresh::isCertainly(item(c.id)));
    }
    // Pre-level boosters have no free level.
    setLevel(11);
    // Level 11 is the unlock level of this booster, and it still has to be paid for.
    EXPECT_FALSE(PaletteRefresh::isCertainly(ITEM_LIGHTNING));
}

TEST_F(Inventory, UnlockLevels) {
    const std::vector<std::pair<int, int>> unlock = {{0, 6},  {1, 21}, {2, 4},   {3, 11}, {4, 12},
                                                     {5, 15}, {6, 18}, {11, 23}, {12, 5}, {42, 31}};
    for (auto [id, level] : unlock) {
        SCOPED_TRACE("item " + std::to_string(id));
        EXPECT_EQ(PaletteRefresh::getFineLevel(item(id)), level);
        setLevel(level - 1);
        EXPECT_FALSE(PaletteRefresh::isMemory(item(id)));
        // The unlock level itself counts as unlocked, so the comparison is "at least", while one
        // level less is still locked.
        setLevel(level);
        EXPECT_TRUE(PaletteRefresh::isMemory(item(id)));
    }
    setLevel(1760);
    for (int id : {7, 10, 13, 14, 18, 37, 41}) {
        // 0 means that the item has no unlock level, not that it is open from the start: the
        // unlocked check stays false even at level 1760.
        EXPECT_EQ(PaletteRefresh::getFineLevel(item(id)), 0) << "item " << id;
        EXPECT_FALSE(PaletteRefresh::isMemory(item(id))) << "item " << id;
    }
}

TEST_F(Inventory, PricesTurnExactlyAtTheBandEdges) {
    struct Case {
        int id, level, price;
    };
    // Edges are checked from both sides for items 0 and 3. Item 0 costs 3000 up to level 65 and
    // 4500 from level 66. Its bands turn at 14, 66, 105 and 1500, those of item 3 at 66, 105, 200,
    // 625 and 999. Item 5 keeps 2500 from 105 to 624 without a step at 200, item 12 costs 7000 at
    // both ends, and a price of 0 marks items without a price.
    const std::vector<Case> cases = {
        {0, 1, 1500},     {0, 13, 1500},   {0, 14, 3000},    {0, 65, 3000},    {0, 66, 4500},     {0, 104, 4500},
        {0, 105, 6000},   {0, 1499, 6000}, {0, 1500, 12000}, {0, 1760, 12000}, {1, 13, 2500},     {1, 14, 5000},
        {1, 66, 8000},    {1, 105, 10000}, {1, 1500, 20000}, {11, 13, 2500},   {11, 1500, 20000}, {2, 13, 2000},
        {2, 14, 2500},    {2, 66, 3500},   {2, 105, 4000},   {2, 1500, 8000},  {3, 65, 500},      {3, 66, 800},
        {3, 104, 800},    {3, 105, 1000},  {3, 199, 1000},   {3, 200, 1500},   {3, 624, 1500},    {3, 625, 2000},
        {3, 998, 2000},   {3, 999, 2500},  {4, 65, 800},     {4, 66, 1200},    {4, 105, 1500},    {4, 200, 2000},
        {4, 625, 3000},   {4, 999, 3500},  {5, 65, 1000},    {5, 66, 1500},    {5, 105, 2500},    {5, 624, 2500},
        {5, 625, 3000},   {5, 998, 3000},  {5, 999, 4000},   {6, 200, 2500},   {42, 999, 4000},   {12, 1, 7000},
        {12, 1760, 7000}, {7, 50, 0},      {14, 50, 0},      {13, 50, 0},      {39, 50, 0},
    };
    for (const Case& c : cases) {
        setLevel(c.level);
        EXPECT_EQ(PaletteRefresh::getCarve(item(c.id)), c.price) << "item " << c.id << " level " << c.level;
    }
}

TEST_F(Inventory, ChestBonusesNotifyTheirChests) {
    PaletteRefresh::BestsellerCount(ITEM_BONUS_LEVEL_CHEST, 5);
    // The chest notice comes before the count notice, and the comparison fixes that order. The
    // star chest bonus below posts its chest notice alone, so a listener for count changes does
    // not hear about it.
    EXPECT_EQ(postedNames(), (Names{"refresh_level_chest", "booster_count_change"}));
    clearPosts();
    PaletteRefresh::BestsellerCount(ITEM_BONUS_STAR_CHEST, 5);
    EXPECT_EQ(postedNames(), Names{"refresh_star_chest"});
}

TEST_F(Inventory, SuperDiceBoostCountsOnlyWithinItsWindow) {
    const int now = getLoopSecs();
    struct Case {
        int endOffset, left;
    };
    // Loads the list first, so that slot 6 exists when the loop writes to it.
    LayerAsiaPick::AbstractConfigs();
    // The time left is the end minus now and counts from 1 to 35999 seconds. At 36000, which is
    // ten hours, the answer is 0 and not a capped value, as it is for an end that is now or in the
    // past.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{35999, 35999}, Case{36000, 0}, Case{-10, 0}}) {
        LayerAsiaPick::configs[6] = now + c.endOffset;
        EXPECT_EQ(LayerAsiaPick::tavix_coachAncientTelegraph(), c.left) << "end at now + " << c.endOffset;
    }
    // On first use the state is loaded from the store.
    store().setString("asiajourney_config", "0*0*0*0*0*0*" + std::to_string(now + 1800));
    ASSERT_TRUE(store().flush());
    // Discards the list edited above, so the next call has to load the stored text, whose seventh
    // value is the end time in slot 6.
    restartEngine();
    EXPECT_EQ(LayerAsiaPick::tavix_coachAncientTelegraph(), 1800);
    // Seven values were stored, and loading filled the list up to its 32 slots.
    EXPECT_EQ(LayerAsiaPick::configs.size(), 32u);
}

TEST_F(Inventory, DreamDashDiceCanBeSetWithoutANotification) {
    // Takes the new total and not a difference, so the current 3 has to be added by the caller to
    // reach 15. Adding the same dice through the inventory would post "add_dice_num".
    GameDreamHat::NetworkDiceCount(GameDreamHat::getInfiniteCount() + 12);
    EXPECT_EQ(GameDreamHat::getInfiniteCount(), 15);
    EXPECT_TRUE(postedNames().empty());
}

}  // namespace
