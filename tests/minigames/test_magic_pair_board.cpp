// The magic pair card board, played through its buttons: the deal of pairs,
// moves per attempt, winning, the out-of-moves offer, the booster and quitting.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Layouts.h"
#include "minigames/magicpair/MagicPairBoardPopups.h"
#include "minigames/magicpair/MiniTicketShops.h"
#include "tests/minigames/MagicPairTest.h"

using namespace engine;

namespace {

// Plays the board by index into cards(), a list that shrinks as pairs leave, so card(0) and
// card(1) mean new cards after a match. Random draws are scripted before the step that uses them,
// for the deal as for the booster, and advance() then moves the clock past turning, comparing and
// removing before a result is read. Coins, booster uses and the finished flag live in the store,
// which the tests also fill beforehand.
class MagicPairBoardTest : public MagicPairTest {
protected:
    Node* button(const char* name) const {
        return childByEntry(board()->getRoot(), kPopupContent)->getChildByName(name);
    }
    bool shopOpen() const { return named<LayerMagicHeapRecursive>(kMiniTicketShopName) != nullptr; }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (CladssicalPairItem* c : board()->cards()) out.push_back(c->getId());
        return out;
    }
};

}  // namespace

TEST_F(MagicPairBoardTest, DealsEveryPictureOnTwoCards) {
    // Draws 3, 0, 5, 0, 1, 2, 0, 0 over the shrinking pool 0 0 1 1 2 2 3 3.
    scriptRand({3, 0, 5, 0, 1, 2, 0, 0});
    LayerOnewayPair::open(base);
    // Each draw is an index into what is left: 3 takes a 1 from 0 0 1 1 2 2 3 3, 0 takes a 0, and
    // 5 then takes the last 3 of 0 1 2 2 3 3.
    EXPECT_EQ(ids(), (std::vector<int>{1, 0, 3, 0, 2, 3, 1, 2}));
    advance(0.6);
    for (CladssicalPairItem* c : board()->cards()) {
        EXPECT_EQ(c->getTimeline()->getStartFrame(), 1);  // appear frames 1..31, face down
        EXPECT_FALSE(c->isFaceUp());
    }
    EXPECT_EQ(board()->getMoves(), 5);
}

TEST_F(MagicPairBoardTest, AnOddLastSlotStaysHiddenAndEmpty) {
    // A level layout with 5 slots: four cards are dealt, with no draw from an
    // empty pool, and the fifth slot is hidden.
    const std::string slot =
        R"({"name":"s","position":[0,0],"children":[{"type":"Button","name":"button","size":[100,100]}]})";
    std::string level = R"({"name":"L","children":[)";
    for (int i = 0; i < 5; ++i) level += (i ? "," : "") + slot;
    level += "]}";
    FileUtils::instance().setOverlayFile("magicpair/level1.json", level);
    // A layout read by an earlier test may still be cached; without the reset the 5-slot file
    // could go unread.
    Layouts::resetCache();
    scriptRand({0, 0, 0, 0});
    LayerOnewayPair* b = LayerOnewayPair::open(base);
    EXPECT_EQ(ids(), (std::vector<int>{0, 0, 1, 1}));
    // cards() holds no entry for the hidden slot, so it is reached as the last child of the layout
    // that a dealt card's slot sits in.
    Node* layout = b->cards()[0]->getSlot()->getParent();
    EXPECT_FALSE(layout->getChildren().back()->isVisible());
}

TEST_F(MagicPairBoardTest, EveryAttemptCostsAMoveAndTheLastMatchWins) {
    openBoard();
    attempt(card(0), card(2));  // mismatch
    EXPECT_EQ(board()->getMoves(), 4);
    EXPECT_FALSE(card(0)->isFaceUp());
    // After the mismatch the cards are face down and can be tried again. The board is in picture
    // order, so once a pair is gone the next pair again stands at 0 and 1.
    attempt(card(0), card(1));  // match
    settleMatch();
    EXPECT_EQ(board()->getMoves(), 3);
    EXPECT_EQ(board()->cards().size(), 6u);
    attempt(card(0), card(1));
    settleMatch();
    attempt(card(0), card(1));
    settleMatch();
    ASSERT_EQ(board()->getMoves(), 1);
    attempt(card(0), card(1));  // the last move clears the board
    // Checked before the pair has settled: moves are 0 here, 5 less one mismatch and four matches,
    // yet the match that empties the board must win and not raise the offer.
    EXPECT_FALSE(board()->isOutOfMoves());
    settleMatch();
    EXPECT_EQ(store().getInt("magicpair_level_finish", 0), 1);
    EXPECT_NE(named<JourneyGrabPairWin>(LayerOnewayPair::kWinName), nullptr);
    advance(3.5);
    EXPECT_EQ(board(), nullptr);
    EXPECT_NE(startPopup(), nullptr) << "a won board hands over to the start popup";
}

TEST_F(MagicPairBoardTest, TapsDuringAComparisonAndOnTheFirstCardDoNothing) {
    openBoard();
    ASSERT_TRUE(tapNode(card(0)->getButton()));
    ASSERT_TRUE(tapNode(card(0)->getButton()));
    ASSERT_TRUE(tapNode(card(2)->getButton()));
    advance(0.3);
    tapNode(card(4)->getButton());  // busy: ignored
    EXPECT_FALSE(card(4)->isFaceUp());
    advance(1.2);
    EXPECT_EQ(board()->getMoves(), 4);
}

