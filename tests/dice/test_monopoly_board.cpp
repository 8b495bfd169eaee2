// The monopoly board: opening, the control rule, the dice label, closing, the
// roll and its hops, the travel, the random reward and the stored state's ranges.
#include <algorithm>

#include "dice/monopoly/ThankfulMonopolyHelp.h"
#include "engine/Timeline.h"
#include "engine/UIWidget.h"
#include "inventory/GameItem.h"
#include "inventory/PaletteRefresh.h"
#include "tests/dice/MonopolyTest.h"

using namespace engine;

namespace mjtest {
namespace {

using Board = LayerAvenueBeginning;

TEST_F(MonopolyTest, WindowIsFiveDaysAndPointsBecomeDiceWhenTheBoardOpens) {
    struct Case {
        int left, expected;
    };
    for (const Case& c : {Case{432000, 432000}, Case{432001, -1}, Case{1, 1}, Case{0, -1}, Case{-9, -1}}) {
        endIn(c.left);
        EXPECT_EQ(Board::TriangulationLeftTime(), c.expected) << c.left;
    }
    store().setDouble("monopoly_endTime", 0.0);
    Board::endTime = -1;
    EXPECT_EQ(Board::TriangulationLeftTime(), -1);

    endIn(1000);
    setState(2, 0, 0, 0, 25);
    EXPECT_EQ(Board::diceAvailable(), 8);
    Board* board = openBoard();
    EXPECT_EQ(Board::HometownCount(), 8);
    EXPECT_EQ(Board::ticket(), 1);
    EXPECT_EQ(text(board->getPointsLabel()), "1/12");
}

TEST_F(MonopolyTest, StoredValuesOutOfRangeReadClamped) {
    setState(-4, -50, 15, 31, 0, -7);
    EXPECT_EQ(Board::HometownCount(), 0);
    EXPECT_EQ(Board::cashVector(), 0);
    EXPECT_EQ(Board::finishReferCount(), 12);
    EXPECT_EQ(Board::userDigest(), 23);
    EXPECT_EQ(Board::RoleplayCoinCount(), 0);
    store().setInt("monopoly_user_pos", -3);
    EXPECT_EQ(Board::userDigest(), 0);
    // The board opens on such a store without reading past its tables.
    setState(1, 0, 99, 99);
    Board* board = openBoard();
    EXPECT_NE(board->getPawn(), nullptr);
    EXPECT_NE(scene()->getChildByName(Board::kBoardName)->getChildByName(Board::kBigRewardName), nullptr);
}

TEST_F(MonopolyTest, ControlRuleChoosesRollButtonOrOutOfDicePanel) {
    struct Case {
        int dice, cash, built;
        bool roll, out;
    };
    const Case cases[] = {
        {0, 0, 0, false, true},       // no dice: the panel, 0/12
        {3, 2999, 0, true, false},    // the first building not yet affordable
        {3, 3000, 0, false, false},   // affordable: only the buy button leads on
        {3, 99999, 12, true, false},  // a full board has no price to compare
        {0, 99999, 12, false, true},
    };
    for (const Case& c : cases) {
        setState(c.dice, c.cash, c.built);
        Board* board = openBoard();
        EXPECT_EQ(board->getRollButton()->isVisible(), c.roll) << c.dice << " dice, " << c.cash << " cash";
        EXPECT_EQ(board->getOutOfDicePanel()->isVisible(), c.out) << c.dice << " dice, " << c.cash << " cash";
        EXPECT_EQ(text(board->getPointsLabel()), "0/12");
        board->removeFromParent();
    }
}

TEST_F(MonopolyTest, DiceLabelShrinksAboveNineAndHelpOpensOnce) {
    for (int dice : {9, 10}) {
        setState(dice, 0);
        Board* board = openBoard();
        EXPECT_FLOAT_EQ(board->getDiceLabel()->getScale(), dice > 9 ? 0.7f : 0.8f);
        EXPECT_EQ(text(board->getDiceLabel()), std::to_string(dice));
        board->removeFromParent();
    }
    Board* board = openBoard();
    Node* help = find("layerMonopoly/MonopolyBoard/content/top_bar/button_group/help_group/help_button");
    ASSERT_TRUE(tapNode(help));
    // A second press (the popup now covers the button) adds no second popup.
    board->onButonsTb(help, ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(std::count_if(board->getChildren().begin(), board->getChildren().end(),
                            [](Node* n) { return dynamic_cast<ThankfulMonopolyHelp*>(n) != nullptr; }),
              1);
}

TEST_F(MonopolyTest, ClosePostsCheckShowLayerAfterItsAnimation) {
    setState(3, 0);
    Board* board = openBoard();
    ASSERT_TRUE(tapNode(board->getCloseButton()));
    // A roll tapped while the board goes spends no die.
    board->onButonsTb(board->getRollButton(), ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(Board::HometownCount(), 3);
    advance(0.75);
    EXPECT_EQ(std::count(postedNames().begin(), postedNames().end(), "check_show_layer"), 0);
    EXPECT_NE(scene()->getChildByName(Board::kBoardName), nullptr);
    advance(0.1);
    const auto names = postedNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "check_show_layer"), 1);
    EXPECT_EQ(scene()->getChildByName(Board::kBoardName), nullptr);
}

// From square 22 a roll of 1 + 2 hops to 23, 0 and 1: three hop cashes, nothing
// for passing 0, square 1's booster flown in; the landing comes before the last
// hop's cash (its draw follows the flight's four).
TEST_F(MonopolyTest, RollFrom22LandsOn1WithThreeHopCashes) {
    setState(2, 0, 0, 22);
    Board* board = openBoard();
    const int boosters = PaletteRefresh::getAdverb(ITEM_LIGHTNING);
    std::vector<int> draws = rollOf(1, 2);
    draws.insert(draws.end(), {hopCash(185), hopCash(190), 7, 7, 7, 7, hopCash(214)});
    scriptRand(draws);
    ASSERT_TRUE(tapNode(board->getRollButton()));
    EXPECT_EQ(Board::HometownCount(), 1);  // spent at the tap
    EXPECT_TRUE(board->isMoving());
    advance(1.3);
    EXPECT_EQ(Board::userDigest(), 22);
    advance(0.3);
    EXPECT_EQ(Board::userDigest(), 23);
    advance(0.5);
    EXPECT_EQ(Board::userDigest(), 1);
    EXPECT_FALSE(board->isMoving());
    EXPECT_EQ(Board::cashVector(), 185 + 190 + 214);
    EXPECT_EQ(text(board->getCashLabel()), "589");
    advance(1.1);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING), boosters + 1);
    EXPECT_EQ(board->getPawn()->getPosition(), board->getSquare(1)->getPosition());
}

