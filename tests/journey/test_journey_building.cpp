// The building panel, the big win with the restart, and a whole journey played
// through taps.
#include <string>
#include <vector>

#include "engine/UIScrollView.h"
#include "home/LayerHardlySprout.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/RewardPopups.h"
#include "journey/LayerAsiaLoginScore.h"
#include "journey/PearHomeworkJourneyBigWin.h"
#include "tests/journey/JourneyTest.h"

using namespace engine;

namespace {

using L = LayerAsiaPick;

class JourneyBuildingTest : public JourneyTest {
protected:
    void TearDown() override {
        L::isRunning = false;
        JourneyTest::TearDown();
    }
    // The board open with the pawn at a building, then the panel opened by the build button.
    TwostoryAsiaChantBuild* openPanelAt(int cell) {
        LayerAsiaPick* b = openBoard();
        advance(1);
        EXPECT_EQ(b->cellNode(cell)->getPosition(), b->getPawn()->getPosition());
        EXPECT_TRUE(tapNode(buildButton(b)));
        advance(1);
        return panel();
    }
    bool rewardPopupOpen() const {
        for (Node* child : base->getChildren())
            if (dynamic_cast<LayerHiReward3*>(child)) return true;
        return false;
    }
};

TEST_F(JourneyBuildingTest, CompletionPaysOnceAndTheRewardsWhileTheChestRuns) {
    struct Case {
        int cell, building, payout;
        bool chestRunning;
    };
    const Case cases[] = {{190, 3, 11000, true}, {140, 2, 10000, false}};
    for (const Case& c : cases) {
        const size_t progressSlot = L::kSlotBuilding0 + static_cast<size_t>(c.building);
        setState({{L::kSlotCell, c.cell},
                  {L::kSlotDice, 2},
                  {progressSlot, 55},
                  {L::kSlotChestTimer0 + static_cast<size_t>(c.building), c.chestRunning ? now() + 600 : now() - 1}});
        TwostoryAsiaChantBuild* p = openPanelAt(c.cell);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(TwostoryAsiaChantBuild::buildingIndex, c.building);
        EXPECT_EQ(textOf(at(p->getRoot(), {6, 78, 79})->getChildByName("Text")),
                  c.payout == 11000 ? "11,000" : "10,000");
        const int coins = ItemSouthCount::count();
        randAlways7(400);  // face 7 (20 points), then the coin shower
        ASSERT_TRUE(tapNode(panelRoll(p)));
        advance(1.5);
        // Points in flight: the panel's buttons do nothing.
        ASSERT_TRUE(tapNode(panelClose(p)));
        advance(20);
        EXPECT_EQ(L::OperaProgress(c.building), 60) << c.building;
        EXPECT_EQ(panel(), nullptr) << "the panel closes itself";
        EXPECT_EQ(ItemSouthCount::count(), coins + c.payout) << c.building;
        EXPECT_EQ(L::dice(), c.chestRunning ? 1 + 3 : 1) << "the second reward is three dice";
        EXPECT_FALSE(L::isRunning);
        board()->removeFromParent();
        advance(0.1);
    }
}

TEST_F(JourneyBuildingTest, ProgressBelowTheGoalDoesNotComplete) {
    setState({{L::kSlotCell, 40}, {L::kSlotDice, 1}, {L::kSlotBuilding0, 58}});
    TwostoryAsiaChantBuild* p = openPanelAt(40);
    ASSERT_NE(p, nullptr);
    const int coins = ItemSouthCount::count();
    scriptRand({0});  // 1 point
    ASSERT_TRUE(tapNode(panelRoll(p)));
    settle();
    EXPECT_EQ(L::OperaProgress(0), 59);
    EXPECT_EQ(textOf(at(p->getRoot(), {6, 78, 250})), "59/60");
    EXPECT_EQ(panel(), p);
    EXPECT_EQ(ItemSouthCount::count(), coins);
    // The last die is spent and the board is open: a shop is offered over the panel.
    Node* shop = base->getChildByName("LayerAsiaJourneyShopExtraCoins");
    ASSERT_NE(shop, nullptr);
    shop->removeFromParent();
    // Now the buttons work again.
    ASSERT_TRUE(tapNode(panelClose(p)));
    advance(1);
    EXPECT_EQ(panel(), nullptr);
}

// At the build-here step of the first guide chain a building landing shows the
// guide on the build button instead of the panel; the guides then lead through
// the panel: its die, and the last point of the roll.
TEST_F(JourneyBuildingTest, GuidesLeadFromTheBuildButtonThroughThePanel) {
    setState({{L::kSlotCell, 36}, {L::kSlotDice, 2}, {L::kSlotGuide, 3}});
    auto* overlay = LayerHardlySprout::create();
    base->addChild(overlay, 1);
    LayerAsiaPick* b = openBoard();
    advance(1);
    scriptRand({6});  // 10 points, stopped by building 0 on cell 40
    ASSERT_TRUE(tapNode(rollButton(b)));
    settle();
    EXPECT_EQ(L::ConnectionIndex(), 40);
    EXPECT_EQ(panel(), nullptr) << "the guide shows instead of the panel";
    EXPECT_EQ(base->getChildByName("LayerAsiaJourneyShopExtraCoins"), nullptr);
    advance(0.6);
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(L::PriceIndex(), 4);
    // The guide's tap is the build button's.
    ASSERT_TRUE(tapNode(overlay->getTapButton()));
    advance(0.4);
    ASSERT_NE(panel(), nullptr);
    ASSERT_TRUE(overlay->isVisible()) << "the panel's guide points at its die";
    EXPECT_EQ(L::PriceIndex(), 5);
    randAlways7(400);
    ASSERT_TRUE(tapAt(Vec2(100, 100)));  // anywhere: the die rolls
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(L::dice(), 0);
    settle();
    EXPECT_TRUE(overlay->isVisible()) << "the last point shows the chest timer's guide";
    EXPECT_EQ(L::PriceIndex(), 6);
    EXPECT_EQ(L::OperaProgress(0), 20);
}

TEST_F(JourneyBuildingTest, BigWinPaysPrizeAndPotOnceAndEndsTheJourneyAtTheGrant) {
    setState({{L::kSlotCell, 375}, {L::kSlotFinal, 100}, {L::kSlotPot, 23000}, {L::kSlotDice, 4}});
    LayerAsiaPick* b = openBoard();
    scriptRand(std::vector<int>(kBigWinDraws, 7));
    base->addChild(PearHomeworkJourneyBigWin::create(), 0, getEncEnterBothId(kBigWinName));
    Node* panel = popupPanel(dynamic_cast<PopupLayer*>(bigWin())->getRoot());
    EXPECT_EQ(textOf(childByEntry(panel, 1067)), "+23,000");
    advance(3.5);
    EXPECT_EQ(textOf(childByEntry(panel, 79)), "123,000");

    const int coins = ItemSouthCount::count();
    randAlways7(200);  // the coin shower and the new journey's task
    ASSERT_TRUE(tapNode(childByEntry(panel, 319)));
    // The journey is reset at the collect tap, not only when the restart popup
    // starts the next one: an app closed while the coins fly would otherwise come
    // back to a completed final cell and pay the grand prize a second time.
    EXPECT_EQ(L::ConnectionIndex(), 0);
    EXPECT_EQ(L::OperaProgress(7), 0);
    EXPECT_EQ(L::extraMsCount(), 0);
    EXPECT_EQ(L::dice(), 2);
    EXPECT_NE(store().getString(L::kConfigKey).find("0*2*7*"), std::string::npos);
    EXPECT_FALSE(tapNode(childByEntry(panel, 319)));  // disabled
    advance(2.5);
    EXPECT_EQ(ItemSouthCount::count(), coins + 123000);
    EXPECT_EQ(bigWin(), nullptr);

    // The restart popup restarts once more and brings the board back to the start.
    Node* restart = base->getChildByName("LayerAsiaJourneyRestart");
    ASSERT_NE(restart, nullptr);
    L::setUserFirecrackers(7);
    ASSERT_TRUE(tapNode(childByEntry(childByEntry(dynamic_cast<PopupLayer*>(restart)->getRoot(), 6), 8)));
    advance(1);
    EXPECT_EQ(base->getChildByName("LayerAsiaJourneyRestart"), nullptr);
    EXPECT_EQ(L::ConnectionIndex(), 0);
    EXPECT_EQ(b->getPawn()->getPosition(), b->cellNode(0)->getPosition());
    EXPECT_EQ(ItemSouthCount::count(), coins + 123000);
}

// Either button of the restart popup starts the journey over, the board open or not.
TEST_F(JourneyBuildingTest, EitherRestartButtonResetsTheJourney) {
    struct Case {
        std::vector<int> button;  // entries below the layout root
        bool boardOpen;
    };
    const Case cases[] = {{{6, 7, 319}, false}, {{6, 8}, false}, {{6, 7, 319}, true}};
    for (const Case& c : cases) {
        setState({{L::kSlotCell, 120}, {L::kSlotFinal, 100}, {L::kSlotPot, 5000}, {L::kSlotTasksDone, 4}});
        LayerAsiaPick* b = c.boardOpen ? openBoard() : nullptr;
        auto* restart = LayerAsiaLoginScore::create();
        base->addChild(restart, 0, "LayerAsiaJourneyRestart");
        randAlways7(10);  // the new journey's task
        Node* button = restart->getRoot();
        for (int e : c.button) button = childByEntry(button, e);
        ASSERT_TRUE(tapNode(button));
        EXPECT_EQ(L::ConnectionIndex(), 120);  // a third of a second later
        advance(0.5);
        EXPECT_EQ(base->getChildByName("LayerAsiaJourneyRestart"), nullptr);
        EXPECT_EQ(L::ConnectionIndex(), 0);
        EXPECT_EQ(L::OperaProgress(7), 0);
        EXPECT_EQ(L::extraMsCount(), 0);
        EXPECT_EQ(L::getTaskFinishActual(), 0);
        if (b) {
            EXPECT_EQ(b->getPawn()->getPosition(), b->cellNode(0)->getPosition());
            b->removeFromParent();
        }
    }
}

// From the start cell to the big win with every die scripted to 20: stops at each
// of the seven buildings, which are built with the panel, then the final cell.
TEST_F(JourneyBuildingTest, AJourneyFromStartToTheBigWinPaysOnce) {
    setState({{L::kSlotDice, 60}});
    const int startCoins = ItemSouthCount::count();
    randAlways7(60000);
    LayerAsiaPick* b = openBoard();
    advance(1);
    const int buildings[] = {40, 90, 140, 190, 240, 290, 340};
    int built = 0;
    for (int roll = 0; roll < 60 && L::ConnectionIndex() < 375; ++roll) {
        if (TwostoryAsiaChantBuild* p = panel()) {
            // Three rolls of 20 complete it; the panel closes itself.
            for (int i = 0; i < 3 && panel(); ++i) {
                ASSERT_TRUE(tapNode(panelRoll(p))) << "building " << built;
                settle();
                advance(0.5);
            }
            advance(10);
            ASSERT_EQ(panel(), nullptr);
            ++built;
            continue;
        }
        ASSERT_TRUE(tapNode(rollButton(b))) << "at cell " << L::ConnectionIndex();
        settle();
        // A chest closes itself 2.5 s after it opens.
        advance(2.5);
    }
    EXPECT_EQ(built, 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(L::OperaProgress(i), 60) << buildings[i];
    ASSERT_EQ(L::ConnectionIndex(), 375);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(tapNode(rollButton(b))) << "final roll " << i;
        settle();
        advance(0.3);
    }
    EXPECT_EQ(L::OperaProgress(7), 100);
    ASSERT_NE(bigWin(), nullptr);
    advance(4);
    ASSERT_TRUE(tapNode(childByEntry(popupPanel(dynamic_cast<PopupLayer*>(bigWin())->getRoot()), 319)));
    advance(5);
    // Buildings 0 to 2 pay 10,000, 3 to 6 pay 11,000, then the prize.
    const int paid = 3 * 10000 + 4 * 11000 + 100000;
    EXPECT_EQ(ItemSouthCount::count(), startCoins + paid);

    // The app closes before the restart popup is answered: nothing is paid again.
    store().flush();
    restartEngine();
    InitInitializationString();
    base = SceneRateDynamic::create();
    director()->replaceScene(base);
    EXPECT_EQ(L::ConnectionIndex(), 0);
    EXPECT_EQ(L::OperaProgress(7), 0);
    EXPECT_EQ(ItemSouthCount::count(), startCoins + paid);
}

}  // namespace
