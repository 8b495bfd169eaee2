// The journey's boost shops, the delivery of their packs in the purchase pass and
// the receipts, and the two boost widgets on the board.
#include <string>
#include <vector>

#include "core/LayerStoreWeb.h"
#include "engine/Sprite.h"
#include "inventory/PaletteRefresh.h"
#include "journey/JourneyBoostWidgets.h"
#include "journey/JourneyPackDelivery.h"
#include "journey/JourneyShops.h"
#include "tests/journey/JourneyTest.h"

using namespace engine;

namespace {

using L = LayerAsiaPick;
constexpr const char* kCoinsShop = "LayerAsiaJourneyShopExtraCoins";
constexpr const char* kDiceShop = "LayerAsiaJourneyShopSuperDice";

class JourneyShopTest : public JourneyTest {
protected:
    void TearDown() override {
        L::isRunning = false;
        JourneyTest::TearDown();
    }
    // Puts paid units in the ledger without going through a shop. Nothing is granted until
    // checkMechanismItem() runs its pass and brings the entry back to 0.
    void bought(int product, int units = 1) { store().setInt(LayerStoreWeb::ledgerKey(product), units); }
    int ledger(int product) { return store().getInt(LayerStoreWeb::ledgerKey(product), 0); }
    static int owned(GameItem item) { return PaletteRefresh::getAdverb(item); }
    // The board's bottom bar holds both boost widgets: entry 795 is the extra-coins one, 796 the
    // super-dice one.
    static Node* anchorOf(LayerAsiaPick* b, int entry) { return at(bottom(b), {entry}); }
};

TEST_F(JourneyShopTest, BuyButtonsSendTheirCodesAndTheShopStaysOpen) {
    struct Case {
        bool coins;
        std::vector<int> codes;
    };
    for (const Case& c : {Case{true, {90, 91, 92}}, Case{false, {93, 94, 95}}}) {
        // The message list keeps growing over both cases, so remember its length and compare only
        // what was sent after this point.
        const size_t sent = java().messages().size();
        JourneyShop* shop = c.coins ? static_cast<JourneyShop*>(thickOpaqueBoldtypeCoins::create())
                                    : static_cast<JourneyShop*>(LayerThereJourneyWarnSuperDice::create());
        base->addChild(shop, 0, "shop");
        advance(0.5);
        Node* content = at(shop->getRoot(), {6, 851});
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(tapNode(at(content->getChildByName("pack_" + std::to_string(i)), {375})));
        // A second tap sends the code again; the delivery counts what was paid.
        ASSERT_TRUE(tapNode(at(content->getChildByName("pack_0"), {375})));
        std::vector<int> expected = c.codes;
        expected.push_back(c.codes[0]);
        // Take one copy, so that the begin and end used below belong to the same vector.
        const std::vector<int> all = java().messages();
        EXPECT_EQ(std::vector<int>(all.begin() + static_cast<long>(sent), all.end()), expected);
        EXPECT_EQ(base->getChildByName("shop"), shop);
        ASSERT_TRUE(tapNode(at(shop->getRoot(), {6, 8})));
        advance(0.5);
        EXPECT_EQ(base->getChildByName("shop"), nullptr);
    }
}

TEST_F(JourneyShopTest, PackTable) {
    struct Case {
        int product;
        std::vector<Item> boosters;
        int dice;
        int firstSlot;
    };
    // A pack has its boosters plus one dice entry. Two boosters make three rewards, which fill
    // receipt slots 0..2; three make four rewards, which fill slots 3..6. That is why firstSlot is
    // 0 or 3.
    const Case cases[] = {
        {40, {{ITEM_HINT, 5}, {ITEM_ROCKET, 3}}, 5, 0},
        {41, {{ITEM_SHUFFLE, 4}, {ITEM_LIGHTNING, 4}}, 9, 0},
        {42, {{ITEM_SHUFFLE, 5}, {ITEM_ROCKET, 5}, {ITEM_BUCKET_TILES, 5}}, 15, 3},
        {43, {{ITEM_HINT_TILES, 2}, {ITEM_ROCKET, 2}}, 6, 0},
        {44, {{ITEM_SHUFFLE, 3}, {ITEM_LIGHTNING, 3}}, 12, 0},
        {45, {{ITEM_SHUFFLE, 5}, {ITEM_ROCKET, 4}, {ITEM_LIGHTNING, 8}}, 20, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        const JourneyPack* pack = journeyPack(c.product);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->superDice, c.product >= 43);
        EXPECT_EQ(pack->firstSlot, c.firstSlot);
        for (size_t i = 0; i < c.boosters.size(); ++i) {
            EXPECT_EQ(pack->rewards[i].item, c.boosters[i].item);
            EXPECT_EQ(pack->rewards[i].count, c.boosters[i].count);
        }
        // The dice come right after the last booster, so their index is the number of boosters.
        EXPECT_EQ(pack->rewards[c.boosters.size()].item, ITEM_ASIA_DICE);
        EXPECT_EQ(pack->rewards[c.boosters.size()].count, c.dice);
    }
    // Products 40 to 45 are the whole range; the neighbours on either side give null.
    EXPECT_EQ(journeyPack(39), nullptr);
    EXPECT_EQ(journeyPack(46), nullptr);
}

// The pass grants the whole pack, bonus dice included; the receipt and the bonus
// popup only show it.
TEST_F(JourneyShopTest, ThePassGrantsThePackAndItsBonusDiceOnce) {
    // Starts with two dice, so that a grant which overwrote the count instead of adding to it
    // would show.
    setState({{L::kSlotDice, 2}});
    const int lightning = owned(ITEM_LIGHTNING);
    const int shuffle = owned(ITEM_SHUFFLE);
    bought(45);
    base->checkMechanismItem();
    EXPECT_EQ(ledger(45), 0);
    EXPECT_EQ(owned(ITEM_LIGHTNING), lightning + 8);
    EXPECT_EQ(owned(ITEM_SHUFFLE), shuffle + 5);
    // Two owned, 20 from the pack and 5 bonus dice make 27, all added by the pass before a popup
    // is closed.
    EXPECT_EQ(L::dice(), 2 + 20 + 5);
    EXPECT_EQ(L::tavix_coachAncientTelegraph(), 1800);

    auto* receipt = dynamic_cast<JourneyPackReceipt*>(base->getChildByName("LayerAsiaJourneyShopSuperDiceComplete"));
    ASSERT_NE(receipt, nullptr);
    // Slots 3..6 hold the three boosters and the dice; 0..2 stay empty.
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(receipt->slot(i), nullptr) << i;
        EXPECT_EQ(receipt->slot(i)->getChildrenCount(), i >= 3 ? 1u : 0u) << i;
        EXPECT_FLOAT_EQ(receipt->slot(i)->getScale(), 0.6f);
    }
    // Closing the receipt opens the bonus popup, which adds nothing more.
    ASSERT_TRUE(tapNode(at(receipt->getRoot(), {6, 7, 319})));
    advance(0.5);
    Node* bonus = base->getChildByName("LayerAsiaJourneyShopCompleteDice");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(L::dice(), 27);
    auto* die = dynamic_cast<Sprite*>(at(dynamic_cast<PopupLayer*>(bonus)->getRoot(), {6, 7, 806}));
    ASSERT_NE(die, nullptr);
    EXPECT_EQ(die->getRequestedFrameName(), "rank/loader/rub/none_retell.png");
    ASSERT_TRUE(tapNode(at(dynamic_cast<PopupLayer*>(bonus)->getRoot(), {6, 8})));
    advance(0.5);
    EXPECT_EQ(base->getChildByName("LayerAsiaJourneyShopCompleteDice"), nullptr);
    EXPECT_EQ(L::dice(), 27);
    // The ledger entry is already 0, so a second pass has nothing to deliver and the dice stay at
    // 27.
    base->checkMechanismItem();
    EXPECT_EQ(L::dice(), 27);
}