// Closing works during a move: what was stored (the die, the squares passed and
// their cash) stays through a restart; the hop in flight, the rest of the move and
// the landing are lost.
TEST_F(MonopolyTest, CloseDuringAMoveKeepsWhatWasStoredThroughARestart) {
    setState(2, 0, 0, 22);
    Board* board = openBoard();
    std::vector<int> draws = rollOf(1, 2);
    draws.push_back(hopCash(185));
    scriptRand(draws);
    const int boosters = PaletteRefresh::getAdverb(ITEM_LIGHTNING);
    ASSERT_TRUE(tapNode(board->getRollButton()));
    advance(1.6);
    ASSERT_EQ(Board::userDigest(), 23);
    ASSERT_TRUE(board->isMoving());
    ASSERT_TRUE(tapNode(board->getCloseButton()));
    advance(1.0);
    EXPECT_EQ(scene()->getChildByName(Board::kBoardName), nullptr);

    restartEngine();
    EXPECT_EQ(Board::HometownCount(), 1);
    EXPECT_EQ(Board::userDigest(), 23);
    EXPECT_EQ(Board::cashVector(), 185);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING), boosters);
    board = openBoard();
    EXPECT_EQ(board->getPawn()->getPosition(), board->getSquare(23)->getPosition());
    EXPECT_EQ(text(board->getCashLabel()), "185");
}

TEST_F(MonopolyTest, Square6TravelsTwelveSquaresTo18) {
    setState(1, 0, 0, 4);
    Board* board = openBoard();
    std::vector<int> draws = rollOf(1, 1);
    for (int i = 0; i < 14; ++i) draws.push_back(hopCash(200));
    scriptRand(draws);
    ASSERT_TRUE(tapNode(board->getRollButton()));
    advance(2.0);
    EXPECT_EQ(Board::userDigest(), 6);
    EXPECT_TRUE(board->isMoving());
    EXPECT_FALSE(board->getRollButton()->isEnabled());
    advance(2.3 + 12 * 0.24);
    EXPECT_EQ(Board::userDigest(), 18);
    EXPECT_FALSE(board->isMoving());
    EXPECT_EQ(Board::cashVector(), 14 * 200);
    EXPECT_EQ(engine::platform::pendingRand(), 0u);
}

TEST_F(MonopolyTest, RandomRewardOfSquare3GivesCashDieOrExtraCoins) {
    struct Case {
        int k, cash, dice, extra;
    };
    for (const Case& c : {Case{0, 8000, 0, 0}, Case{1, 0, 1, 0}, Case{2, 0, 0, 5000}}) {
        setState(1, 0, 0, 1);
        Board* board = openBoard();
        std::vector<int> draws = rollOf(1, 1);
        draws.insert(draws.end(), {hopCash(185), c.k, hopCash(185)});
        scriptRand(draws);
        ASSERT_TRUE(tapNode(board->getRollButton()));
        advance(2.0);
        EXPECT_EQ(Board::userDigest(), 3);
        ASSERT_NE(board->getChildByName(Board::kRandRewardName), nullptr);
        advance(3.0);
        EXPECT_EQ(board->getChildByName(Board::kRandRewardName), nullptr) << c.k;
        EXPECT_EQ(Board::cashVector(), 370 + c.cash) << c.k;
        EXPECT_EQ(Board::HometownCount(), c.dice) << c.k;
        EXPECT_EQ(Board::RoleplayCoinCount(), c.extra) << c.k;
        EXPECT_EQ(text(board->getExtraLabel()), "+" + std::to_string(c.extra));
        // The die of k = 1 brings the roll button back at the end of the popup.
        EXPECT_EQ(board->getRollButton()->isVisible(), c.dice > 0) << c.k;
        EXPECT_EQ(board->getOutOfDicePanel()->isVisible(), c.dice == 0) << c.k;
        board->removeFromParent();
    }
}

}  // namespace
}  // namespace mjtest
