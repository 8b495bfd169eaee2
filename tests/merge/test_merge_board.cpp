// The merge board: the starting board, its saved form, bubble records at load,
// the pair list and hint pulses, chest spawns, bubble placement, adding and removing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/GameClock.h"
#include "engine/NotificationCenter.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/LayerReviewSet.h"
#include "tests/merge/MergeFixture.h"

using namespace engine;
using namespace mergetest;

namespace {

// 63 "0*0*" entries.
std::string emptyPlate() { return plateText({}); }

}  // namespace

using Board = MergeTest;

TEST_F(Board, FreshSeasonLaysTwoFlowersAndThirtyThreeLevelOneItems) {
    // Every draw 0: each fill takes the first free usable cells of one walk (63 draws).
    scriptRand(std::vector<int>(4 * 63, 0));
    openBoard();
    std::map<int, int> perType;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 7; ++col)
            if (cell(col, row)->hasItem()) {
                ++perType[cell(col, row)->getType()];
                EXPECT_EQ(cell(col, row)->getLevel(), 1);
                EXPECT_TRUE(TargetGameMerge::Double_byteValidPos(col, row));
            }
    EXPECT_EQ(itemCount(), 35);
    EXPECT_EQ(perType, (std::map<int, int>{{2, 9}, {4, 2}, {5, 7}, {7, 9}, {8, 8}}));
    EXPECT_EQ(held(5, 1).type, 4);
    EXPECT_EQ(held(6, 1).type, 4);
    EXPECT_EQ(held(0, 0).type, 5);  // food is laid first
    EXPECT_TRUE(LayerReviewSet::isMetadata(mergeType(8), 1));
    EXPECT_FALSE(LayerReviewSet::isMetadata(mergeType(4), 1));
    EXPECT_EQ(TargetGameMerge::itemDatas.size(), 35u + 3u);  // and three empty storage slots
}

TEST_F(Board, SavedFormRoundTripsAndItsLengthRules) {
    savePlate({{0, 0, 3, 5}, {6, 8, 1, 2}, {2, 4, 15, 3}});
    openBoard();
    EXPECT_EQ(itemCount(), 2);  // (6, 8) is a corner cell: it stays empty
    EXPECT_EQ(held(0, 0).level, 5);
    EXPECT_EQ(held(2, 4).type, 15);
    EXPECT_EQ(store().getString("merge_plate"), plateText({{0, 0, 3, 5}, {2, 4, 15, 3}}));
    board->removeFromParent();
    step();

    // An emptied board saves as 63 "0*0*" entries and loads as an empty board.
    store().setString("merge_plate", emptyPlate());
    EXPECT_EQ(emptyPlate().size(), 252u);
    openBoard();
    EXPECT_EQ(itemCount(), 0);
    board->removeFromParent();
    step();

    // 40 entries fill the first 40 cells; an empty cell keeps the level it held.
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += (i == 39 ? "0*7*" : "2*1*");
    store().setString("merge_plate", forty);
    openBoard();
    EXPECT_EQ(itemCount(), 39);
    EXPECT_EQ(cell(4, 5)->getLevel(), 7);
    EXPECT_FALSE(cell(4, 5)->hasItem());
    EXPECT_FALSE(cell(5, 5)->hasItem());
}

TEST_F(Board, AShortSavedTextGivesTheStartingBoard) {
    store().setString("merge_plate", std::string(125, '*'));
    scriptRand(std::vector<int>(4 * 63, 0));
    openBoard();
    EXPECT_EQ(itemCount(), 35);
}

TEST_F(Board, StoredTypesAndLevelsOutsideTheirRangesLoadAsEmptyCells) {
    std::string text = plateText({{0, 0, 3, 5}});
    // cells 1..5: type 16, type -2, sand level 8 (cap 7), chair level 0, stone level 4
    const std::string bad = "16*1*-2*1*1*8*2*0*15*4*";
    text.replace(4, bad.size(), bad);
    store().setString("merge_plate", text);
    openBoard();
    EXPECT_EQ(itemCount(), 1);
    for (int col = 1; col <= 5; ++col) EXPECT_FALSE(cell(col, 0)->hasItem()) << col;
    EXPECT_EQ(TargetGameMerge::itemDatas.front().type, 3);
}

