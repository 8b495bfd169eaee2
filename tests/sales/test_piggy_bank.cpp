// The piggy bank: its cycle and gates, its popups, the deposit at the level end
// and the payout of a bought bank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/LayerStoreWeb.h"
#include "core/PopupKit.h"
#include "core/Products.h"
#include "core/SceneRateDynamic.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelPennypenceCorner.h"
#include "level/PreferBubbleGame.h"
#include "level/deskPack.h"
#include "sales/HandlerPiggyBank.h"
#include "sales/IslandPiggyWonderfulSave.h"
#include "sales/LayerParentBankReceive.h"
#include "sales/PiggyBankYoung.h"
#include "tests/level/BoardTest.h"

using namespace engine;

namespace {

// One full cycle in seconds, taken from the tested class so that the boundary cases follow it. The
// labels "518,399 s" and "518,400 s" further down fit a value of 518,400, which is six days.
constexpr int kCycle = HandlerPiggyBank::kCycleSeconds;

class PiggyTest : public BoardTest {
protected:
    // Level 30 is past the level 25 gate, so a test that sets no level of its own has the bank
    // available. `now` is a snapshot taken once, and every stored end is built from it.
    void SetUp() override {
        BoardTest::SetUp();
        LevelPennypenceCorner::CladssicalLevel(30);
        now = getLoopSecs();
        // The merge season pauses: no merge tickets on the boards.
        store().setDouble("merge_endtime", double(now));
    }
    // A running cycle with `left` seconds to go, holding `coins`.
    void cycle(int left, int coins, bool bought = false, int shown = 0) {
        // The keys are written directly, past the rules of the bank, so a test can set up states
        // such as 67,500 coins. The end is an absolute time, so a zero or negative `left` gives a
        // cycle that is already over.
        store().setDouble(HandlerPiggyBank::kEndTimeKey, double(now + left));
        store().setInt(HandlerPiggyBank::kCoinsKey, coins);
        store().setInt(HandlerPiggyBank::kBoughtKey, bought ? 1 : 0);
        store().setInt(HandlerPiggyBank::kShowKey, shown);
    }
    // The default of -1 tells a key that was never written from a bank that was emptied to 0.
    int coins() { return store().getInt(HandlerPiggyBank::kCoinsKey, -1); }
    // A null node or one of another class gives the marker text, so a wrong path shows up as a
    // failed comparison and not as a crash.
    static std::string text(Node* node) {
        auto* t = dynamic_cast<ui::Text*>(node);
        return t ? t->getString() : "<no label>";
    }
    int now = 0;
};

// An end up to one whole cycle ahead is kept, and one second more restarts the cycle. An end that
// has passed answers -1 until a full cycle has gone by since then: at now - 518,399 the bank still
// pauses, at now - 518,400 it starts again with all of kCycle left.
TEST_F(PiggyTest, TheCycleStartsEndsAndPauses) {
    struct Case {
        const char* what;
        int level;
        bool stored;
        int endFromNow;  // stored end - now
        int left;        // expected answer
        bool restarted;  // a new cycle (coins emptied)
    };
    const std::vector<Case> cases = {
        {"below level 25", 24, false, 0, -1, false},
        {"never started", 25, false, 0, kCycle, true},
        {"running", 30, true, 100, 100, false},
        {"a whole cycle ahead", 30, true, kCycle, kCycle, false},
        {"beyond a cycle ahead", 30, true, kCycle + 1, kCycle, true},
        {"just ended", 30, true, 0, -1, false},
        {"paused 518,399 s", 30, true, -(kCycle - 1), -1, false},
        {"paused 518,400 s", 30, true, -kCycle, kCycle, true},
    };
    for (const Case& c : cases) {
        restartEngine();  // a fresh profile each time: nothing stored
        InitInitializationString();
        // Coins, bought flag and show count all differ from what a new cycle holds, so a restart
        // that forgets one of these keys is noticed.
        if (c.stored) cycle(c.endFromNow, 5000, true, 3);
        LevelPennypenceCorner::CladssicalLevel(c.level);
        // This query is also what starts a new cycle and writes its keys, so the checks of the
        // store have to come after it.
        EXPECT_EQ(HandlerPiggyBank::TriangulationLeftTime(), c.left) << c.what;
        if (c.restarted) {
            EXPECT_EQ(coins(), 0) << c.what;
            EXPECT_EQ(store().getDouble(HandlerPiggyBank::kEndTimeKey, 0), double(now + kCycle)) << c.what;
            EXPECT_FALSE(HandlerPiggyBank::FestivalBought()) << c.what;
            EXPECT_EQ(store().getInt(HandlerPiggyBank::kShowKey, -1), 0) << c.what;
        } else {
            EXPECT_EQ(coins(), c.stored ? 5000 : -1) << c.what;  // below 25 nothing is written
        }
    }
}

// The stored number may pass the cap, while count() limits it to 65,000. A deposit starts from
// that limited value: 64,000 + 3,500 stores 67,500, and 10 more gives 65,010, not 67,510. Taking
// away 70,000 would leave -5,000, which is stored as 0.
TEST_F(PiggyTest, DepositsAreCappedWhereTheyAreRead) {
    cycle(1000, 64000);
    HandlerPiggyBank::BestsellerCount(3500);
    EXPECT_EQ(coins(), 67500);
    EXPECT_EQ(HandlerPiggyBank::count(), 65000);
    HandlerPiggyBank::BestsellerCount(10);  // from the capped content
    EXPECT_EQ(coins(), 65010);
    HandlerPiggyBank::BestsellerCount(-70000);
    EXPECT_EQ(coins(), 0);
}

TEST_F(PiggyTest, TheQueueOffersTheBankAtFourMoments) {
    struct Case {
        int shown, coins, left;
        bool bought, offered;
    };
    // The show count picks the condition. At 0 the bank is offered even when bought, at 1 it needs
    // 40,000 coins, at 2 it needs 65,000, and at 3 less than a day must be left. A purchase blocks
    // the offer at 1 and 3, and at 4 nothing is offered even with a full bank near its end.
    const std::vector<Case> cases = {
        {0, 0, 1000, true, true},      {1, 39999, 1000, false, false}, {1, 40000, 1000, false, true},
        {1, 40000, 1000, true, false}, {2, 64999, 1000, false, false}, {2, 65000, 1000, false, true},
        {3, 0, 86400, false, false},   {3, 0, 86399, false, true},     {3, 0, 86399, true, false},
        {4, 65000, 100, false, false},
    };
    for (const Case& c : cases) {
        cycle(c.left, c.coins, c.bought, c.shown);
        EXPECT_EQ(HandlerPiggyBank::canGate(), c.offered) << "shown " << c.shown << " coins " << c.coins;
    }
    // The last case left the count at 4, so one more showing makes it 5: the number goes on rising
    // after the last offer.
    HandlerPiggyBank::StickShowed();
    EXPECT_EQ(store().getInt(HandlerPiggyBank::kShowKey, 0), 5);
}

TEST_F(PiggyTest, TheBankPopupShowsTheBuyStateAndTheStatus) {
    struct Case {
        int coins, left;
        bool buyEnabled;
        std::string status;  // "" when the last-day group shows instead
    };
    // Buying opens at exactly 40,000 coins. One coin below, the status contains a 1, which equals
    // the coins still missing. The last-day group replaces the status only under 86,400 seconds,
    // so a full day left still shows the text.
    const std::vector<Case> cases = {
        {39999, 100000, false, getStringById(580) + " 1 " + getStringById(581)},
        {40000, 100000, true, getStringById(584)},
        {67500, 100000, true, getStringById(589)},
        {40000, 86400, true, getStringById(584)},
        {40000, 86399, true, ""},
    };
    for (const Case& c : cases) {
        cycle(c.left, c.coins);
        HandlerPiggyBank* popup = HandlerPiggyBank::create();
        ASSERT_NE(popup, nullptr);
        scene()->addChild(popup);
        ASSERT_NE(popup->buyButton, nullptr);
        EXPECT_EQ(popup->buyButton->isEnabled(), c.buyEnabled) << c.coins;
        EXPECT_EQ(popup->buyLock->isVisible(), !c.buyEnabled) << c.coins;
        EXPECT_EQ(popup->statusText->isVisible(), !c.status.empty()) << c.left;
        EXPECT_EQ(popup->lastDayGroup->isVisible(), c.status.empty()) << c.left;
        if (!c.status.empty()) {
            EXPECT_EQ(popup->statusText->getString(), c.status);
        }
        // The amount in the last-day group is checked in every case, so it must be filled even
        // while the group is hidden. For 67,500 stored coins it shows the capped 65,000.
        EXPECT_EQ(text(childByEntry(popup->lastDayGroup, 145)),
                  c.coins > 65000 ? "65,000" : UnluckyPackage::getSaveString(c.coins));
        popup->removeFromParent();
    }
}

TEST_F(PiggyTest, BuyingSendsTheCodeAndClosingAsksTheQueue) {
    cycle(100000, 50000);
    HandlerPiggyBank* popup = HandlerPiggyBank::create();
    // The popup is added under its encoded name because the check after closing looks it up by
    // that name; the pointer is not used once the popup may be gone.
    scene()->addChild(popup, 0, getEncEnterBothId(HandlerPiggyBank::kNameEntry));
    advance(1.0);
    EXPECT_TRUE(tapNode(popup->buyButton));
    ASSERT_FALSE(java().messages().empty());
    EXPECT_EQ(java().messages().back(), 68);
    EXPECT_EQ(popup->getParent(), scene());  // stays open until fulfilled
    EXPECT_TRUE(tapNode(popup->closeButton));
    // Closing plays the timeline from frame 160 first. The popup leaves the scene and asks the
    // queue for its next step within the 0.4 s that follow.
    EXPECT_EQ(popup->getTimeline()->getStartFrame(), 160);
    advance(0.4);
    EXPECT_EQ(scene()->getChildByName(getEncEnterBothId(HandlerPiggyBank::kNameEntry)), nullptr);
    EXPECT_EQ(postedNames().back(), "check_show_layer");
}

// The board's level end, at level 30 with the bank running.
class PiggyLevelEndTest : public PiggyTest {
protected:
    // A board of two free matching tiles, matched: the level ends 1.5 s later.
    DirtyMahjongSerialize* clearBoard() {
        DirtyMahjongSerialize* board = makeBoard({{boardtest::at(0, 0, 0), boardtest::at(2, 0, 0)}}, 30);
        advance(0.9);
        scriptRand({0, 0});
        // The first tap must leave the tile list as it is, because the second one reads index 1.
        // Positions are local to the container and have to be converted to world space for the
        // tap.
        EXPECT_TRUE(tapAt(board->tileContainer->convertToWorldSpace(board->tiles[0]->getPosition())));
        EXPECT_TRUE(tapAt(board->tileContainer->convertToWorldSpace(board->tiles[1]->getPosition())));
        EXPECT_TRUE(board->tiles.empty());
        return board;
    }
    IslandPiggyWonderfulSave* depositPopup() {
        return dynamic_cast<IslandPiggyWonderfulSave*>(
            scene()->getChildByName(getEncEnterBothId(DirtyMahjongSerialize::kPiggyPopupNameEntry)));
    }
};

// With the guide key at 1 the explanation counts as seen, so the deposit runs without a tap. The
// popup opens between 1.45 s and 1.55 s after the match, and 10,000 + 3,999 gives 13,999.
TEST_F(PiggyLevelEndTest, ARunningBankTakesTheDepositAndHandsOverToTheWin) {
    cycle(100000, 10000);
    store().setInt(HandlerPiggyBank::kGuideKey, 1);
    clearBoard();
    // Scripted only after the board is cleared, so that this value goes to the deposit and not to
    // a draw made by the board.
    scriptRand({999});  // the deposit: 3000 + 999
    advance(1.45);
    EXPECT_EQ(depositPopup(), nullptr);
    advance(0.1);  // the win check at 1.4833 s
    IslandPiggyWonderfulSave* popup = depositPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(coins(), 13999);  // deposited at once
    EXPECT_EQ(popup->totalText->getString(), "13999");
    std::vector<std::string> counts;
    // Sampling every 0.05 s and keeping only changes lists each number shown once. The deposit
    // falls in fifths, rounded down: four fifths of 3,999 is 3,199.2, shown as 3199, and one fifth
    // is 799.8, shown as 799.
    for (int i = 0; i < 24; ++i) {
        advance(0.05);
        const std::string s = popup->depositText->getString();
        if (counts.empty() || counts.back() != s) counts.push_back(s);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"3999", "3199", "2399", "1599", "799", "0"}));
    EXPECT_NE(depositPopup(), nullptr);
    advance(2.0);  // 3.14 s after it opened
    EXPECT_EQ(depositPopup(), nullptr);
}

