// The guides of the event screens: the Asia journey's board, building panel, task
// list and balloon chest, the treasure express layer and the monthly pass popup.
// Each shows once at its step, needs its node, and the treasure express's wait
// for the express to run; the board's first three are played through their taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerMonthlySuccess.h"
#include "home/LayerHardlySprout.h"
#include "journey/LayerAsiaPick.h"
#include "tests/support/GameTest.h"

using namespace engine;
using Journey = LayerAsiaPick;

namespace {

// Puts two things on the running scene: an overlay that draws the guide, and a plain node for the
// guide to point at. The guides are then either called directly on the overlay or left to a real
// board, layer or popup to ask for. Progress lives outside the overlay, in Journey's static
// indexes and in stored integers, so a new overlay carries on from the step an earlier one
// reached.
class EventGuideTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        // The override replaces the base's SetUp, so the base has to be called by hand, and before
        // anything else here.
        GameTest::SetUp();
        InitInitializationString();
    }
    // Layer 1 puts the overlay above the boards and popups, which the tests add at 0. The scene
    // holds the overlay, so the pointer must not be used once it is removed.
    LayerHardlySprout* addOverlay() {
        LayerHardlySprout* o = LayerHardlySprout::create();
        scene()->addChild(o, 1);
        return o;
    }
    // The guides take a null node as missing, so this one has a real size and place. Targets are
    // not removed between cases and stay on the scene.
    Node* addTarget() {
        Node* target = Node::create();
        target->setContentSize(Size(80, 80));
        target->setPosition(300, 500);
        scene()->addChild(target);
        return target;
    }
    // The guide's text without the breaks of its lines.
    static std::string shownText(LayerHardlySprout* o) {
        // An overlay without a label gives an empty text instead of a crash.
        std::string s = o->getLabel() ? o->getLabel()->getString() : "";
        // Breaks are dropped and not turned into spaces: "ab\ncd" becomes "abcd". The result is
        // compared with the table's whole row, so a row that itself held a break would not match.
        s.erase(std::remove(s.begin(), s.end(), '\n'), s.end());
        return s;
    }
    static std::string journeyRow(int r) { return UnluckyPackage::getString("tavix_asia_journey.csv", r); }
};

