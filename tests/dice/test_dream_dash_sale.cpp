// The dream dash dice sale: its purchase codes, the delivery of the three packs in
// one pass with their complete popups, and the five-dice gift a purchase arms once
// a day.
#include "core/LayerStoreWeb.h"
#include "core/PopupKit.h"
#include "core/SceneRateDynamic.h"
#include "dice/dreamdash/InventionDreamDashHappenSaleComplete.h"
#include "dice/dreamdash/YellowDreamLeadJourneySale.h"
#include "engine/Director.h"
#include "engine/UIWidget.h"
#include "inventory/GameItem.h"
#include "inventory/PaletteRefresh.h"
#include "tests/dice/DreamDashTest.h"

using namespace engine;

namespace mjtest {
namespace {

// Follows a dice pack from the sale's buy button to the gift on the board. The scene is replaced
// by a SceneRateDynamic, because its checkMechanismItem delivers paid packs and holds their
// complete popups. A purchase is imitated by pay, which marks products 20 to 22 as bought; the
// next checkMechanismItem credits the items, clears the marks and adds a popup for each pack.
// Closing such a popup tells the open board about its dice and may bring up the gift, so those
// tests open the board first.
class DreamDashSaleTest : public DreamDashTest {
protected:
    void SetUp() override {
        DreamDashTest::SetUp();
        base = SceneRateDynamic::create();
        director()->replaceScene(base);
        // Lets the new scene settle in before a test adds children to it or taps on them.
        step();
    }
    // Sets the mark only; nothing is credited until checkMechanismItem runs.
    void pay(int product) { store().setInt(LayerStoreWeb::ledgerKey(product), 1); }
    // Picks the complete popups out of the scene's children by type. They keep the child order,
    // which the delivery test relies on to match popup 0 with the first pack.
    std::vector<InventionDreamDashHappenSaleComplete*> completes() const {
        std::vector<InventionDreamDashHappenSaleComplete*> out;
        for (Node* child : base->getChildren())
            if (auto* p = dynamic_cast<InventionDreamDashHappenSaleComplete*>(child)) out.push_back(p);
        return out;
    }
    ::testing::AssertionResult closeComplete(InventionDreamDashHappenSaleComplete* popup) {
        return tapNode(childByEntry(childByEntry(childByEntry(popup->getRoot(), kPopupContent), 597), 638));
    }
    // Set anew for each test; the director holds the scene, so nothing is deleted here.
    SceneRateDynamic* base = nullptr;
};

TEST_F(DreamDashSaleTest, BuyButtonsSendCodes70To72) {
    YellowDreamLeadJourneySale* sale = YellowDreamLeadJourneySale::create();
    base->addChild(sale, 0, "sale");
    step();
    Node* panel = childByEntry(childByEntry(sale->getRoot(), kPopupContent), 597);
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(tapNode(childByEntry(panel->getChildByName("bubble_" + std::to_string(i)), 2530)));
    // The exact list also proves that each tap sent one message and no more.
    EXPECT_EQ(java().messages(), (std::vector<int>{70, 71, 72}));
    EXPECT_EQ(text(dynamic_cast<ui::Text*>(
                  childByEntry(panel->getChildByName("bubble_3"), 2530)->getChildByName("mub_1"))),
              "$ 11.99");
    // Closing removes the sale 0.3667 s after the tap.
    ASSERT_TRUE(tapNode(childByEntry(panel, 605)));
    // The checks at 0.35 s and 0.40 s lie on either side of that moment.
    advance(0.35);
    EXPECT_NE(base->getChildByName("sale"), nullptr);
    advance(0.05);
    EXPECT_EQ(base->getChildByName("sale"), nullptr);
}

// The coin purchase nothing calls: with the price covered it pays pack 3 at once,
// and the buy buttons wait until its third reward has landed; too few coins buy
// nothing.
TEST_F(DreamDashSaleTest, CoinPurchasePaysThePackAndHoldsTheButtonsUntilTheThirdRewardLands) {
    YellowDreamLeadJourneySale* sale = YellowDreamLeadJourneySale::create();
    base->addChild(sale);
    step();
    // Exactly the price of pack 3: an equal amount is enough and leaves 0.
    store().setInt("goldCount", 120000);
    store().setInt("dice_count", 3);
    const int rockets = PaletteRefresh::getAdverb(ITEM_ROCKET);
    const int tiles = PaletteRefresh::getAdverb(ITEM_HINT_TILES);
    const int hints = PaletteRefresh::getAdverb(ITEM_HINT);
    scriptRand(std::vector<int>(64, 0));  // the curve points of the four flights
    // The argument counts from 0, so 2 is pack 3.
    sale->getJourneyAa(2);
    // Checked before any time passes: price and items are booked within the call, and the flights
    // only show them. Closing the sale during a flight costs the player nothing.
    EXPECT_EQ(store().getInt("goldCount", -1), 0);
    EXPECT_EQ(GameDreamHat::getInfiniteCount(), 23);
    // This path has its own item list for pack 3: rockets, hint tiles and hints. The delivery of
    // product 22 gives bucket tiles, rockets and shuffles instead.
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET), rockets + 15);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT_TILES), tiles + 11);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT), hints + 11);
    Node* panel = childByEntry(childByEntry(sale->getRoot(), kPopupContent), 597);
    Node* buy = childByEntry(panel->getChildByName("bubble_1"), 2530);
    // Still busy at 1.7 s and free by 1.9 s, which brackets the landing of the third reward.
    advance(1.7);
    ASSERT_TRUE(sale->isBusy());
    // The tap does reach the button, but the busy sale sends no message.
    ASSERT_TRUE(tapNode(buy));
    EXPECT_TRUE(java().messages().empty());
    advance(0.2);
    EXPECT_FALSE(sale->isBusy());

    // With 0 coins left pack 1 is not covered. The sale must not turn busy here, as no flight
    // would come to release the buttons.
    sale->getJourneyAa(0);
    EXPECT_EQ(GameDreamHat::getInfiniteCount(), 23);
    EXPECT_FALSE(sale->isBusy());
}