TEST_F(Board, BubbleRecordsAreAppliedAtLoad) {
    const int now = getLoopSecs();
    savePlate({{0, 0, 2, 5}, {1, 0, 3, 6}, {2, 0, 4, 6}, {3, 0, 5, 7}});
    store().setString("merge_bubbles", "0*0*" + std::to_string(now + 20) + "*1*0*" + std::to_string(now - 1) + "*2*0*" +
                                           std::to_string(now + 61) + "*4*0*" + std::to_string(now + 30));
    openBoard();
    EXPECT_TRUE(held(0, 0).bubble);
    EXPECT_FALSE(cell(1, 0)->hasItem());  // its time is up
    EXPECT_FALSE(cell(2, 0)->hasItem());  // more than 60 s left is no running timer
    EXPECT_FALSE(held(3, 0).bubble);
    EXPECT_FALSE(held(4, 0).bubble);  // a record for an empty cell is dropped
    EXPECT_EQ(store().getString("merge_bubbles"), "0*0*" + std::to_string(now + 20));
    // The covered copy is not counted by the orders.
    EXPECT_EQ(std::count_if(TargetGameMerge::itemDatas.begin(), TargetGameMerge::itemDatas.end(),
                            [](const TargetGameMerge::ItemData& d) { return d.type != 0; }),
              1);
    // Its timer runs out: cover and item go at the next tick.
    advanceClock(21);
    step(61);
    EXPECT_FALSE(cell(0, 0)->hasItem());
    EXPECT_FALSE(cell(0, 0)->isBubble());
}

TEST_F(Board, PairListAndHintPulses) {
    // (0,0)+(3,3) a pair, (1,0)+(2,0)+(4,4) three equal items, a stone pair and a
    // covered partner that do not count.
    const int now = getLoopSecs();
    savePlate({{0, 0, 2, 3},
               {3, 3, 2, 3},
               {1, 0, 5, 1},
               {2, 0, 5, 1},
               {4, 4, 5, 1},
               {0, 8, 15, 1},
               {1, 8, 15, 1},
               {5, 0, 6, 6},
               {6, 0, 6, 6}});
    store().setString("merge_bubbles", "6*0*" + std::to_string(now + 50));
    openBoard();
    const auto& pairs = board->pairs();
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {3, 3}, {1, 0}, {2, 0}, {2, 0},
                                                       {1, 0}, {3, 3}, {0, 0}, {4, 4}, {1, 0}};
    ASSERT_EQ(pairs.size(), expected.size());
    for (size_t i = 0; i < pairs.size(); ++i)
        EXPECT_EQ(std::make_pair(pairs[i]->col(), pairs[i]->row()), expected[i]) << i;

    // Pulses 6 and 8 s after opening, then at 1 and 3 of every 5-second cycle.
    auto pulsing = [&](int col, int row) { return cell(col, row)->getNumberOfRunningActions() > 0; };
    scriptRand({2, 9});  // k = 2: entries 2 and 3; k = 9: entries 8 and 9
    step(5 * 60 + 30);
    EXPECT_FALSE(pulsing(1, 0));
    step(60);  // 6.5 s
    EXPECT_TRUE(pulsing(1, 0));
    EXPECT_TRUE(pulsing(2, 0));
    EXPECT_FALSE(pulsing(0, 0));
    step(120);  // 8.5 s
    EXPECT_TRUE(pulsing(4, 4));
    EXPECT_TRUE(pulsing(1, 0));
}

TEST_F(Board, WithoutPairsTheHintTickCountsButNothingPulses) {
    savePlate({{0, 0, 2, 3}, {1, 0, 2, 4}});
    openBoard();
    step(20 * 60);  // no draw is made (an unscripted draw fails the test)
    EXPECT_EQ(cell(0, 0)->getNumberOfRunningActions(), 0u);
}

TEST_F(Board, ChestSpawnFillsExactlyTheFreeCellsOrNothing) {
    const std::vector<std::pair<int, int>> free = {{0, 0}, {3, 2}, {6, 4}, {1, 6}, {4, 7}, {0, 8}};
    savePlate(fullBoardExcept(free));
    openBoard();
    const int before = itemCount();
    board->ExaminationRandItems(7, 3);  // 6 free cells: nothing, and no draw
    EXPECT_EQ(itemCount(), before);

    // One walk of 63 cells: draw 0 everywhere, then per placed item a level and a type draw.
    std::vector<int> draws;
    for (int i = 0; i < 63; ++i) {
        draws.push_back(0);
        const int row = i / 7, col = i % 7;
        if (std::find(free.begin(), free.end(), std::make_pair(col, row)) != free.end()) {
            draws.push_back(2);  // level 3
            draws.push_back(0);  // chain 1
        }
    }
    scriptRand(draws);
    board->ExaminationRandItems(6, 3);
    EXPECT_EQ(itemCount(), before + 6);
    for (const auto& f : free) {
        EXPECT_EQ(held(f.first, f.second).level, 3);
        EXPECT_FALSE(cell(f.first, f.second)->isVisible());
    }
    EXPECT_EQ(store().getString("merge_plate").substr(0, 4), "1*3*");  // saved at the last item
    step(2 * 60);                                                      // the flights land
    for (const auto& f : free) {
        EXPECT_TRUE(cell(f.first, f.second)->isVisible());
        EXPECT_EQ(cell(f.first, f.second)->getPosition(), TargetGameMerge::getPos(f.first, f.second));
    }
    EXPECT_TRUE(LayerReviewSet::isMetadata(mergeType(1), 3));
}