TEST_F(EventGuideTest, EachGuideShowsOnceAtItsStepAndNeedsItsNode) {
    using Show = std::function<int(LayerHardlySprout&, Node*)>;
    // One guide with the way to reach its step, the call that shows it and the way to read its
    // flag. The flag is read twice: it must equal before after the refused call and before + 1
    // after the shown one.
    struct Case {
        const char* name;
        std::function<void()> atStep;  // puts the guide's flag at its step
        Show show;
        std::function<int()> step;  // the flag after
        int before;
        std::string text;
    };
    // The two express guides refuse to show without time left, so an hour is given before the
    // cases run.
    BenefitJumperTreasureExpress::startWindow(getLoopSecs() + 3600);
    // k is captured by value because the inner function runs later, in the loop, when chain's own
    // argument is gone.
    auto chain = [](int k) { return [k] { Journey::setGuideCreate(k); }; };
    // The first six cases share one index and take it from 0 to 6. Tasks and balloon have an index
    // of their own, and the express and monthly guides use stored flags. Row 57 belongs to the
    // tasks guide, which is why the chain's rows jump from 56 to 58.
    const std::vector<Case> cases = {
        {"journey welcome", chain(0), [](LayerHardlySprout& o, Node* n) { return o.LiteralShowAsiaSessionGuide(n); },
         &Journey::PriceIndex, 0, journeyRow(54)},
        {"journey title", chain(1), [](LayerHardlySprout& o, Node* n) { return o.ArrayShowAdviceFinishGuide(n); },
         &Journey::PriceIndex, 1, journeyRow(55)},
        {"journey die", chain(2), [](LayerHardlySprout& o, Node* n) { return o.tryShowPointerDiscreteGuide(n); },
         &Journey::PriceIndex, 2, journeyRow(56)},
        {"journey build here", chain(3),
         [](LayerHardlySprout& o, Node* n) { return o.ToolShowBlankBuildGoNowGuide(n, n); }, &Journey::PriceIndex, 3,
         journeyRow(58)},
        {"journey build up", chain(4),
         [](LayerHardlySprout& o, Node* n) { return o.MetadataSomebodyAsiaBuildLightGuide(n, nullptr); },
         &Journey::PriceIndex, 4, journeyRow(59)},
        {"journey built", chain(5),
         [](LayerHardlySprout& o, Node* n) { return o.tryShowBackgroundBuildDerivedGuide(n, n); }, &Journey::PriceIndex,
         5, journeyRow(60)},
        {"journey tasks", [] { Journey::setCentGuideIndex(0); },
         [](LayerHardlySprout& o, Node* n) { return o.tryShowTiredIntersectionGuide(n); }, &Journey::ChildGuideIndex, 0,
         journeyRow(57)},
        {"journey balloon", [] { Journey::setImpossibleBalloonRobustIndex(0); },
         [](LayerHardlySprout& o, Node* n) { return o.YourselfShowNativeFireBalloonGuide(n); },
         &Journey::FarmerBalloonGuideIndex, 0, journeyRow(61)},
        {"express spin", [this] { store().setInt("te_guide", 1); },
         [](LayerHardlySprout& o, Node* n) { return o.CanadianShowTreasureMoscowSpinGuide(n); },
         [this] { return store().getInt("te_guide", 0); }, 1,
         UnluckyPackage::getString("tavix_treasure_express.csv", 2)},
        {"express track", [this] { store().setInt("te_guide", 2); },
         [](LayerHardlySprout& o, Node* n) { return o.tryShowHistoryExpressColumnGuide(n); },
         [this] { return store().getInt("te_guide", 0); }, 2,
         UnluckyPackage::getString("tavix_treasure_express.csv", 4)},
        {"monthly progress", [this] { store().setInt("monthly_guide", 1); },
         [](LayerHardlySprout& o, Node* n) { return o.tryStlMonthlyProgressQuick(n); },
         [this] { return store().getInt("monthly_guide", 0); }, 1, getStringById(95)},
    };
    for (const Case& c : cases) {
        c.atStep();
        LayerHardlySprout* o = addOverlay();
        // The call without a node comes first, on the same overlay and at the right step, so the
        // later success proves that a refusal uses nothing up.
        EXPECT_EQ(c.show(*o, nullptr), 0) << c.name;
        EXPECT_FALSE(o->isVisible()) << c.name << ": nothing without its node";
        EXPECT_EQ(c.step(), c.before) << c.name << ": a missing node leaves the step";
        EXPECT_EQ(c.show(*o, addTarget()), 1) << c.name;
        EXPECT_TRUE(o->isVisible()) << c.name;
        EXPECT_EQ(shownText(o), c.text) << c.name;
        EXPECT_EQ(c.step(), c.before + 1) << c.name;
        o->removeFromParent();
        // A fresh overlay shows that the second refusal comes from the advanced flag and not from
        // an overlay already in use. For "express spin" the flag is now 2, while its guide needs
        // 1.
        o = addOverlay();
        EXPECT_EQ(c.show(*o, addTarget()), 0) << c.name << ": once";
        EXPECT_FALSE(o->isVisible()) << c.name;
        o->removeFromParent();
    }
    // The first chain goes on only from its own step.
    Journey::setGuideCreate(2);
    LayerHardlySprout* o = addOverlay();
    // This guide belongs to step 4, so at step 2 it returns 0 even with a node.
    EXPECT_EQ(o->MetadataSomebodyAsiaBuildLightGuide(addTarget(), nullptr), 0);
    EXPECT_EQ(Journey::PriceIndex(), 2);
}

TEST_F(EventGuideTest, ExpressGuidesNeitherShowNorAdvanceWithoutTimeLeft) {
    LayerHardlySprout* o = addOverlay();
    Node* target = addTarget();
    // The express ends now, ended 100 seconds ago, or has one second more than a day (86400
    // seconds) to run; that last case is refused as well.
    for (int left : {0, -100, 86401}) {
        BenefitJumperTreasureExpress::startWindow(getLoopSecs() + left);
        store().setInt("te_guide", 1);
        EXPECT_EQ(o->CanadianShowTreasureMoscowSpinGuide(target), 0) << left;
        // The flag is set again so that the track guide stands at its own step and the time alone
        // can stop it.
        store().setInt("te_guide", 2);
        EXPECT_EQ(o->tryShowHistoryExpressColumnGuide(target), 0) << left;
        EXPECT_EQ(store().getInt("te_guide", 0), 2) << left;
        EXPECT_FALSE(o->isVisible()) << left;
    }
    BenefitJumperTreasureExpress::startWindow(getLoopSecs() + 1);
    // The flag is still 2 from the loop's last round, so this guide is at its step and moves it to
    // 3.
    EXPECT_EQ(o->tryShowHistoryExpressColumnGuide(target), 1) << "one second left is enough";
    EXPECT_EQ(store().getInt("te_guide", 0), 3);
}

