// The wish wheel: the locked segments, the payout and resting angles, a spin
// through the layer with its timings, and the bought payout with its popups.
#include <string>
#include <vector>

#include "core/LayerStoreWeb.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/KeyValueStore.h"
#include "engine/UIText.h"
#include "events/LayerInnerWheel.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "tests/core/BaseSceneTest.h"

using namespace engine;
using WW = LayerInnerWheel;

namespace {

class WishWheelTest : public BaseSceneTest {
protected:
    WW* open() {
        WW* layer = WW::create();
        base->addChild(layer, 0, getEncEnterBothId(WW::kNameEntry));
        step();
        return layer;
    }
    static Node* panel(WW* layer) {
        return childByEntry(childByEntry(layer->getChildren().front(), kPopupContent), kPopupPanel);
    }
    static ui::Widget* spinButton(WW* layer) {
        return dynamic_cast<ui::Widget*>(childByEntry(childByEntry(panel(layer), 2222), 367));
    }
    static ui::Widget* buyButton(WW* layer) {
        return dynamic_cast<ui::Widget*>(childByEntry(childByEntry(panel(layer), 2223), 375));
    }
    static std::string ticketsText(WW* layer) {
        auto* t = textByEntry(childByEntry(spinButton(layer), 474), 145);
        return t ? t->getString() : "<none>";
    }
    // The segment draws, then the 30 draws of the star burst.
    void scriptSpin(std::vector<int> segments) {
        segments.resize(segments.size() + 30, 0);
        scriptRand(segments);
    }
    int wwt() { return store().getInt("wwt", 10); }
};

TEST_F(WishWheelTest, HighSegmentsAreLockedForTheFirstSpinsOfARun) {
    struct Case {
        int spinsBefore;
        std::vector<int> rands;
        int segment;
    };
    const Case cases[] = {
        {0, {0, 2, 4, 6, 1}, 1},                // 100, 200, 120, 160 all locked on the first spin
        {2, {0, 3}, 3},          {3, {0}, 0},   // 100 % from the 4th spin
        {4, {4, 5}, 5},          {5, {4}, 4},   // 120 % from the 6th
        {6, {6, 7}, 7},          {7, {6}, 6},   // 160 % from the 8th
        {9, {2, 3}, 3},          {10, {2}, 2},  // 200 % from the 11th
    };
    for (const Case& c : cases) {
        scriptRand(c.rands);
        EXPECT_EQ(WW::drawSegment(c.spinsBefore), c.segment) << c.spinsBefore;
    }
}

TEST_F(WishWheelTest, PayoutTableAndRestingAngles) {
    struct Case {
        int best, coins, each;
        float angle;
    };
    const Case cases[] = {
        {30, 23000, 2, 135}, {50, 27000, 3, 45},   {70, 30000, 3, 315},  {90, 34000, 3, 225},
        {100, 36000, 4, 0},  {120, 39000, 4, 180}, {160, 46000, 5, 270}, {200, 54000, 6, 90},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WW::payout(0, c.best), c.coins) << c.best;
        for (int i = 1; i < 5; ++i) EXPECT_EQ(WW::payout(i, c.best), c.each) << c.best;
        EXPECT_EQ(WW::restingAngle(c.best), c.angle) << c.best;
    }
    // A stored best below 30 reads as 30.
    store().setInt("wwreward", 10);
    EXPECT_EQ(WW::maxHook(), 30);
    EXPECT_EQ(WW::restingAngle(10), 135);
}

TEST_F(WishWheelTest, ASpinTakesItsTicketsAtTheTapAndGivesTheButtonsBackAfterItsEnd) {
    struct Case {
        int segment;
        bool newBest;
        double back;  // seconds after the tap
    };
    for (const Case& c : {Case{3, false, 6.5}, Case{1, true, 8.333}}) {
        WW::reset();
        store().setInt("wwt", 20);
        WW* layer = open();
        scriptSpin({c.segment});
        ASSERT_TRUE(tapNode(spinButton(layer)));
        // Stored at the tap: one spin, ten tickets, the new best. Sounder than
        // taking them at the spin's end: an app closed mid-spin would otherwise
        // keep the tickets of a spin already made and lose the best it landed.
        EXPECT_EQ(store().getInt("ww_spin_times", 0), 1);
        EXPECT_EQ(wwt(), 10);
        EXPECT_EQ(WW::maxHook(), c.newBest ? 50 : 30);
        advance(5);
        EXPECT_EQ(ticketsText(layer), "20/10");  // the text waits for the end
        EXPECT_FALSE(buyButton(layer)->isEnabled());
        advance(c.back - 5 - 0.1);
        EXPECT_FALSE(buyButton(layer)->isEnabled()) << c.segment;
        advance(0.2);
        EXPECT_TRUE(buyButton(layer)->isEnabled()) << c.segment;
        advance(2);
        EXPECT_EQ(ticketsText(layer), "10/10");
        EXPECT_TRUE(spinButton(layer)->isEnabled());
        layer->removeFromParent();
    }
}

