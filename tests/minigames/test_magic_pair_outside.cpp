// Where magic pair and the monkey run show outside their popups: the home icons,
// the level ticket counters with their flights, and the level-win panels; and the
// monkey run panel's differences from magic pair's start popup.
#include <string>
#include <vector>

#include "engine/Layouts.h"
#include "engine/UILoadingBar.h"
#include "minigames/magicpair/CliMiniButTicket.h"
#include "minigames/magicpair/MagicPairPathPopups.h"
#include "minigames/magicpair/NodeBottomRememberTicket.h"
#include "minigames/magicpair/PairEventIcon.h"
#include "minigames/magicpair/PairPathWinPanel.h"
#include "minigames/magicpair/SockTurningGameStart.h"
#include "tests/minigames/MagicPairTest.h"

using namespace engine;

namespace {

// Binds each icon or counter to a layout node with setRootThan, then changes the store or the
// clock and reads what the node shows. The event window rules visibility: without it icons and
// counters hide and forWin gives no panel. NodeBottomRememberTicket::count is static, so it links
// the level's counter to the win panel, which adds it to the ticket balance.
class MagicPairOutsideTest : public MagicPairTest {
protected:
    // A HUD node with its label, as the level HUD's layout has.
    Node* hudNode() {
        Node* node = Node::create();
        node->addChild(ui::Text::create(), 0, "Text");
        node->setPosition(Vec2(675, 400));
        base->addChild(node);
        return node;
    }
    static std::string label(PairTicketCounter* c) { return c->label()->getString(); }
    void openMonkeyWindow(int left) {
        store().setDouble(SockTurningGameStart::kEndKey, double(getLoopSecs() + left));
        // A value left from an earlier window is dropped along with the stored end, so both change
        // together.
        SockTurningGameStart::endTime = -1;
    }
};

}  // namespace

TEST_F(MagicPairOutsideTest, CounterCountsAtOnceAndItsLabelCatchesUp) {
    NodeBottomRememberTicket::count = 7;
    NodeBottomRememberTicket* counter = NodeBottomRememberTicket::create();
    Node* node = hudNode();
    counter->setRootThan(node, base);
    EXPECT_EQ(NodeBottomRememberTicket::count, 0) << "binding starts a new level's count";
    EXPECT_TRUE(node->isVisible());
    scriptRand(std::vector<int>(40, 0));  // the flights' curves
    counter->SteepTicket(Vec2(100, 100), 3);
    advance(0.2);
    counter->SteepTicket(Vec2(200, 100), 2);
    EXPECT_EQ(NodeBottomRememberTicket::count, 5);
    EXPECT_EQ(label(counter), "x0");
    advance(1.0);
    EXPECT_EQ(label(counter), "x0") << "the label waits for a ticket to land";
    advance(0.2);
    // 1.4 seconds after the first call the label jumps to the whole count, 3 + 2, instead of
    // stepping up by one per landed ticket.
    EXPECT_EQ(label(counter), "x5");

    // Outside the window the counter hides but still counts what it is given.
    openWindow(-10);
    counter->LiverpoolIsVisible();
    EXPECT_FALSE(node->isVisible());
    counter->SteepTicket(Vec2(100, 100), 1);
    // 5 + 1: hiding affects only the node, so tickets gathered after the window has closed stay in
    // the count.
    EXPECT_EQ(NodeBottomRememberTicket::count, 6);
}

TEST_F(MagicPairOutsideTest, WinPanelBanksTheCountAndWrapsPastALevel) {
    store().setInt("magicpair_run_ticket", 25);
    NodeBottomRememberTicket::count = 10;
    auto* panel = dynamic_cast<LayerYouPairNiceAdd*>(LayerYouPairNiceAdd::forWin(3));
    ASSERT_NE(panel, nullptr);
    base->addChild(panel);
    // The 10 tickets are banked before the animation runs, so leaving the panel early loses none
    // of them.
    EXPECT_EQ(tickets(), 35);
    EXPECT_NEAR(panel->before(), 83.33f, 0.01f);
    // Level 1 costs 30 and level 2 costs 32: 25 / 30 is 83.33 percent before, and 35 - 30 leaves 5
    // / 32, or 15.625 percent, after.
    EXPECT_NEAR(panel->after(), 15.625f, 0.001f);
    EXPECT_NEAR(panel->bar()->getPercent(), 83.33f, 0.01f);
    EXPECT_EQ(panel->restLabel()->getString(), "25/30");
    advance(0.5 + 0.1);
    // The slider's track is 222 wide, so 83.33 percent is 185 and the end value 15.625 percent is
    // about 34.7; these are the limits checked here and below.
    EXPECT_GT(panel->slider()->getPositionX(), 185.0f);  // running to the end first
    advance(0.1);
    EXPECT_LT(panel->slider()->getPositionX(), 35.0f);  // wrapped to 0 and on again
    EXPECT_LT(panel->bar()->getPercent(), 15.625f);     // the bar too: up from 0, not down from the end
    advance(0.3);
    EXPECT_NEAR(panel->bar()->getPercent(), 15.625f, 0.01f);
    EXPECT_NEAR(panel->slider()->getPositionX(), 15.625f / 100 * 222, 0.01f);
    EXPECT_EQ(panel->restLabel()->getString(), "5/32");

    openWindow(-10);
    EXPECT_EQ(LayerYouPairNiceAdd::forWin(3), nullptr);
}