TEST_F(EventGuideTest, JourneyBoardLeadsFromTheWelcomeToTheDie) {
    Journey::startWindow(getLoopSecs() + 100000);
    // The board starts with 3 dice, which is why 2 are left after the roll at the end.
    store().setString(Journey::kConfigKey, "0*3");
    // The list is static and outlives a board, so it is emptied before the board is created.
    Journey::configs.clear();
    LayerHardlySprout* o = addOverlay();
    // The board is handed no overlay, yet the guide appears on the one already in the scene.
    Journey* board = Journey::create();
    scene()->addChild(board, 0);
    step();
    advance(0.8);
    ASSERT_TRUE(o->isVisible());
    EXPECT_EQ(shownText(o), journeyRow(54));
    EXPECT_EQ(o->getDimLayer()->getOpacity(), 0) << "the board stays in view";
    // The index moves when a guide appears, not when it is tapped away: it is already 1 while the
    // welcome still shows.
    EXPECT_EQ(Journey::PriceIndex(), 1);
    // A tap anywhere goes on through the guide button to the title text...
    ASSERT_TRUE(tapAt(Vec2(100, 300)));
    ASSERT_TRUE(o->isVisible());
    EXPECT_EQ(shownText(o), journeyRow(55));
    EXPECT_EQ(Journey::PriceIndex(), 2);
    // ...and on to the die, which the player then rolls through the guide.
    ASSERT_TRUE(tapAt(Vec2(600, 700)));
    ASSERT_TRUE(o->isVisible());
    EXPECT_EQ(shownText(o), journeyRow(56));
    EXPECT_EQ(Journey::PriceIndex(), 3);
    ASSERT_TRUE(tapNode(o->getTapButton()));
    EXPECT_FALSE(o->isVisible());
    EXPECT_EQ(Journey::dice(), 2) << "the roll took a die";

    // A later board shows no guide.
    board->removeFromParent();
    board = Journey::create();
    scene()->addChild(board, 0);
    // Longer than the 0.8 seconds in which the first board showed its welcome, so the guide is not
    // merely late.
    advance(1.0);
    EXPECT_FALSE(o->isVisible());
}

TEST_F(EventGuideTest, ExpressLayerAndMonthlyPopupAskForTheirGuidesAsTheyOpen) {
    BenefitJumperTreasureExpress::startWindow(getLoopSecs() + 3600);
    store().setInt("te_guide", 1);
    LayerHardlySprout* o = addOverlay();
    auto* express = BenefitJumperTreasureExpress::create();
    scene()->addChild(express, 0);
    advance(0.2);
    EXPECT_FALSE(o->isVisible()) << "a third of a second after opening";
    // The two waits make 0.4 seconds, just past the delay of a third of a second.
    advance(0.2);
    EXPECT_TRUE(o->isVisible());
    EXPECT_EQ(store().getInt("te_guide", 0), 2);
    express->removeFromParent();
    o->removeFromParent();

    store().setInt("monthly_guide", 1);
    // The popup meets a new overlay, so what the express guide left behind cannot pass for the
    // monthly guide.
    o = addOverlay();
    scene()->addChild(LayerMonthlySuccess::create(), 0);
    advance(0.4);
    EXPECT_TRUE(o->isVisible());
    EXPECT_EQ(shownText(o), getStringById(95));
    EXPECT_EQ(store().getInt("monthly_guide", 0), 2);
    // Its whole-screen button only closes it.
    ASSERT_TRUE(tapAt(Vec2(100, 100)));
    EXPECT_FALSE(o->isVisible());
}

}  // namespace
