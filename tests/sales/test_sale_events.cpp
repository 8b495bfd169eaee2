#include <string>

#include "core/GameClock.h"
#include "engine/KeyValueStore.h"
#include "level/LevelPennypenceCorner.h"
#include "sales/LayerMagicalPractise.h"
#include "sales/LayerSaleSurferImplicit.h"
#include "sales/LayerThoseDeals.h"
#include "sales/TouristFlowerSale.h"
#include "tests/support/GameTest.h"

namespace {

class SaleEventsTest : public mjtest::GameTest {
protected:
    void endIn(const char* key, int seconds) { store().setDouble(key, static_cast<double>(getLoopSecs() + seconds)); }
};

TEST_F(SaleEventsTest, TreasureWheelRunStartAndItsOneAutomaticPopup) {
    store().setInt("treasure_wheel_bought", 1);
    store().setInt("treasure_wheel_bought_times", 5);
    store().setInt("treasure_wheel_canshow", 1);
    store().setString("treasure_wheel_elite", "1*1*0*1");
    LayerSaleSurferImplicit::reset();
    EXPECT_EQ(store().getDouble("treasure_wheel_endtime"), static_cast<double>(getLoopSecs() + 86400));
    EXPECT_EQ(store().getInt("treasure_wheel_bought", -1), 0);
    EXPECT_EQ(store().getInt("treasure_wheel_bought_times", -1), 0);
    EXPECT_EQ(store().getString("treasure_wheel_elite", "x"), "");

    EXPECT_TRUE(LayerSaleSurferImplicit::canGate());
    LayerSaleSurferImplicit::StickShowed();
    EXPECT_FALSE(LayerSaleSurferImplicit::canGate());
    // A new run offers it again; an ended run never.
    store().setInt("treasure_wheel_canshow", 0);
    advanceClock(86400);
    EXPECT_FALSE(LayerSaleSurferImplicit::canGate());
}

TEST_F(SaleEventsTest, FlowerSaleShowsOncePerHourBucket) {
    TouristFlowerSale::reset();
    EXPECT_EQ(store().getString("flower_sale_config"), "-1*-1*-1*-1*-1*-1*-1*-1*-1*0*0*0*0");
    struct Case {
        int left, shown;
        bool gate;
    };
    const Case cases[] = {
        {86400, 0, false},  // the very first second: 24 whole hours left
        {86399, 0, true},
        {82800, 0, true},
        {82799, 0, false},
        {82799, 1, true},
        {79200, 1, true},
        {79199, 1, false},
        // After 23 showings the rule holds in the last hour and once the sale has
        // ended, since both count as hour 0.
        {3599, 23, true},
        {-10, 23, true},
        {-10, 0, false},
    };
    for (const Case& c : cases) {
        restartEngine();
        endIn("flower_sale_endtime", c.left);
        store().setString("flower_sale_config", "0*0*0*0*0*0*0*0*0*0*0*0*" + std::to_string(c.shown));
        EXPECT_EQ(TouristFlowerSale::canGate(), c.gate) << c.left << " s left, shown " << c.shown;
    }
    TouristFlowerSale::StickShowed();
    EXPECT_EQ(store().getString("flower_sale_config"), "0*0*0*0*0*0*0*0*0*0*0*0*1");
}

TEST_F(SaleEventsTest, MagicalSaleOffersAFullBarOncePerStage) {
    struct Case {
        const char* config;
        bool gate;
    };
    const Case cases[] = {
        {"2*1*2*2", true},   // stage 2, bar 1, pending 2, offered twice
        {"2*1*1*2", false},  // the bar is not full
        {"2*1*2*1", false},  // offered fewer times than the stage (opened from the icon)
        {"7*3*0*4", true},   // stage read as 4, bar as 3
        {"0*-5*3*0", true},  // a negative bar reads as 0
        {"9", false},        // one field: all zeros
    };
    for (const Case& c : cases) {
        restartEngine();
        store().setString("magical_sale_config", c.config);
        EXPECT_EQ(LayerMagicalPractise::canGate(), c.gate) << c.config;
    }
    LayerMagicalPractise::StickShowed();
    LayerMagicalPractise::reset();
    EXPECT_EQ(store().getString("magical_sale_config"), "0*0*0*0");
}

TEST_F(SaleEventsTest, WonderDealsOfferNeedsLevel32TheWindowAnd1200Seconds) {
    store().setString("wonderdeals_config", "7*3*4");
    LayerThoseDeals::reset();
    EXPECT_EQ(store().getString("wonderdeals_config"), "0*0*0");

    endIn("wonder_deals_endtime", 172800);
    LevelPennypenceCorner::CladssicalLevel(31);
    EXPECT_FALSE(LayerThoseDeals::canGate());
    LevelPennypenceCorner::CladssicalLevel(32);
    EXPECT_TRUE(LayerThoseDeals::canGate());
    LayerThoseDeals::StickShowed();
    advanceClock(1200);
    EXPECT_FALSE(LayerThoseDeals::canGate());
    advanceClock(1);
    EXPECT_TRUE(LayerThoseDeals::canGate());
    // The event over: no offer.
    advanceClock(172800);
    EXPECT_FALSE(LayerThoseDeals::canGate());
}

}  // namespace
