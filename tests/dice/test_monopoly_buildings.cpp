// Monopoly buildings, the big reward and the popups: the for-sale panel, the
// build sequence, the building reward, the gift boxes, the level-win panel and
// the home icon.
#include <algorithm>

#include "core/RulerPublicStaticShow.h"
#include "dice/monopoly/LayerPseudoItems.h"
#include "dice/monopoly/LayerSupposeWin.h"
#include "dice/monopoly/TombReward3GiftLoad.h"
#include "dice/monopoly/thanRiddle.h"
#include "engine/Layouts.h"
#include "engine/UILoadingBar.h"
#include "engine/UIWidget.h"
#include "inventory/GameItem.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/ItemStarScared.h"
#include "tests/dice/MonopolyTest.h"

using namespace engine;

namespace mjtest {
namespace {

using Board = LayerAvenueBeginning;

// Looks through the direct children in order and gives the first one that casts to T, or null when
// none does. Deeper nodes are not searched, so a null answer proves a popup gone from this parent
// alone.
template <class T>
T* childOf(Node* parent) {
    for (Node* n : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(n)) return t;
    return nullptr;
}

// Answers null while the board has no sale panel, which is the case once twelve buildings stand.
Node* buyButton(Board* board) {
    Node* panel = board->getSalePanel();
    return panel ? panel->getChildByName("piece_buy_button") : nullptr;
}

// A missing panel, a missing group or a caption that is no Text all end in null instead of a
// crash, so callers assert on the result first.
ui::Text* priceLabel(Board* board) {
    Node* group = board->getSalePanel() ? board->getSalePanel()->getChildByName("last_day_badge") : nullptr;
    return group ? dynamic_cast<ui::Text*>(group->getChildByName("price_caption")) : nullptr;
}

TEST_F(MonopolyTest, PriceTurnsAffordableWithSparkleAt3000) {
    struct Case {
        int cash;
        Color4B colour;
        bool sparkle, roll;
    };
    // The two amounts lie on either side of the price of 3000, so having exactly 3000 must count
    // as enough. With 2999 the caption is red and the roll button shows; with 3000 the sparkle
    // takes over and the roll button is hidden.
    for (const Case& c :
         {Case{2999, Color4B(255, 0, 0, 255), false, true}, Case{3000, Color4B(194, 114, 218, 255), true, false}}) {
        setState(3, c.cash);
        Board* board = openBoard();
        ASSERT_NE(priceLabel(board), nullptr);
        EXPECT_EQ(text(priceLabel(board)), "3000");
        EXPECT_EQ(priceLabel(board)->getTextColor(), c.colour) << c.cash;
        EXPECT_EQ(board->getSalePanel()->getChildByName("sale_sparkle") != nullptr, c.sparkle) << c.cash;
        EXPECT_EQ(board->getRollButton()->isVisible(), c.roll) << c.cash;
        // Removed before the next case stores its cash, so that openBoard builds a panel from the
        // new amount.
        board->removeFromParent();
    }
}

// Closing works during the construction: the payment and the building, stored
// together at the tap, stay through a restart; no reward popup opens.
TEST_F(MonopolyTest, CloseDuringTheConstructionKeepsTheBuildingThroughARestart) {
    setState(0, 3500);
    Board* board = openBoard();
    ASSERT_TRUE(tapNode(buyButton(board)));
    // One second falls inside the build: the test below finds the plot sign gone by 0.3 s and the
    // reward open by 3.95 s.
    advance(1.0);
    ASSERT_TRUE(tapNode(board->getCloseButton()));
    // Brings the time since the purchase to 4.5 s, later than the 3.95 s by which an undisturbed
    // build has opened its reward, so a popup still on its way would have set isMonopoly.
    advance(3.5);
    EXPECT_EQ(scene()->getChildByName(Board::kBoardName), nullptr);
    EXPECT_FALSE(Board::isMonopoly);

    restartEngine();
    // 3500 less the price of 3000. After the restart the numbers can come from the store alone.
    EXPECT_EQ(Board::cashVector(), 500);
    EXPECT_EQ(Board::finishReferCount(), 1);
    board = openBoard();
    EXPECT_TRUE(board->getBuilding(0)->isVisible());
    EXPECT_FALSE(board->getPlotSign(0)->isVisible());
    EXPECT_EQ(text(priceLabel(board)), "8000");
}

TEST_F(MonopolyTest, BuyingBuildsThenOpensTheBuildingRewardWhichPaysAndRefreshes) {
    setState(0, 3500);
    const int coins = ItemSouthCount::count();
    Board* board = openBoard();
    ASSERT_TRUE(tapNode(buyButton(board)));
    EXPECT_EQ(Board::cashVector(), 500);
    EXPECT_EQ(Board::finishReferCount(), 1);  // stored with the payment
    // The checks follow the build from the tap: at 0.2 s the sign still stands, at 0.3 s it is
    // gone with no building yet, at 2.1 s the building shows and at 3.95 s the reward is open.
    advance(0.2);
    EXPECT_TRUE(board->getPlotSign(0)->isVisible());
    advance(0.1);
    EXPECT_FALSE(board->getPlotSign(0)->isVisible());
    EXPECT_FALSE(board->getBuilding(0)->isVisible());
    advance(1.8);
    EXPECT_TRUE(board->getBuilding(0)->isVisible());
    // Must be scripted before the next advance, because the reward is created, and draws its
    // booster, within it.
    scriptRand({4});  // the booster of the reward
    advance(1.85);
    auto* reward = childOf<LayerPseudoItems>(board);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(Board::isMonopoly);
    EXPECT_EQ(reward->item(1), 4);

    const int boosters = PaletteRefresh::getAdverb(ITEM_HINT_TILES);
    // The script held a single number, so draws made while the reward is collected come from a
    // seeded generator instead.
    platform::useRandGenerator(1);
    ASSERT_TRUE(tapNode(reward->collectButton()));
    advance(2.4);
    EXPECT_EQ(childOf<LayerPseudoItems>(board), nullptr);
    EXPECT_FALSE(Board::isMonopoly);
    EXPECT_EQ(ItemSouthCount::count(), coins + 2000);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT_TILES), boosters + 1);
    // The die of the reward brings the roll button back.
    EXPECT_EQ(Board::HometownCount(), 1);
    advance(0.5);
    EXPECT_TRUE(board->getRollButton()->isVisible());
    EXPECT_EQ(text(priceLabel(board)), "8000");
    // The next building can be bought from the same panel.
    store().setInt("monopoly_cash_count", 8000);
    // The cash went straight into the store, past the board, so the panel is told to update before
    // the tap. 8000 is exactly the second price.
    board->updateBuildBenefitBoard(kBoardAppear);
    ASSERT_TRUE(tapNode(buyButton(board)));
    EXPECT_EQ(Board::finishReferCount(), 2);
}

