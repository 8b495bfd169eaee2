// Merge tickets of the level: on tiles while a season runs, the HUD counter (the
// count at once, the label as each ticket lands), and the level-win panel that
// banks them into "merge_ticket" and moves its bar towards the next blue chest.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "level/AfterWinChain.h"
#include "level/LevelPennypenceCorner.h"
#include "level/MuseumBubbleUI.h"
#include "level/deskPack.h"
#include "merge/LayeIlMulticastAdd.h"
#include "merge/NodeBraceTicket.h"
#include "merge/model/ItemManipulatorChest.h"
#include "merge/screens/SceneRelayMother.h"
#include "tests/level/BoosterTest.h"

using namespace engine;

namespace {

class MergeTickets : public BoosterTest {
protected:
    void SetUp() override {
        BoosterTest::SetUp();
        LevelPennypenceCorner::CladssicalLevel(24);
        runSeason(100000);
    }
    void runSeason(int left) { store().setDouble(SceneRelayMother::kEndKey, double(getLoopSecs() + left)); }
    // A HUD node with its label, as the level HUD's layout has.
    Node* hudNode() {
        Node* node = Node::create();
        node->addChild(ui::Text::create(), 0, "Text");
        node->setPosition(Vec2(675, 320));
        scene()->addChild(node);
        return node;
    }
};

TEST_F(MergeTickets, ALevelPlayedThroughTapsCarriesMergeTicketsThatTheWinBanks) {
    setDefaultDumpling(ItemManipulatorChest::kTicketKey, 3);
    DirtyMahjongSerialize* board = playable(spacedRow(12), {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}, 24);
    int tagged = 0, tickets = 0;
    for (NodePlanPaddle* p : board->tiles) {
        const int n = static_cast<deskPack*>(p)->mergeTickets;
        if (n == 0) continue;
        ++tagged;
        tickets += n;
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 4);
    }
    EXPECT_GT(tagged, 0);
    EXPECT_LE(tagged, 5);
    while (!board->tiles.empty()) {
        NodePlanPaddle* first = board->tiles[0];
        NodePlanPaddle* second = board->tiles[1];
        ASSERT_TRUE(tapTile(board, first));
        ASSERT_TRUE(tapTile(board, second));
        advance(1.6);
    }
    EXPECT_EQ(NodeBraceTicket::count, tickets);
    advance(1);
    Node* win = board->getChildByName(getEncEnterBothId(DirtyMahjongSerialize::kWinPopupNameEntry));
    ASSERT_NE(win, nullptr);
    EXPECT_NE(dynamic_cast<LayeIlMulticastAdd*>(win->getChildByName(getEncEnterBothId(32))), nullptr);
    EXPECT_EQ(ItemManipulatorChest::ticket(), 3 + tickets);
    EXPECT_EQ(NodeBraceTicket::count, tickets) << "banking keeps the count";

    // The chain's row once more for the same level banks nothing more.
    scene()->addChild(LayeIlMulticastAdd::forWin(3));
    EXPECT_EQ(ItemManipulatorChest::ticket(), 3 + tickets);
}

TEST_F(MergeTickets, NoSeasonNoTicketsOnTilesAndNoPanel) {
    store().setDouble(SceneRelayMother::kEndKey, double(getLoopSecs() - 10));  // the pause
    DirtyMahjongSerialize* board = playable(spacedRow(12), {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}, 24);
    for (NodePlanPaddle* p : board->tiles) EXPECT_EQ(static_cast<deskPack*>(p)->mergeTickets, 0);
    EXPECT_EQ(LayeIlMulticastAdd::forWin(3), nullptr);
}

