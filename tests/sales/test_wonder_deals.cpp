// Wonder deals: the deal table and its cycle, the home-queue gate, the offer
// layer's column and next-deal step, a free claim (granted and moved on at the
// tap, so closing early loses nothing and claims nothing twice), a paid deal
// through the fulfilment pass and the purchase-complete popup, and the home icon.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Timeline.h"
#include "engine/UIWidget.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "sales/ChannelDealsItem.h"
#include "sales/LayerThoseDeals.h"
#include "sales/TbTagDealsComplete.h"
#include "sales/WonderCaptainIcon.h"
#include "tests/sales/SalesTest.h"

using namespace engine;

namespace {

using Deals = LayerThoseDeals;

const std::string kColumn = "LayerThoseDeals/WonderDeals/item_holder/header_group/lock_icon/scroll/";
const std::string kClose = "LayerThoseDeals/WonderDeals/item_holder/close_button";

std::string cellButton(int i) {
    return kColumn + "deal_holder_" + std::to_string(i) + "/buy_wrap/deal_group/buy_button";
}

class WonderDealsTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        setLevel(40);
        Deals::startWindow(now() + Deals::kWindow);
        Deals::reset();
    }
    Deals* open() {
        Deals* layer = Deals::create();
        base->addChild(layer, 0, getEncEnterBothId(Deals::kNodeNameEntry));
        return layer;
    }
    Deals* openLayer() const { return dynamic_cast<Deals*>(sceneChild(Deals::kNodeNameEntry)); }
    std::vector<int> shownDeals() const {
        std::vector<int> out;
        if (Deals* layer = openLayer())
            for (int i = 0; i < Deals::kCells; ++i) out.push_back(layer->cell(i)->dealNumber);
        return out;
    }
    static std::vector<int> range(int from) {
        std::vector<int> out;
        for (int i = 0; i < Deals::kCells; ++i) out.push_back(from + i);
        return out;
    }
    // The two control points of each flying icon draw two values each.
    void scriptFlights(int icons) { scriptRand(std::vector<int>(static_cast<size_t>(4 * icons), 0)); }
    int sounds(const std::string& name) const {
        const std::vector<std::string> played = playedPaths();
        return static_cast<int>(std::count(played.begin(), played.end(), "scientist/" + name + ".ogg"));
    }
};

TEST_F(WonderDealsTest, DealTableAndItsCycle) {
    EXPECT_EQ(Deals::priceCents(0), 0);
    EXPECT_EQ(Deals::dealItem(0, 0), ITEM_COINS);
    EXPECT_EQ(Deals::dealAmount(0, 0), 1000);
    EXPECT_EQ(Deals::dealItem(1, 0), ITEM_BUCKET_TILES);
    EXPECT_EQ(Deals::dealItem(3, 0), ITEM_HINT);
    EXPECT_EQ(Deals::dealAmount(3, 0), 2);
    for (int d = 0; d < 4; ++d) EXPECT_EQ(Deals::priceCents(d), 0) << d;
    EXPECT_EQ(Deals::priceCents(4), 299);
    EXPECT_EQ(Deals::itemCount(4), 4);
    struct Case {
        int deal, row;
    };
    for (const Case& c : {Case{32, 32}, Case{33, 12}, Case{34, 13}, Case{53, 32}, Case{54, 12}, Case{-3, 0}})
        EXPECT_EQ(Deals::dealRow(c.deal), c.row) << c.deal;
    // Pairs beyond the count are no items.
    EXPECT_EQ(Deals::dealAmount(0, 1), 0);
}

