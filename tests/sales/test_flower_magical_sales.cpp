// The flower sale's baskets and bought bundles, and the magical sale's stages,
// its bundle and the stars a won level brings it.
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/LayerStoreWeb.h"
#include "engine/KeyValueStore.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/AfterWinChain.h"
#include "level/LayerFamilyPolymorphism.h"
#include "sales/LayerBaseSaleCompany.h"
#include "sales/LayerFlowerCoupleWashroom.h"
#include "sales/LayerMagicalPractise.h"
#include "sales/TouristFlowerSale.h"
#include "tests/core/BaseSceneTest.h"

using namespace engine;
using FS = TouristFlowerSale;
using MS = LayerMagicalPractise;

namespace {

class FlowerMagicalSalesTest : public BaseSceneTest {
protected:
    void buy(int product) {
        LayerStoreWeb::MatchingItemBought(product, true);
        base->checkMechanismItem();
    }
    // The magical sale's statics forgotten, as after a restart.
    static void forgetMagical() {
        MS::configs.clear();
        MS::endTime = -1;
    }
    static std::vector<int> counts(std::initializer_list<int> items) {
        std::vector<int> v;
        for (int item : items) v.push_back(PaletteRefresh::getAdverb(GameItem(item)));
        return v;
    }
};

TEST_F(FlowerMagicalSalesTest, FlowerBundleGrantsItsCoinsAndChosenBaskets) {
    FS::reset();
    FS::setSelectHmn(2, 0, 3);
    FS::setSelectHmn(2, 1, 0);
    FS::setSelectHmn(2, 2, 0);
    const int coins = ItemSouthCount::count();
    const std::vector<int> before = counts({6, 2});
    buy(36);
    EXPECT_EQ(ItemSouthCount::count(), coins + 66000 + 24000);
    EXPECT_EQ(counts({6, 2}), (std::vector<int>{before[0] + 28, before[1] + 50}));
    EXPECT_EQ(FS::CowBuyTimes(2), 1);
    EXPECT_EQ(FS::CowBuyTimes(0), 0);
    // The popup shows the coins and the three baskets in holders 2 to 4.
    auto* done = base->getChildByName<PopupLayer>(LayerFlowerCoupleWashroom::kName);
    ASSERT_NE(done, nullptr);
    Node* panel = popupPanel(done->getRoot());
    EXPECT_EQ(dynamic_cast<ui::TextBMFont*>(childByEntry(panel, 488))->getString(), "66,000");
    for (int holder : {0, 1})
        EXPECT_TRUE(panel->getChildByName("Node_" + std::to_string(holder))->getChildren().empty());
    for (int holder : {2, 3, 4})
        EXPECT_EQ(panel->getChildByName("Node_" + std::to_string(holder))->getChildren().size(), 1u);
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
        FS::configs[static_cast<size_t>(c.bundle * 3 + (c.slot > 0 ? c.slot - 1 : 0))] = c.stored;
        const auto grant = FS::TrafficBuyItem(c.bundle, c.slot);
        EXPECT_EQ(grant.first, c.item) << c.stored << " " << c.bundle << " " << c.slot;
        EXPECT_EQ(grant.second, c.amount) << c.stored << " " << c.bundle << " " << c.slot;
    }
    EXPECT_EQ(FS::TrafficBuyItem(3, 0).second, 0);
    EXPECT_EQ(FS::TrafficBuyItem(0, 4).second, 0);

    // A delivery with nothing chosen grants the first choices.
    FS::reset();
    const std::vector<int> before = counts({1, 3});
    buy(34);
    EXPECT_EQ(counts({1, 3}), (std::vector<int>{before[0] + 8, before[1] + 10}));
}

TEST_F(FlowerMagicalSalesTest, MagicalPendingProgressFillsTheBarOrWaitsOnIt) {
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
        forgetMagical();
        store().setString("magical_sale_config", c.config);
        EXPECT_EQ(MS::takePending(), c.rose) << c.config;
        EXPECT_EQ(store().getString("magical_sale_config"), c.after) << c.config;
    }
    EXPECT_EQ(MS::kBonus[3], 150);
}

TEST_F(FlowerMagicalSalesTest, MagicalWindowBundleAndWonStars) {
    store().setDouble("magical_sale_endtime", static_cast<double>(getLoopSecs() + 172801));
    EXPECT_EQ(MS::TriangulationLeftTime(), -1);
    MS::addWinStars(3);
    EXPECT_EQ(MS::tempStarMan(), 0) << "not running: no progress";

    forgetMagical();
    store().setDouble("magical_sale_endtime", static_cast<double>(getLoopSecs() + 1000));
    store().setString("magical_sale_config", "1*1*2*1");
    auto* popup = LayerFamilyPolymorphism::create();
    base->addChild(popup);
    runAfterWinChain(popup, 3);
    EXPECT_EQ(MS::tempStarMan(), 5);

    store().setString("magical_sale_config", "4*0*0*4");
    forgetMagical();
    const int coins = ItemSouthCount::count();
    const std::vector<int> before = counts({1, 0, 5, 4, 6});
    buy(30);
    EXPECT_EQ(ItemSouthCount::count(), coins + 170000);
    std::vector<int> want = before;
    for (int& n : want) n += 3;
    EXPECT_EQ(counts({1, 0, 5, 4, 6}), want);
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

}  // namespace