TEST_F(WishWheelTest, APurchaseDuringTheSpinStartsARunThatTheSpinLeavesAlone) {
    WW::reset();
    WW* layer = open();
    scriptSpin({1});
    ASSERT_TRUE(tapNode(spinButton(layer)));
    EXPECT_EQ(wwt(), 0);
    advance(3);
    LayerStoreWeb::MatchingItemBought(31, true);
    base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), 5000 + 27000);  // paid at the best of 50 landed at the tap
    advance(6);
    EXPECT_EQ(wwt(), 10);
    EXPECT_EQ(WW::maxHook(), 30);
    EXPECT_EQ(ticketsText(layer), "10/10");
}

// The fulfilment pays each unit and then resets the run, so the popup it opens
// shows the best the unit was paid at (handed over), not the stored best, which
// the reset has already put back to 30: what the player reads is what was paid.
TEST_F(WishWheelTest, TwoUnitsPayAtTheRunsBestThenAt30) {
    store().setInt("wwreward", 160);
    std::vector<int> before;
    for (int item : {0, 2, 1, 5}) before.push_back(PaletteRefresh::getAdverb(GameItem(item)));
    auto items = [] {
        std::vector<int> v;
        for (int item : {0, 2, 1, 5}) v.push_back(PaletteRefresh::getAdverb(GameItem(item)));
        return v;
    };
    auto plus = [&before](int n) {
        std::vector<int> v = before;
        for (int& x : v) x += n;
        return v;
    };
    LayerStoreWeb::MatchingItemBought(31, true);
    LayerStoreWeb::MatchingItemBought(31, true);
    base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), 5000 + 46000);
    EXPECT_EQ(items(), plus(5));
    auto* popup = base->getChildByName<PopupLayer>(InformationPersonalWheelComplete::kName);
    ASSERT_NE(popup, nullptr);
    Node* p = popupPanel(popup->getRoot());
    EXPECT_EQ(dynamic_cast<ui::TextBMFont*>(childByEntry(p, 2287))->getString(), "46,000");
    EXPECT_EQ(
        dynamic_cast<ui::TextBMFont*>(childByEntry(p->getChildByName(getEncEnterBothId(73) + "0"), 79))->getString(),
        "X5");
    base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), 5000 + 46000 + 23000);
    EXPECT_EQ(items(), plus(7));

    // Closing a popup opens the keep-spinning note.
    Node* top = base->getChildren().back();
    ASSERT_EQ(top->getName(), InformationPersonalWheelComplete::kName);
    ASSERT_TRUE(tapNode(childByEntry(popupPanel(static_cast<PopupLayer*>(top)->getRoot()), 319)));
    advance(0.5);
    EXPECT_NE(base->getChildByName(LayerWishPassportShallSpining::kName), nullptr);
}

// Built without a best, the popup shows the payout at the run's stored best; it
// never pays by itself.
TEST_F(WishWheelTest, ThePopupAloneShowsTheStoredBestAndPaysNothing) {
    store().setInt("wwreward", 160);
    auto* popup = createObject<InformationPersonalWheelComplete>();
    ASSERT_NE(popup, nullptr);
    base->addChild(popup);
    EXPECT_EQ(dynamic_cast<ui::TextBMFont*>(childByEntry(popupPanel(popup->getRoot()), 2287))->getString(), "46,000");
    EXPECT_EQ(ItemSouthCount::count(), 5000);
}

TEST_F(WishWheelTest, FewTicketsOrANegativeStoredCountDisableTheSpin) {
    for (int stored : {9, -10}) {
        store().setInt("wwt", stored);
        WW* layer = open();
        EXPECT_FALSE(spinButton(layer)->isEnabled()) << stored;
        EXPECT_EQ(ticketsText(layer), stored < 0 ? "0/10" : "9/10");
        layer->removeFromParent();
    }
}

}  // namespace

namespace {

// The welcome note no screen opens: its texts, its lights turning, and both
// buttons closing it.
TEST_F(WishWheelTest, TheWelcomeNoteShowsItsRowsAndEitherButtonClosesIt) {
    for (int button : {kPopupCloseButton, 319}) {
        auto* note = LayerRetrieveMany_to_manyWelcome::create();
        ASSERT_NE(note, nullptr);
        base->addChild(note, 0, "welcome");
        step();
        Node* p = popupPanel(note->getRoot());
        EXPECT_EQ(textByEntry(p, 275)->getString(), UnluckyPackage::getString("tavix_sales.csv", 13));
        EXPECT_FALSE(textByEntry(p, 395)->getString().empty());
        EXPECT_FALSE(textByEntry(p, 1400)->getString().empty());
        Node* lights = childByEntry(p, 2226);
        ASSERT_NE(lights, nullptr);
        EXPECT_GT(lights->getChildren().front()->getNumberOfRunningActions(), 0u);
        ASSERT_TRUE(tapNode(childByEntry(p, button))) << button;
        advance(0.5);
        EXPECT_EQ(base->getChildByName("welcome"), nullptr) << button;
    }
}

}  // namespace