TEST_F(WonderDealsTest, GateNeedsTheEventALevelAbove31AndTwentyMinutes) {
    Deals::StickShowed();
    struct Case {
        int level, after;
        bool gate;
    };
    for (const Case& c : {Case{40, 1200, false}, Case{40, 1201, true}, Case{31, 1201, false}, Case{32, 1201, true}}) {
        setLevel(c.level);
        store().setString(Deals::kConfigKey, "0*" + std::to_string(now() - c.after) + "*0");
        Deals::configs.clear();
        EXPECT_EQ(Deals::canGate(), c.gate) << c.level << " " << c.after;
    }
    // A new process on a profile without the end key: the end loads as 0 and the
    // event never runs; one stored field reads as none.
    restartEngine();
    setLevel(40);
    store().setString(Deals::kConfigKey, "5");
    EXPECT_EQ(Deals::config(0), 0);
    EXPECT_EQ(Deals::config(1), 0);
    EXPECT_EQ(Deals::TriangulationLeftTime(), -1);
    EXPECT_EQ(Deals::endTime, 0);
    EXPECT_FALSE(Deals::canGate());
}

TEST_F(WonderDealsTest, FreeClaimGrantsAtTheTapAndTheColumnCatchesUp) {
    store().setString(Deals::kConfigKey, "7*0*0");
    Deals::configs.clear();
    open();
    EXPECT_EQ(shownDeals(), range(7));
    EXPECT_TRUE(openLayer()->cell(0)->isActive);
    EXPECT_FALSE(openLayer()->cell(1)->isActive);

    // Deal 7: two of item 6, two of 4, one shuffle, two of 5.
    const int before[4] = {PaletteRefresh::getAdverb(ITEM_BUCKET_TILES), PaletteRefresh::getAdverb(ITEM_HINT_TILES),
                           PaletteRefresh::getAdverb(ITEM_SHUFFLE), PaletteRefresh::getAdverb(ITEM_ROCKET_TILES)};
    scriptFlights(4);
    ASSERT_TRUE(tapNode(cellButton(0)));
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_BUCKET_TILES), before[0] + 2);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT_TILES), before[1] + 2);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_SHUFFLE), before[2] + 1);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET_TILES), before[3] + 2);
    EXPECT_EQ(store().getString(Deals::kConfigKey), "8*0*0");
    step();
    EXPECT_TRUE(openLayer()->claimOverlay()->isVisible());
    // A second tap on the same cell claims nothing more.
    openLayer()->cell(0)->onButtonHeight(openLayer()->cell(0)->buyButton(), ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(Deals::currentDeal(), 8);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_SHUFFLE), before[2] + 1);

    advance(1.95);  // the first icon has arrived: the step starts
    EXPECT_FALSE(openLayer()->claimOverlay()->isVisible());
    EXPECT_EQ(shownDeals(), range(7));
    EXPECT_EQ(openLayer()->cell(0)->cellTimeline()->getEndFrame(), 205);
    advance(0.5);
    // The next deal unlocks while the column moves up.
    Timeline* unlock = openLayer()->cell(1)->cellTimeline();
    EXPECT_EQ(unlock->getStartFrame(), 60);
    EXPECT_TRUE(unlock->isPlaying());
    EXPECT_FALSE(openLayer()->cell(1)->buyButton()->isEnabled());
    advance(1.5);
    EXPECT_EQ(shownDeals(), range(7));
    advance(0.15);
    EXPECT_EQ(shownDeals(), range(8));
    EXPECT_EQ(sounds("wonder_deal_unlock"), 1);
    EXPECT_EQ(store().getString(Deals::kConfigKey), "8*0*0");
    for (int i = 0; i < Deals::kCells; ++i) EXPECT_TRUE(openLayer()->cell(i)->buyButton()->isEnabled()) << i;
}

TEST_F(WonderDealsTest, ClosingRightAfterAFreeClaimDoesNotOfferItAgain) {
    open();
    const int coins = ItemSouthCount::count();
    scriptFlights(1);
    ASSERT_TRUE(tapNode(cellButton(0)));  // deal 0: 1000 coins
    EXPECT_EQ(ItemSouthCount::count(), coins + 1000);
    ASSERT_TRUE(tapNode(kClose));
    advance(0.4);
    EXPECT_EQ(openLayer(), nullptr);
    store().flush();
    restartEngine();
    EXPECT_EQ(Deals::currentDeal(), 1);
    base = SceneRateDynamic::create();
    director()->replaceScene(base);
    step();
    open();
    EXPECT_EQ(shownDeals(), range(1));
    const int boosters = PaletteRefresh::getAdverb(ITEM_BUCKET_TILES);
    scriptFlights(1);
    ASSERT_TRUE(tapNode(cellButton(0)));  // deal 1, not deal 0 again
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_BUCKET_TILES), boosters + 1);
    EXPECT_EQ(Deals::currentDeal(), 2);
}

