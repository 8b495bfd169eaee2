// The treasure wheel sale: the elite list, the weighted draw, a paid spin through
// the layer's buttons (prize, spin used, elite segment stored), the claim sequence,
// the two-press close, paid spins counted, the fulfilment of product 12 and the
// home icon.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/UIWidget.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "sales/LayerSaleSurferImplicit.h"
#include "sales/TreasureWheelOptimizer.h"
#include "tests/sales/SalesTest.h"

using namespace engine;

namespace {

using Wheel = LayerSaleSurferImplicit;

const std::string kLayer = "LayerSaleSurferImplicit/TreasureWheel/content/";
const std::string kBooster = kLayer + "wheel_panel/booster_wheel_group/";
const std::string kSpin = kBooster + "spin_button";
const std::string kClose = kLayer + "bottom/close_button";
const std::string kResult = "LayerSaleTreasureWheelComplete/WheelResult/content/panel/";

class TreasureWheelTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        Wheel::startWindow(now() + 86400);
        Wheel::reset();
    }
    Wheel* open() {
        Wheel* layer = Wheel::create();
        base->addChild(layer, 0, getEncEnterBothId(Wheel::kNodeNameEntry));
        return layer;
    }
    // As the phone reports a purchase and the next fulfilment pass delivers it.
    void buySpin() {
        bought(12);
        base->checkMechanismItem();
    }
    std::string segmentLabel(int k) {
        return textOf(find(kBooster + "wheel/reward_slot_" + std::to_string(k) + "/Text"));
    }
    bool enabled(const std::string& path) {
        auto* w = dynamic_cast<ui::Widget*>(find(path));
        return w && w->isEnabled();
    }
};

TEST_F(TreasureWheelTest, AfterResetOnlySegmentZeroIsElite) {
    open();
    const char* labels[8] = {"x100", "x12", "x16", "x14", "x10", "x12", "x16", "x14"};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(segmentLabel(k), labels[k]) << k;
        EXPECT_EQ(find(kBooster + "wheel/wheel_elite_group/banner_icon_" + std::to_string(k))->isVisible(), k == 0);
    }
    EXPECT_EQ(Wheel::getEliteHonolulu(), 1);
    EXPECT_FALSE(Wheel::FestivalBought());
}

TEST_F(TreasureWheelTest, EliteListIsReadLeniently_AndWrittenAsEightFields) {
    store().setString(Wheel::kEliteKey, "1*0*1");
    EXPECT_TRUE(Wheel::isRed(0));
    EXPECT_FALSE(Wheel::isRed(1));
    EXPECT_TRUE(Wheel::isRed(2));
    EXPECT_FALSE(Wheel::isRed(3));
    Wheel::OrElite(5);
    EXPECT_EQ(store().getString(Wheel::kEliteKey), "1*0*1*0*0*1*0*0");
    EXPECT_EQ(Wheel::getEliteHonolulu(), 3);
    // Segment 0 counts even when the list says otherwise.
    store().setString(Wheel::kEliteKey, "0*x*");
    EXPECT_TRUE(Wheel::isRed(0));
    EXPECT_EQ(Wheel::getEliteHonolulu(), 1);
}

TEST_F(TreasureWheelTest, DrawFollowsTheBoughtCount) {
    struct Case {
        int boughtTimes;
        const char* elite;
        std::vector<int> draws;  // booster draws, then the coin draw
        int right, left;
    };
    const Case cases[] = {
        {1, "1*0*1", {0, 2, 3, 13}, 3, 5},  // elite segments are drawn again
        {3, "1*0*1", {8, 10, 7, 6}, 7, 6},  // 8 is segment 0, 10 segment 2
        {4, "1*0*1", {1, 3, 2, 9}, 2, 1},   // only an elite segment ends the draw
        {4, "", {5, 16, 0}, 0, 0},          // segment 0 is always elite
        {5, "1*0*1", {0, 4}, 0, 4},         // once, anywhere
        {9, "", {6, 7}, 6, 7},
        {2, "1*1*1*1*1*1*1*1", {4, 1}, 4, 1},  // nothing plain is left: one draw
    };
    for (const Case& c : cases) {
        store().setInt(Wheel::kBoughtTimesKey, c.boughtTimes);
        store().setString(Wheel::kEliteKey, c.elite);
        scriptRand(c.draws);
        Wheel::drawSegments();
        EXPECT_EQ(Wheel::rewardIndexRight, c.right) << c.boughtTimes << " " << c.elite;
        EXPECT_EQ(Wheel::rewardIndexLeft, c.left) << c.boughtTimes << " " << c.elite;
    }
}