TEST_F(DreamDashSaleTest, OnePassDeliversEveryPaidPackWithItsCompletePopup) {
    for (int p : {20, 21, 22}) pay(p);
    base->checkMechanismItem();
    // Each sum starts from the 3 in stock and adds the packs in order; rockets, for example, get 5
    // from the first and 11 from the third.
    EXPECT_EQ(GameDreamHat::getInfiniteCount(), 3 + 6 + 12 + 20);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET), 3 + 5 + 11);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT), 3 + 9);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING), 3 + 9);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_SHUFFLE), 3 + 9 + 11);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_BUCKET_TILES), 3 + 15);
    // A cleared mark keeps the next pass from delivering the same purchase again.
    for (int p : {20, 21, 22}) EXPECT_FALSE(LayerStoreWeb::LowItemBought(p)) << p;

    // Slot numbers count from 1. The three lists run in parallel: entry n of labels and of places
    // belongs to entry n of slots.
    struct Shown {
        std::vector<int> slots;
        std::vector<std::string> labels;
        std::vector<Vec2> places;
    };
    // Three visible slots stand in a row, 150 apart; four stand at the corners of a rectangle.
    const Shown shown[3] = {
        {{1, 2, 3}, {"X6", "X5", "X9"}, {Vec2(-152, 20.49f), Vec2(-2, 20.49f), Vec2(148, 20.49f)}},
        {{1, 4, 5}, {"X12", "X9", "X9"}, {Vec2(-152, 20.49f), Vec2(-2, 20.49f), Vec2(148, 20.49f)}},
        {{1, 2, 5, 6},
         {"X20", "X15", "X11", "X11"},
         {Vec2(-106, 66.52f), Vec2(-106, -60), Vec2(100.77f, -60), Vec2(100.77f, 66.53f)}},
    };
    std::vector<InventionDreamDashHappenSaleComplete*> popups = completes();
    ASSERT_EQ(popups.size(), 3u);
    for (int pack = 0; pack < 3; ++pack) {
        // Index of the next expected visible slot; hidden slots do not move it. Places go by this
        // rank and not by slot number: pack 2 shows slots 1, 4 and 5, so slot 4 takes the second
        // place at (-2, 20.49).
        size_t next = 0;
        for (int j = 1; j <= 6; ++j) {
            Node* slot = popups[pack]->getSlot(j - 1);
            const bool visible = next < shown[pack].slots.size() && shown[pack].slots[next] == j;
            EXPECT_EQ(slot->isVisible(), visible) << "pack " << pack << " slot " << j;
            if (!visible) continue;
            EXPECT_EQ(slot->getPosition(), shown[pack].places[next]) << "pack " << pack << " slot " << j;
            EXPECT_EQ(text(textByEntry(slot, 664)), shown[pack].labels[next]);
            ++next;
        }
    }
}

