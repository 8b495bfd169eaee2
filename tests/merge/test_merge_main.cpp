// The merge main layer: built from its layout, its buttons, the help popup and the
// first merge guide; the home queue's merge check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "home/EnterLevelFromType.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/LayerHardlySprout.h"
#include "inventory/ItemSouthCount.h"
#include "level/LevelPennypenceCorner.h"
#include "merge/orders/ColdMergeOrder.h"
#include "merge/screens/LayerPopHelp.h"
#include "merge/screens/LayerReviewSet.h"
#include "merge/screens/SceneRelayMother.h"
#include "sales/SalesMagicWsdl.h"
#include "tests/merge/MergeFixture.h"
#include "villa/ItemContainerView.h"

using namespace engine;
using namespace mergetest;

namespace {

// Opens the whole merge layer over a saved board and checks its widgets, layout, closing, guide
// and child screens through node paths and stored values. SetUp writes the level, the end time and
// the plate first, because open() creates the layer from what is stored. A test that needs other
// stored values or a tall screen sets them before open() too. The layer member follows the latest
// opening, and panel() looks up its content anew at each call.
class MainLayer : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        LevelPennypenceCorner::CladssicalLevel(30);
        // The end time lies 100000 seconds ahead of the game clock, far beyond what a test
        // advances.
        store().setDouble(SceneRelayMother::kEndKey, getLoopSecs() + 100000);
        // Each entry is column, row, type, level: two flowers of level 1 side by side for the
        // first merge guide, and a chair of level 3 at (0, 0) that shows the plate was loaded.
        savePlate({{5, 1, 4, 1}, {6, 1, 4, 1}, {0, 0, 2, 3}});
    }
    void TearDown() override {
        // The tall-screen flag outlives a test, so it is put back here; otherwise the layout
        // checks of a later test could see shifted positions.
        Expression_18_9(0);
        MergeTest::TearDown();
    }
    SceneRelayMother* open() {
        layer = SceneRelayMother::create();
        // The name is needed as well as the parent: the paths that start with "SceneMerge/" and
        // the checks after closing find the layer by it.
        scene()->addChild(layer, 0, SceneRelayMother::kName);
        return layer;
    }
    // Relies on the layout root being the layer's first child; a node added ahead of it would
    // break every lookup made through here.
    Node* panel() const { return layer->getChildren().at(0)->getChildByName("content"); }

    SceneRelayMother* layer = nullptr;
};

TEST_F(MainLayer, BuildsTheBoardAndEveryWidgetOnItsLayout) {
    setDefaultDumpling("merge_chest_count0", 3);
    open();
    EXPECT_EQ(getDefaultCall(SceneRelayMother::kShowTimeKey, 0), getLoopSecs());
    TargetGameMerge* board = layer->getBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(TargetGameMerge::instance, board);
    EXPECT_EQ(board->getOwner(), layer);
    EXPECT_EQ(board->getParent(), panel()->getChildByName("board_holder"));
    EXPECT_EQ(board->cellAt(0, 0)->getType(), 2) << "the saved board is loaded";
    EXPECT_EQ(board->getInfoBoard(), layer->getInfoBoard());
    EXPECT_EQ(board->getStorageButton(), layer->getStorageButton());
    EXPECT_NE(layer->getChildByName("ItemTips"), nullptr);
    ASSERT_EQ(layer->getCoinAnchor(), panel()->getChildByName("top_panel")->getChildByName("coin_counter"));
    EXPECT_EQ(static_cast<ui::Text*>(find("SceneMerge/MergeMain/content/top_panel/coin_counter/coin_button/Text"))
                  ->getString(),
              "5,000");

    // One chest button shows: the blue one, with its count.
    Node* holder = panel()->getChildByName("board_holder");
    EXPECT_TRUE(holder->getChildByName("chest_blue_anchor")->isVisible());
    EXPECT_FALSE(holder->getChildByName("chest_gold_anchor")->isVisible());
    EXPECT_FALSE(holder->getChildByName("chest_purple_anchor")->isVisible());
    EXPECT_EQ(static_cast<ui::Text*>(holder->getChildByName("chest_blue_anchor")
                                         ->getChildByName("item_holder")
                                         ->getChildByName("content")
                                         ->getChildByName("Text"))
                  ->getString(),
              "x3");

    // The info bar grows in.
    EXPECT_EQ(layer->getInfoAnchor()->getScale(), 0.0f);
    // The scale is 0 right after opening and reaches 1 within 0.6 seconds, so a check of the bar's
    // final size has to wait for the animation.
    advance(0.6);
    EXPECT_FLOAT_EQ(layer->getInfoAnchor()->getScale(), 1.0f);
}

