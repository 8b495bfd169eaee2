// The journey's chest popup, the chest timer on the building panel, the home icon
// and the level-win points panel.
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/UIButton.h"
#include "engine/UILoadingBar.h"
#include "home/LayerHardlySprout.h"
#include "journey/JourneyScreenHelpers.h"
#include "journey/LayerWrite_onlyJourneySeptemberOpen.h"
#include "journey/NodeChestFireplace.h"
#include "journey/OperationAsiaPointWin.h"
#include "journey/PreprocessorJourneyIcon.h"
#include "level/ItemStarScared.h"
#include "tests/journey/JourneyTest.h"

using namespace engine;

namespace {

using L = LayerAsiaPick;
using Chest = LayerWrite_onlyJourneySeptemberOpen;
constexpr const char* kChestName = "LayerAsiaJourneyChestOpen";

// The fixture shares the static journey state, so each test puts back what it changed there and
// scripts its random draws before the step that uses them.
class JourneyChestTest : public JourneyTest {
protected:
    void TearDown() override {
        // These are statics that outlive a test. The icon and points panel tests set an end time,
        // and an open window left behind would leak into the next test.
        L::isRunning = false;
        L::endTime = -1;
        JourneyTest::TearDown();
    }
    // The draws: `first` for the chest, then enough for any flight.
    static std::vector<int> draws(std::initializer_list<int> first) {
        // Pads the script with 200 sevens, so draws made after the listed ones also get a fixed
        // value.
        std::vector<int> d(first);
        d.resize(d.size() + 200, 7);
        return d;
    }
    // Drops the draws left over from an earlier case.
    static void drainRand() {
        while (platform::pendingRand() > 0) platform::rand();
    }
    // Adds the popup under the name the tests look it up by; a null lookup later means that it has
    // closed. The popup's draw can be read as soon as this returns, so call scriptRand first.
    Chest* openChest() {
        Chest* chest = Chest::create();
        base->addChild(chest, 0, kChestName);
        return chest;
    }
};

TEST_F(JourneyChestTest, TheBalloonIsRedrawnWhenItWouldCarryThePawnNineCellsOrFewer) {
    struct Case {
        int cell;  // building 0 stands at cell 40
        std::vector<int> draws;
        int drawn;
    };
    // Draw 5 is the balloon. From cell 31 the building at 40 is 9 cells ahead, so the balloon is
    // dropped and the second draw, 3, counts. From cell 0 the reach is at least 10 and 5 stands. A
    // draw of 8 is not the balloon, so the short reach does not matter and no second draw is
    // scripted.
    const Case cases[] = {
        {31, {5, 3}, 3},  // the building ahead: no reach, redrawn among 0..4
        {0, {5}, 5},      // far from it: the balloon stays
        {31, {8}, 8},
    };
    for (const Case& c : cases) {
        // A case that uses fewer draws than it scripted would otherwise shift the draws of the
        // next one.
        drainRand();
        setState({{L::kSlotCell, c.cell}, {L::kSlotGuide, 1}});
        LayerAsiaPick* b = openBoard();
        advance(1);
        if (c.cell == 0) {
            ASSERT_GE(b->ConstraintFireBalloonMaxZoo(), 10);
        } else {
            ASSERT_LE(b->ConstraintFireBalloonMaxZoo(), 9);
        }
        scriptRand(c.draws);
        Chest* chest = openChest();
        EXPECT_EQ(chest->drawn(), c.drawn) << c.cell;
        chest->removeFromParent();
        b->removeFromParent();
    }
    // With no board there is no reach to ask: the balloon stays, and launches nothing.
    drainRand();
    // Guide step 1 lets the balloon launch by itself, so the popup closes within the 3 s without a
    // tap, while the stored cell stays 0.
    setState({{L::kSlotGuide, 1}});
    scriptRand({5});
    EXPECT_EQ(openChest()->drawn(), 5);
    advance(3);
    EXPECT_EQ(base->getChildByName(kChestName), nullptr);
    EXPECT_EQ(L::ConnectionIndex(), 0);
}

// The journey's guide step (not the balloon guide's) decides: at step 0 the balloon
// waits for a tap, at any other step it launches by itself 1.9833 s after opening.
TEST_F(JourneyChestTest, AtTheJourneysFirstGuideStepTheBalloonWaitsForATap) {
    struct Case {
        int guide, balloonGuide;
        bool waits;
    };
    // The two guide slots hold opposite values, zero against non-zero, so reading the wrong one
    // would flip the result of both cases.
    for (const Case& c : {Case{0, 1, true}, Case{3, 0, false}}) {
        SCOPED_TRACE(c.guide);
        drainRand();
        setState({{L::kSlotGuide, c.guide}, {L::kSlotBalloonGuide, c.balloonGuide}});
        LayerAsiaPick* b = openBoard();
        advance(1);
        // Read before the flight, because the flight moves the pawn. The pawn starts on cell 0, so
        // the cell it lands on equals the reach. At 10 or more the drawn 5 is not redrawn.
        const int reach = b->ConstraintFireBalloonMaxZoo();
        ASSERT_GE(reach, 10);
        scriptRand({5});
        Chest* chest = openChest();
        Node* button = at(chest->getRoot(), {942});
        EXPECT_FALSE(tapNode(button));  // not yet enabled
        // Stops just short of the 1.9833 s launch; the 3 s that follow cover both the launch and
        // the flight.
        advance(1.95);
        EXPECT_EQ(L::ConnectionIndex(), 0) << "nothing launched before 1.9833 s";
        advance(3);
        if (c.waits) {
            EXPECT_EQ(base->getChildByName(kChestName), chest);
            EXPECT_EQ(L::ConnectionIndex(), 0);
            // The same button that refused the early tap takes it now, which shows that the popup
            // was waiting and not stuck.
            ASSERT_TRUE(tapNode(button));
            advance(4);
        }
        EXPECT_EQ(base->getChildByName(kChestName), nullptr);
        EXPECT_EQ(L::ConnectionIndex(), reach);
        b->removeFromParent();
    }
}

TEST_F(JourneyChestTest, TheBalloonGuideShowsOnceOnTheRewardAndItsTapPopsTheBalloon) {
    // Journey guide step 0 keeps the balloon from launching by itself, so the flight checked at
    // the end can only come from the tap passed on by the overlay.
    setState({{L::kSlotBalloonGuide, 0}, {L::kSlotGuide, 0}});
    LayerAsiaPick* b = openBoard();
    advance(1);
    auto* overlay = LayerHardlySprout::create();
    base->addChild(overlay, 1);
    const int reach = b->ConstraintFireBalloonMaxZoo();
    scriptRand({5});
    openChest();
    // Brackets the moment the guide appears: still hidden at 1.6 s, shown by 1.7 s. Showing it
    // already moves the stored balloon guide index to 1, before any tap.
    advance(1.6);
    EXPECT_FALSE(overlay->isVisible());
    advance(0.1);
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(L::FarmerBalloonGuideIndex(), 1);
    ASSERT_TRUE(tapAt(Vec2(100, 100)));  // anywhere: the tap goes on to the chest's button
    EXPECT_FALSE(overlay->isVisible());
    advance(4);
    EXPECT_EQ(base->getChildByName(kChestName), nullptr);
    EXPECT_EQ(L::ConnectionIndex(), reach);
}

TEST_F(JourneyChestTest, PayoutGoesToThePotAndTheDiceOfAnOpenBoardElseToTheInventory) {
    struct Case {
        bool boardOpen;
        int draw;
        int potAfter, diceAfter;
    };
    // Draw 4 pays 2000 coins, which reach the pot only with a board open; with none the pot stays
    // at 0. Draw 2 pays two dice, and the dice count reads 2 in both situations.
    const Case cases[] = {
        {true, 4, 2000, 0},
        {false, 4, 0, 0},
        {true, 2, 0, 2},
        {false, 2, 0, 2},
    };
    for (const Case& c : cases) {
        drainRand();
        SCOPED_TRACE(std::string(c.boardOpen ? "board open, " : "board closed, ") + std::to_string(c.draw));
        // Sets up a chest task at 1 of 4. Opening the chest credits it at once, so the count reads
        // 2 before any time has passed.
        setState({{L::kSlotTaskType, ASIA_TASK_CHESTS}, {L::kSlotTaskTarget, 4}, {L::kSlotTaskProgress, 1}});
        LayerAsiaPick* b = c.boardOpen ? openBoard() : nullptr;
        scriptRand(draws({c.draw}));
        openChest();
        EXPECT_EQ(L::getTroubleCurrentCount(), 2);
        // The checks follow the payout in time: at 1.9 s the pot is still empty, at 2.6 s the
        // popup has gone, and at 4.1 s the pot has filled.
        advance(1.9);
        EXPECT_EQ(L::extraMsCount(), 0);
        // The pot fills 0.8 s after the payout, from the board: the chest is gone by then.
        advance(0.7);
        EXPECT_EQ(base->getChildByName(kChestName), nullptr);
        advance(1.5);
        EXPECT_EQ(L::extraMsCount(), c.potAfter);
        EXPECT_EQ(L::dice(), c.diceAfter);
        if (b) b->removeFromParent();
    }
}

TEST_F(JourneyChestTest, TheChestTimerShowsFromItsSecondSecondAndIdlesFromGuideStepSix) {
    for (int guide : {0, 6}) {
        SCOPED_TRACE(guide);
        // An end 3600 s ahead lies just outside the 1..3599 range that counts as running, so the
        // chest starts hidden. One second later 3599 s are left, shown as 59:59.
        setState({{L::kSlotChestTimer0 + 2, now() + 3600}, {L::kSlotGuide, guide}});
        // The panel takes its building from this static, so set it before open(). It must match
        // the timer slot written above, which is that of building 2.
        TwostoryAsiaChantBuild::buildingIndex = 2;
        TwostoryAsiaChantBuild* p = TwostoryAsiaChantBuild::open(base);
        ASSERT_NE(p, nullptr);
        auto* widget = dynamic_cast<NodeChestFireplace*>(p->getChildByName("chest_anchor"));
        ASSERT_NE(widget, nullptr);
        Node* anchor = at(p->getRoot(), {6, 976});
        EXPECT_FALSE(anchor->isVisible());
        EXPECT_EQ(widget->getTimeline()->isPlaying(), guide >= 6);
        // Clock and frames advance separately: the first call brings the time left to 3599, the
        // second gives the widget frames in which to show it.
        advanceClock(1);
        advance(1);
        EXPECT_TRUE(anchor->isVisible());
        EXPECT_EQ(textOf(at(anchor, {888, 144})), "59:59");
        EXPECT_EQ(textOf(at(anchor, {1001, 1002})), journeyText(14) + "59:59");
        // The tooltip holds the building's three rewards.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(at(anchor, {1001})->getChildByName("pack_" + std::to_string(i))->getChildrenCount(), 1u);
        ASSERT_TRUE(tapNode(at(anchor, {56})));
        advance(0.3);
        EXPECT_FLOAT_EQ(at(anchor, {1001})->getScale(), 1.0f);
        // Once the timer has run out the chest is gone.
        setState({{L::kSlotChestTimer0 + 2, now()}, {L::kSlotGuide, guide}});
        advance(1);
        EXPECT_FALSE(anchor->isVisible());
        p->removeFromParent();
    }
}

TEST_F(JourneyChestTest, HomeIconShowsInTheFiveDaysWithTheDiceAvailable) {
    struct Case {
        int endIn, dice, points;
        bool shown, badge;
        std::string badgeText;
    };
    // Five days are 432000 s, the last value at which the icon shows; one second more hides it,
    // and so does an end already past. The badge ignores the window: 14 points hold one full
    // twelve, worth three dice, and the die owned makes 4. Eleven points give none, so the badge
    // hides at 0.
    const Case cases[] = {
        {432000, 1, 14, true, true, "4"},
        {432001, 1, 14, false, true, "4"},
        {-1, 5, 0, false, true, "5"},
        {1000, 0, 11, true, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endIn);
        setState({{L::kSlotDice, c.dice}, {L::kSlotPoints, c.points}});
        L::endTime = now() + c.endIn;
        // Builds by hand the anchor that the icon is bound to. The child names are the ones the
        // icon works with, so they must stay in step with it.
        Node* anchor = Node::create();
        base->addChild(anchor);
        anchor->setPosition(Vec2(100, 1000));
        auto* button = ui::Button::create();
        button->setContentSize(Size(80, 80));
        anchor->addChild(button, 0, "button");
        Node* holder = Node::create();
        anchor->addChild(holder, 0, "label_holder");
        holder->addChild(ui::Text::create(), 0, "Text");
        Node* badge = Node::create();
        anchor->addChild(badge, 0, "count_badge");
        badge->addChild(ui::Text::create(), 0, "Text");

        auto* icon = PreprocessorJourneyIcon::create();
        icon->setRootThan(anchor, base);
        EXPECT_EQ(base->getChildByName("AsiaJourneyIcon"), icon);
        EXPECT_EQ(anchor->isVisible(), c.shown);
        EXPECT_EQ(badge->isVisible(), c.badge);
        EXPECT_EQ(textOf(badge->getChildByName("Text")), c.badgeText);
        // The icon's animation follows the badge and not the window: it also plays in the cases
        // where the anchor is hidden.
        EXPECT_EQ(icon->getTimeline()->isPlaying(), c.badge);
        if (c.shown) {
            EXPECT_EQ(textOf(holder->getChildByName("Text")), RankTimeString(c.endIn));
        }
        if (c.endIn == 1000) {
            ASSERT_TRUE(tapNode(button));
            EXPECT_NE(board(), nullptr);
        }
        base->removeAllChildren();
    }
}

// The stored points rise as soon as the panel is made, while the label and bar still show the old
// value and catch up during the animation.
TEST_F(JourneyChestTest, PointsPanelAddsTheStarsAndWrapsPastTwelve) {
    L::endTime = now() + 1000;
    setState({{L::kSlotPoints, 10}});
    ItemStarScared::starsCount = 3;
    Node* panel = OperationAsiaPointWin::forWin(3);
    ASSERT_NE(panel, nullptr);
    base->addChild(panel);
    Node* group = at(panel->getChildren().front(), {7});
    EXPECT_EQ(textOf(at(group, {414})), "10/12");
    EXPECT_FALSE(at(group, {186})->isVisible());
    EXPECT_EQ(L::ticket(), 13);
    // 13 points contain one full twelve, which is worth three dice with none owned.
    EXPECT_EQ(L::diceAvailable(), 3);
    advance(3);
    EXPECT_EQ(textOf(at(group, {414})), "1/12");
    EXPECT_TRUE(at(group, {186})->isVisible());
    EXPECT_EQ(textOf(at(group, {186, 145})), "3");
    EXPECT_NEAR(dynamic_cast<ui::LoadingBar*>(at(group, {416}))->getPercent(), 100.0f / 12, 0.01);
    // One point past the wrap is a twelfth of the way: the bar stands at about 8.33 percent and
    // the marker at 222 / 12 = 18.5.
    EXPECT_NEAR(at(group, {421, 177})->getPositionX(), 222.0f / 12, 0.01);
    panel->removeFromParent();

    // No stars: nothing changes.
    ItemStarScared::starsCount = 0;
    // With no stars a panel is still made. It shows the stored 13 wrapped to 1/12 and leaves the
    // points alone.
    panel = OperationAsiaPointWin::forWin(0);
    base->addChild(panel);
    EXPECT_EQ(L::ticket(), 13);
    advance(3);
    EXPECT_EQ(textOf(at(at(panel->getChildren().front(), {7}), {414})), "1/12");
    panel->removeFromParent();

    // Outside the journey's window there is no panel.
    L::endTime = now() - 1;
    // The end passed a second ago, so forWin returns null and there is nothing to add to the
    // scene.
    EXPECT_EQ(OperationAsiaPointWin::forWin(3), nullptr);
}

}  // namespace
