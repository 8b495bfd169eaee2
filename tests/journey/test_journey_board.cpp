// The journey board: the cells read from the layout, what the screen shows, the
// roll and the pawn's move, the balloon, and what the cells do.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/TallScreen.h"
#include "engine/ActionManager.h"
#include "engine/Sprite.h"
#include "engine/UILoadingBar.h"
#include "inventory/ItemSouthCount.h"
#include "journey/JourneyMovePlan.h"
#include "journey/JourneyScreenHelpers.h"
#include "tests/journey/JourneyTest.h"

using namespace engine;

namespace {

using L = LayerAsiaPick;

class JourneyBoardTest : public JourneyTest {
protected:
    void TearDown() override {
        L::isRunning = false;
        JourneyTest::TearDown();
    }
    // Opens the board and lets its opening settle.
    LayerAsiaPick* open() {
        LayerAsiaPick* b = openBoard();
        advance(1);
        return b;
    }
    Timeline* buildingViewTimeline(LayerAsiaPick* b) { return timelineOn(at(bottom(b), {819})); }
    // The timeline running on a node (the first one bound to it).
    static Timeline* timelineOn(Node* node) {
        for (Action* a : ActionManager::instance().actionsOf(node))
            if (auto* t = dynamic_cast<Timeline*>(a)) return t;
        return nullptr;
    }
};

TEST_F(JourneyBoardTest, CellKindsComeFromTheLayout) {
    LayerAsiaPick* b = openBoard();
    struct Case {
        int cell, kind;
    };
    // Cell 2 carries an empty property: kind 0.
    const Case cases[] = {{0, -1}, {1, 1}, {2, 0}, {4, 0}, {5, 2}, {40, 3}, {190, 6}, {340, 9}, {375, 10}};
    for (const Case& c : cases) EXPECT_EQ(b->cellKind(c.cell), c.kind) << c.cell;
    for (int i = 0; i < L::kCellCount; ++i) ASSERT_NE(b->cellNode(i), nullptr) << i;
}

TEST_F(JourneyBoardTest, OpeningTurnsPointsIntoDice) {
    setState({{L::kSlotPoints, 25}, {L::kSlotDice, 1}});
    LayerAsiaPick* b = open();
    EXPECT_EQ(L::dice(), 7);
    EXPECT_EQ(L::ticket(), 1);
    EXPECT_EQ(textOf(at(bottom(b), {797, 252, 808})), "7");
}

TEST_F(JourneyBoardTest, BuildingFramesAroundThePawn) {
    // The pawn on building 1 (cell 90); building 0 behind, building 2 ahead.
    struct Case {
        int progressUnder, frameBehind, frameUnder, frameAhead;
    };
    for (const Case& c : {Case{59, 49, 0, 0}, Case{60, 49, 49, 0}}) {
        setState({{L::kSlotCell, 90}, {L::kSlotDice, 1}, {L::kSlotBuilding0 + 1, c.progressUnder}});
        LayerAsiaPick* b = open();
        EXPECT_EQ(frameOf(b->cellTimeline(40)), c.frameBehind);
        EXPECT_EQ(frameOf(b->cellTimeline(90)), c.frameUnder);
        EXPECT_EQ(frameOf(b->cellTimeline(140)), c.frameAhead);
        if (c.progressUnder == 60) {
            // A complete building lets the pawn roll on: the dice area shows.
            EXPECT_EQ(frameOf(buildingViewTimeline(b)), 1);
            EXPECT_TRUE(rollButton(b)->isVisibleInTree());
        } else {
            EXPECT_TRUE(buildButton(b)->isVisibleInTree());
            EXPECT_FALSE(rollButton(b)->isVisibleInTree());
        }
        b->removeFromParent();
    }
}

// Standing on an unfinished building, the building's picture is the board's way
// out: a tap on it closes the board and opens no building panel.
TEST_F(JourneyBoardTest, TheBuildingPictureClosesTheBoard) {
    setState({{L::kSlotCell, 90}, {L::kSlotDice, 1}});
    LayerAsiaPick* b = open();
    ASSERT_TRUE(tapNode(at(bottom(b), {819, 168, 802})));
    EXPECT_EQ(count("aab_she_container"), 1);
    advance(0.6);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(JourneyBoardTest, BoostCellsLightWhileExtraCoinsRun) {
    setState({{L::kSlotExtraCoinsEnd, now() + 100}});
    LayerAsiaPick* b = open();
    EXPECT_EQ(frameOf(b->cellTimeline(2)), 20);
    setState({});
    b->DeskDisplay();
    EXPECT_EQ(frameOf(b->cellTimeline(2)), 0);
}

TEST_F(JourneyBoardTest, PotPointsBarAndTheFinalCell) {
    setState({{L::kSlotPot, 15800}, {L::kSlotPoints, 7}, {L::kSlotCell, 375}, {L::kSlotFinal, 40}, {L::kSlotFace, 2}});
    LayerAsiaPick* b = open();
    EXPECT_EQ(textOf(at(b->getRoot(), {6, 783, 791, 792})), "+15K");
    Node* final = b->cellNode(375);
    EXPECT_EQ(textOf(at(final, {791, 792})), "+15K");
    EXPECT_EQ(textOf(at(final, {250})), "40/100");
    EXPECT_FLOAT_EQ(dynamic_cast<ui::LoadingBar*>(at(bottom(b), {811, 816, 817}))->getPercent(), 58.0f);
    EXPECT_EQ(textOf(at(bottom(b), {811, 816, 250})), "7/12");
    // On the final cell the pawn is hidden and the die takes the building style.
    EXPECT_FALSE(b->getPawn()->isVisible());
    auto* die = dynamic_cast<Sprite*>(at(rollButton(b), {803, 78, 806}));
    EXPECT_EQ(die->getRequestedFrameName(), "rank/loader/rub/none_constructor.png");
}

TEST_F(JourneyBoardTest, MovePlanning) {
    std::array<int, 376> kinds{};
    kinds[103] = 3;
    kinds[375] = 10;
    struct Case {
        int pawn, value, steps, hops, glides;
        float glideTime;
    };
    const Case cases[] = {
        {100, 6, 3, 3, 0, 0.3f},                               // stops at the building
        {100, 2, 2, 2, 0, 0.3f},       {0, 5, 5, 2, 3, 0.3f},  // 2 hops, 3 glides
        {0, 20, 20, 2, 18, 2.0f / 18},                         // the tail glides in 2 s
        {103, 6, 6, 2, 4, 0.3f},                               // the building under the pawn does not stop it
        {370, 20, 5, 2, 3, 0.3f},                              // the final cell ends every move
        {375, 6, 0, 0, 0, 0.3f},
    };
    for (const Case& c : cases) {
        const JourneyMove m = planJourneyMove(kinds.data(), kinds.size(), c.pawn, c.value);
        EXPECT_EQ(m.steps, c.steps) << c.pawn << " + " << c.value;
        EXPECT_EQ(m.hops, c.hops) << c.pawn << " + " << c.value;
        EXPECT_EQ(m.glides, c.glides) << c.pawn << " + " << c.value;
        EXPECT_FLOAT_EQ(m.glideTime, c.glideTime) << c.pawn << " + " << c.value;
    }
}

TEST_F(JourneyBoardTest, BalloonReach) {
    std::array<int, 376> kinds;
    kinds.fill(1);
    kinds[107] = 0;
    kinds[125] = 0;
    kinds[375] = 10;
    EXPECT_EQ(journeyBalloonReach(kinds.data(), kinds.size(), 100), 25);
    kinds[112] = 5;  // a building 12 ahead
    EXPECT_EQ(journeyBalloonReach(kinds.data(), kinds.size(), 100), 0);
    kinds.fill(1);
    EXPECT_EQ(journeyBalloonReach(kinds.data(), kinds.size(), 100), 30);  // no kind-0 cell
    EXPECT_EQ(journeyBalloonReach(kinds.data(), kinds.size(), 320), 0);

    // On the board, from 350 the look-ahead would pass the last cell: nothing is read there.
    setState({{L::kSlotCell, 350}});
    EXPECT_EQ(open()->ConstraintFireBalloonMaxZoo(), 0);
}

TEST_F(JourneyBoardTest, AFiveCellRollHopsTwiceAndGlidesThree) {
    setState({{L::kSlotDice, 2}, {L::kSlotTaskType, ASIA_TASK_WALK}, {L::kSlotTaskTarget, 40}});
    LayerAsiaPick* b = open();
    scriptRand({4, 0});  // face 4: 5 cells, onto a chest cell; the chest's first reward
    ASSERT_TRUE(tapNode(rollButton(b)));
    EXPECT_TRUE(L::isRunning);
    EXPECT_EQ(L::dice(), 1);
    // Buttons do nothing while the roll runs.
    ASSERT_TRUE(tapNode(closeButton(b)));
    advance(2.5);
    EXPECT_EQ(L::ConnectionIndex(), 5);
    EXPECT_EQ(count("aab_non_preprocessor"), 2);
    EXPECT_EQ(count("aab_she_place"), 1);
    EXPECT_EQ(slot(L::kSlotTaskProgress), 5);
    settle();
    EXPECT_NE(base->getChildByName("LayerAsiaJourneyChestOpen"), nullptr);
    EXPECT_EQ(board(), b);
}

TEST_F(JourneyBoardTest, CoinCellHoldsTheRollUntilItsCoinsFly) {
    setState({{L::kSlotDice, 1}, {L::kSlotTaskType, ASIA_TASK_COINS}, {L::kSlotTaskTarget, 12000}});
    LayerAsiaPick* b = open();
    const int before = ItemSouthCount::count();
    scriptRand({0});  // face 0: one cell, a coin cell
    ASSERT_TRUE(tapNode(rollButton(b)));
    randAlways7();  // the payout (2,000) and its coin shower
    advance(0.6 + 0.5 + 0.7222 + 0.1);
    Node* payout = b->getPawn()->getParent()->getChildByName("CoinPayout");
    ASSERT_NE(payout, nullptr);
    EXPECT_EQ(textOf(payout->getChildByName("Text")), "2,000");
    // The landing's own rest is over, the coins are not yet flying: still running,
    // so the board cannot be closed before the coins are on their way. The roll is
    // held until then as the sounder choice: a board closed earlier would drop
    // coins the player was shown.
    advance(0.8);
    EXPECT_TRUE(L::isRunning);
    advance(0.5);
    EXPECT_FALSE(L::isRunning);
    EXPECT_EQ(slot(L::kSlotTaskProgress), 2000);
    // That was the last die: the shop of the visible boost widget is offered.
    Node* shop = base->getChildByName("LayerAsiaJourneyShopExtraCoins");
    ASSERT_NE(shop, nullptr);
    shop->removeFromParent();
    ASSERT_TRUE(tapNode(closeButton(b)));
    advance(3);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(ItemSouthCount::count(), before + 2000);
}

TEST_F(JourneyBoardTest, BoostCellWithoutBoostPaysNothing) {
    setState({{L::kSlotCell, 1}, {L::kSlotDice, 1}});
    LayerAsiaPick* b = open();
    scriptRand({0});  // one cell, onto cell 2 (kind 0)
    ASSERT_TRUE(tapNode(rollButton(b)));
    advance(0.6 + 0.5 + 0.7222 + 0.05);
    EXPECT_FALSE(L::isRunning);
    EXPECT_EQ(L::ConnectionIndex(), 2);
}

TEST_F(JourneyBoardTest, StoppingAtABuildingOpensItsPanelAndStartsItsChest) {
    setState({{L::kSlotCell, 36}, {L::kSlotDice, 1}});
    LayerAsiaPick* b = open();
    scriptRand({6});  // 10 points, but building 0 on cell 40 stops the move
    ASSERT_TRUE(tapNode(rollButton(b)));
    const int rolledAt = now();
    settle();
    EXPECT_EQ(L::ConnectionIndex(), 40);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(TwostoryAsiaChantBuild::buildingIndex, 0);
    EXPECT_EQ(slot(L::kSlotChestTimer0), rolledAt + 3600);
}

TEST_F(JourneyBoardTest, FinalCellFillsAndOpensOneBigWin) {
    struct Case {
        int progress, face, want;
        bool bigWin;
    };
    const Case cases[] = {{95, 6, 100, true}, {98, 0, 99, false}, {100, 0, 100, true}};
    for (const Case& c : cases) {
        setState({{L::kSlotCell, 375}, {L::kSlotDice, 2}, {L::kSlotFinal, c.progress}});
        LayerAsiaPick* b = open();
        scriptRand({c.face});
        ASSERT_TRUE(tapNode(rollButton(b)));
        if (c.bigWin) scriptRand(std::vector<int>(kBigWinDraws, 7));  // the big win's rolling counter
        settle();
        EXPECT_EQ(L::OperaProgress(7), c.want) << c.progress;
        EXPECT_EQ(L::ConnectionIndex(), 375);
        EXPECT_EQ(bigWin() != nullptr, c.bigWin) << c.progress;
        if (c.bigWin) {
            // A second completion while it is open (it covers the board) opens no second one.
            b->showTieAnimation(1);
            settle();
            int open = 0;
            for (Node* child : base->getChildren()) open += child->getName() == getEncEnterBothId(kBigWinName);
            EXPECT_EQ(open, 1);
            advance(2);  // the counter rolls to its end
            bigWin()->removeFromParent();
        }
        b->removeFromParent();
        advance(0.1);
    }
}

}  // namespace

namespace {

TEST_F(JourneyBoardTest, HelpOpensFromTheBoardWithItsTitleByLanguage) {
    for (int language : {0, 3}) {
        store().setInt("tavix_index", language);
        LayerAsiaPick* b = open();
        ASSERT_TRUE(tapNode(at(b->getRoot(), {433, 826, 439})));
        auto* help = dynamic_cast<PopupLayer*>(base->getChildByName("LayerAsiaJourneyHelp"));
        ASSERT_NE(help, nullptr);
        Node* page = childByEntry(help->getRoot(), 6);
        EXPECT_EQ(childByEntry(page, 9)->isVisible(), language == 0);
        EXPECT_EQ(childByEntry(page, 275)->isVisible(), language != 0);
        const std::string first = textOf(childByEntry(page, 311));  // row 2 in four lines
        EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 3) << first;
        ASSERT_TRUE(tapNode(childByEntry(page, 8)));
        advance(0.5);
        EXPECT_EQ(base->getChildByName("LayerAsiaJourneyHelp"), nullptr);
        b->removeFromParent();
    }
}

}  // namespace