TEST_F(MainLayer, ATallScreenSpreadsTheBars) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "tall" : "ordinary");
        // Set before open(), since the positions are read straight after the layer is created,
        // with no step in between.
        Expression_18_9(tall);
        open();
        const float shift = tall ? 80.0f : 0.0f;
        EXPECT_EQ(layer->getChildren().at(0)->getPositionY(), shift);
        EXPECT_EQ(panel()->getChildByName("top_panel")->getPositionY(), 1100 + shift);
        // The root has already risen by the shift, so the help holder moves down by the same
        // amount: 80 - 80 leaves it where an ordinary screen has it.
        EXPECT_EQ(panel()->getChildByName("help_holder")->getPositionY(), -shift);
        EXPECT_EQ(panel()->getChildByName("bottom")->getPositionY(), shift);
        EXPECT_EQ(panel()->getChildByName("bottom")->getChildByName("side_mark")->getPositionY(), 640 + shift);
        // The info bar moves by half the shift and downwards: from 40 to 0 on a tall screen.
        EXPECT_EQ(layer->getInfoAnchor()->getPositionY(), 40 - (tall ? 40.0f : 0.0f));
        // The layer must go before the next pass, or two boards would be in the scene at once and
        // share the one static instance.
        layer->removeFromParent();
    }
}

TEST_F(MainLayer, CloseTellsTheQueueAndGoes) {
    open();
    ASSERT_TRUE(tapNode(panel()->getChildByName("top_panel")->getChildByName("close_button")));
    EXPECT_EQ(layer->getTimeline()->getStartFrame(), 100);
    EXPECT_EQ(layer->getTimeline()->getEndFrame(), 140);
    advance(0.5);
    // The layer outlives the tap while its closing frames play: still there after 0.5 seconds,
    // gone by 0.75.
    EXPECT_NE(scene()->getChildByName("SceneMerge"), nullptr);
    advance(0.25);
    EXPECT_EQ(scene()->getChildByName("SceneMerge"), nullptr);
    // The static pointer is cleared along with the layer, so code that asks for the board after
    // closing gets null and not a dead node.
    EXPECT_EQ(TargetGameMerge::instance, nullptr);
    const std::vector<std::string> names = postedNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "check_show_layer"), names.end());
}

// The first opening after the home merge guide shows the help; closing it starts
// the first merge guide on the starting pair of flowers.
TEST_F(MainLayer, HelpAfterTheHomeGuideThenTheFirstMergeGuide) {
    LayerHardlySprout* overlay = LayerHardlySprout::create();
    scene()->addChild(overlay, 1);
    // The stored guide value moves 1, 2, 3 through this test: 1 going in, 2 once opening has shown
    // the help, 3 once the help has closed.
    store().setInt(SceneRelayMother::kGuideKey, 1);
    open();
    EXPECT_EQ(store().getInt(SceneRelayMother::kGuideKey, 0), 2);
    auto* help = dynamic_cast<LayerPopHelp*>(layer->getChildByName(LayerPopHelp::kName));
    ASSERT_NE(help, nullptr);
    // The overlay has to stay hidden while the help is up; it appears only after the help has
    // gone.
    EXPECT_FALSE(overlay->isVisible());
    ASSERT_TRUE(tapNode(help->getRoot()->getChildByName("content")->getChildByName("close_button")));
    EXPECT_EQ(help->getTimeline()->getStartFrame(), 154);
    advance(0.4);
    EXPECT_EQ(layer->getChildByName(LayerPopHelp::kName), nullptr);
    EXPECT_EQ(store().getInt(SceneRelayMother::kGuideKey, 0), 3);
    EXPECT_TRUE(overlay->isVisible());
    // The float comparison allows only a few rounding steps, so a scale of exactly 1 would fail:
    // the value shows that the guide has acted on the flower at (5, 1).
    EXPECT_FLOAT_EQ(layer->getBoard()->cellAt(5, 1)->getScale(), 0.9999f);

    ASSERT_TRUE(tapNode(overlay->getTapButton()));
    EXPECT_FALSE(overlay->isVisible());

    // Later openings show no help by themselves; the help button opens it.
    layer->removeFromParent();
    // The guide value is 3 by now, which is why this opening brings no help, unlike the first one.
    open();
    EXPECT_EQ(layer->getChildByName(LayerPopHelp::kName), nullptr);
    ASSERT_TRUE(tapNode(panel()->getChildByName("top_panel")->getChildByName("help_button")));
    EXPECT_NE(layer->getChildByName(LayerPopHelp::kName), nullptr);
}

