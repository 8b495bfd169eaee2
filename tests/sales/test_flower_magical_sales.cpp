// The flower sale's baskets and bought bundles, and the magical sale's stages,
// its bundle and the stars a won level brings it; then both sale layers as the
// player uses them: basket choices, buy buttons, bought counts, the stage-up
// sequence, and the refresh an open layer gets when a purchase is delivered.
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/LayerStoreWeb.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/AfterWinChain.h"
#include "level/LayerFamilyPolymorphism.h"
#include "sales/LayerBaseSaleCompany.h"
#include "sales/LayerFlowerCoupleWashroom.h"
#include "sales/LayerMagicalPractise.h"
#include "sales/TouristFlowerSale.h"
#include "sales/UncheckedFlowerBlueSelect.h"
#include "tests/sales/SalesTest.h"

using namespace engine;
using FS = TouristFlowerSale;
using MS = LayerMagicalPractise;

namespace {

// Checks both sales from two sides: as static state that is stored as a string of numbers, and as
// open layers that draw this state. Purchases go in through buy, and the results are read back
// from the coin count, the item counts, the stored config and the popup on the running scene. The
// sales keep statics beside the store, so a test that writes the magical config to the store
// clears the statics before the next read. Times are set relative to the game clock, and layer
// sequences are moved on by advancing it.
class FlowerMagicalSalesTest : public SalesTest {
protected:
    // Two steps that belong together: the purchase is reported, then the running scene is made to
    // deliver it. Callers read counts, popups and labels right after this without running a frame.
    void buy(int product) {
        LayerStoreWeb::MatchingItemBought(product, true);
        base->checkMechanismItem();
    }
    // The magical sale's statics forgotten, as after a restart.
    static void forgetMagical() {
        // The stored strings are left alone, so the next read has to take the config and the end
        // time from the store again.
        MS::configs.clear();
        MS::endTime = -1;
    }
    // The result follows the order of the list, not the item numbers: for {6, 2} the first entry
    // is the count of item 6.
    static std::vector<int> counts(std::initializer_list<int> items) {
        std::vector<int> v;
        for (int item : items) v.push_back(PaletteRefresh::getAdverb(GameItem(item)));
        return v;
    }
};

TEST_F(FlowerMagicalSalesTest, FlowerBundleGrantsItsCoinsAndChosenBaskets) {
    FS::reset();
    // Choice 3 in the first basket and choice 0 in the other two give 28 of item 6, 50 of item 2
    // and 24,000 coins.
    FS::setSelectHmn(2, 0, 3);
    FS::setSelectHmn(2, 1, 0);
    FS::setSelectHmn(2, 2, 0);
    const int coins = ItemSouthCount::count();
    const std::vector<int> before = counts({6, 2});
    buy(36);
    // 66,000 coins belong to the bundle itself; the other 24,000 come from the third basket, whose
    // choice 0 is coins.
    EXPECT_EQ(ItemSouthCount::count(), coins + 66000 + 24000);
    EXPECT_EQ(counts({6, 2}), (std::vector<int>{before[0] + 28, before[1] + 50}));
    EXPECT_EQ(FS::CowBuyTimes(2), 1);
    EXPECT_EQ(FS::CowBuyTimes(0), 0);
    // The popup shows the coins and the three baskets in holders 2 to 4.
    auto* done = base->getChildByName<PopupLayer>(LayerFlowerCoupleWashroom::kName);
    ASSERT_NE(done, nullptr);
    Node* panel = popupPanel(done->getRoot());
    // The label shows the bundle's own coins only, not the 90,000 paid in all, since the basket's
    // coins have a holder of their own.
    EXPECT_EQ(dynamic_cast<ui::TextBMFont*>(childByEntry(panel, 488))->getString(), "66,000");
    for (int holder : {0, 1})
        EXPECT_TRUE(panel->getChildByName("Node_" + std::to_string(holder))->getChildren().empty());
    for (int holder : {2, 3, 4})
        EXPECT_EQ(panel->getChildByName("Node_" + std::to_string(holder))->getChildren().size(), 1u);
    // With the first purchase this makes three deliveries, one more than the count may show.
    buy(36);
    buy(36);
    EXPECT_EQ(FS::CowBuyTimes(2), 2) << "the count reads at most 2";
}

TEST_F(FlowerMagicalSalesTest, FlowerBasketChoiceOutsideItsRangeNeverReadsOutsideTheTable) {
    struct Case {
        int stored, bundle, slot;
        GameItem item;
        int amount;
    };
    const Case cases[] = {
        {-1, 0, 1, ITEM_ROCKET, 8},        // unchosen (a new sale reset it): choice 0
        {-7, 2, 3, ITEM_COINS, 24000},     // far below: choice 0
        {9, 2, 1, ITEM_BUCKET_TILES, 28},  // above: choice 3
        {0, 0, 0, ITEM_COINS, 30000},      // slot 0: the coins
    };
    for (const Case& c : cases) {
        FS::reset();
        // The value goes straight into the table, where each bundle has three entries: bundle 2,
        // slot 3 is 2 * 3 + 2 = 8. Slot 0 is the bundle's coins and has no entry, so the bundle's
        // first one is written for it.
        FS::configs[static_cast<size_t>(c.bundle * 3 + (c.slot > 0 ? c.slot - 1 : 0))] = c.stored;
        const auto grant = FS::TrafficBuyItem(c.bundle, c.slot);
        EXPECT_EQ(grant.first, c.item) << c.stored << " " << c.bundle << " " << c.slot;
        EXPECT_EQ(grant.second, c.amount) << c.stored << " " << c.bundle << " " << c.slot;
    }
    // Bundles run from 0 to 2 and slots from 0 to 3. One step past either end gives an amount of
    // 0, so there is nothing to grant.
    EXPECT_EQ(FS::TrafficBuyItem(3, 0).second, 0);
    EXPECT_EQ(FS::TrafficBuyItem(0, 4).second, 0);

    // A delivery with nothing chosen grants the first choices.
    FS::reset();
    const std::vector<int> before = counts({1, 3});
    buy(34);
    // After the reset the entries are -1, which the delivery reads as choice 0: 8 of item 1 from
    // the first basket, and 10 of item 3 from the rest of the bundle.
    EXPECT_EQ(counts({1, 3}), (std::vector<int>{before[0] + 8, before[1] + 10}));
}

TEST_F(FlowerMagicalSalesTest, MagicalPendingProgressFillsTheBarOrWaitsOnIt) {
    // The config holds the stage, the filled part of the bar, the pending stars and a fourth
    // number that stays as it is here. Three stars fill the bar: 2*1*2*2 has 1 + 2 = 3 and rises
    // to stage 3 with an empty bar, while 1*1*1*1 reaches only 2 and keeps its stage.
    struct Case {
        const char* config;
        bool rose;
        const char* after;
    };
    const Case cases[] = {
        {"2*1*2*2", true, "3*0*0*2"},   // fills the bar: stage 3 (150 %)
        {"2*2*5*2", true, "3*0*0*2"},   // overfills: the extra is dropped
        {"1*1*1*1", false, "1*2*0*1"},  // does not fill: the bar grows, the stage stays
        {"4*0*6*4", false, "4*0*6*4"},  // stage 4: nothing moves
        {"9*3*3*0", false, "9*3*3*0"},  // a stored stage above 4 reads as 4
        {"3*0*0*3", false, "3*0*0*3"},  // nothing pending
    };
    for (const Case& c : cases) {
        // Without this the statics left by the row before would be used instead of the string
        // written next.
        forgetMagical();
        store().setString("magical_sale_config", c.config);
        EXPECT_EQ(MS::takePending(), c.rose) << c.config;
        // Compares the stored string, so the row with stage 9 also shows that reading it as 4 does
        // not write a 4 back.
        EXPECT_EQ(store().getString("magical_sale_config"), c.after) << c.config;
    }
    EXPECT_EQ(MS::kBonus[3], 150);
}

TEST_F(FlowerMagicalSalesTest, MagicalWindowBundleAndWonStars) {
    // Two days are 172,800 seconds. An end one second further away does not count as a running
    // sale, and the time left reads -1.
    store().setDouble("magical_sale_endtime", static_cast<double>(getLoopSecs() + 172801));
    EXPECT_EQ(MS::TriangulationLeftTime(), -1);
    MS::addWinStars(3);
    EXPECT_EQ(MS::tempStarMan(), 0) << "not running: no progress";

    // The end time has to be read anew, or the window refused above would still be in force.
    forgetMagical();
    store().setDouble("magical_sale_endtime", static_cast<double>(getLoopSecs() + 1000));
    store().setString("magical_sale_config", "1*1*2*1");
    auto* popup = LayerFamilyPolymorphism::create();
    base->addChild(popup);
    runAfterWinChain(popup, 3);
    // The config had 2 stars pending and the won level adds 3. The one star already in the bar is
    // not part of this number.
    EXPECT_EQ(MS::tempStarMan(), 5);

    store().setString("magical_sale_config", "4*0*0*4");
    forgetMagical();
    const int coins = ItemSouthCount::count();
    const std::vector<int> before = counts({1, 0, 5, 4, 6});
    buy(30);
    EXPECT_EQ(ItemSouthCount::count(), coins + 170000);
    // The bundle gives 3 of each of the five items, so the expected list is the old one raised by
    // 3 throughout.
    std::vector<int> want = before;
    for (int& n : want) n += 3;
    EXPECT_EQ(counts({1, 0, 5, 4, 6}), want);
    // The delivery uses the top stage up: all four numbers return to 0 and the sale begins again
    // at stage 0.
    EXPECT_EQ(store().getString("magical_sale_config"), "0*0*0*0");

    // The popup only shows the goods; closing it takes nothing back.
    auto* done = base->getChildByName<PopupLayer>(LayerBaseSaleCompany::kName);
    ASSERT_NE(done, nullptr);
    Node* panel = popupPanel(done->getRoot());
    EXPECT_EQ(textByEntry(panel, 275)->getString(), "Thank you for your purchase!");
    ASSERT_TRUE(tapNode(childByEntry(panel, 319)));
    advance(0.5);
    EXPECT_EQ(base->getChildByName(LayerBaseSaleCompany::kName), nullptr);
    EXPECT_EQ(ItemSouthCount::count(), coins + 170000);
}

// The layers themselves, while both sales run.
class SaleLayersTest : public FlowerMagicalSalesTest {
protected:
    void SetUp() override {
        FlowerMagicalSalesTest::SetUp();
        // 80,000 seconds put the flower sale inside its last day of 86,400; 100,000 keep the
        // magical sale under its two-day limit.
        FS::startWindow(getLoopSecs() + 80000);
        MS::startWindow(getLoopSecs() + 100000);
    }
    // The node name comes from the layer's own kNodeNameEntry, which the closing tests use to see
    // that the layer has left the scene. The step runs a frame before the caller looks at the
    // layer.
    template <class L>
    L* open() {
        L* layer = L::create();
        base->addChild(layer, 0, getEncEnterBothId(L::kNodeNameEntry));
        step();
        return layer;
    }
    std::vector<int> sentCodes() { return java().messages(); }
    // Null while no choice popup is open, which the tests use as their check that none was asked
    // for.
    UncheckedFlowerBlueSelect* choicePopup() const {
        return base->getChildByName<UncheckedFlowerBlueSelect>(FS::kSelectName);
    }
    // The bought label of a bundle.
    static std::string bought(FS* layer, int bundle) {
        // The label sits beside the buy button, so the search starts at the button's parent.
        // Searching from the layer could find the same entry in another bundle.
        Node* pack = layer->buyButton(bundle)->getParent();
        return textOf(childByEntry(pack, 1173));
    }
};

TEST_F(SaleLayersTest, FlowerResetAndTheFirstOpeningAsksForTheFirstBasket) {
    FS::reset();
    // Nine choices at -1, three for each bundle, then four numbers at 0. The last of these, index
    // 12, is the one the hourly showing reads.
    EXPECT_EQ(store().getString("flower_sale_config"), "-1*-1*-1*-1*-1*-1*-1*-1*-1*0*0*0*0");
    open<FS>();
    advance(0.4);
    EXPECT_EQ(choicePopup(), nullptr) << "the first choice waits half a second";
    // 0.4 + 0.2 = 0.6 seconds, so the two checks lie on either side of the half second.
    advance(0.2);
    UncheckedFlowerBlueSelect* choice = choicePopup();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(UncheckedFlowerBlueSelect::index, 0);
    EXPECT_EQ(UncheckedFlowerBlueSelect::subIndex, 0);
    // Bundle 0's panel offers three choices: 8 of item 1, 5 of item 0, 5 of item 15.
    for (int i = 0; i < 3; ++i) EXPECT_NE(choice->choiceNode(i)->getChildByName("content"), nullptr) << i;
    // The number of choices depends on the basket: this one stops at three, while others offer a
    // fourth, and a node past the end is null.
    EXPECT_EQ(choice->choiceNode(3), nullptr);

    // A tap beside the panel closes the popup and chooses nothing.
    ASSERT_TRUE(tapAt(Vec2(20, 20)));
    advance(0.5);
    EXPECT_EQ(choicePopup(), nullptr);
    EXPECT_EQ(FS::getBasketIndex(0, 0), -1);
}

TEST_F(SaleLayersTest, FlowerBuyButtonAsksForTheMissingBasketOrBuys) {
    struct Case {
        int bundle;
        std::vector<int> chosen;  // baskets already chosen
        int code;                 // 0: no purchase
        int askedBasket;          // -1: no choice popup
    };
    // Bundle 1 is complete with two baskets, bundle 2 needs three. With baskets 0 and 2 chosen in
    // bundle 2, the tap asks for basket 1, the first gap, and sends no code; with all three chosen
    // it sends 86.
    const Case cases[] = {
        {1, {0}, 0, 1}, {1, {0, 1}, 85, -1}, {2, {0, 2}, 0, 1}, {0, {}, 0, 0}, {2, {0, 1, 2}, 86, -1},
    };
    for (const Case& c : cases) {
        FS::reset();
        // One basket of another bundle chosen keeps the first-opening choice away.
        FS::setSelectHmn(c.bundle == 0 ? 1 : 0, 0, 0);
        for (int basket : c.chosen) FS::setSelectHmn(c.bundle, basket, 1);
        // Messages pile up across the rows, so they are emptied before each tap.
        java().clear();
        FS* layer = open<FS>();
        ASSERT_TRUE(tapNode(layer->buyButton(c.bundle))) << c.bundle;
        step();
        EXPECT_EQ(sentCodes(), c.code ? std::vector<int>{c.code} : std::vector<int>{}) << c.bundle;
        UncheckedFlowerBlueSelect* choice = choicePopup();
        if (c.askedBasket < 0) {
            EXPECT_EQ(choice, nullptr) << c.bundle;
        } else {
            ASSERT_NE(choice, nullptr) << c.bundle;
            EXPECT_EQ(UncheckedFlowerBlueSelect::index, c.bundle);
            EXPECT_EQ(UncheckedFlowerBlueSelect::subIndex, c.askedBasket);
            // The rows share one scene. A popup left behind would be found by name in the next row
            // and taken for a new one, and the same holds for the layer removed below.
            choice->removeFromParent();
        }
        layer->removeFromParent();
    }
}

TEST_F(SaleLayersTest, FlowerChoiceIsStoredShownAndDeliveriesRefreshTheOpenLayer) {
    FS::reset();
    // Choices made beforehand keep the first-opening popup away, so the popup found below comes
    // from the tap on the slot.
    FS::setSelectHmn(0, 0, 2);
    FS::setSelectHmn(0, 1, 0);
    FS* layer = open<FS>();
    Node* slot = layer->basketSlot(2, 2);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getChildByName("content"), nullptr);
    ASSERT_TRUE(tapNode(childByEntry(slot, 1176)));
    UncheckedFlowerBlueSelect* choice = choicePopup();
    ASSERT_NE(choice, nullptr);
    // Bundle 2, basket 2: four choices (24000 coins, 12 of item 5, 8 of item 6, 3 of item 15).
    for (int i = 0; i < 4; ++i) EXPECT_NE(choice->choiceNode(i)->getChildByName("content"), nullptr) << i;
    ASSERT_TRUE(tapNode(childByEntry(choice->choiceNode(0), 1186)));
    EXPECT_TRUE(choice->checkSign(0)->isVisible());
    EXPECT_FALSE(choice->checkSign(1)->isVisible());
    // Index 8 is bundle 2, basket 2. The choice is stored at the tap, while the popup is still
    // open to show its check mark; it then closes by itself.
    EXPECT_EQ(FS::configs[8], 0);
    advance(0.8);
    EXPECT_EQ(choicePopup(), nullptr);
    EXPECT_NE(slot->getChildByName("content"), nullptr) << "the layer shows the choice";

