// The dream dash board: its layouts, what it shows when it opens, the roll and its
// hops, the money to the meter and its stages, and what the landing cell grants.
#include "dice/dreamdash/DreamDashTables.h"
#include "dice/dreamdash/YellowDreamLeadJourneySale.h"
#include "engine/Skeleton.h"
#include "engine/UILoadingBar.h"
#include "engine/UIWidget.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "tests/dice/DreamDashTest.h"

using namespace engine;

namespace mjtest {
namespace {

std::vector<int> storedLayout(KeyValueStore& s, const char* pattern, int n) {
    std::vector<int> out;
    for (int k = 0; k < n; ++k) out.push_back(s.getInt((pattern + std::to_string(k)).c_str(), -1));
    return out;
}

TEST_F(DreamDashTest, FirstBoardEverIsTheFixedLayoutAndLaterBoardsAreDrawn) {
    // The draws are made either way: five pool entries, then the shuffle of ten.
    draws({1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0);
    GameDreamHat* board = openBoard();
    EXPECT_EQ(storedLayout(store(), "show_dash_tool_pos_", 10),
              (std::vector<int>{2, 6, 9, 12, 14, 19, 22, 25, 27, 29}));
    EXPECT_EQ(storedLayout(store(), "show_dash_tool_", 10), (std::vector<int>{2, 25, 22, 4, 14, 26, 0, 3, 27, 24}));
    EXPECT_EQ(board->getToolType(1), 25);
    EXPECT_EQ(board->getToolCell(1), 6);
    board->removeFromParent();

    // Reopened, the stored layout stays (an unscripted draw would fail the test).
    board = openBoard();
    EXPECT_EQ(board->getToolType(9), 24);
    board->removeFromParent();

    // After the first roll ever a new board is drawn: the five fixed items, then pool
    // entries 10, 11, 8, 6 and 1 (27, 27, 21, 1, 0), dealt over the cells in
    // reverse order.
    store().setBool("firstDashTool", true);
    store().setBool("initDeamData", false);
    draws({10, 11, 8, 6, 1, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 0);
    board = openBoard();
    EXPECT_EQ(storedLayout(store(), "show_dash_tool_", 10), (std::vector<int>{0, 1, 21, 27, 27, 22, 24, 14, 27, 25}));
    EXPECT_TRUE(store().getBool("initDeamData"));
}

TEST_F(DreamDashTest, OpeningTurnsPointsIntoDiceAndShowsTheDicePanels) {
    struct Case {
        int points, dice, diceAfter, pointsAfter;
        const char* label;
        bool roll;
        size_t posts;
    };
    const Case cases[] = {
        {14, 3, 6, 2, "2/12", true, 1},
        {25, 2, 8, 1, "1/12", true, 1},
        {13, 0, 3, 1, "1/12", true, 1},
        {11, 0, 0, 11, "11/12", false, 0},
    };
    layPlainBoard();
    for (const Case& c : cases) {
        store().setInt("dream_ticket", c.points);
        store().setInt("dice_count", c.dice);
        NotificationCenter::instance().clearPosts();
        GameDreamHat* board = openBoard();
        EXPECT_EQ(GameDreamHat::getInfiniteCount(), c.diceAfter) << c.points;
        EXPECT_EQ(GameDreamHat::ticket(), c.pointsAfter) << c.points;
        EXPECT_EQ(text(board->getPointsLabel()), c.label);
        EXPECT_EQ(text(board->getDiceLabel()), std::to_string(c.diceAfter));
        EXPECT_EQ(board->getRollButton()->isVisible(), c.roll) << c.points;
        EXPECT_EQ(board->getNoDicePanel()->isVisible(), !c.roll) << c.points;
        size_t posted = 0;
        for (const std::string& n : postedNames()) posted += n == "add_dice_num";
        EXPECT_EQ(posted, c.posts) << c.points;
        EXPECT_EQ(store().getInt(GameDreamHat::kShowTimeKey), getLoopSecs());
        board->removeFromParent();
    }
}

TEST_F(DreamDashTest, HintBubbleShowsForTheFirstThreeRollTaps) {
    layPlainBoard();
    for (int taps : {2, 3}) {
        store().setInt("showDiceGuideTimes", taps);
        GameDreamHat* board = openBoard();
        advance(1.2);
        EXPECT_EQ(board->getHintBubble()->isVisible(), taps <= 2) << taps << " taps";
        board->removeFromParent();
    }
}

TEST_F(DreamDashTest, FirstRollEverThrowsTwoAndFourOntoTheMoneyBagAndShowsTheGuide) {
    draws({1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0);
    GameDreamHat* board = openBoard();
    draws({5, 5});  // the throw is drawn but not used
    ASSERT_TRUE(tapNode(board->getRollButton()));
    EXPECT_TRUE(board->isBusy());
    EXPECT_EQ(GameDreamHat::getInfiniteCount(), 2);
    EXPECT_TRUE(store().getBool("firstDashTool"));
    EXPECT_EQ(board->getDie(0)->getCurrentAnimationName(), "dice_throw2");
    advance(0.1);
    EXPECT_EQ(board->getDie(1)->getCurrentAnimationName(), "dice_throw4");
    advance(1.5 + 6 * 0.2);
    EXPECT_EQ(board->getArrowIndex(), 6);
    EXPECT_EQ(stored("m_arrowIndex"), 6);
    // The bag flies 1.3 s; the hops' money (6 x 11) has landed by then.
    advance(1.4);
    EXPECT_FALSE(board->isBusy());
    EXPECT_EQ(stored("collect_money"), 66 + 200);
    EXPECT_FLOAT_EQ(board->getMeterBar()->getPercent(), 266 * 100.0f / 2400);
    EXPECT_TRUE(board->getFirstRollGuide()->isVisible());
    advance(6.1);
    EXPECT_FALSE(board->getFirstRollGuide()->isVisible());
}

TEST_F(DreamDashTest, ArrowWrapsPastCell29AndTheToolOnTheLandingCellPaysEveryTime) {
    layPlainBoard();
    store().setBool("firstDashTool", true);
    store().setInt("dice_count", 5);
    GameDreamHat* board = openBoard();
    const int coins = ItemSouthCount::count();
    struct Case {
        int from, a, b, to, landing, coins;
    };
    const Case cases[] = {
        {27, 2, 3, 2, 2, 4000},  // 28, 29, 0, 1, 2: the coins on cell 2
        {27, 2, 3, 2, 2, 4000},  // the tool stays: again
        {27, 1, 2, 0, 30, 0},    // ends on the start cell: nothing
    };
    int paid = 0;
    for (const Case& c : cases) {
        store().setInt("m_arrowIndex", c.from);
        ASSERT_TRUE(roll(board, c.a, c.b));
        advance(0.5);  // the coin shower's last share
        EXPECT_EQ(board->getArrowIndex(), c.to);
        EXPECT_EQ(board->getLandingCell(), c.landing);
        paid += c.coins;
        EXPECT_EQ(ItemSouthCount::count(), coins + paid) << "from " << c.from;
    }
    EXPECT_EQ(stored("collect_money"), 11 * (5 + 5 + 3));
}

TEST_F(DreamDashTest, LandingGrantsTheToolOfItsCell) {
    struct Case {
        int item;
        int dice, rockets, stars, coins;
        bool giftBox;
    };
    const Case cases[] = {
        {21, 1, 0, 0, 0, false},     // one die flies to the dice button
        {22, 0, 0, 1500, 0, false},  // gold stars for the board
        {1, 0, 1, 0, 0, false},      // a booster
        {24, 0, 0, 0, 2000, false},  // the coin cell
        {27, 0, 0, 0, 0, true},      // the gift box opens
    };
    for (const Case& c : cases) {
        restartEngine();
        store().setDouble("dream_endTime", static_cast<double>(getLoopSecs() + 400000));
        store().setInt("intervalFlyTime", getLoopSecs());
        store().setBool("firstDashTool", true);
        store().setInt("dice_count", 3);
        store().setInt("m_arrowIndex", 0);
        store().setInt("gold_star_0", 0);
        // Only cell 2 holds a tool (a missing slot key would read as cell k, item k).
        std::vector<std::pair<int, int>> tools(10, {0, 0});
        tools[0] = {2, c.item};
        layBoard(tools);
        GameDreamHat* board = openBoard();
        const int rockets = PaletteRefresh::getAdverb(ITEM_ROCKET);
        const int coins = ItemSouthCount::count();
        ASSERT_TRUE(roll(board, 1, 1));
        advance(0.5);
        EXPECT_EQ(GameDreamHat::getInfiniteCount(), 2 + c.dice) << "item " << c.item;
        EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET), rockets + c.rockets) << "item " << c.item;
        EXPECT_EQ(GameDreamHat::goldStars(0), c.stars) << "item " << c.item;
        EXPECT_EQ(ItemSouthCount::count(), coins + c.coins) << "item " << c.item;
        EXPECT_EQ(board->getGiftBox() != nullptr, c.giftBox) << "item " << c.item;
        if (c.stars) {
            EXPECT_EQ(text(board->getGoldLabel()), "+1,5k");
        }
    }
}

TEST_F(DreamDashTest, OneStageIsReachedPerMoveAndTheThirdCompletesTheBoard) {
    layPlainBoard();
    store().setBool("firstDashTool", true);
    store().setInt("dice_count", 9);
    store().setInt("collect_money", 1595);  // above the first stage line, below the second
    GameDreamHat* board = openBoard();
    ASSERT_TRUE(roll(board, 1, 1));  // +22: 1617
    EXPECT_EQ(stored("show_reward_times"), 1) << "two lines passed, one stage reached";
    ASSERT_NE(board->getStagePopup(), nullptr);
    board->getStagePopup()->removeFromParent();
    // The stage popup's pointer is the board's own; reopen the board to drop it.
    board->removeFromParent();
    board = openBoard();
    ASSERT_TRUE(roll(board, 1, 1));
    EXPECT_EQ(stored("show_reward_times"), 2);
    ASSERT_NE(board->getStagePopup(), nullptr);
    board->removeFromParent();

    store().setInt("collect_money", 2390);
    board = openBoard();
    ASSERT_TRUE(roll(board, 1, 1));
    EXPECT_EQ(stored("show_reward_times"), 0);
    EXPECT_NE(board->getCompletePopup(), nullptr);
    EXPECT_EQ(board->getStagePopup(), nullptr);
}

TEST_F(DreamDashTest, WithoutDiceAfterAMoveTheSaleOpens) {
    layPlainBoard();
    store().setBool("firstDashTool", true);
    store().setInt("dice_count", 1);
    GameDreamHat* board = openBoard();
    draws({0, 0});
    ASSERT_TRUE(tapNode(board->getRollButton()));
    advance(1.5 + 0.4 + 1.0);  // the money lands
    bool sale = false;
    for (Node* child : board->getChildren()) sale |= dynamic_cast<YellowDreamLeadJourneySale*>(child) != nullptr;
    EXPECT_FALSE(sale);
    advance(0.5);
    for (Node* child : board->getChildren()) sale |= dynamic_cast<YellowDreamLeadJourneySale*>(child) != nullptr;
    EXPECT_TRUE(sale);
    EXPECT_FALSE(board->getRollButton()->isVisible());
    EXPECT_TRUE(board->getNoDicePanel()->isVisible());
}

}  // namespace
}  // namespace mjtest