TEST_F(PiggyLevelEndTest, NoDepositWhenTheBankTakesNone) {
    struct Case {
        const char* what;
        int left, coins;
        bool bought;
    };
    for (const Case& c :
         {Case{"full", 100000, 65000, false}, Case{"bought", 100000, 100, true}, Case{"paused", -10, 100, false}}) {
        cycle(c.left, c.coins, c.bought);
        DirtyMahjongSerialize* board = clearBoard();
        // Long enough to pass the win check at 1.4833 s, so a missing popup means that the bank
        // refused the deposit and not that it was still to come.
        advance(1.6);
        EXPECT_EQ(depositPopup(), nullptr) << c.what;
        EXPECT_EQ(coins(), c.coins) << c.what;
        board->removeFromParent();
    }
}

// The guide key is not set here, so the popup stops after its opening at frame 27 and shows the
// guide. The key is written as soon as the guide is visible, before any tap.
TEST_F(PiggyLevelEndTest, TheFirstRunWaitsForATapOnTheBackdrop) {
    cycle(100000, 0);
    clearBoard();
    scriptRand({0});  // deposit 3000
    advance(1.55);
    IslandPiggyWonderfulSave* popup = depositPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTimeline()->getEndFrame(), 27);
    advance(0.6);
    EXPECT_TRUE(popup->guideGroup->isVisible());
    EXPECT_EQ(store().getInt(HandlerPiggyBank::kGuideKey, 0), 1);
    advance(10);
    EXPECT_EQ(popup->depositText->getString(), "3000");  // nothing moves until the tap
    ASSERT_TRUE(tapNode(childByEntry(popup->getRoot(), 1)));
    EXPECT_FALSE(popup->guideGroup->isVisible());
    EXPECT_FALSE(tapNode(childByEntry(popup->getRoot(), 1)));  // disabled: a second tap does nothing
    advance(0.6);
    EXPECT_EQ(popup->depositText->getString(), "0");
    advance(2.1);
    EXPECT_EQ(depositPopup(), nullptr);
}

