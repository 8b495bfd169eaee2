// The treasure express: the run's state, the refusals, the refresh price, the
// cursor run and its forced draws, the purchase and its popups, through the layer.
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "core/GameClock.h"
#include "core/LayerStoreWeb.h"
#include "core/PopupKit.h"
#include "core/SceneRateDynamic.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "tests/core/BaseSceneTest.h"

using namespace engine;
using TE = BenefitJumperTreasureExpress;

namespace {

// Drives the treasure express through its stored state string, its static rules and its open
// layer. The string holds nine fields joined by asterisks: tickets, free refreshes, cursor,
// collected count, four cells and the run number. Tests write such a string, script the random
// draws where a spin needs them, then call the rules directly or tap buttons and advance time.
// Results are read back from the string, the coin and item counts and the layer's nodes. A
// purchase takes two steps in order: MatchingItemBought records it and checkMechanismItem pays it.
const char* const kKey = "treasure_express_config";

class TreasureExpressTest : public BaseSceneTest {
protected:
    void setState(const std::string& s) {
        // The store and the static configs must change together: a state already read into configs
        // would otherwise outlive the new string, also from one loop case to the next.
        store().setString(kKey, s);
        TE::configs.clear();
    }
    std::string state() { return store().getString(kKey, ""); }
    TE* open() {
        TE* layer = TE::create();
        // Tests that loop call this repeatedly, so the layer of the previous case is taken off
        // first and lookups by this name find the new one.
        base->removeChildByName(getEncEnterBothId(TE::kNameEntry));
        base->addChild(layer, 0, getEncEnterBothId(TE::kNameEntry));
        step();
        return layer;
    }
    static Node* main(TE* layer) {
        return childByEntry(childByEntry(layer->getChildren().front(), kPopupContent), kPopupPanel);
    }
    static Node* track(TE* layer) { return childByEntry(main(layer), 362); }
    static std::string text(Node* n) {
        auto* t = dynamic_cast<ui::Text*>(n);
        return t ? t->getString() : "<none>";
    }
    static std::string row(int r) { return UnluckyPackage::getString("tavix_treasure_express.csv", r); }
    std::vector<int> sentCodes() {
        std::vector<int> codes;
        for (const JavaCall& c : javaCalls())
            if (c.name == "gameSendMessage" && !c.args.empty() && std::holds_alternative<int>(c.args[0]))
                codes.push_back(std::get<int>(c.args[0]));
        return codes;
    }
};

TEST_F(TreasureExpressTest, ResetStartsTheNextRunAndItsParityPicksPricesAndAmounts) {
    EXPECT_EQ(TE::tickets(), 0);  // no key yet: all zeros
    // Run 4 with leftovers in the other fields. The reset keeps none of them: it gives ten
    // tickets, one free refresh, cursor 8 and no cells, and raises only the run, to 5. Odd runs
    // have the higher price and amounts, even runs the lower, as the second reset to run 6 shows.
    setState("3*0*5*4*1*2*3*4*4");
    TE::reset();
    EXPECT_EQ(state(), "10*1*8*0*0*0*0*0*5");
    EXPECT_STREQ(TE::priceText(), "US$6.99");
    EXPECT_EQ(TE::messageCode(), 83);
    EXPECT_EQ(TE::cellAmount(2), 50000);
    TE::reset();
    EXPECT_STREQ(TE::priceText(), "US$2.99");
    EXPECT_EQ(TE::messageCode(), 82);
    EXPECT_EQ(TE::cellAmount(2), 20000);
    EXPECT_EQ(TE::cellAmount(0), 1);
}

TEST_F(TreasureExpressTest, StoredIndicesAreReadIntoTheTrack) {
    // Out-of-range fields are clamped on reading: cursor 40 becomes 11, collected 9 becomes 4,
    // cell -3 becomes 0 and cell 15 becomes 11. Cells therefore stay within 0 to 11 and can index
    // the track.
    setState("10*1*40*9*-3*15*2*2*0");
    EXPECT_EQ(TE::cursor(), 11);
    EXPECT_EQ(TE::collected(), 4);
    EXPECT_EQ(TE::cell(0), 0);
    EXPECT_EQ(TE::cell(1), 11);
    EXPECT_EQ(TE::spinRefusal(), TE::SpinRefusal::AllCollected);
    TE* layer = open();  // draws the four slots from the clamped cells
    EXPECT_NE(layer, nullptr);
}

TEST_F(TreasureExpressTest, RefusedSpinsShowTheirTipAndChangeNothing) {
    struct Case {
        std::string stored;
        int tipRow;  // -1: the spin runs
    };
    const Case cases[] = {
        {"9*1*8*0*0*0*0*0*1", 15},   // nine tickets
        {"30*1*8*4*1*3*4*5*1", 14},  // four collected: the spin button is off
        {"10*1*8*0*0*0*0*0*1", -1},  // ten tickets: the spin runs and leaves 0
    };
    for (const Case& c : cases) {
        setState(c.stored);
        scriptRand({0});
        TE* layer = open();
        if (c.tipRow == 14) {
            // The disabled button takes no tap, so no tip can appear; the refusal is asked for
            // directly instead.
            EXPECT_FALSE(tapNode(childByEntry(track(layer), 367)));
            EXPECT_EQ(TE::spinRefusal(), TE::SpinRefusal::AllCollected);
            EXPECT_EQ(state(), c.stored);
            continue;
        }
        ASSERT_TRUE(tapNode(childByEntry(track(layer), 367)));
        if (c.tipRow < 0) {
            // The tickets are taken at the tap, while the cell is collected only once the cursor
            // has landed, hence the wait before the next check.
            EXPECT_EQ(TE::tickets(), 0);
            EXPECT_EQ(text(childByEntry(track(layer), 365)), row(12) + "0/10");
            advance(8);
            EXPECT_EQ(TE::collected(), 1);
            continue;
        }
        EXPECT_EQ(state(), c.stored);
        Node* tip = childByEntry(track(layer), 369);
        std::string shown = text(textChild(tip));  // fitted to 3 lines
        // Fitting puts line breaks into the tip, so they are removed before comparing with the
        // table's row.
        shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
        EXPECT_EQ(shown, row(c.tipRow)) << c.stored;
        advance(1);
        EXPECT_TRUE(tip->isVisible());
        advance(2);
        EXPECT_FALSE(tip->isVisible());
    }
}

TEST_F(TreasureExpressTest, RefreshIsFreeOnceThenCostsMoreThan2000Coins) {
    setState("0*1*8*4*1*3*4*5*2");
    TE* layer = open();
    Node* refresh = childByEntry(main(layer), 377);
    ASSERT_TRUE(tapNode(refresh));
    // Only the free refresh and the collected count change. With a count of 0 the four cells left
    // behind no longer mean anything.
    EXPECT_EQ(state(), "0*0*8*0*1*3*4*5*2");  // the old cells stay stored
    EXPECT_EQ(ItemSouthCount::count(), 5000);

    struct Case {
        int coins;
        bool refreshed;
    };
    for (const Case& c : {Case{2001, true}, Case{2000, false}}) {
        // No free refresh is left, so both cases take the coin path. 2001 coins pay 2000 and leave
        // 1; exactly 2000 is refused and opens the coin store. The paid refresh still lowers the
        // counter, to -1, so code reading it must accept negative values.
        setState("0*0*8*4*1*3*4*5*2");
        store().setInt("goldCount", c.coins);
        // The layer was opened with an earlier state, so it is brought up to date before the tap.
        layer->DeskDisplay();
        ASSERT_TRUE(tapNode(refresh));
        const bool storePosted = !postedNames().empty() && postedNames().back() == "show_coins_store";
        EXPECT_EQ(storePosted, !c.refreshed) << c.coins;
        EXPECT_EQ(TE::collected(), c.refreshed ? 0 : 4);
        EXPECT_EQ(ItemSouthCount::count(), c.refreshed ? 1 : 2000);
        EXPECT_EQ(TE::config(TE::kFreeRefreshes), c.refreshed ? -1 : 0);
    }
}

TEST_F(TreasureExpressTest, TheCursorLandsOnCursorPlusDrawPlusOne) {
    // Cursor on 11 and a free draw of 0: 25 moves, onto cell 0, through the layer.
    setState("10*1*11*0*0*0*0*0*1");
    scriptRand({0});
    TE* layer = open();
    ASSERT_TRUE(tapNode(childByEntry(track(layer), 367)));
    advance(3);
    EXPECT_EQ(TE::collected(), 0);  // still stepping
    advance(5);
    EXPECT_EQ(TE::cursor(), 0);
    EXPECT_EQ(TE::cell(0), 0);
    EXPECT_EQ(TE::collected(), 1);

    struct Case {
        int cursor, a, landed;
    };
    for (const Case& c : {Case{8, 0, 9}, Case{8, 11, 8}, Case{3, 5, 9}}) {
        setState("10*1*" + std::to_string(c.cursor) + "*0*0*0*0*0*1");
        scriptRand({c.a});
        // The 25 extra moves are two full laps of 12 plus one step. From cursor 3 with a draw of
        // 5, 3 + 5 + 25 = 33, which leaves 9. A draw of 11 from cursor 8 gives 44 and ends on 8
        // again.
        EXPECT_EQ((c.cursor + TE::drawSteps(c.cursor) + 25) % 12, c.landed) << c.cursor << " " << c.a;
    }
}

TEST_F(TreasureExpressTest, TwoOrThreeCollectedWithoutACoinCellForceTheDraw) {
    struct Case {
        std::string collected;  // the collected count and cells
        std::vector<int> rands;
        int landed;  // from cursor 8
    };
    // The draws are used in order: the free draw, then with two collected a draw that forces below
    // 50, then the pick between coin cells 2 and 8. With three collected the middle draw is
    // skipped. The free draw is made even when the result is forced, so it stays first in the
    // script.
    const Case cases[] = {
        {"2*0*5*0*0", {4, 49, 0}, 2},  // forced, first half
        {"2*0*5*0*0", {4, 10, 1}, 8},  // forced, second half
        {"2*0*5*0*0", {4, 50}, 1},     // free: 8 + 4 + 1
        {"2*2*5*0*0", {4}, 1},         // a coin cell collected: never forced
        {"3*0*5*6*0", {7, 1}, 8},      // three without a coin cell: always forced
        {"3*0*8*6*0", {7}, 4},
    };
    for (const Case& c : cases) {
        setState("10*1*8*" + c.collected + "*1");
        scriptRand(c.rands);
        EXPECT_EQ((8 + TE::drawSteps(8) + 25) % 12, c.landed) << c.collected;
    }
}

TEST_F(TreasureExpressTest, BuyingSendsTheRunsCode) {
    for (int run : {4, 5}) {
        setState("0*1*8*4*1*3*4*5*" + std::to_string(run));
        TE* layer = open();
        ASSERT_TRUE(tapNode(childByEntry(main(layer), 375)));
        EXPECT_EQ(text(textChild(childByEntry(main(layer), 375))), run % 2 ? "US$6.99" : "US$2.99");
    }
    // Checked after the loop, so it also proves that each tap sent one code, in run order.
    EXPECT_EQ(sentCodes(), (std::vector<int>{82, 83}));
}

TEST_F(TreasureExpressTest, TheDeliveryPaysTheFourCellsAndEmptiesTheCollection) {
    struct Case {
        int run, product, coins, rockets;
    };
    // The cells are 2, 2, 8 and 0, and a repeated cell pays twice. In run 2 cell 2 is worth 20000,
    // so the pair gives 40000 and cell 8 the other 10000. In run 3 the pair gives 100000 and cell
    // 8 gives 30000. Cell 0 pays the rockets.
    for (const Case& c : {Case{2, 32, 50000, 1}, Case{3, 33, 130000, 3}}) {
        store().setInt("goldCount", 5000);
        store().setInt(PaletteRefresh::countKey(GameItem(1)), 0);
        // The popup of the previous case would otherwise be found by name in place of the new one.
        base->removeChildByName(BoorbellSaleBinaryExpressComplete::kName);
        setState("0*0*5*4*2*2*8*0*" + std::to_string(c.run));
        LayerStoreWeb::MatchingItemBought(c.product, true);
        base->checkMechanismItem();
        EXPECT_EQ(ItemSouthCount::count(), 5000 + c.coins);
        EXPECT_EQ(PaletteRefresh::getAdverb(GameItem(1)), c.rockets);
        // The layer was not open: the collection is gone all the same. The sounder
        // choice: the purchase has paid the four cells, and a collection left in
        // place while the layer is closed would wait on the track to be sold again.
        EXPECT_EQ(state(), "0*0*5*0*2*2*8*0*" + std::to_string(c.run));
        auto* popup = base->getChildByName<BoorbellSaleBinaryExpressComplete>(BoorbellSaleBinaryExpressComplete::kName);
        ASSERT_NE(popup, nullptr);
        Node* panel = popupPanel(popup->getRoot());
        for (int k = 0; k < 4; ++k) {
            Node* icon = panel->getChildByName("reward_" + std::to_string(k));
            ASSERT_NE(icon, nullptr);
            // The four icons stand 108 apart from 113, so at 113, 221, 329 and 437.
            EXPECT_EQ(icon->getPositionX(), 113.0f + 108.0f * float(k));
        }
        base->checkMechanismItem();  // one unit, paid once
        EXPECT_EQ(ItemSouthCount::count(), 5000 + c.coins);
    }
}

TEST_F(TreasureExpressTest, ClosingTheCompletePopupRunsTheDepartureOfAnOpenLayer) {
    setState("0*0*5*4*2*2*8*0*2");
    TE* layer = open();
    Node* close = childByEntry(main(layer), kPopupCloseButton);
    LayerStoreWeb::MatchingItemBought(32, true);
    // The layer stays open during the delivery, which is what lets closing the popup start the
    // departure. Its buttons are locked meanwhile and come back about five seconds later.
    base->checkMechanismItem();
    EXPECT_FALSE(dynamic_cast<ui::Widget*>(childByEntry(main(layer), 375))->isEnabled());  // redrawn: 0 collected
    auto* popup = base->getChildByName<PopupLayer>(BoorbellSaleBinaryExpressComplete::kName);
    ASSERT_TRUE(tapNode(childByEntry(popupPanel(popup->getRoot()), 319)));
    advance(0.5);
    EXPECT_EQ(base->getChildByName(BoorbellSaleBinaryExpressComplete::kName), nullptr);
    EXPECT_FALSE(dynamic_cast<ui::Widget*>(close)->isEnabled());  // the train is leaving
    advance(4.6);
    EXPECT_TRUE(dynamic_cast<ui::Widget*>(close)->isEnabled());
    EXPECT_EQ(TE::collected(), 0);
    ASSERT_TRUE(tapNode(childByEntry(main(layer), 376)));  // help
    EXPECT_NE(base->getChildByName(BetterSaleTreasureFiniteHelp::kName), nullptr);
}

}  // namespace
