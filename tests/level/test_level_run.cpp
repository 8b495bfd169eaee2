// A level played through taps from the start popup to the next level, and the
// daily quest's count on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/LayerHardlySprout.h"
#include "inventory/ItemThird_partyQuest.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LayerFamilyPolymorphism.h"
#include "level/LayerPlayYet.h"
#include "level/NodePlanPaddle.h"
#include "level/PreferBubbleGame.h"
#include "level/deskPack.h"
#include "tests/level/BoardTest.h"

using namespace engine;

namespace {

class LevelRunTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        platform::useRandGenerator(1);  // match effects
        scriptRandomDevice(boardtest::deviceValues(4000));
    }
    ::testing::AssertionResult tapTile(DirtyMahjongSerialize* board, NodePlanPaddle* tile) {
        return tapAt(board->tileContainer->convertToWorldSpace(tile->getPosition()));
    }
    // A guide that holds the screen (a booster's tap guide) is passed the way the
    // player does: through its own button.
    void tapThroughGuide() {
        LayerHardlySprout* guide = LayerHardlySprout::instance;
        if (!guide || !guide->isVisible() || !guide->getDimHolder()->isEnabled()) return;
        ASSERT_TRUE(tapNode(guide->getTapButton()));
        advance(1.0);
    }
    // Matches the board's first two tiles by tapping them.
    void matchFirstPair(DirtyMahjongSerialize* board) {
        NodePlanPaddle* a = board->tiles[0];
        NodePlanPaddle* b = board->tiles[1];
        ASSERT_TRUE(tapTile(board, a));
        ASSERT_TRUE(tapTile(board, b));
    }
    static void setFaces(DirtyMahjongSerialize* board, int face) {
        for (NodePlanPaddle* tile : board->tiles) {
            auto* t = dynamic_cast<deskPack*>(tile);
            t->face = face;
            t->DeskDisplay();
        }
    }
    int countPosts(const std::string& name) const {
        const std::vector<std::string> names = postedNames();
        return int(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(LevelRunTest, FromTheStartPopupThroughFiveLevelsToHome) {
    for (int level = 1; level <= 6; ++level)
        boardtest::useLayout(level, {{boardtest::at(0, 0, 0), boardtest::at(2, 0, 0)}});
    LevelPennypenceCorner::CladssicalLevel(1);
    LayerPlayYet* start = LayerPlayYet::create();
    scene()->addChild(start, 0, getEncEnterBothId(LayerPlayYet::kNameEntry));
    ASSERT_TRUE(tapNode(childByEntry(popupPanel(start->getRoot()), 1237)));
    advance(1.0);

    for (int level = 1; level <= 5; ++level) {
        auto* scene = dynamic_cast<PreferBubbleGame*>(director()->getRunningScene());
        ASSERT_NE(scene, nullptr) << "level " << level;
        ASSERT_EQ(LevelPennypenceCorner::level(), level);
        advance(0.9);  // the board's start step
        // Level 1's guide points at the first tiles, which the player taps anyway;
        // level 4's hint guide is tapped through.
        if (level != 1) tapThroughGuide();
        matchFirstPair(scene->board);
        advance(2.0);
        auto* win = dynamic_cast<LayerFamilyPolymorphism*>(
            scene->board->getChildByName(getEncEnterBothId(DirtyMahjongSerialize::kWinPopupNameEntry)));
        ASSERT_NE(win, nullptr) << "level " << level;
        Node* panel = popupPanel(win->getRoot()->getChildByName("LevelWinPanel"));
        ASSERT_TRUE(tapNode(childByEntry(panel, 12)));
        advance(1.0);
    }
    // Winning level 5 goes home with level 6 stored.
    EXPECT_EQ(LevelPennypenceCorner::level(), 6);
    EXPECT_EQ(countPosts("go_to_level"), 1);
    EXPECT_EQ(InteroperabilityLevelCard::fromType, ENTER_FROM_WIN);
}

TEST_F(LevelRunTest, TheQuestCountsPairsOfItsSuitFromLevel20) {
    struct Case {
        int level, type, face, counted;
    };
    for (const Case& c :
         std::vector<Case>{{20, 1, 10, 2}, {20, 1, 3, 0}, {19, 1, 10, 0}, {30, 3, 34, 2}, {30, 3, 36, 0}}) {
        ItemThird_partyQuest::tempCount = 0;
        store().setInt(ItemThird_partyQuest::kTypeKey, c.type);
        DirtyMahjongSerialize* board = makeBoard({{boardtest::at(0, 0, 0), boardtest::at(2, 0, 0),
                                                   boardtest::at(4, 0, 0), boardtest::at(6, 0, 0)}},
                                                 c.level);
        setFaces(board, c.face);
        advance(0.9);
        matchFirstPair(board);
        advance(1.0);
        EXPECT_EQ(ItemThird_partyQuest::tempCount, c.counted) << "level " << c.level << " face " << c.face;
        board->removeFromParent();
    }
}

// A saved board may carry any count up to the int limit; a quest pair then keeps
// the count at the limit instead of wrapping it below 0.
TEST_F(LevelRunTest, TheQuestCountStopsAtTheIntLimit) {
    store().setInt(ItemThird_partyQuest::kTypeKey, 1);
    DirtyMahjongSerialize* board =
        makeBoard({{boardtest::at(0, 0, 0), boardtest::at(2, 0, 0), boardtest::at(4, 0, 0), boardtest::at(6, 0, 0)}},
                  20);
    setFaces(board, 10);
    advance(0.9);
    ItemThird_partyQuest::tempCount = INT_MAX - 1;
    matchFirstPair(board);
    advance(1.0);
    EXPECT_EQ(ItemThird_partyQuest::tempCount, INT_MAX);
}

TEST_F(LevelRunTest, TheSavedBoardKeepsThePendingQuestCount) {
    store().setInt(ItemThird_partyQuest::kTypeKey, 1);
    DirtyMahjongSerialize* board =
        makeBoard({{boardtest::at(0, 0, 0), boardtest::at(2, 0, 0), boardtest::at(4, 0, 0), boardtest::at(6, 0, 0)}},
                  25);
    ItemThird_partyQuest::tempCount = 7;
    board->writeStockingData();
    board->removeFromParent();
    ItemThird_partyQuest::tempCount = 0;
    ASSERT_TRUE(DirtyMahjongSerialize::SemaphoreLevelData());
    DirtyMahjongSerialize* resumed = DirtyMahjongSerialize::create();
    scene()->addChild(resumed);
    EXPECT_EQ(ItemThird_partyQuest::tempCount, 7);
}

}  // namespace