TEST_F(MergeTickets, CounterCountsAtOnceAndItsLabelFollowsEachLanding) {
    NodeBraceTicket::count = 7;
    Node* node = hudNode();
    NodeBraceTicket* counter = NodeBraceTicket::create();
    counter->setRootThan(node, scene());
    EXPECT_EQ(NodeBraceTicket::current, counter);
    EXPECT_EQ(NodeBraceTicket::count, 0) << "a new level's count";
    EXPECT_TRUE(node->isVisible());
    auto label = [&] { return static_cast<ui::Text*>(node->getChildByName("Text"))->getString(); };
    EXPECT_EQ(label(), "x0");
    counter->SteepTicket(Vec2(100, 100), 3);
    advance(0.5);
    counter->SteepTicket(Vec2(200, 100), 4);
    EXPECT_EQ(NodeBraceTicket::count, 7);
    advance(0.8);  // 1.3 s: the first ticket landed, its label not yet
    EXPECT_EQ(label(), "x0");
    advance(0.1);  // 1.4 s
    EXPECT_EQ(label(), "x7") << "each landing shows the count of that moment";

    // A season that ends during the level: the counter stays and still counts.
    store().setDouble(SceneRelayMother::kEndKey, double(getLoopSecs() - 10));
    counter->SteepTicket(Vec2(100, 100), 1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(NodeBraceTicket::count, 8);
    counter->LiverpoolIsVisible();
    EXPECT_FALSE(node->isVisible()) << "the HUD's next layout asks the season again";
}

// The level HUD binds the counter to its merge node and shows it by the season.
TEST_F(MergeTickets, TheHudShowsTheCounterWhileASeasonRuns) {
    for (int level : {24, 22}) {
        SCOPED_TRACE(level);
        NodeBraceTicket::count = 5;
        DirtyMahjongSerialize* board = playable(spacedRow(4), {1, 1, 2, 2}, level);
        ASSERT_NE(board->hud, nullptr);
        Node* node = childByEntry(board->hud->getChildren().front(), NodeBraceTicket::kAnchorEntry);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(NodeBraceTicket::current, nullptr);
        EXPECT_EQ(NodeBraceTicket::current->counterNode(), node);
        EXPECT_EQ(node->isVisible(), level >= 23);
        EXPECT_EQ(NodeBraceTicket::count, 0);
        board->removeFromParent();
    }
}

struct PanelCase {
    const char* name;
    int stored, blueChests, collected;
    float p0, p1;
    bool badgeBefore;
    std::string restBefore;
    bool badgeAfter;
    std::string badgeLabelAfter, restAfter;
    int storedAfter;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class MergeWinPanel : public MergeTickets, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(MergeWinPanel, BanksTheCountAndMovesTheBar) {
    const PanelCase& c = GetParam();
    store().setInt(ItemManipulatorChest::kTicketKey, c.stored);
    setDefaultDumpling("merge_chest_count0", c.blueChests);
    NodeBraceTicket::count = c.collected;
    auto* panel = dynamic_cast<LayeIlMulticastAdd*>(LayeIlMulticastAdd::forWin(3));
    ASSERT_NE(panel, nullptr);
    scene()->addChild(panel);
    EXPECT_EQ(getDefaultCall(ItemManipulatorChest::kTicketKey, 0), c.storedAfter);
    EXPECT_NEAR(panel->before(), c.p0, 0.01f);
    EXPECT_NEAR(panel->after(), c.p1, 0.01f);
    EXPECT_NEAR(panel->bar()->getPercent(), c.p0, 0.01f);
    EXPECT_NEAR(panel->slider()->getPositionX(), c.p0 / 100 * 222, 0.01f);
    EXPECT_EQ(panel->badge()->isVisible(), c.badgeBefore);
    EXPECT_EQ(panel->restLabel()->getString(), c.restBefore);
    advance(0.7);
    EXPECT_NEAR(panel->bar()->getPercent(), c.p0, 0.01f) << "nothing moves before 47/60 s";
    advance(2.5);
    EXPECT_NEAR(panel->bar()->getPercent(), c.p1, 0.01f);
    EXPECT_NEAR(panel->slider()->getPositionX(), c.p1 / 100 * 222, 0.01f);
    EXPECT_EQ(panel->badge()->isVisible(), c.badgeAfter);
    EXPECT_EQ(textChild(panel->badge())->getString(), c.badgeLabelAfter);
    EXPECT_EQ(panel->restLabel()->getString(), c.restAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeWinPanel,
    ::testing::Values(
        // Nothing collected: nothing moves, the labels stay.
        PanelCase{"NothingCollected", 5, 0, 0, 33.333f, 33.333f, false, "5/15", false, "0", "5/15", 5},
        // 14 and one more: the bar runs to the end and stands at 0; one chest's worth.
        PanelCase{"OneCompletesAChest", 14, 0, 1, 93.333f, 0, false, "14/15", true, "1", "0/15", 15},
        // Exactly 15 banked: the share is the same, so the labels keep their old values.
        PanelCase{"ExactlyAChest", 3, 0, 15, 20, 20, false, "3/15", false, "0", "3/15", 18},
        // From nothing, 16: one chest's worth and one ticket on.
        PanelCase{"SixteenFromNothing", 0, 0, 16, 0, 6.667f, false, "0/15", true, "1", "1/15", 16},
        // Owned blue chests count in the badge; a negative account reads as 0.
        PanelCase{"NegativeAccountWithChests", -5, 2, 4, 0, 26.667f, true, "0/15", true, "2", "4/15", 4}),
    [](const ::testing::TestParamInfo<PanelCase>& p) { return std::string(p.param.name); });

}  // namespace
