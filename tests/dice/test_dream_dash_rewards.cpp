// The dream dash board's meter rewards: the stage reward popup and its collect,
// the board-complete popup's count-up, the board and run advance, and the claim.
#include <cstdlib>

#include "dice/dreamdash/DreamDashTables.h"
#include "engine/UIWidget.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "tests/dice/DreamDashTest.h"

using namespace engine;

namespace mjtest {
namespace {

// Exercises the two reward popups by calling showMomentDashReward and showDreamDashActivity
// directly, without playing the meter up to them. The board is laid and opened first, and scripted
// draws must be queued before the call that consumes them. The stage reward pays its slots after
// the collect tap. The board-complete popup counts up the prize, adds the gold stars, moves the
// stored board and run on by itself, and pays the coins after the claim.
TEST_F(DreamDashTest, StageRewardHoldsGoldStarsDiceAndADrawnItem) {
    struct Case {
        std::vector<int> draws;  // item, dice, default count, [unlimited minutes]
        int dice;
        GameItem item;
        int count;
    };
    // The dice draw and the count draw both give one more than their value: {0, 1, 0} makes 2 dice
    // and 1 shuffle. Coins and unlimited lightning have counts of their own, 2,000 and here 15,
    // yet the count draw is still taken, so the minutes draw comes fourth.
    const Case cases[] = {
        {{0, 1, 0}, 2, ITEM_SHUFFLE, 1},
        {{13 + 2, 0, 1}, 1, ITEM_HINT, 2},
        {{7, 0, 0, 5}, 1, ITEM_UNLIMITED_LIGHTNING, 15},
        {{11, 0, 0}, 1, ITEM_COINS, 2000},
        {{12, 0, 1}, 1, ITEM_JACKPOT_FREE_DROPS, 2},
    };
    layPlainBoard();
    for (const Case& c : cases) {
        // A fresh board for each case, removed at the end, so no popup of an earlier case is read
        // by mistake.
        GameDreamHat* board = openBoard();
        draws(c.draws);
        board->showMomentDashReward();
        // The first two slots have fixed kinds, gold stars and dice; the item draw decides the
        // third.
        EXPECT_EQ(board->getStageReward(0), ITEM_DREAM_GOLD_STARS);
        EXPECT_EQ(board->getStageCount(0), 1500);
        EXPECT_EQ(board->getStageReward(1), ITEM_DREAM_DICE);
        EXPECT_EQ(board->getStageCount(1), c.dice);
        EXPECT_EQ(board->getStageReward(2), c.item);
        EXPECT_EQ(board->getStageCount(2), c.count);
        board->removeFromParent();
    }
}

TEST_F(DreamDashTest, CollectingTheStageRewardPaysItsThreeSlots) {
    layPlainBoard();
    store().setInt("gold_star_0", 500);
    GameDreamHat* board = openBoard();
    draws({11, 1, 0});  // coins 2,000, two dice
    board->showMomentDashReward();
    Node* popup = board->getStagePopup();
    ASSERT_NE(popup, nullptr);
    // Taken with the popup already open, so the later difference shows that the coins come from
    // the collect and not from the popup's opening.
    const int coins = ItemSouthCount::count();
    ASSERT_TRUE(tapNode(find(getEncEnterBothId(GameDreamHat::kNameEntry) + "/" + popup->getName() + "/" +
                             getEncEnterBothId(597) + "/" + getEncEnterBothId(638))));
    // The slots do not have to land together: the stars (500 + 1,500) are checked after 0.9 s, the
    // dice and coins after 2.4 s.
    advance(0.9);
    EXPECT_EQ(GameDreamHat::goldStars(0), 2000);
    EXPECT_EQ(text(board->getGoldLabel()), "+2,0k");
    advance(1.5);
    // 3 dice at the start plus the 2 drawn.
    EXPECT_EQ(GameDreamHat::getInfiniteCount(), 3 + 2);
    EXPECT_EQ(ItemSouthCount::count(), coins + 2000);
    EXPECT_EQ(board->getStagePopup(), nullptr);
}

// The count-up of the board-complete popup: a sixth of the rest while 7 or more
// remain, then half, then the exact prize.
TEST_F(DreamDashTest, BoardCompleteCountsUpTheBoardsPrize) {
    layPlainBoard();
    // These stars must stay out of the count-up, which stops at the bare prize of 12,000. They
    // join the total later, as 15,000 in the next test's first case.
    store().setInt("gold_star_0", 3000);
    GameDreamHat* board = openBoard();
    board->showDreamDashActivity();
    std::vector<int> shown{std::atoi(text(board->getTotalLabel()).c_str())};
    // At most 200 ticks, or 8 s, so a count that gets stuck fails the checks below instead of
    // hanging the test.
    for (int tick = 0; tick < 200 && board->getTotalLabel() && shown.back() != 12000; ++tick) {
        advance(0.04);
        const int v = std::atoi(text(board->getTotalLabel()).c_str());
        // A tick without a change is dropped. A tick must not span two changes either, or a value
        // would be missed and the step rule below would fail.
        if (v != shown.back()) shown.push_back(v);
    }
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], 0);
    // 12000 / 6 = 2000, then (12000 - 2000) / 6 = 1666 in whole numbers, which makes 3666.
    EXPECT_EQ(shown[1], 2000);
    EXPECT_EQ(shown[2], 3666);
    EXPECT_EQ(shown.back(), 12000);
    // Leaves out the last value: halving a rest of 1 gives 0, so the count can reach the prize
    // only by a final exact step.
    for (size_t i = 1; i + 1 < shown.size(); ++i) {
        const int d = 12000 - shown[i - 1];
        EXPECT_EQ(shown[i], d >= 7 ? shown[i - 1] + d / 6 : shown[i - 1] + d / 2) << "step " << i;
    }
    // Reaching the prize does not open the claim yet; the stars and the board's advance come
    // first.
    EXPECT_FALSE(board->getClaimButton()->isEnabled());
}