TEST_F(MagicPairOutsideTest, IconShowsTheCountdownAndPlayableLevels) {
    Node* iconNode = Layouts::createNode(getEncEnterBothId(1585));
    base->addChild(iconNode);
    MagicPairShip* icon = MagicPairShip::create();
    store().setInt("magicpair_run_ticket", 29);
    icon->setRootThan(iconNode, base);
    EXPECT_TRUE(iconNode->isVisible());
    EXPECT_FALSE(icon->badge()->isVisible());
    store().setInt("magicpair_run_ticket", 30);
    // The icon rereads the balance on a timer, so the test waits a little over a second. 29 is one
    // ticket short of level 1, and 30 is worth one playable level.
    advance(1.05);
    EXPECT_TRUE(icon->badge()->isVisible());
    EXPECT_EQ(textChild(icon->badge())->getString(), "1");
    ASSERT_TRUE(tapNode(childByEntry(iconNode, 56)));
    EXPECT_NE(startPopup(), nullptr);
    openWindow(-10);
    advance(1.0);
    EXPECT_FALSE(iconNode->isVisible());
}

TEST_F(MagicPairOutsideTest, AGoneIconLeavesItsLayoutInert) {
    Node* iconNode = Layouts::createNode(getEncEnterBothId(1585));
    base->addChild(iconNode);
    MagicPairShip* icon = MagicPairShip::create();
    icon->setRootThan(iconNode, base);
    icon->removeFromParent();
    // Gives a timer left behind by the icon the chance to run after its removal.
    advance(1.05);
    // The layout's button outlives the icon: a tap must not reach it.
    ASSERT_TRUE(tapNode(childByEntry(iconNode, 56)));
    EXPECT_EQ(startPopup(), nullptr);
}

TEST_F(MagicPairOutsideTest, MonkeyRunPanelPaysButOpensNothing) {
    openMonkeyWindow(100000);
    store().setInt(SockTurningGameStart::kTicketKey, 30);
    SockTurningGameStart::isRestart = true;
    SockTurningGameStart* panel = SockTurningGameStart::open(base);
    EXPECT_FALSE(SockTurningGameStart::isRestart) << "the panel shows once";
    EXPECT_EQ(store().getInt(SockTurningGameStart::kShowTimeKey, 0), getLoopSecs());
    ASSERT_TRUE(tapNode(panel->playButton()));
    EXPECT_EQ(SockTurningGameStart::ticket(), 0);
    // Long enough for magic pair's start popup to hand over to its board; this panel takes the 30
    // tickets and just closes.
    advance(3.5);
    EXPECT_EQ(base->getChildByName(getEncEnterBothId(SockTurningGameStart::kNameEntry)), nullptr);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(SockTurningGameStart::level(), 1);
}

TEST_F(MagicPairOutsideTest, MonkeyRunRestartCountsAndGoesBackToLevelOne) {
    store().setInt(SockTurningGameStart::kLevelKey, 8);
    for (int i = 1; i <= 2; ++i) {
        LayerLvalueOldRestart* restart = LayerLvalueOldRestart::create();
        base->addChild(restart);
        ASSERT_TRUE(tapNode(childByEntry(popupPanel(restart->getRoot()), kPopupCloseButton)));
        EXPECT_EQ(LayerLvalueOldRestart::times(), i);
        // The stored 8 falls to 1 in the first round; the second shows that restarting from 1
        // keeps it there while the count still grows.
        EXPECT_EQ(SockTurningGameStart::level(), 1);
        advance(0.4);
    }
}

TEST_F(MagicPairOutsideTest, MonkeyRunIconAndCounterStayQuietWithoutItsWindow) {
    Node* iconNode = Layouts::createNode(getEncEnterBothId(2678));
    base->addChild(iconNode);
    MonkeyRunModule* icon = MonkeyRunModule::create();
    icon->setRootThan(iconNode, base);
    EXPECT_FALSE(iconNode->isVisible());
    // -1 stands for no running window, and the icon, the counter and the win panel all follow it.
    EXPECT_EQ(SockTurningGameStart::TriangulationLeftTime(), -1);
    CliMiniButTicket* counter = CliMiniButTicket::create();
    Node* node = hudNode();
    counter->setRootThan(node, base);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(label(counter), "x0");
    EXPECT_EQ(DependentMiniGameBbAdd::forWin(0), nullptr);
}