TEST_F(JourneyShopTest, AnExtraCoinsPackClosesItsShopAndLightsTheBoard) {
    setState({});
    LayerAsiaPick* b = openBoard();
    advance(1);
    // Both shops go in under their real names, because the pass finds the shop to close by name.
    base->addChild(thickOpaqueBoldtypeCoins::create(), 0, kCoinsShop);
    base->addChild(LayerThereJourneyWarnSuperDice::create(), 0, kDiceShop);
    bought(40);
    bought(43);
    base->checkMechanismItem();
    EXPECT_EQ(base->getChildByName(kCoinsShop), nullptr);
    // The super-dice shop stays open under its receipt.
    EXPECT_NE(base->getChildByName(kDiceShop), nullptr);
    EXPECT_NE(base->getChildByName("LayerAsiaJourneyShopExtraCoinsComplete"), nullptr);
    EXPECT_NE(base->getChildByName("LayerAsiaJourneyShopSuperDiceComplete"), nullptr);
    // Both packs are delivered in one pass, each with its own 5 bonus dice: 5 + 5 for product 40
    // and 6 + 5 for product 43, 21 in all.
    EXPECT_EQ(L::dice(), 5 + 5 + 6 + 5);
    advance(1);
    EXPECT_EQ(frameOf(b->cellTimeline(2)), 20);
    auto* receipt = dynamic_cast<JourneyPackReceipt*>(base->getChildByName("LayerAsiaJourneyShopExtraCoinsComplete"));
    ASSERT_NE(receipt, nullptr);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(receipt->slot(i)->getChildrenCount(), i < 3 ? 1u : 0u) << i;
}

