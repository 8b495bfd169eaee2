// The dream dash board's gifts: the timed gift's placement and its cycle of
// rewards, the gift box, and the dice gift for coming back or buying dice.
#include "core/PopupKit.h"
#include "engine/UIWidget.h"
#include "inventory/RewardPopups.h"
#include "tests/dice/DreamDashTest.h"

using namespace engine;

namespace mjtest {
namespace {

// Looks at direct children only, so the caller must pass the node the popups are added to; for the
// timed gifts that is the scene, not the board.
std::vector<LayerCursorReward1*> rewardPopups(Node* parent) {
    std::vector<LayerCursorReward1*> out;
    for (Node* child : parent->getChildren())
        if (auto* p = dynamic_cast<LayerCursorReward1*>(child)) out.push_back(p);
    return out;
}

TEST_F(DreamDashTest, TimedGiftIsPlacedOnAFreeCellFromLevel31) {
    for (int level : {30, 31}) {
        restartEngine();
        store().setDouble("dream_endTime", static_cast<double>(getLoopSecs() + 400000));
        store().setInt("intervalFlyTime", getLoopSecs());
        LevelPennypenceCorner::CladssicalLevel(level);
        layPlainBoard();
        // Without this flag the roll would count as the first ever and throw 2 and 4, whatever is
        // drawn.
        store().setBool("firstDashTool", true);
        GameDreamHat* board = openBoard();
        // Dice 1 and 1, the two hops' money, then the gift's cell (entry 4: cell 10).
        draws({0, 0, 0, 0, 4});
        ASSERT_TRUE(tapNode(board->getRollButton()));
        // The throw takes 1.5 s and the two hops 0.2 s each; the remaining 1.1 s let the hop money
        // land, after which the gift is in place.
        advance(1.5 + 0.4 + 1.1);
        if (level == 30) {
            EXPECT_FALSE(board->isTimedGiftShown());
            EXPECT_FALSE(store().getBool("showGiftTime"));
            EXPECT_EQ(board->getToolType(10), 0);
            continue;
        }
        EXPECT_TRUE(store().getBool("showGiftTime"));
        EXPECT_EQ(stored("timeGiftPos"), 10);
        // The plain board fills slots 0 to 9, so the gift takes slot 10. That it also lies on cell
        // 10 comes from the scripted draw.
        EXPECT_EQ(board->getToolCell(10), 10);
        EXPECT_EQ(board->getToolType(10), ITEM_DREAM_TIMED_GIFT);
        ASSERT_TRUE(board->isTimedGiftShown());
        EXPECT_TRUE(board->getToolIcon(10)->isVisible());
        EXPECT_EQ(text(textChild(board->getToolIcon(10))), "10:00");
        // When its period is over the gift hides at the next tick.
        advanceClock(600);
        advance(1.0);
        EXPECT_FALSE(board->isTimedGiftShown());
        EXPECT_FALSE(board->getToolIcon(10)->isVisible());
    }
}

TEST_F(DreamDashTest, TimedGiftsGoThroughTheGiftItemsInTurn) {
    layPlainBoard();
    store().setInt("gold_star_0", 100);
    GameDreamHat* board = openBoard();
    draws({}, 200);  // counts from draws of 0: ten minutes, 1,000 coins or stars
    // The cycle has 15 gifts; the sixteenth entry is item 0 again and checks that it starts over.
    // Each count belongs to the item at the same index, such as 10 for item 7.
    const std::vector<int> items = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 23, 22, 21, 0};
    const std::vector<int> counts = {1, 1, 1, 1, 1, 1, 1, 10, 10, 10, 10, 1000, 1, 1000, 1, 1};
    for (size_t i = 0; i < items.size(); ++i) {
        board->Template_idTimeGift();
        std::vector<LayerCursorReward1*> popups = rewardPopups(scene());
        ASSERT_EQ(popups.size(), 1u);
        ASSERT_EQ(popups[0]->rewards().size(), 1u);
        EXPECT_EQ(popups[0]->rewards()[0].item, items[i]) << "gift " << i + 1;
        EXPECT_EQ(popups[0]->rewards()[0].count, counts[i]) << "gift " << i + 1;
        // The next pass expects exactly one popup on the scene, so this one has to go first.
        popups[0]->removeFromParent();
        if (items[i] == ITEM_DREAM_GOLD_STARS) {
            // Gold stars are the one gift followed through to its total: the 100 stored at the
            // start plus 1,000 make 1,100 once the flight is over.
            advance(5.4);
            EXPECT_EQ(GameDreamHat::goldStars(0), 1100);
        }
    }
}

TEST_F(DreamDashTest, GiftBoxFliesOneRandomReward) {
    layPlainBoard();
    GameDreamHat* board = openBoard();
    // Entry 13 of the gift items: gold stars, 2,000 + 5 x 100.
    draws({13, 0, 5});
    board->showFlourGift();
    ASSERT_NE(board->getGiftBox(), nullptr);
    // The steps add up to about 5.38 s, by which time the stars are credited; the box itself is
    // gone within the 0.6 s that follow.
    advance(1.5833 + 0.45 + 0.9167 + 1.3333 + 1.1);
    EXPECT_EQ(GameDreamHat::goldStars(0), 2500);
    EXPECT_EQ(text(board->getGoldLabel()), "+2,5k");
    advance(0.6);
    EXPECT_EQ(board->getGiftBox(), nullptr);
}

TEST_F(DreamDashTest, ComingBackAfterTwoDaysGivesOneDie) {
    // Two days are 172800 s, and that exact absence already earns the die; one second less earns
    // nothing.
    for (int away : {172799, 172800}) {
        restartEngine();
        store().setDouble("dream_endTime", static_cast<double>(getLoopSecs() + 400000));
        store().setInt("intervalFlyTime", getLoopSecs());
        store().setInt("intervalTime", getLoopSecs() - away);
        layPlainBoard();
        GameDreamHat* board = openBoard();
        // Opening the board stamps the visit whether or not a gift follows, so the next absence is
        // counted from now.
        EXPECT_EQ(stored("intervalTime"), getLoopSecs());
        advance(0.7);
        if (away < 172800) {
            EXPECT_EQ(board->getDiceGiftPopup(), nullptr);
            continue;
        }
        ASSERT_NE(board->getDiceGiftPopup(), nullptr);
        EXPECT_EQ(diceGiftCount(board), "x1");
        ASSERT_TRUE(claimDiceGift(board));
        // No dice count was stored, so the board starts with 3 dice and the gift makes 4.
        EXPECT_EQ(GameDreamHat::getInfiniteCount(), 4);
        EXPECT_EQ(text(board->getDiceLabel()), "4");
        EXPECT_EQ(board->getDiceGiftPopup(), nullptr);
    }
}

}  // namespace
}  // namespace mjtest