TEST_F(MonopolyTest, BuyIsIgnoredWhenTooPoorOrTheBoardIsFull) {
    setState(3, 2999);
    Board* board = openBoard();
    // Calls the handler directly, so the refusal under test is the handler's own and does not
    // depend on whether the button can be tapped.
    board->onButonsTb(buyButton(board), ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(Board::cashVector(), 2999);
    EXPECT_EQ(Board::finishReferCount(), 0);
    board->removeFromParent();

    // A stale panel after the twelfth building stood: nothing left to sell.
    setState(3, 30000, 11);
    // With eleven buildings the panel still offers the twelfth, which gives a live button to keep
    // while the stored count moves on.
    board = openBoard();
    Node* stale = buyButton(board);
    ASSERT_NE(stale, nullptr);
    store().setInt("monopoly_finish_count", 12);
    board->onButonsTb(stale, ui::Widget::TouchEventType::ENDED);
    // Long enough for a whole build, whose reward opens by 3.95 s, so a purchase wrongly begun
    // would show up here.
    advance(4.0);
    EXPECT_EQ(Board::cashVector(), 30000);
    EXPECT_EQ(Board::finishReferCount(), 12);
    EXPECT_EQ(childOf<LayerPseudoItems>(board), nullptr);
}

TEST_F(MonopolyTest, BigRewardPaysExtraCoinsPlus40000AndStartsAFreshBoard) {
    // In order: 1 die, 700 cash, 12 buildings, position 9, 7 points and 5000 extra coins. The
    // panel must then show 5000 + 40000 = 45000.
    setState(1, 700, 12, 9, 7, 5000);
    const int coins = ItemSouthCount::count();
    Board* board = openBoard();
    Node* panel = board->getChildByName(Board::kBigRewardName);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(board->getSalePanel(), nullptr);
    Node* collect = find("layerMonopoly/ui_dream_dash_level_complete/house_content/collect_button");
    auto* amount = dynamic_cast<ui::Text*>(
        find("layerMonopoly/ui_dream_dash_level_complete/house_content/big_amount_group/big_amount"));
    EXPECT_EQ(text(amount), "45000");
    platform::useRandGenerator(1);
    ASSERT_TRUE(tapNode(collect));
    // Sent to the handler at once, before the panel has gone. A double payment would show in the
    // coin count at the end.
    board->onButonsTb(collect, ui::Widget::TouchEventType::ENDED);  // a second press pays nothing more
    advance(0.4);
    EXPECT_NE(childOf<RulerPublicStaticShow>(board), nullptr);
    EXPECT_EQ(board->getChildByName(Board::kBigRewardName), nullptr);
    for (const char* key : {"monopoly_user_pos", "monopoly_cash_count", "monopoly_finish_count", "monopoly_extra_coin"})
        EXPECT_EQ(stored(key), 0) << key;
    // The reset clears the board's progress but not the points, which stay 7, while the dice go
    // from 1 to 3.
    EXPECT_EQ(Board::HometownCount(), 3);
    EXPECT_EQ(Board::ticket(), 7);
    EXPECT_EQ(text(priceLabel(board)), "3000");
    // Coins are counted only after the coin animation, found on the board above, has had time to
    // finish.
    advance(3.0);
    EXPECT_EQ(ItemSouthCount::count(), coins + 45000);
}

TEST_F(MonopolyTest, GiftPopupOpensThreeOfFourAndGrantsThose) {
    setState(0, 0);
    Board* board = openBoard();
    scriptRand({8, 3, 0, 2, 5});  // box 1: item 8 for 13 minutes; boxes 2..4: items 0, 2, 5
    auto* gift = TombReward3GiftLoad::create();
    board->addChild(gift, 1);
    EXPECT_EQ(gift->amount(0), 13);
    advance(1.5);
    auto* counter =
        dynamic_cast<ui::Text*>(gift->getRoot()->getChildByName("house_content")->getChildByName("title_label"));
    EXPECT_EQ(text(counter), "(0/3)");
    // Counts are taken before the first tap, so a grant is noticed whether it comes with the tap
    // or with the collect button.
    const int shuffles = PaletteRefresh::getAdverb(ITEM_SHUFFLE);
    const int hints = PaletteRefresh::getAdverb(ITEM_HINT);
    const int buckets = PaletteRefresh::getAdverb(ITEM_ROCKET_TILES);
    for (int box = 0; box < 3; ++box) {
        ASSERT_TRUE(tapNode(gift->boxButton(box)));
        EXPECT_EQ(text(counter), "(" + std::to_string(box + 1) + "/3)");
    }
    EXPECT_FALSE(tapNode(gift->boxButton(0)));  // opened: disabled
    // Goes round the button's enabled state: with three boxes open, the handler itself must refuse
    // the fourth.
    gift->onPopupTouch(gift->boxButton(3), ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(gift->opened(3));
    platform::useRandGenerator(1);
    ASSERT_TRUE(tapNode(gift->collectButton()));
    advance(2.4);
    EXPECT_EQ(childOf<TombReward3GiftLoad>(board), nullptr);
    // The first box is a timed item: its 13 minutes are kept as 780 seconds.
    EXPECT_EQ(PaletteRefresh::getUnlimitedLeftGermany(ITEM_UNLIMITED_HINT_TILES), 13 * 60);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_SHUFFLE), shuffles + 1);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT), hints + 1);
    // The fourth box stayed shut, so its booster is not granted.
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET_TILES), buckets);
}

