// The merge chests: accounts, which button shows, opening through a press, the
// ticket conversion into blue chests, and one chest opening once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/StoredValues.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "tests/merge/MergeFixture.h"

using namespace engine;
using namespace mergetest;

namespace {

class Chests : public MergeTest {
protected:
    void open(const std::vector<Placed>& items) {
        savePlate(items);
        openBoard();
        bindChests();
    }
    std::string label(int kind) {
        Node* inner = chests[kind]->chestNode()->getChildByName("item_holder")->getChildByName("content");
        return static_cast<ui::Text*>(inner->getChildByName("Text"))->getString();
    }
    bool shown(int kind) const { return chests[kind]->chestNode()->isVisible(); }
    ::testing::AssertionResult press(int kind) {
        return tapNode(chests[kind]
                           ->chestNode()
                           ->getChildByName("item_holder")
                           ->getChildByName("content")
                           ->getChildByName("button"));
    }
    // The draws of one spawn walk over a board whose first `taken` cells (row-major)
    // hold items: every draw 0, so the next `items` cells get chain 1 at level 1.
    static std::vector<int> walk(int items, int taken = 0) {
        std::vector<int> draws;
        for (int i = 0; i < 63; ++i) {
            draws.push_back(0);
            if (i >= taken && i < taken + items) draws.insert(draws.end(), {0, 0});
        }
        return draws;
    }
};

TEST_F(Chests, ANewPlayerHasTwoBlueChests) {
    EXPECT_EQ(ItemManipulatorChest::count(0), 2);
    EXPECT_EQ(ItemManipulatorChest::count(1), 0);
    EXPECT_EQ(ItemManipulatorChest::count(2), 0);
    EXPECT_EQ(ItemManipulatorChest::ticket(), 0);
    ItemManipulatorChest::BestsellerCount(-5, 1);
    EXPECT_EQ(ItemManipulatorChest::count(1), 0);
    setDefaultDumpling("merge_ticket", -4);
    EXPECT_EQ(ItemManipulatorChest::ticket(), 0);
    ItemManipulatorChest::DifficultyTicket(3);
    EXPECT_EQ(ItemManipulatorChest::ticket(), 3);
    open({});
    EXPECT_EQ(label(0), "x2");
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));
}

TEST_F(Chests, OnlyTheBestKindShowsAndOpeningItShowsTheNext) {
    ItemManipulatorChest::BestsellerCount(1, 1);
    ItemManipulatorChest::BestsellerCount(1, 0);
    open({});
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(2));
    scriptRand(walk(7));
    ASSERT_TRUE(press(1));
    EXPECT_EQ(ItemManipulatorChest::count(1), 0);
    EXPECT_EQ(itemCount(), 7);
    EXPECT_TRUE(shown(1));  // the opening plays on
    step(115);              // 1.9 s
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(label(0), "x3");
}

TEST_F(Chests, APressWithoutRoomTellsThePlayerAndKeepsTheChest) {
    open(fullBoardExcept({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    ASSERT_TRUE(press(0));
    EXPECT_EQ(ItemManipulatorChest::count(0), 2);
    EXPECT_EQ(TelephoneTipsTakeaway::contentString, getStringById(446));
    EXPECT_EQ(tips->getTimeline()->getCurrentFrame(), 0);  // the tip's show starts
}

TEST_F(Chests, ADoublePressOpensOneChest) {
    open({});
    scriptRand(walk(6));
    ASSERT_TRUE(press(0));
    EXPECT_EQ(ItemManipulatorChest::count(0), 1);  // spent at the press
    EXPECT_TRUE(ItemManipulatorChest::openingRuns());
    step(30);
    ASSERT_TRUE(press(0));  // ignored while the opening runs: no draw, no batch
    EXPECT_EQ(itemCount(), 6);
    EXPECT_EQ(ItemManipulatorChest::count(0), 1);
    step(90);
    EXPECT_FALSE(ItemManipulatorChest::openingRuns());
    EXPECT_EQ(label(0), "x1");

    // The next press opens the last chest on the six cells still free.
    scriptRand(walk(6, 6));
    ASSERT_TRUE(press(0));
    EXPECT_EQ(ItemManipulatorChest::count(0), 0);
    EXPECT_EQ(itemCount(), 12);
}

TEST_F(Chests, TicketsTurnIntoBlueChestsWhenTheButtonIsBound) {
    setDefaultDumpling("merge_ticket", 14);
    open({});
    step(180);
    EXPECT_EQ(ItemManipulatorChest::count(0), 2);
    EXPECT_EQ(ItemManipulatorChest::ticket(), 14);
}

TEST_F(Chests, FortySevenTicketsGiveThreeChestsAndLeaveTwo) {
    setDefaultDumpling("merge_ticket", 47);
    open({});
    scriptRand({2, 2, 2, 2});  // the flying chest's two control points
    step(34);                  // 0.57 s
    EXPECT_EQ(ItemManipulatorChest::ticket(), 47);
    step(2);
    // The chests are the player's with the tickets; the flying chest only shows them.
    EXPECT_EQ(ItemManipulatorChest::ticket(), 2);
    EXPECT_EQ(ItemManipulatorChest::count(0), 5);
    step(72);  // 1.8 s: landed (0.583 + 1/6 + 1 s)
    EXPECT_EQ(label(0), "x5");
}

TEST_F(Chests, ClosingTheScreenWhileTheChestsFlyKeepsThem) {
    setDefaultDumpling("merge_ticket", 30);
    open({});
    scriptRand({2, 2, 2, 2});
    step(40);
    scene()->removeAllChildren();  // the screen closes mid-flight
    step(120);
    EXPECT_EQ(ItemManipulatorChest::ticket(), 0);
    EXPECT_EQ(ItemManipulatorChest::count(0), 4);
}

}  // namespace
