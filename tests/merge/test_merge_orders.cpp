// The merge orders: their number by the collection book's unlocks, generation
// from scripted draws, the saved form, the 4-hour refresh, the claim through the
// orders popup (with what the player holds counted afresh), the paid refresh and
// the order button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "merge/orders/ColdMergeOrder.h"
#include "merge/orders/ItemMergeMadam.h"
#include "merge/orders/ItemOrderMore.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/LayerReviewSet.h"
#include "merge/screens/TelephoneTipsTakeaway.h"
#include "tests/merge/MergeFixture.h"

using namespace engine;
using namespace mergetest;

namespace {

// Draws of three orders with only (1, 7) unlocked and 8 chains in play:
//   0: level 7, reward 1 of the table (4,000 coins), wants (1, 7) and (3, 4);
//   1: big magic-stone order: 2 stones of level 1 for (8, 10) and (5, 1);
//   2: level 7, reward 0 of the table (5 hints), wants (1, 7) and (8, 5).
const std::vector<int> kThreeOrders = {1, 0, 2, 3, 85, 1, 4, 0, 0, 5, 7, 4};
const char* kThreeOrdersText = "14*4000*1*7*3*4*29*2*8*10*5*1*2*5*1*7*8*5";

std::vector<int> shower() { return std::vector<int>(6 * 12, 2); }

class Orders : public MergeTest {
protected:
    void unlock(int type, int level) { LayerReviewSet::setDerived(mergeType(type), level, true); }

    void bindButton() {
        buttonNode = bindNode(ItemOrderMore::kLayoutEntry, Vec2(600, 1000));
        button = ItemOrderMore::create();
        button->setRootThan(buttonNode, scene());
    }
    // The board with these items, the three scripted orders and the order button.
    void openWithThreeOrders(const std::vector<Placed>& items) {
        unlock(1, 7);
        savePlate(items);
        openBoard();
        scriptRand(kThreeOrders);
        bindButton();
        ASSERT_EQ(ColdMergeOrder::datas.size(), 3u);
    }
    void openPopup() {
        ASSERT_TRUE(tapNode(button->getButton()));
        step(30);
        ASSERT_NE(popup(), nullptr);
    }
    ColdMergeOrder* popup() const { return dynamic_cast<ColdMergeOrder*>(scene()->getChildByName("LayerMergeOrder")); }
    ui::Text* slotText(int i, const char* name) {
        return dynamic_cast<ui::Text*>(
            find("LayerMergeOrder/MergeOrders/content/panel/scroll/cell_" + std::to_string(i) + "/" + name));
    }
    ::testing::AssertionResult claim(int i) { return tapNode(popup()->card(i)->getClaimButton()); }

