// The merge item tables, the bubble timer list and its saved form, and the
// level-up rule with its jump to another chain.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/StoredValues.h"
#include "engine/KeyValueStore.h"
#include "merge/buildings/LayerMergeBuy.h"
#include "merge/model/ForeignItemCheck.h"
#include "tests/support/GameTest.h"

using Items = mjtest::GameTest;

TEST(MergeTables, SpriteNamesBubbleMembershipAndPrices) {
    EXPECT_EQ(ForeignItemCheck::getYoungName(mergeType(1), 3), "visit/monkey/1_sand3.png");
    EXPECT_EQ(ForeignItemCheck::getYoungName(mergeType(14), 16), "visit/monkey/14_adventure16.png");
    for (auto [type, level] : {std::pair{0, 5}, {3, 0}, {16, 2}, {-1, 1}})
        EXPECT_EQ(ForeignItemCheck::getYoungName(mergeType(type), level), "visit/monkey/null.png") << type;

    int members = 0;
    for (int type = 0; type < kMergeTypeCount; ++type)
        for (int level = 0; level <= kMergeTopLevel; ++level)
            members += ForeignItemCheck::canCreateBubbleWalnut(mergeType(type), level) ? 1 : 0;
    EXPECT_EQ(members, 27);
    EXPECT_TRUE(ForeignItemCheck::canCreateBubbleWalnut(mergeType(13), 14));
    for (int chain : {7, 8, 15})
        for (int level = 1; level <= kMergeTopLevel; ++level)
            EXPECT_FALSE(ForeignItemCheck::canCreateBubbleWalnut(mergeType(chain), level));
}

// Every chain's name and cap, written out as the tables give them.
TEST(MergeTables, ChainNamesAndCaps) {
    struct Chain {
        int type;
        const char* name;
        int cap;
    };
    const Chain chains[] = {
        {0, "", 0},          {1, "sand", 7},       {2, "chair", 8},       {3, "coconut", 10},
        {4, "flower", 10},   {5, "food", 11},      {6, "building", 12},   {7, "vacation", 14},
        {8, "tasty", 14},    {9, "shell", 11},     {10, "apparel", 13},   {11, "swimring", 9},
        {12, "seaside", 14}, {13, "treasure", 15}, {14, "adventure", 16}, {15, "magicstone", 3},
    };
    for (const Chain& c : chains) {
        EXPECT_STREQ(ForeignItemCheck::names[c.type], c.name) << c.type;
        EXPECT_EQ(ForeignItemCheck::maxLevels[c.type], c.cap) << c.type;
    }
}

// Every level's sale price and bubble price, written out as the table gives them.
TEST(MergeTables, SellAndFreePricesOfEveryLevel) {
    struct Price {
        int level, sell, free;
    };
    const Price prices[] = {
        {0, 0, 0},
        {1, 20, 0},
        {2, 40, 0},
        {3, 80, 0},
        {4, 160, 0},
        {5, 320, 4000},
        {6, 600, 7500},
        {7, 1000, 14500},
        {8, 2000, 28000},
        {9, 3000, 55000},
        {10, 5000, 100000},
        {11, 7000, 190000},
        {12, 12000, 375000},
        {13, 18000, 800000},
        {14, 25000, 1500000},
        {15, 35000, 3200000},
        {16, 50000, 6400000},
    };
    for (const Price& p : prices) {
        EXPECT_EQ(ForeignItemCheck::sellPrices[p.level], p.sell) << p.level;
        EXPECT_EQ(ForeignItemCheck::buyPrices[p.level], p.free) << p.level;
    }
}

TEST_F(Items, BubbleListAddLeftExpireSaveAndRead) {
    const int now = getLoopSecs();
    ForeignItemCheck::bubblesEndTime = {{3, 2, now + 10}, {0, 4, now + 61}};
    ForeignItemCheck::Single_threadedBubblesData(6, 8, 60);
    ForeignItemCheck::Single_threadedBubblesData(3, 2, 30);  // the cell has one: kept as it is
    ASSERT_EQ(ForeignItemCheck::bubblesEndTime.size(), 3u);
    EXPECT_EQ(ForeignItemCheck::bubblesEndTime[0].end, now + 10);
    EXPECT_EQ(ForeignItemCheck::getMatchLeftTime(3, 2), 10);
    EXPECT_EQ(ForeignItemCheck::getMatchLeftTime(6, 8), 60);
    EXPECT_EQ(ForeignItemCheck::getMatchLeftTime(0, 4), 0);  // more than 60 s left
    EXPECT_EQ(ForeignItemCheck::getMatchLeftTime(1, 1), 0);  // no record

    ForeignItemCheck::removeExpiredDirtyData();
    ASSERT_EQ(ForeignItemCheck::bubblesEndTime.size(), 2u);
    const std::string n10 = std::to_string(now + 10), n60 = std::to_string(now + 60);
    EXPECT_EQ(store().getString("merge_bubbles"), "3*2*" + n10 + "*6*8*" + n60);

    ForeignItemCheck::readSerializeData();
    ASSERT_EQ(ForeignItemCheck::bubblesEndTime.size(), 2u);
    EXPECT_EQ(ForeignItemCheck::bubblesEndTime[1].row, 8);
    EXPECT_EQ(ForeignItemCheck::getMatchLeftTime(6, 8), 60);
}