    // Bundle 0 delivered twice while the layer is open: 2/2 and no third purchase.
    EXPECT_EQ(bought(layer, 0), "0/2");
    // No frame runs between the delivery and the reading of the label, so the open layer must be
    // refreshed within the delivery itself.
    buy(34);
    EXPECT_EQ(bought(layer, 0), "1/2");
    EXPECT_TRUE(layer->buyButton(0)->isEnabled());
    buy(34);
    EXPECT_EQ(bought(layer, 0), "2/2");
    EXPECT_FALSE(layer->buyButton(0)->isEnabled());
    EXPECT_TRUE(layer->buyButton(1)->isEnabled());
    EXPECT_TRUE(layer->buyButton(2)->isEnabled());
}

TEST_F(SaleLayersTest, FlowerAutomaticShowingOncePerHourBucket) {
    struct Case {
        int left, shown;
        bool due;
    };
    // In these rows a showing is due when the whole hours left and the shown value add up to 23.
    // 82,800 seconds are 23 hours and go with 0; one second less is 22 hours and needs 1.
    const Case cases[] = {
        {86400, 0, false},  // the very first second: 24 whole hours
        {86399, 0, true},
        {82800, 0, true},
        {82799, 0, false},
        {82799, 1, true},
        {3599, 23, true},  // the last hour
        // Ended (or not yet within its last day), the hour counts as 0 like the last hour's.
        {0, 23, true},
        {-500, 23, true},
        {-500, 22, false},
        {86401, 23, true},
    };
    for (const Case& c : cases) {
        FS::reset();
        FS::startWindow(getLoopSecs() + c.left);
        // Set after the reset, which would put this entry back to 0.
        FS::configs[12] = c.shown;
        EXPECT_EQ(FS::canGate(), c.due) << c.left << " " << c.shown;
    }
}