TEST_F(DreamDashSaleTest, DiceBoughtWithoutDiceBringTheRollButtonBack) {
    layPlainBoard();
    store().setInt("dice_count", 0);
    store().setInt("intervalFirstBuyTime", getLoopSecs());  // no gift today
    GameDreamHat* board = openBoard();
    // The starting point has to hold, or the button's return below would prove nothing.
    ASSERT_FALSE(board->getRollButton()->isVisible());
    pay(22);
    base->checkMechanismItem();
    ASSERT_TRUE(closeComplete(completes().at(0)));
    // 0.4 s for the popup to close, then 0.6 s for the board to take up the new dice.
    advance(0.4 + 0.6);
    EXPECT_EQ(text(board->getDiceLabel()), "20");
    EXPECT_TRUE(board->getRollButton()->isVisible());
    EXPECT_FALSE(board->getNoDicePanel()->isVisible());
}

TEST_F(DreamDashSaleTest, ClosingACompletePopupArmsTheFiveDiceGiftOnceADay) {
    layPlainBoard();
    GameDreamHat* board = openBoard();
    pay(20);
    base->checkMechanismItem();
    ASSERT_TRUE(closeComplete(completes().at(0)));
    advance(0.4);
    EXPECT_TRUE(completes().empty());
    // The moment of the gift is stored, and later purchases are measured against it.
    EXPECT_EQ(stored("intervalFirstBuyTime"), getLoopSecs());
    ASSERT_NE(board->getDiceGiftPopup(), nullptr);
    EXPECT_EQ(diceGiftCount(board), "x5");
    ASSERT_TRUE(claimDiceGift(board));
    // 3 at the start, 6 from the pack and 5 from the gift make 14.
    EXPECT_EQ(GameDreamHat::getInfiniteCount(), 3 + 6 + 5);
    // The flag is static and outlives the board, so it has to be down after the claim or the gift
    // could come again.
    EXPECT_FALSE(GameDreamHat::bFirstBuy);

    // A second purchase the same day: dice and boosters, no gift.
    advanceClock(86399);
    pay(21);
    base->checkMechanismItem();
    // Drops the posts made so far, so the list below holds just what closing the popup causes.
    NotificationCenter::instance().clearPosts();
    ASSERT_TRUE(closeComplete(completes().at(0)));
    advance(0.4);
    EXPECT_EQ(postedNames(), std::vector<std::string>{"add_dice_num"});
    EXPECT_EQ(board->getDiceGiftPopup(), nullptr);
    // 14 + 12 = 26: the pack's dice without another 5.
    EXPECT_EQ(GameDreamHat::getInfiniteCount(), 14 + 12);
}

}  // namespace
}  // namespace mjtest