class PayoutTest : public PiggyTest {
protected:
    void SetUp() override {
        PiggyTest::SetUp();
        base = SceneRateDynamic::create();
        // The fulfilment pass is a method of this scene and adds its popups to it, so the scene
        // has to be the running one for taps and frames to reach them.
        director()->replaceScene(base);
    }
    LayerParentBankReceive* payout() {
        return dynamic_cast<LayerParentBankReceive*>(base->getChildByName(LayerParentBankReceive::kName));
    }
    SceneRateDynamic* base = nullptr;
};

// The bank holds 67,500 coins but pays the capped 65,000. The purchase popup is put on the scene
// first so that its removal by the fulfilment can be checked too.
TEST_F(PayoutTest, TheFulfilmentPaysTheBankOnceAndThePopupOnlyShowsIt) {
    cycle(100000, 67500);
    base->addChild(HandlerPiggyBank::create(), 0, getEncEnterBothId(HandlerPiggyBank::kNameEntry));
    const int before = ItemSouthCount::count();
    LayerStoreWeb::MatchingItemBought(PRODUCT_PIGGY_BANK, true);
    base->checkMechanismItem();
    // Paid in the pass that takes the unit: closing the app now loses nothing.
    EXPECT_EQ(ItemSouthCount::count(), before + 65000);
    EXPECT_TRUE(HandlerPiggyBank::FestivalBought());
    EXPECT_FALSE(LayerStoreWeb::LowItemBought(PRODUCT_PIGGY_BANK));
    EXPECT_EQ(base->getChildByName(getEncEnterBothId(HandlerPiggyBank::kNameEntry)), nullptr);
    ASSERT_NE(payout(), nullptr);
    auto* amount =
        dynamic_cast<ui::TextBMFont*>(childByEntry(childByEntry(childByEntry(payout()->getRoot(), 6), 1325), 79));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "65,000");

    // The claim flies coins onto the running scene (no home scene here) and pays nothing more.
    advance(3.0);
    // Twelve coins take six draws each: one for the spin, one for the delay and two coordinates
    // for each of the two curve points, 72 in all.
    scriptRand(std::vector<int>(12 * 6, 0));  // each coin: its spin, its delay and its two curve points
    ASSERT_TRUE(tapNode(childByEntry(childByEntry(payout()->getRoot(), 6), 720)));
    advance(3.0);
    EXPECT_EQ(payout(), nullptr);
    EXPECT_EQ(ItemSouthCount::count(), before + 65000);
    // The unit was used up by the first pass, so a second one must find nothing to pay.
    base->checkMechanismItem();
    EXPECT_EQ(ItemSouthCount::count(), before + 65000);
}