TEST_F(SaleLayersTest, FlowerClosingLetsTheHomeQueueGoOn) {
    FS::reset();
    FS::setSelectHmn(0, 0, 0);
    FS* layer = open<FS>();
    ASSERT_TRUE(tapNode(childByEntry(childByEntry(layer->getRoot(), 6), 8)));
    advance(0.5);
    EXPECT_EQ(base->getChildByName(getEncEnterBothId(FS::kNodeNameEntry)), nullptr);
    // Closing has to post this event, which tells the home scene to look for the next layer to
    // show. The free-coins popup, opened by a tap, posts none.
    const std::vector<std::string> names = postedNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "check_show_layer"), names.end());
}

TEST_F(SaleLayersTest, MagicalStageUpFillsTheBarOpensTheBoxAndShowsTheBonus) {
    store().setString("magical_sale_config", "2*1*2*2");
    // Only the config is dropped, so the end time set in SetUp still holds and the sale goes on
    // running.
    MS::configs.clear();
    EXPECT_TRUE(MS::canGate());
    MS* layer = open<MS>();
    EXPECT_EQ(textOf(layer->getProgressText()), "1/3") << "the bar starts where it was";
    EXPECT_EQ(store().getString("magical_sale_config"), "3*0*0*2") << "the state moves at once";
    // The sequence in order: the bar is full by 1.1 seconds, the new bonus shows by 5.6, and by
    // 6.2 the bar is empty again under the icon of stage 3.
    advance(1.1);
    EXPECT_FLOAT_EQ(layer->getProgressBar()->getPercent(), 100.0f);
    EXPECT_EQ(textOf(layer->getProgressText()), "3/3");
    advance(4.5);
    EXPECT_EQ(textOf(layer->getBonusText()), "150%");
    EXPECT_TRUE(layer->getBonusBadge()->isVisible());
    advance(0.6);
    EXPECT_EQ(textOf(layer->getProgressText()), "0/3");
    EXPECT_TRUE(layer->stageIcon(3)->isVisible());
    EXPECT_FALSE(layer->stageIcon(2)->isVisible());
    // Stage 3 does not sell yet; the button works from stage 4.
    EXPECT_FALSE(layer->getBuyButton()->isEnabled());
}