TEST_F(MonopolyTest, WinPanelBanksStarsAndRunsTheBarWithItsWrap) {
    struct Case {
        int points, stars;
        const char* label;
        float percent;
        int diceShown;
    };
    const Case cases[] = {
        {10, 3, "1/12", 100.0f / 12, 3 + 3},  // passes 12: wraps, 3 more dice
        {0, 0, "0/12", 0, 3},                 // nothing moves
        {11, 1, "0/12", 0, 3 + 3},            // wraps and ends empty
        {4, 2, "6/12", 50, 3},
    };
    for (const Case& c : cases) {
        // The first argument is the 3 dice already held and the last the points before the win.
        // With 10 points and 3 stars the total is 13: one full bar of 12 gives 3 dice and 1 point
        // stays on the bar.
        setState(3, 0, 0, 0, c.points);
        ItemStarScared::starsCount = c.stars;
        Node* panel = LayerSupposeWin::forWin(c.stars);
        ASSERT_NE(panel, nullptr);
        scene()->addChild(panel);
        auto* win = static_cast<LayerSupposeWin*>(panel);
        // Checked before any time passes: the stars are banked when the panel is made, not when
        // the bar finishes, and the stored total is not wrapped at 12.
        EXPECT_EQ(Board::ticket(), c.points + c.stars);
        advance(2.0);
        EXPECT_EQ(text(win->getPointsLabel()), c.label) << c.points << "+" << c.stars;
        EXPECT_NEAR(win->getBar()->getPercent(), c.percent, 0.01) << c.points << "+" << c.stars;
        // The pin follows the end of the bar over a width of 222, so 50 percent puts it at 111.
        EXPECT_NEAR(win->getStarPin()->getPositionX(), c.percent / 100 * 222, 0.01);
        EXPECT_EQ(text(win->getDiceLabel()), std::to_string(c.diceShown));
        panel->removeFromParent();
    }
    // An end in the past means no round is running, so there is no panel to show.
    endIn(-1);
    EXPECT_EQ(LayerSupposeWin::forWin(3), nullptr);
}