TEST_F(TreasureWheelTest, PaidSpinGrantsStoresTheEliteSegmentAndClaims) {
    open();
    EXPECT_FALSE(find(kLayer + "wheel_panel/label_holder/paid_sign")->isVisible());
    buySpin();
    EXPECT_TRUE(find(kLayer + "wheel_panel/label_holder/paid_sign")->isVisible());
    EXPECT_FALSE(find(kLayer + "wheel_panel/label_holder/buy_button")->isVisible());

    const int coins = ItemSouthCount::count();
    const int rockets = PaletteRefresh::getAdverb(ITEM_ROCKET);
    scriptRand({3, 0});  // booster segment 3, coin segment 0
    ASSERT_TRUE(tapNode(kSpin));
    EXPECT_FALSE(enabled(kSpin));
    EXPECT_FALSE(enabled(kClose));
    advance(5.3);
    EXPECT_EQ(base->getChildByName(Wheel::kResultName), nullptr);
    EXPECT_EQ(ItemSouthCount::count(), coins);
    advance(0.2);
    ASSERT_NE(base->getChildByName(Wheel::kResultName), nullptr);
    EXPECT_EQ(ItemSouthCount::count(), coins + 22000);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET), rockets + 14);
    EXPECT_EQ(textOf(find(kResult + "price_group/amount_fnt_wheel")), "<none>");  // a bitmap label
    EXPECT_EQ(dynamic_cast<ui::TextBMFont*>(find(kResult + "price_group/amount_fnt_wheel"))->getString(), "22,000");
    EXPECT_EQ(dynamic_cast<ui::TextBMFont*>(find(kResult + "booster_amount/amount_fnt_wheel"))->getString(), "x14");
    // The spin is used and the new elite segment stored as the prize is granted,
    // not later at the claim: the sounder choice, since an app closed before the
    // claim would otherwise have paid a prize and lost its elite segment.
    EXPECT_EQ(store().getInt(Wheel::kBoughtKey, -1), 0);
    EXPECT_TRUE(Wheel::isRed(3));

    ASSERT_TRUE(tapNode(kResult + "action_button"));
    EXPECT_EQ(segmentLabel(3), "x14");  // the claim sequence shows it
    advance(0.4);
    EXPECT_EQ(base->getChildByName(Wheel::kResultName), nullptr);
    advance(1.3);
    EXPECT_EQ(segmentLabel(3), "x100");
    EXPECT_FALSE(enabled(kSpin));
    advance(2.5);  // about 4.1 s after the tap
    EXPECT_TRUE(enabled(kSpin));
    EXPECT_TRUE(enabled(kClose));
    EXPECT_EQ(textOf(find(kLayer + "wheel_panel/label_holder/elite_panel/elite_count")), "2");
    EXPECT_FALSE(find(kLayer + "wheel_panel/label_holder/paid_sign")->isVisible());
}

TEST_F(TreasureWheelTest, SpinOnAnEliteSegmentPays100AndClaimsAtOnce) {
    store().setInt(Wheel::kBoughtTimesKey, 3);
    open();
    buySpin();  // the fourth bought spin lands on an elite segment
    const int rockets = PaletteRefresh::getAdverb(ITEM_ROCKET);
    scriptRand({8, 2});
    ASSERT_TRUE(tapNode(kSpin));
    advance(5.5);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET), rockets + 100);
    EXPECT_EQ(store().getString(Wheel::kEliteKey), "");  // nothing new stored
    ASSERT_TRUE(tapNode(kResult + "action_button"));
    advance(0.4);
    EXPECT_TRUE(enabled(kSpin));
}

TEST_F(TreasureWheelTest, RestartRightAfterTheResultKeepsTheEliteSegment) {
    open();
    buySpin();
    scriptRand({5, 1});
    ASSERT_TRUE(tapNode(kSpin));
    advance(5.5);
    ASSERT_NE(base->getChildByName(Wheel::kResultName), nullptr);
    store().flush();
    restartEngine();
    EXPECT_TRUE(Wheel::isRed(5));
    EXPECT_FALSE(Wheel::FestivalBought());
}