TEST_F(Board, ChestItemsOnlyTakeChainsWhoseCapReachesTheirLevel) {
    savePlate(fullBoardExcept({{2, 2}}));
    openBoard();
    std::vector<int> draws(63, 50);
    draws[2 * 7 + 2] = 0;
    // level 9: chain 1 (cap 7) and 2 (cap 8) are drawn again, chain 3 (cap 10) stays
    draws.insert(draws.begin() + 2 * 7 + 3, {8, 0, 1, 2});
    scriptRand(draws);
    board->ExaminationRandItems(1, 9);
    EXPECT_EQ(held(2, 2).type, 3);
    EXPECT_EQ(held(2, 2).level, 9);
}

TEST_F(Board, AddAndRemoveItems) {
    const int now = getLoopSecs();
    savePlate({{0, 0, 3, 5}, {2, 0, 3, 5}});
    store().setString("merge_bubbles", "0*0*" + std::to_string(now + 40));
    openBoard();
    EXPECT_TRUE(board->XsdItem(mergeType(3), 5));  // the covered one is skipped
    EXPECT_TRUE(cell(0, 0)->hasItem());
    EXPECT_FALSE(cell(2, 0)->hasItem());
    EXPECT_FALSE(board->XsdItem(mergeType(3), 5));
    EXPECT_TRUE(board->addBoard(mergeType(9), 2));
    EXPECT_EQ(held(1, 0).type, 9);
    EXPECT_NE(store().getString("merge_plate").find("3*5*9*2*"), std::string::npos);
    board->XsdItem(6, 8);  // a corner cell: nothing
    board->XsdItem(1, 0);
    EXPECT_FALSE(cell(1, 0)->hasItem());

    board->removeFromParent();
    step();
    savePlate(fullBoardExcept({}));
    openBoard();
    EXPECT_FALSE(board->addBoard(mergeType(9), 2));
    scriptRand({0, 0});
    EXPECT_EQ(board->DataBubbleItem(mergeType(1), 5), nullptr);
}

TEST_F(Board, BubbleCopyTakesTheFirstFreeCellFromARandomRowAndColumn) {
    savePlate(fullBoardExcept({{1, 3}, {5, 4}, {2, 4}}));
    openBoard();
    scriptRand({13, 4});  // row 13 % 9 = 4 first, within it columns from 4: 4, 5 ...
    ForeignItemCheck* bubble = board->DataBubbleItem(mergeType(6), 5);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(std::make_pair(bubble->col(), bubble->row()), std::make_pair(5, 4));
    EXPECT_TRUE(bubble->isBubble());
    EXPECT_EQ(ForeignItemCheck::getMatchLeftTime(5, 4), 60);
    EXPECT_EQ(store().getString("merge_bubbles"), "5*4*" + std::to_string(getLoopSecs() + 60));
}

TEST_F(Board, ClosingTheBoardClearsTheInstance) {
    savePlate({});
    openBoard();
    EXPECT_EQ(TargetGameMerge::instance, board);
    board->removeFromParent();
    step();
    EXPECT_EQ(TargetGameMerge::instance, nullptr);
}

TEST_F(Board, CellsShowTheLightOfTwoChainsAndATickOnOpenBuildingGoals) {
    // Sand 5 is goal 0 of the first building; sand 4 is no goal; vacation shows a light.
    savePlate({{0, 0, 1, 5}, {1, 0, 1, 4}, {2, 0, 7, 3}});
    openBoard();
    EXPECT_NE(cell(0, 0)->getChildByName("buildCheck"), nullptr);
    EXPECT_EQ(cell(1, 0)->getChildByName("buildCheck"), nullptr);
    EXPECT_NE(cell(2, 0)->getChildByName("nodeRotateLight"), nullptr);
    EXPECT_EQ(cell(0, 0)->getChildByName("nodeRotateLight"), nullptr);

    store().setString("merge_build_finished0", "1");   // goal 0 delivered
    ASSERT_TRUE(drag(centre(2, 0), centre(3, 0), 2));  // the vacation item moves on
    step(61);
    EXPECT_EQ(cell(0, 0)->getChildByName("buildCheck"), nullptr);
    EXPECT_EQ(cell(2, 0)->getChildByName("nodeRotateLight"), nullptr);
    EXPECT_NE(cell(3, 0)->getChildByName("nodeRotateLight"), nullptr);
}