// Ended records are left out; "*" follows every record written but the list's
// last, so a list whose last record has ended is stored with a trailing "*". Both
// forms read back to the same records.
TEST_F(Items, SavedBubblesLeaveOutEndedRecordsAndEndInStarWhenTheLastHasEnded) {
    const int now = getLoopSecs();
    const std::string e20 = std::to_string(now + 20), e30 = std::to_string(now + 30);
    struct Case {
        std::vector<ForeignItemCheck::BubbleRecord> list;
        std::string text;
    };
    const Case cases[] = {
        {{{1, 1, now + 20}, {2, 2, now - 5}, {3, 3, now + 30}, {4, 4, now - 1}}, "1*1*" + e20 + "*3*3*" + e30 + "*"},
        {{{1, 1, now + 20}, {2, 2, now - 5}, {3, 3, now + 30}}, "1*1*" + e20 + "*3*3*" + e30},
    };
    for (const Case& c : cases) {
        ForeignItemCheck::bubblesEndTime = c.list;
        ForeignItemCheck::saveMagicData();
        EXPECT_EQ(store().getString("merge_bubbles"), c.text);
        ForeignItemCheck::readSerializeData();
        ASSERT_EQ(ForeignItemCheck::bubblesEndTime.size(), 2u) << c.text;
        EXPECT_EQ(ForeignItemCheck::bubblesEndTime[0].col, 1) << c.text;
        EXPECT_EQ(ForeignItemCheck::getMatchLeftTime(1, 1), 20) << c.text;
        EXPECT_EQ(ForeignItemCheck::getMatchLeftTime(3, 3), 30) << c.text;
    }
    ForeignItemCheck::bubblesEndTime.clear();
    ForeignItemCheck::saveMagicData();
    EXPECT_EQ(store().getString("merge_bubbles"), "");
}

TEST_F(Items, StoredBubbleRecordsOutsideTheGridAreDropped) {
    const std::string end = std::to_string(getLoopSecs() + 30);
    store().setString("merge_bubbles", "7*0*" + end + "*-1*3*" + end + "*2*9*" + end + "*6*8*" + end + "*x*y*z*5");
    ForeignItemCheck::readSerializeData();
    // The field that is no number reads as 0: (0, 0) is a grid cell; the stray
    // last field makes no record.
    ASSERT_EQ(ForeignItemCheck::bubblesEndTime.size(), 2u);
    EXPECT_EQ(ForeignItemCheck::bubblesEndTime[0].col, 6);
    EXPECT_EQ(ForeignItemCheck::bubblesEndTime[1].col, 0);
    EXPECT_EQ(ForeignItemCheck::bubblesEndTime[1].end, 0);
}

struct LevelUpCase {
    const char* name;
    int type, level, building;  // "merge_build_index" sets the chains in play
    std::vector<int> draws;
    bool merges;
    int newType, newLevel;
};

void PrintTo(const LevelUpCase& c, std::ostream* os) { *os << c.name; }

class LevelUp : public mjtest::GameTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(LevelUp, RaisesTheLevelOrJumpsToAChainWithAHigherCap) {
    const LevelUpCase& c = GetParam();
    setDefaultDumpling(LayerMergeBuy::kIndexKey, c.building);
    scriptRand(c.draws);
    ForeignItemCheck* cell = ForeignItemCheck::create();
    cell->init(mergeType(c.type), c.level, engine::Vec2(0, 0), nullptr);
    cell->retain();
    EXPECT_EQ(cell->levelManipulator(), c.merges);
    EXPECT_EQ(cell->getType(), c.newType);
    EXPECT_EQ(cell->getLevel(), c.newLevel);
    cell->release();
}

INSTANTIATE_TEST_SUITE_P(
    Merge, LevelUp,
    ::testing::Values(LevelUpCase{"below_cap", 2, 3, 0, {}, true, 2, 4},
                      // sand at its cap 7, 8 chains: the search starts at chain (5 + 0) % 8 + 1 = 6
                      LevelUpCase{"sand_jumps_from_draw", 1, 7, 0, {5}, true, 6, 8},
                      // the draw starts at sand itself (cap 7, not above): the next chain, chair
                      LevelUpCase{"search_skips_low_caps", 1, 7, 0, {8}, true, 2, 8},
                      LevelUpCase{"adventure_16_never", 14, 16, 3, {0}, false, 14, 16},
                      LevelUpCase{"vacation_14_with_8_chains", 7, 14, 0, {3}, false, 7, 14},
                      // with 14 chains (building 3) vacation 14 reaches treasure or adventure
                      LevelUpCase{"vacation_14_with_14_chains", 7, 14, 3, {0}, true, 13, 15}),
    [](const auto& p) { return std::string(p.param.name); });