TEST_F(WonderDealsTest, PaidDealIsGrantedInThePassAndTheClosedLayerOpensAndMovesOn) {
    store().setString(Deals::kConfigKey, "4*0*0");
    Deals::configs.clear();
    open();
    EXPECT_EQ(textOf(find(cellButton(0) + "/buy_price_holder/price_caption")), "$2.99");
    ASSERT_TRUE(tapNode(cellButton(0)));
    ASSERT_TRUE(tapNode(cellButton(0)));
    EXPECT_EQ(java().messages(), (std::vector<int>{96, 96}));
    EXPECT_EQ(Deals::readBuyHatIndex(), 4);
    EXPECT_EQ(Deals::currentDeal(), 4);  // nothing moves before the purchase
    ASSERT_TRUE(tapNode(kClose));
    advance(0.4);
    ASSERT_EQ(openLayer(), nullptr);

    const int coins = ItemSouthCount::count();
    const int rockets = PaletteRefresh::getAdverb(ITEM_ROCKET);
    bought(46);
    base->checkMechanismItem();
    // Deal 4: two of items 3 and 4, 10000 coins, two rockets; granted in the pass.
    EXPECT_EQ(ItemSouthCount::count(), coins + 10000);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET), rockets + 2);
    EXPECT_EQ(Deals::currentDeal(), 5);
    auto* popup = dynamic_cast<TbTagDealsComplete*>(base->getChildByName(TbTagDealsComplete::kNodeName));
    ASSERT_NE(popup, nullptr);
    Node* panel = popupPanel(popup->getRoot());
    for (int k = 1; k <= 4; ++k) ASSERT_NE(panel->getChildByName("Item" + std::to_string(k)), nullptr);
    EXPECT_EQ(panel->getChildren().size(), 3u + 4u + 4u);  // title, text, button, slots and four icons

    ASSERT_TRUE(tapNode("LayerWonderDealsComplete/WonderDealsComplete/content/panel/action_button"));
    EXPECT_EQ(ItemSouthCount::count(), coins + 10000);  // the popup grants nothing
    advance(0.4);
    ASSERT_NE(openLayer(), nullptr);
    EXPECT_EQ(base->getChildByName(TbTagDealsComplete::kNodeName), nullptr);
    EXPECT_EQ(shownDeals(), range(4));
    advance(2.1);
    EXPECT_EQ(shownDeals(), range(5));
    EXPECT_EQ(Deals::currentDeal(), 5);
}

TEST_F(WonderDealsTest, IconShowsTheTimeLeftAndOpensOneLayer) {
    Node* anchor = anchorFrom(WonderCaptainIcon::kTimelineEntry);
    WonderCaptainIcon* icon = WonderCaptainIcon::create();
    icon->setRootThan(anchor, base);
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_EQ(textOf(find("IconWonderDeals/button/label_holder/Text")), "2d 00:00:00");
    ASSERT_TRUE(tapNode("IconWonderDeals/button"));
    ASSERT_NE(openLayer(), nullptr);
    // With the layer open, the icon adds no second one (the tap reaches the icon's
    // handler as the home scene would pass it on).
    auto* button = dynamic_cast<ui::Widget*>(find("IconWonderDeals/button"));
    icon->onButtonHeight(button, ui::Widget::TouchEventType::BEGAN);
    icon->onButtonHeight(button, ui::Widget::TouchEventType::ENDED);
    int layers = 0;
    for (Node* child : base->getChildren())
        if (child->getName() == getEncEnterBothId(Deals::kNodeNameEntry)) ++layers;
    EXPECT_EQ(layers, 1);
    advanceClock(Deals::kWindow);
    advance(1.0);
    EXPECT_FALSE(anchor->isVisible());
}

}  // namespace