TEST_F(MonopolyTest, HomeIconShowsDiceAvailableAndHidesWhenTheRoundEnds) {
    Node* anchor = Layouts::createNode("dice/monopoly_icon.csb");
    scene()->addChild(anchor);
    auto* icon = thanRiddle::create();
    setState(0, 0, 0, 0, 11);
    // The checks below come with no advance between, so this call must already fill in the icon.
    // 11 points are one short of a die and leave the badge hidden.
    icon->setRootThan(anchor, scene());
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_FALSE(icon->getBadge()->isVisible());
    store().setInt("monopoly_ticket", 12);
    // Nothing tells the icon about the store's new value; it picks the change up by itself within
    // a second.
    advance(1.0);
    EXPECT_TRUE(icon->getBadge()->isVisible());
    EXPECT_EQ(text(icon->getBadgeLabel()), "3");

    endIn(2);
    advance(1.0);
    EXPECT_TRUE(anchor->isVisible());
    // Moves the clock past the end; the advance after it gives the icon time to notice.
    advanceClock(2);
    advance(1.0);
    EXPECT_FALSE(anchor->isVisible());
    EXPECT_EQ(text(icon->getCountdownLabel()), "00:00:00");

    endIn(1000);
    // Refreshes at once, so the anchor is back for the tap without waiting for the icon's own
    // update.
    icon->DeskDisplay();
    ASSERT_TRUE(tapNode(find("MonopolyIcon/button")));
    EXPECT_NE(scene()->getChildByName(Board::kBoardName), nullptr);
}

}  // namespace
}  // namespace mjtest