    Node* buttonNode = nullptr;
    ItemOrderMore* button = nullptr;
};

TEST_F(Orders, TheNumberOfOrdersFollowsTheHighestUnlockPoint) {
    struct Case {
        int type, level, orders;
    };
    EXPECT_EQ(ColdMergeOrder::getUnlockFunctionalityCount(), 0);
    for (const Case& c : {Case{1, 7, 3}, Case{7, 9, 4}, Case{8, 13, 5}, Case{7, 14, 7}}) {
        unlock(c.type, c.level);
        EXPECT_EQ(ColdMergeOrder::getUnlockFunctionalityCount(), c.orders) << c.type << "/" << c.level;
    }
}

TEST_F(Orders, ThreeOrdersPutTheMagicStoneOrderSecondAndAreSavedAsSixNumbersEach) {
    unlock(1, 7);
    scriptRand(kThreeOrders);
    EXPECT_FALSE(ColdMergeOrder::MouseOrderData());  // nothing held
    EXPECT_EQ(store().getString(ColdMergeOrder::kOrdersKey), kThreeOrdersText);
    const MergeOrderData& stone = ColdMergeOrder::datas[1];
    EXPECT_EQ(stone.rewardItem, 29);
    EXPECT_EQ(stone.rewardCount, 2);
    EXPECT_EQ(stone.levelA, 10);

    // Loading reads them back; twelve numbers count as no saved orders.
    ColdMergeOrder::datas.clear();
    ColdMergeOrder::getOrderFeel();
    ASSERT_EQ(ColdMergeOrder::datas.size(), 3u);
    EXPECT_EQ(ColdMergeOrder::datas[2].rewardItem, 2);
    EXPECT_EQ(ColdMergeOrder::datas[2].typeB, 8);
    store().setString(ColdMergeOrder::kOrdersKey, "14*4000*1*7*3*4*29*2*8*10*5*1");
    ColdMergeOrder::datas.clear();
    scriptRand(kThreeOrders);
    ColdMergeOrder::getOrderFeel();
    EXPECT_EQ(store().getString(ColdMergeOrder::kOrdersKey), kThreeOrdersText);

    // A stored order the claim could not act on is not read.
    store().setString(ColdMergeOrder::kOrdersKey, "14*-900*1*7*3*4*29*2*8*10*5*1*2*5*1*7*8*5");
    ColdMergeOrder::datas.clear();
    ColdMergeOrder::getOrderFeel();
    EXPECT_EQ(ColdMergeOrder::datas.size(), 2u);
}

TEST_F(Orders, SevenOrdersNeverWantLevelTwelveOrThirteen) {
    unlock(7, 14);
    scriptRand({5, 6, 0, 0, 0, 0,  // level 12 is drawn again; 13 takes level 7's table
                2, 0, 0, 0, 0,     // a level-3 stone for (7, 13)
                7, 0, 0, 0, 0,     // level 14 for 60,000 coins
                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ColdMergeOrder::MouseOrderData();
    ASSERT_EQ(ColdMergeOrder::datas.size(), 7u);
    const int levels[] = {7, 13, 14, 7, 7, 7, 7};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(ColdMergeOrder::datas[i].levelA, levels[i]) << i;
    EXPECT_EQ(ColdMergeOrder::datas[0].rewardItem, 2);
    EXPECT_EQ(ColdMergeOrder::datas[1].rewardItem, 31);
    EXPECT_EQ(ColdMergeOrder::datas[1].typeA, 7);
    EXPECT_EQ(ColdMergeOrder::datas[2].rewardCount, 60000);
    EXPECT_EQ(ColdMergeOrder::datas[2].typeA, 7);  // the one chain unlocked at 14
    EXPECT_EQ(ColdMergeOrder::datas[0].typeA, 1);  // none unlocked at 7: the first chain that reaches it
}

TEST_F(Orders, TheRefreshPeriodRunsFourHoursAndRestartsWhenItRunsOutOrLiesTooFarAhead) {
    EXPECT_EQ(ColdMergeOrder::getRefreshQualityTime(), 14400);
    advanceClock(100);
    EXPECT_EQ(ColdMergeOrder::getRefreshQualityTime(), 14300);
    setDefaultDumpling(ColdMergeOrder::kEndKey, getLoopSecs() + 20000);
    EXPECT_EQ(ColdMergeOrder::getRefreshQualityTime(), 14400);
    advanceClock(14400);
    EXPECT_LT(ColdMergeOrder::getRefreshQualityTime(), 0);
    EXPECT_EQ(getDefaultCall(ColdMergeOrder::kEndKey, 0), getLoopSecs() + 14400);
}

TEST_F(Orders, TheOpenPopupRenewsTheOrdersWhenThePeriodRunsOut) {
    openWithThreeOrders({});
    openPopup();
    EXPECT_TRUE(find("LayerMergeOrder/MergeOrders/content/panel/scroll/cell_2")->isVisible());
    EXPECT_FALSE(find("LayerMergeOrder/MergeOrders/content/panel/scroll/cell_3")->isVisible());
    EXPECT_NEAR(find("LayerMergeOrder/MergeOrders/content/panel/scroll/cell_0")->getPositionY(), 521.28, 0.01);
    advanceClock(14400);
    scriptRand({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    step(61);
    EXPECT_EQ(ColdMergeOrder::datas[0].rewardItem, 2);  // renewed from the new draws
    EXPECT_EQ(dynamic_cast<ui::Text*>(find("LayerMergeOrder/MergeOrders/content/panel/time_label"))->getString(),
              "04:00:00");
}

TEST_F(Orders, AClaimTakesBothItemsGrantsAtOnceAndLeavesTheOrderForAgain) {
    openWithThreeOrders({{0, 0, 1, 7}, {1, 0, 3, 4}, {2, 0, 1, 7}});
    EXPECT_TRUE(button->getBadge()->isVisible());
    openPopup();
    EXPECT_EQ(slotText(0, "have_a")->getString(), "2");
    EXPECT_EQ(slotText(0, "have_b")->getTextColor(), Color4B(0, 65, 255, 255));
    EXPECT_EQ(slotText(0, "claim_button/Text")->getString(), getStringById(437));

    const int coins = ItemSouthCount::count();
    scriptRand(shower());
    ASSERT_TRUE(claim(0));
    EXPECT_EQ(ItemSouthCount::count(), coins + 4000);
    EXPECT_EQ(itemCount(), 1);  // one (1, 7) and the (3, 4) are gone
    EXPECT_EQ(ColdMergeOrder::datas.size(), 3u);
    EXPECT_EQ(slotText(0, "have_b")->getString(), "0");
    EXPECT_EQ(slotText(0, "have_b")->getTextColor(), Color4B(255, 0, 0, 255));
    EXPECT_EQ(slotText(0, "claim_button/Text")->getString(), getStringById(443));
    EXPECT_FALSE(button->getBadge()->isVisible());  // the board's save redrew it
    step(200);
    EXPECT_EQ(ItemSouthCount::count(), coins + 4000);  // the flight pays nothing more

    // Held again: claimed again.
    ASSERT_TRUE(board->addBoard(mergeType(3), 4));
    scriptRand(shower());
    ASSERT_TRUE(claim(0));
    EXPECT_EQ(ItemSouthCount::count(), coins + 8000);
    step(200);

    // Without the items the popup closes and nothing is taken.
    ASSERT_TRUE(claim(0));
    EXPECT_NE(playedPaths().back().find("aab_she_container"), std::string::npos);
    step(30);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(ItemSouthCount::count(), coins + 8000);
}

TEST_F(Orders, AClaimCountsWhatIsHeldNowNotWhatTheLastBoardSaveSaw) {
    store().setString(LayerCollectionStorage::kSlotsKey, "1*7*3*4");
    openWithThreeOrders({});
    openPopup();
    EXPECT_EQ(slotText(0, "claim_button/Text")->getString(), getStringById(437));
    // The stored (3, 4) goes without a board save.
    ASSERT_TRUE(LayerCollectionStorage::XsdItem(mergeType(3), 4));
    popup()->DeskDisplay();
    EXPECT_EQ(slotText(0, "have_b")->getString(), "0");
    EXPECT_EQ(slotText(0, "claim_button/Text")->getString(), getStringById(443));
    const int coins = ItemSouthCount::count();
    ASSERT_TRUE(claim(0));
    step(30);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(ItemSouthCount::count(), coins);
    EXPECT_EQ(store().getString(LayerCollectionStorage::kSlotsKey), "1*7*0*0*0*0");
}

TEST_F(Orders, MagicStonesNeedRoomOnTheBoardAndLandThere) {
    std::vector<Placed> items = fullBoardExcept({{6, 6}, {5, 6}});
    items.push_back({6, 6, 8, 10});
    items.push_back({5, 6, 5, 1});
    openWithThreeOrders(items);
    openPopup();
    // Both items taken would free two cells, but the room is counted first.
    ASSERT_TRUE(claim(1));
    EXPECT_EQ(TelephoneTipsTakeaway::contentString, getStringById(423));
    EXPECT_EQ(held(6, 6).type, 8);
    EXPECT_NE(popup(), nullptr);

    board->XsdItem(0, 0);
    board->XsdItem(1, 0);
    scriptRand({2, 2, 2, 2});
    ASSERT_TRUE(claim(1));
    EXPECT_EQ(held(0, 0).type, 15);
    EXPECT_EQ(held(1, 0).type, 15);
    EXPECT_EQ(held(0, 0).level, 1);
    EXPECT_FALSE(cell(6, 6)->hasItem());
    step(90);
}

TEST_F(Orders, ThePaidRefreshNeedsFiveHundredCoinsAndKeepsThePeriod) {
    openWithThreeOrders({});
    openPopup();
    const int end = getDefaultCall(ColdMergeOrder::kEndKey, 0);
    ItemSouthCount::BestsellerCount(499 - ItemSouthCount::count());
    ASSERT_TRUE(tapNode(find("LayerMergeOrder/MergeOrders/content/panel/redraw_button")));
    EXPECT_EQ(ItemSouthCount::count(), 499);
    EXPECT_EQ(store().getString(ColdMergeOrder::kOrdersKey), kThreeOrdersText);

    ItemSouthCount::BestsellerCount(501);
    advanceClock(60);
    scriptRand(std::vector<int>(12, 0));
    ASSERT_TRUE(tapNode(find("LayerMergeOrder/MergeOrders/content/panel/redraw_button")));
    EXPECT_EQ(ItemSouthCount::count(), 500);
    EXPECT_EQ(ColdMergeOrder::datas[0].rewardItem, 2);
    EXPECT_EQ(getDefaultCall(ColdMergeOrder::kEndKey, 0), end);
}

TEST_F(Orders, CardsFollowTheListThroughARefillAndTheFlightKeepsItsCopy) {
    openWithThreeOrders({{0, 0, 1, 7}, {1, 0, 8, 5}, {2, 0, 1, 7}});
    openPopup();
    ItemMergeMadam* card = popup()->card(2);
    // A board save reloads the list the cards show.
    board->saveMacro();
    ASSERT_EQ(card->order(), &ColdMergeOrder::datas[2]);

    // The hint reward flies while the list is renewed under it.
    scriptRand({2, 2, 2, 2});
    ASSERT_TRUE(claim(2));
    EXPECT_EQ(getDefaultCall("booster_count2", 3), 3 + 5);
    ItemSouthCount::BestsellerCount(1000);
    scriptRand(std::vector<int>(12, 0));
    ASSERT_TRUE(tapNode(find("LayerMergeOrder/MergeOrders/content/panel/redraw_button")));
    step(90);
    EXPECT_EQ(getDefaultCall("booster_count2", 3), 3 + 5);
}

TEST_F(Orders, TheButtonStaysLockedBeforeTheFirstUnlock) {
    savePlate({});
    openBoard();
    bindButton();
    EXPECT_FALSE(button->getButton()->isEnabled());
    EXPECT_TRUE(button->getLock()->isVisible());
    EXPECT_FALSE(button->getBadge()->isVisible());
    EXPECT_TRUE(ColdMergeOrder::datas.empty());
}

}  // namespace
