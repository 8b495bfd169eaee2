// Event tickets on tiles: the placement at the start of a level, the tickets a
// match sends to the HUD counters, and a level played through taps whose tickets
// the win panels bank once.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameClock.h"
#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "events/PullTreasureExpressArm.h"
#include "events/TicketWinPanels.h"
#include "events/WishWheelCotton.h"
#include "level/deskPack.h"
#include "tests/level/BoosterTest.h"

namespace {

class TicketsTest : public BoosterTest {
protected:
    static void runBoth() {
        LayerInnerWheel::startWindow(getLoopSecs() + 1000);
        BenefitJumperTreasureExpress::startWindow(getLoopSecs() + 1000);
    }
    struct Tags {
        int wheel = 0, express = 0, both = 0, other = 0;
    };
    static Tags tags(DirtyMahjongSerialize* board) {
        Tags t;
        for (NodePlanPaddle* p : board->tiles) {
            auto* tile = dynamic_cast<deskPack*>(p);
            if (!tile) continue;
            t.wheel += tile->wishWheelTickets > 0;
            t.express += tile->expressTickets > 0;
            t.both += tile->wishWheelTickets > 0 && tile->expressTickets > 0;
            t.other += tile->mergeTickets + tile->magicPairTickets + tile->miniGameTickets;
            EXPECT_GE(tile->wishWheelTickets, 0);
            EXPECT_LE(tile->wishWheelTickets, 6);
            EXPECT_EQ(tile->wishWheelBadge != nullptr, tile->wishWheelTickets > 0);
        }
        return t;
    }
};

TEST_F(TicketsTest, PlacementTagsAtMostFiveTilesPerRunningEvent) {
    DirtyMahjongSerialize* board = makeBoard(spacedRow(24));
    Tags none = tags(board);
    EXPECT_EQ(none.wheel + none.express + none.other, 0);  // no event runs
    board->removeFromParent();

    runBoth();
    board = makeBoard(spacedRow(24));
    const Tags t = tags(board);
    EXPECT_GT(t.wheel + t.express, 0);
    EXPECT_LE(t.wheel, 5);
    EXPECT_LE(t.express, 5);
    EXPECT_EQ(t.both, 0);  // a tile holds tickets of one event only
    EXPECT_EQ(t.other, 0);
}

TEST_F(TicketsTest, AShortBoardEndsAfterThirtyDrawsAndABoardWithoutNormalTilesDrawsNothing) {
    runBoth();
    DirtyMahjongSerialize* board = playable(spacedRow(2), {1, 1});
    // Two tiles, two events: the placement ends within its draws.
    for (NodePlanPaddle* p : board->tiles) static_cast<deskPack*>(p)->wishWheelTickets = 0;
    scriptRandomDevice(boardtest::deviceValues(120));
    board->tableLockTicket();
    const Tags t = tags(board);
    EXPECT_LE(t.wheel + t.express, 2);
    // At most 30 tile draws and 5 ticket draws an event.
    EXPECT_GE(engine::platform::pendingRandomDevice(), 120u - 2 * (30 + 5));
    drainDevice();

    makeSpecial(board, 0, MahjongBucket);
    makeSpecial(board, 1, MahjongRocket);
    board->tableLockTicket();  // an unscripted draw would fail the test
}

TEST_F(TicketsTest, AMatchSendsItsTicketsToTheCountersAtOnce) {
    runBoth();
    DirtyMahjongSerialize* board = playable(spacedRow(4), {3, 3, 7, 7});
    auto* a = static_cast<deskPack*>(board->tiles[0]);
    auto* b = static_cast<deskPack*>(board->tiles[1]);
    for (NodePlanPaddle* p : board->tiles) {
        auto* tile = static_cast<deskPack*>(p);
        tile->wishWheelTickets = tile->expressTickets = 0;
        tile->DeskDisplay();
    }
    a->wishWheelTickets = 3;
    b->expressTickets = 2;
    a->DeskDisplay();
    b->DeskDisplay();
    ASSERT_TRUE(tapTile(board, a));
    ASSERT_TRUE(tapTile(board, b));
    EXPECT_EQ(WishWheelCotton::count, 3);  // before the flying tickets arrive
    EXPECT_EQ(PullTreasureExpressArm::count, 2);
    EXPECT_EQ(a->wishWheelTickets, 0);
    EXPECT_EQ(a->wishWheelBadge, nullptr);
    EXPECT_EQ(b->expressTickets, 0);
}

TEST_F(TicketsTest, ALevelPlayedThroughTapsBanksItsTicketsOnce) {
    runBoth();
    store().setInt("wwt", 4);
    BenefitJumperTreasureExpress::reset();  // 10 tickets
    DirtyMahjongSerialize* board = playable(spacedRow(6), {1, 1, 2, 2, 3, 3});
    int wheel = 0, express = 0;
    for (NodePlanPaddle* p : board->tiles) {
        wheel += static_cast<deskPack*>(p)->wishWheelTickets;
        express += static_cast<deskPack*>(p)->expressTickets;
    }
    while (!board->tiles.empty()) {
        NodePlanPaddle* first = board->tiles[0];
        NodePlanPaddle* second = board->tiles[1];
        ASSERT_TRUE(tapTile(board, first));
        ASSERT_TRUE(tapTile(board, second));
        advance(1.6);
    }
    EXPECT_GT(wheel + express, 0);
    EXPECT_EQ(WishWheelCotton::count, wheel);
    EXPECT_EQ(PullTreasureExpressArm::count, express);

    // The win popup's after-win panels banked them.
    advance(1);
    engine::Node* win = board->getChildByName(getEncEnterBothId(DirtyMahjongSerialize::kWinPopupNameEntry));
    ASSERT_NE(win, nullptr);
    EXPECT_NE(win->getChildByName(getEncEnterBothId(LayerWishDislikeEnemy::kNameEntry)), nullptr);
    EXPECT_NE(win->getChildByName(getEncEnterBothId(LayerSaleInfrastructureExpressTrip::kNameEntry)), nullptr);
    EXPECT_EQ(store().getInt("wwt", 10), 4 + wheel);
    EXPECT_EQ(BenefitJumperTreasureExpress::tickets(), 10 + express);

    // The chain's two rows once more for the same won level bank nothing more.
    for (engine::Node* panel : {wishWheelWinPanel(3), treasureExpressWinPanel(3)}) {
        ASSERT_NE(panel, nullptr);
        scene()->addChild(panel);
    }
    EXPECT_EQ(store().getInt("wwt", 10), 4 + wheel);
    EXPECT_EQ(BenefitJumperTreasureExpress::tickets(), 10 + express);
}

}  // namespace