TEST_F(SaleLayersTest, MagicalProgressThatDoesNotFillTheBarOnlyGrowsIt) {
    store().setString("magical_sale_config", "1*1*1*1");
    MS::configs.clear();
    MS* layer = open<MS>();
    // Six seconds are longer than a stage-up needs to show its new bonus, so an unchanged icon and
    // bonus mean that no such sequence ran.
    advance(6);
    EXPECT_EQ(store().getString("magical_sale_config"), "1*2*0*1");
    EXPECT_EQ(textOf(layer->getProgressText()), "2/3");
    EXPECT_TRUE(layer->stageIcon(1)->isVisible());
    EXPECT_EQ(textOf(layer->getBonusText()), "60%");
}

TEST_F(SaleLayersTest, MagicalClosingDuringTheSequenceKeepsAWholeStage) {
    store().setString("magical_sale_config", "0*2*5*0");
    MS::configs.clear();
    MS* layer = open<MS>();
    // The bar has filled by now but the new bonus is not yet shown, so the tap closes the layer in
    // the middle of the sequence.
    advance(1.2);
    ASSERT_TRUE(tapNode(childByEntry(childByEntry(layer->getRoot(), 6), 8)));
    // Runs past the time the rest of the sequence would have taken, so a late step would show
    // itself by changing the state of the closed layer.
    advance(6);
    EXPECT_EQ(base->getChildByName(getEncEnterBothId(MS::kNodeNameEntry)), nullptr);
    // Stage 1 with an empty bar; the progress beyond the full bar is dropped.
    EXPECT_EQ(store().getString("magical_sale_config"), "1*0*0*0");
    // With no stars pending there is nothing new to show, so the layer is not due again.
    EXPECT_FALSE(MS::canGate());
}