TEST_F(DreamDashTest, CompletedBoardAdvancesAndTheClaimPaysPrizeAndGoldStars) {
    struct Case {
        int run, board, stars;
        int nextRun, nextBoard, pay;
        bool allBoards;
    };
    // The pay is the board's prize plus its stars: 12,000 + 3,000, then 25,000 + 1,500, then
    // 18,000 + 0. Finishing board 4 moves run 3 on to board 0 of run 4 and marks all boards as
    // complete.
    const Case cases[] = {
        {1, 0, 3000, 1, 1, 15000, false},
        {3, 4, 1500, 4, 0, 26500, true},
        // No gold stars: no star animation, but the board still advances and the
        // claim opens (the popup must not be left without an exit).
        {1, 2, 0, 1, 3, 18000, false},
    };
    for (const Case& c : cases) {
        restartEngine();
        store().setDouble("dream_endTime", static_cast<double>(getLoopSecs() + 400000));
        store().setInt("dice_index", c.run);
        store().setInt(("dice_level_" + std::to_string(c.run)).c_str(), c.board);
        store().setInt(("gold_star_" + std::to_string(c.board)).c_str(), c.stars);
        // Starts above 0, so the reset to 0 is visible.
        store().setInt("collect_money", 2400);
        store().setInt("m_arrowIndex", 12);
        // The second case sets this flag, and stored values outlast a restart, so it has to be
        // cleared for the third.
        store().setBool("bCompleteAllBoards", false);
        store().setInt("intervalFlyTime", getLoopSecs());
        layPlainBoard();
        draws({});
        GameDreamHat* board = openBoard();
        board->showDreamDashActivity();
        // 4.6 s without a tap: the run and board are stored before the claim, so closing the game
        // at this popup does not bring the finished board back.
        advance(2.0 + 0.8 + 1.2 + 0.5 + 0.1);
        EXPECT_EQ(stored("dice_index"), c.nextRun) << c.board;
        EXPECT_EQ(stored(("dice_level_" + std::to_string(c.nextRun)).c_str()), c.nextBoard) << c.board;
        EXPECT_EQ(stored("dice_level_old"), c.board);
        EXPECT_TRUE(store().getBool("showDiceLevelAni"));
        EXPECT_EQ(store().getBool("bCompleteAllBoards"), c.allBoards);
        EXPECT_EQ(stored("collect_money"), 0);
        EXPECT_FALSE(store().getBool("initDeamData", true));
        // The stars are now part of the pay amount; left in the store they could be paid a second
        // time.
        EXPECT_EQ(stored(("gold_star_" + std::to_string(c.board)).c_str()), 0);
        EXPECT_EQ(board->getPayAmount(), c.pay);
        EXPECT_EQ(text(board->getTotalLabel()), std::to_string(c.pay));
        ASSERT_TRUE(board->getClaimButton()->isEnabled()) << c.board;

        const int coins = ItemSouthCount::count();
        ASSERT_TRUE(tapNode(board->getClaimButton()));
        advance(2.6);
        EXPECT_EQ(ItemSouthCount::count(), coins + c.pay);
        EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_DREAM_DASH_LEAGUE);
        advance(0.4);
        EXPECT_EQ(scene()->getChildByName(getEncEnterBothId(GameDreamHat::kNameEntry)), nullptr);
        EXPECT_EQ(stored("m_arrowIndex"), 12) << "the arrow keeps its cell";
    }
}

}  // namespace
}  // namespace mjtest