TEST_F(MagicPairBoardTest, OutOfMovesOffersMovesForCoinsOrTheShop) {
    openBoard();
    // Cards 0 and 2 show pictures 0 and 1, so five attempts fail and use up all 5 moves.
    for (int i = 0; i < 5; ++i) attempt(card(0), card(2));
    EXPECT_EQ(board()->getMoves(), 0);
    ASSERT_TRUE(board()->isOutOfMoves());
    EXPECT_TRUE(board()->isBusy());
    advance(0.4);
    EXPECT_EQ(button("give_up_button")->getPosition(), Vec2(360.0f, 46.22f));

    // One coin below the price of 5,000: the shop opens, nothing is spent and the offer stays for
    // another try.
    store().setInt("goldCount", 4999);
    ASSERT_TRUE(tapNode(button("buy_moves_button")));
    EXPECT_TRUE(shopOpen());
    EXPECT_EQ(coins(), 4999);
    EXPECT_TRUE(board()->isOutOfMoves());
    base->removeChildByName(kMiniTicketShopName);

    store().setInt("goldCount", 5000);
    ASSERT_TRUE(tapNode(button("buy_moves_button")));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(board()->getMoves(), 3);
    EXPECT_FALSE(board()->isBusy());
    EXPECT_FALSE(board()->isOutOfMoves());
}

// The match finder nothing calls: of the face-up cards, the earlier pair with one
// picture is resolved as a move; with no such pair nothing happens.
TEST_F(MagicPairBoardTest, MatchFinderResolvesTheEarlierFaceUpPair) {
    openBoard();
    card(1)->turnWashington();
    card(2)->turnWashington();
    board()->CastleAllMatch();  // pictures 0 and 1: no pair
    EXPECT_EQ(board()->getMoves(), 5);
    EXPECT_EQ(board()->cards().size(), 8u);
    card(4)->turnWashington();
    card(5)->turnWashington();
    card(3)->turnWashington();
    board()->CastleAllMatch();
    EXPECT_EQ(board()->getMoves(), 4);
    // Cards 4 and 5 were up as a pair before card 3 was turned, so the choice does not go to the
    // pair completed first. No time is advanced: the pair leaves cards() within the call.
    EXPECT_EQ(ids(), (std::vector<int>{0, 0, 2, 2, 3, 3}));  // picture 1 came before picture 2
}

TEST_F(MagicPairBoardTest, BoosterIsFreeTwiceThenCostsCoins) {
    store().setInt("goldCount", 3000);
    openBoard();
    // Each use draws once for every face-down card of the sweep; 0 takes it, 99
    // passes it: cards 0 and 1 (one picture) are taken.
    for (int use = 0; use < 3; ++use) {
        // Taken before the tap because the sweep shrinks the list: 8, 6 and then 4 cards, with as
        // many draws.
        const size_t left = board()->cards().size();
        std::vector<int> draws(left, 99);
        draws[0] = 0;
        draws[1] = 0;
        scriptRand(draws);
        ASSERT_TRUE(tapNode(button("booster_button"))) << use;
        advance(0.1);
        advance(0.6);
        EXPECT_EQ(board()->cards().size(), left - 2) << use;
        EXPECT_EQ(board()->getMoves(), 5) << "the booster costs no move";
        advance(2.0);
    }
    // The paid third use leaves the count at 0 instead of going below it; the default -1 tells a
    // stored 0 from a missing key.
    EXPECT_EQ(store().getInt("magic_booster_count", -1), 0);
    EXPECT_EQ(coins(), 0) << "the third use costs 3,000";
}

TEST_F(MagicPairBoardTest, BoosterWithTooFewCoinsOpensTheShop) {
    store().setInt("magic_booster_count", 0);
    store().setInt("goldCount", 2999);
    openBoard();
    ASSERT_TRUE(tapNode(button("booster_button")));
    EXPECT_TRUE(shopOpen());
    advance(1.0);
    EXPECT_EQ(board()->cards().size(), 8u);
    EXPECT_EQ(coins(), 2999);
}

TEST_F(MagicPairBoardTest, BoosterIsIgnoredWhileTwoCardsAreCompared) {
    openBoard();
    ASSERT_TRUE(tapNode(card(0)->getButton()));
    ASSERT_TRUE(tapNode(card(2)->getButton()));
    ASSERT_TRUE(tapNode(button("booster_button")));  // no draws are scripted: none made
    advance(1.5);
    EXPECT_EQ(board()->getMoves(), 4);
    EXPECT_EQ(board()->cards().size(), 8u);
    EXPECT_EQ(store().getInt("magic_booster_count", 2), 2);
}

TEST_F(MagicPairBoardTest, TheBoosterRemovesTheLastPairAndWins) {
    openBoard(2 * 4);
    for (int i = 0; i < 3; ++i) {
        attempt(card(0), card(1));
        settleMatch();
    }
    scriptRand({0, 0});
    ASSERT_TRUE(tapNode(button("booster_button")));
    advance(2.5);
    EXPECT_EQ(store().getInt("magicpair_level_finish", 0), 1);
    // Three matches took 5 moves to 2 and the booster took none, so a win can come without a last
    // attempt.
    EXPECT_EQ(board()->getMoves(), 2);
}

TEST_F(MagicPairBoardTest, QuitGoesBackToTheStartPopupWithoutRefund) {
    // With a balance of 0, a refund of any size would show in the final ticket check.
    store().setInt("magicpair_run_ticket", 0);
    openBoard();
    ASSERT_TRUE(tapNode(button("close_button")));
    auto* quit = named<DispidMagicPairTrain>(LayerOnewayPair::kQuitName);
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(tapNode(childByEntry(popupPanel(quit->getRoot()), 319)));
    EXPECT_EQ(board(), nullptr);
    advance(0.4);
    EXPECT_NE(startPopup(), nullptr);
    EXPECT_EQ(tickets(), 0);
    EXPECT_EQ(Built_inOverflowPairStart::level(), 1);
}