// The home popup queue opens the merge screen on a visit with more than four
// chests waiting, not at a start of the app.
class MergeQueue : public mjtest::GameTest {
protected:
    // Fixes the stored state that the home screen reads, with the other popups' keys filled in and
    // an empty merge board, so that the merge check can get its turn. The 256 zero draws keep the
    // home screen's random choices the same on every run.
    void SetUp() override {
        GameTest::SetUp();
        Expression_18_9(0);
        InitInitializationString();
        scriptRand(std::vector<int>(256, 0));
        store().setBool("firstClearHouse", true);
        ItemContainerView::selectHasShowed = true;
        timed_event::writeEndTime(SalesMagicWsdl::kEndKey, timed_event::now() + 600);
        store().setInt(SalesMagicWsdl::kShownKey, 1);
        store().setInt("level_quest", 1);
        store().setInt("merge_guide", 3);
        store().setInt("te_guide", 1);
        store().setDouble(SceneRelayMother::kEndKey, getLoopSecs() + 100000);
        store().setString(TargetGameMerge::kPlateKey, plateText({}));
        LevelPennypenceCorner::CladssicalLevel(24);
    }
    InteroperabilityLevelCard* openHome(int from) {
        // The origin is a static that has to be set before the scene is created, as createScene()
        // takes no argument for it.
        InteroperabilityLevelCard::fromType = from;
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        director()->replaceScene(home);
        // One step lets the scene change happen, then 0.6 seconds pass for the popup queue to run.
        step();
        advance(0.6);
        return home;
    }
};

TEST_F(MergeQueue, OpensTheMergeScreenOnAVisitWithEnoughChests) {
    setDefaultDumpling("merge_chest_count0", 4);
    setDefaultDumpling("merge_ticket", 15);
    // Both visits start from the same chest and ticket counts; the origin is what differs between
    // them.
    EXPECT_EQ(openHome(ENTER_FROM_START)->getChildByName("SceneMerge"), nullptr);
    InteroperabilityLevelCard* home = openHome(ENTER_FROM_LEFT);
    // Earlier checks of the queue may come first; each closes in turn.
    for (int i = 0; i < 4 && !home->getChildByName("SceneMerge"); ++i) {
        // Guards the back() below, which must not be called on an empty child list.
        ASSERT_GT(home->getChildrenCount(), 0u);
        home->getChildren().back()->removeFromParent();
        // Stands in for the notice a popup sends when it closes: removing the node directly does
        // not run its close button, so the queue is told by hand to go on.
        NotificationCenter::instance().postNotification("check_show_layer");
    }
    ASSERT_NE(home->getChildByName("SceneMerge"), nullptr);
    EXPECT_EQ(home->getChildByName("SceneMerge")->getLocalZOrder(), 0);
    EXPECT_EQ(getDefaultCall(SceneRelayMother::kShowTimeKey, 0), getLoopSecs());
}

TEST_F(MainLayer, TheBuildIconAndTheOrderButtonOpenTheirScreensOnTheMainLayer) {
    LayerReviewSet::setDerived(mergeType(1), 7, true);
    scriptRand({1, 0, 2, 3, 85, 1, 4, 0, 0, 5, 7, 4});  // the three orders
    open();
    Node* icon = layer->getChildByName("ItemMergeBuildIcon");
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(tapNode("SceneMerge/MergeMain/content/help_holder/build_chain_holder/build_chain/button"));
    step(40);
    EXPECT_NE(layer->getChildByName("LayerMergeBuy"), nullptr);
    // Removed before the next tap so that this screen does not lie over the order button.
    layer->getChildByName("LayerMergeBuy")->removeFromParent();

    ASSERT_NE(panel()->getChildByName("ItemOrderIcon"), nullptr);
    ASSERT_TRUE(tapNode("SceneMerge/MergeMain/content/help_holder/order_anchor/button"));
    step(30);
    // The order screen hangs under the content panel, while the build and store screens are
    // children of the layer itself, so each is looked up on its own parent.
    EXPECT_NE(panel()->getChildByName("LayerMergeOrder"), nullptr);
    EXPECT_EQ(ColdMergeOrder::datas.size(), 3u);

    // Too few coins for a paid refresh: the merge store opens and nothing is spent.
    ItemSouthCount::BestsellerCount(499 - ItemSouthCount::count());
    ASSERT_TRUE(tapNode("SceneMerge/MergeMain/content/LayerMergeOrder/MergeOrders/content/panel/redraw_button"));
    EXPECT_NE(layer->getChildByName("LayerMergeStore"), nullptr);
    EXPECT_EQ(ItemSouthCount::count(), 499);
}

}  // namespace