TEST_F(JourneyShopTest, BoostExtendsFromTheEndWhileItRunsElseFromNow) {
    struct Case {
        int leftBefore, leftAfter;
    };
    // With 600 s left the new 1800 s are added to the end, giving 2400. A boost that ended 50 s
    // ago counts from now and gives 1800, not 1750. The 0 case stores a plain 0, as when no boost
    // was ever bought.
    for (const Case& c : {Case{600, 2400}, Case{0, 1800}, Case{-50, 1800}}) {
        setState({{L::kSlotExtraCoinsEnd, c.leftBefore == 0 ? 0 : now() + c.leftBefore}});
        grantJourneyPack(40);
        EXPECT_EQ(L::getFarmTimeJournalistCoins(), c.leftAfter) << c.leftBefore;
    }
}

TEST_F(JourneyShopTest, WidgetsTakeTurnsByTheMinuteAndARunningBoostHidesTheOther) {
    struct Case {
        int minute, coinsLeft, diceLeft;
        bool coinsShown, diceShown;
    };
    // With no boost running the minute picks one widget. Running boosts override it, and two
    // running boosts show both. The last three rows test the limit: 36000 s ahead still counts as
    // running for extra coins but not for super dice, so minute 2 falls back to the coins widget,
    // while 35999 s lets super dice win.
    const Case cases[] = {
        {3, 0, 0, true, false},     {5, 0, 0, false, true},     {59, 0, 0, false, true},
        {7, 600, 0, true, false},   {2, 0, 600, false, true},   {2, 600, 600, true, true},
        {7, 36000, 0, true, false}, {2, 0, 36000, true, false}, {2, 0, 35999, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("minute " + std::to_string(c.minute) + " coins " + std::to_string(c.coinsLeft) + " dice " +
                     std::to_string(c.diceLeft));
        // Set the date before the state, since the boost ends below are computed from now().
        setDate(2026, 1, 1, 10, c.minute, 0);
        setState({{L::kSlotExtraCoinsEnd, c.coinsLeft ? now() + c.coinsLeft : 0},
                  {L::kSlotSuperDiceEnd, c.diceLeft ? now() + c.diceLeft : 0}});
        LayerAsiaPick* b = openBoard();
        advance(1.1);
        EXPECT_EQ(anchorOf(b, 795)->isVisible(), c.coinsShown);
        EXPECT_EQ(anchorOf(b, 796)->isVisible(), c.diceShown);
        b->removeFromParent();
    }
}

TEST_F(JourneyShopTest, WidgetShowsTimeOrBuyPromptAndItsTapOpensTheShopOrTheTooltip) {
    setState({{L::kSlotExtraCoinsEnd, now() + 600}, {L::kSlotDice, 1}});
    LayerAsiaPick* b = openBoard();
    advance(1);
    Node* button = at(anchorOf(b, 795), {56});
    // Entries 131 and 887 exclude each other: the buy prompt is hidden while the boost runs and
    // its time is shown, 600 s as 10:00.
    EXPECT_FALSE(at(button, {131})->isVisible());
    EXPECT_TRUE(at(button, {887})->isVisible());
    EXPECT_EQ(textOf(at(button, {887, 888, 144})), "10:00");
    // Running with dice: only the tooltip.
    ASSERT_TRUE(tapNode(button));
    advance(0.3);
    EXPECT_FLOAT_EQ(at(anchorOf(b, 795), {890})->getScale(), 1.0f);
    EXPECT_EQ(base->getChildByName(kCoinsShop), nullptr);
    // With no dice left the same tap opens the shop.
    setState({{L::kSlotExtraCoinsEnd, now() + 600}});
    ASSERT_TRUE(tapNode(button));
    EXPECT_NE(base->getChildByName(kCoinsShop), nullptr);
}

TEST_F(JourneyShopTest, TheLastDieOffersTheShopOfTheVisibleWidget) {
    struct Case {
        int minute;
        const char* shop;
    };
    for (const Case& c : {Case{3, kCoinsShop}, Case{5, kDiceShop}}) {
        // No boost is running, so the minute alone decides which widget is visible: coins at
        // minute 3, super dice at minute 5.
        setDate(2026, 1, 1, 10, c.minute, 0);
        // Exactly one die, so the roll below uses up the last one and brings the offer.
        setState({{L::kSlotDice, 1}});
        LayerAsiaPick* b = openBoard();
        advance(1.1);
        scriptRand({0});  // one cell, onto a coin cell
        ASSERT_TRUE(tapNode(rollButton(b)));
        // The scripted 0 was for the roll; later draws are fixed at 7 while the move plays out.
        randAlways7();
        settle();
        EXPECT_NE(base->getChildByName(c.shop), nullptr) << c.minute;
        // This compares addresses, not text. It works because the table holds the two constants
        // themselves, so keep using them there.
        EXPECT_EQ(base->getChildByName(c.shop == kCoinsShop ? kDiceShop : kCoinsShop), nullptr) << c.minute;
        // Clears the board and the offered shop, so the next case cannot find the shop left by
        // this one.
        base->removeAllChildren();
    }
}

}  // namespace