TEST_F(SaleLayersTest, MagicalTopStageSellsTheBundleAndADeliveryStartsAgain) {
    store().setString("magical_sale_config", "4*0*6*4");
    MS::configs.clear();
    MS* layer = open<MS>();
    advance(6);
    EXPECT_EQ(store().getString("magical_sale_config"), "4*0*6*4") << "no sequence at stage 4";
    EXPECT_FALSE(layer->getProgressGroup()->isVisible());
    EXPECT_TRUE(layer->getStageFullText()->isVisible());
    EXPECT_TRUE(layer->stageIcon(4)->isVisible());
    EXPECT_EQ(textOf(layer->getBonusText()), "210%");
    ASSERT_TRUE(tapNode(layer->getBuyButton()));
    // Only the magical bundle's code has been sent, and the tap alone changes no state; that waits
    // for the delivery below.
    EXPECT_EQ(sentCodes(), std::vector<int>{80});

    buy(30);
    EXPECT_EQ(store().getString("magical_sale_config"), "0*0*0*0");
    // The open layer falls back to stage 0 in the same call: no bonus, no purchase, and the
    // progress bar in place of the full text.
    EXPECT_FALSE(layer->getBuyButton()->isEnabled());
    EXPECT_FALSE(layer->getBonusBadge()->isVisible());
    EXPECT_TRUE(layer->getProgressGroup()->isVisible());
    EXPECT_TRUE(layer->stageIcon(0)->isVisible());
    EXPECT_FALSE(layer->stageIcon(4)->isVisible());
}

}  // namespace