TEST_F(TreasureWheelTest, EveryDeliveredPurchaseIsAPaidSpin) {
    // An old stored flag of 1 is one spin.
    store().setInt(Wheel::kBoughtKey, 1);
    EXPECT_EQ(Wheel::paidSpins(), 1);
    store().setInt(Wheel::kBoughtKey, 0);
    open();
    bought(12);
    bought(12);
    base->checkMechanismItem();
    base->checkMechanismItem();
    EXPECT_EQ(Wheel::paidSpins(), 2);
    EXPECT_EQ(Wheel::getJourneyTimes(), 2);
    scriptRand({1, 1});
    ASSERT_TRUE(tapNode(kSpin));
    advance(5.5);
    ASSERT_TRUE(tapNode(kResult + "action_button"));
    advance(4.5);
    EXPECT_EQ(Wheel::paidSpins(), 1);
    EXPECT_TRUE(find(kLayer + "wheel_panel/label_holder/paid_sign")->isVisible());
    EXPECT_TRUE(enabled(kSpin));
    java().clear();
    scriptRand({2, 2});
    ASSERT_TRUE(tapNode(kSpin));  // spins, asks for no purchase
    EXPECT_TRUE(java().messages().empty());
}

TEST_F(TreasureWheelTest, CloseNeedsTwoPresses_AndADeliveryClosesTheConfirm) {
    open();
    ASSERT_TRUE(tapNode(kClose));
    Node* confirm = base->getChildByName(getEncEnterBothId(Wheel::kPlainCloserEntry));
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(base->getChildByName(getEncEnterBothId(Wheel::kNodeNameEntry)), nullptr);
    // Buying from the confirm: the delivery removes it and shows the paid spin.
    ASSERT_TRUE(tapNode("LayerSeasonTreasureEscapeSure/WheelCloserPlain/content/panel/action_button"));
    EXPECT_EQ(java().messages().back(), 62);
    buySpin();
    EXPECT_EQ(base->getChildByName(getEncEnterBothId(Wheel::kPlainCloserEntry)), nullptr);
    EXPECT_TRUE(find(kLayer + "wheel_panel/label_holder/paid_sign")->isVisible());

    ASSERT_TRUE(tapNode(kClose));
    EXPECT_EQ(base->getChildByName(getEncEnterBothId(Wheel::kPlainCloserEntry)), nullptr);
    advance(0.4);
    EXPECT_EQ(base->getChildByName(getEncEnterBothId(Wheel::kNodeNameEntry)), nullptr);
    const std::vector<std::string> names = postedNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "check_show_layer"), names.end());
}

TEST_F(TreasureWheelTest, WithTwoEliteSegmentsTheOtherConfirmOpens_AndADeliveryHidesIt) {
    Wheel::OrElite(4);
    open();
    ASSERT_TRUE(tapNode(kClose));
    ASSERT_NE(base->getChildByName(getEncEnterBothId(Wheel::kEliteCloserEntry)), nullptr);
    buySpin();
    advance(0.4);
    EXPECT_EQ(base->getChildByName(getEncEnterBothId(Wheel::kEliteCloserEntry)), nullptr);
    EXPECT_NE(base->getChildByName(getEncEnterBothId(Wheel::kNodeNameEntry)), nullptr);
}

TEST_F(TreasureWheelTest, IconFollowsTheRun) {
    Node* anchor = anchorFrom(TreasureWheelOptimizer::kTimelineEntry);
    TreasureWheelOptimizer* icon = TreasureWheelOptimizer::create();
    icon->setRootThan(anchor, base);
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_EQ(textOf(find("IconTreasureWheel/button/label_holder/Text")), "1d 00:00:00");
    advanceClock(86400);
    advance(1.0);
    EXPECT_FALSE(anchor->isVisible());
    Wheel::startWindow(now() + 100);
    advance(1.0);
    EXPECT_TRUE(anchor->isVisible());
    ASSERT_TRUE(tapNode("IconTreasureWheel/button"));
    const std::vector<std::string> names = postedNames();
    EXPECT_EQ(names.back(), "show_layer");
}

}  // namespace