TEST_F(PiggyTest, TheHomeIconFollowsTheCycle) {
    cycle(86400, 65000);
    Node* anchor = Layouts::createNode(getEncEnterBothId(PiggyBankYoung::kLayoutEntry));
    scene()->addChild(anchor);
    PiggyBankYoung* icon = PiggyBankYoung::create();
    // Binding puts the icon on the scene under its own name and lets it control the visibility of
    // the anchor.
    icon->setRootThan(anchor, scene());
    EXPECT_EQ(scene()->getChildByName(PiggyBankYoung::kName), icon);
    EXPECT_TRUE(anchor->isVisible());
    EXPECT_TRUE(icon->iconTimeline()->isPlaying());  // full: the looping animation
    ASSERT_NE(icon->lastDayBadge, nullptr);
    EXPECT_FALSE(icon->lastDayBadge->isVisible());
    EXPECT_EQ(icon->countdownText->getString(), "1d 00:00:00");
    // The clock and the frames move separately: this second takes the cycle from 86,400 to 86,399
    // left, and the frames run next let the icon notice it and show the badge.
    advanceClock(1);
    advance(1.0);
    EXPECT_TRUE(icon->lastDayBadge->isVisible());
    HandlerPiggyBank::setHasVidddeo();
    advance(1.0);
    EXPECT_FALSE(anchor->isVisible());
}

}  // namespace