namespace {

// The balloon holds the board's lock like a roll does, so that a close tap (or
// a roll) cannot cut the pawn's move and its payout short: without it the board
// could go while the pawn is in the air and the landing would never be paid.
TEST_F(JourneyBoardTest, BalloonHoldsTheBoardUntilThePawnHasMovedAndItsCoinsFly) {
    // From the start cell the farthest kind-0 cell within 30 is cell 28.
    setState({{L::kSlotExtraCoinsEnd, now() + 100}});
    LayerAsiaPick* b = open();
    ASSERT_EQ(b->ConstraintFireBalloonMaxZoo(), 28);
    const int coins = ItemSouthCount::count();
    randAlways7(200);  // a payout of 2,000 while the boost runs, and its shower
    b->firePrimeMove(Vec2(360, 640));
    EXPECT_TRUE(L::isRunning);
    ASSERT_TRUE(tapNode(closeButton(b)));
    advance(1);
    EXPECT_EQ(board(), b) << "a close tap in flight leaves the board";
    EXPECT_EQ(L::ConnectionIndex(), 28);
    advance(2.5);
    EXPECT_TRUE(L::isRunning) << "the coins are not yet on their way";
    advance(1.2);
    EXPECT_FALSE(L::isRunning);
    advance(2);
    EXPECT_EQ(ItemSouthCount::count(), coins + 2000);
    EXPECT_EQ(b->getPawn()->getPosition(), b->cellNode(28)->getPosition());
}

TEST_F(JourneyBoardTest, ChestCoinsFillThePot) {
    setState({{L::kSlotPot, 15800}});
    LayerAsiaPick* b = open();
    b->MainlandExtraCoins(5000);
    advance(0.6);
    EXPECT_EQ(L::extraMsCount(), 20800);
    EXPECT_EQ(textOf(at(b->getRoot(), {6, 783, 791, 792})), "+20K");
}

}  // namespace

namespace {

class JourneyTallBoardTest : public JourneyTest {
protected:
    JourneyTallBoardTest() { setup.tallScreen = true; }
    void SetUp() override {
        JourneyTest::SetUp();
        Expression_18_9(1);  // as start-up reports the tall screen
    }
    void TearDown() override {
        L::isRunning = false;
        JourneyTest::TearDown();
    }
};

TEST_F(JourneyTallBoardTest, PartsMoveApartOnATallScreenAndARollStillLands) {
    setState({{L::kSlotDice, 1}});
    LayerAsiaPick* b = openBoard();
    advance(1);
    EXPECT_FLOAT_EQ(at(b->getRoot(), {6, 783})->getPositionY(), 1200 + 160);
    EXPECT_FLOAT_EQ(at(b->getRoot(), {6, 289})->getPositionY(), 80);
    EXPECT_FLOAT_EQ(at(bottom(b), {797})->getPositionY(), 150 - 160);
    scriptRand({3});  // 4 cells, onto a boost coin cell without the boost
    ASSERT_TRUE(tapNode(rollButton(b)));
    settle();
    EXPECT_EQ(L::ConnectionIndex(), 4);
}

}  // namespace
