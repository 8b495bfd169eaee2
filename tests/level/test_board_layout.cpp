// The board's geometry: the layout formulas on both screen heights, the board's
// children and busy panel, the layer count of fresh and restored boards, and the
// re-fit after a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/UIWidget.h"
#include "level/BoardLayout.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/MuseumBubbleUI.h"
#include "level/NodePlanPaddle.h"
#include "tests/level/BoardTest.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;
using boardtest::at;

namespace {

// Checks the layout arithmetic first on plain numbers, then on boards dealt from small layouts,
// where the same formulas must show up in the tiles' positions, scales and z-orders. Spans count
// half tiles, so a single tile is 2 by 2, and the tighter of a width and a height limit sets the
// scale, up to a cap. The later tests take tiles out by hand and call InvariantsAutoZoom()
// themselves, because removing a tile this way does not re-fit the board. A re-fit sets the new
// spans and scale at once, but the tiles need simulated time to reach them.
TEST(BoardLayout, SpansScaleAndRefitRule) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> tiles;
        float height;
        int layers;
        int cols, rows;
        double scale;
    };
    // A span is twice the distance between the outermost tiles plus one: x from 0.5 to 3 gives 2 *
    // (2.5 + 1) = 7. The width limit is (670 - 4 * layers) / cols / 88 and the height limit
    // (height - 220) / rows / 111. Five layers and 30 columns give 650 / 30 / 88, about 0.246,
    // well under the height limit of about 0.562. Small boards stop at the cap of 0.5681818.
    const std::vector<Case> cases = {
        {"one tile, short screen", {{3, 4}}, 1280, 1, 2, 2, 0.5681818},
        {"one tile, tall screen", {{3, 4}}, 1440, 1, 2, 2, 0.5681818},
        {"tall board, short screen", {{0, 0}, {1, 10}}, 1280, 1, 4, 22, 1060.0 / 22 / 111},
        {"tall board, tall screen", {{0, 0}, {1, 10}}, 1440, 1, 4, 22, 1220.0 / 22 / 111},
        {"wide board of five layers", {{0, 0}, {14, 7.5f}}, 1280, 5, 30, 17, 650.0 / 30 / 88},
        {"half-tile offsets", {{0.5f, 0}, {3, 2.5f}}, 1280, 2, 7, 7, 0.5681818},
    };
    for (const Case& c : cases) {
        BoardBounds b;
        for (const auto& t : c.tiles) b.add(t.first, t.second);
        EXPECT_EQ(b.cols(), c.cols) << c.what;
        EXPECT_EQ(b.rows(), c.rows) << c.what;
        EXPECT_FLOAT_EQ(boardScale(720, c.height, b.cols(), b.rows(), c.layers), float(c.scale)) << c.what;
    }

    // Each layer 8 s to the left and 20 s above the one below.
    const Vec2 p0 = boardTilePosition(720, 1280, 0.25f, 7, 3.75f, 0, 0, 0);
    EXPECT_FLOAT_EQ(p0.x, 52.0f);
    EXPECT_FLOAT_EQ(p0.y, 853.75f);
    // This tile is at the centre, so only its layer moves it: 2 * 8 * 0.25 = 4 to the left and 2 *
    // 20 * 0.25 = 10 up.
    const Vec2 p1 = boardTilePosition(720, 1440, 0.25f, 7, 3.75f, 7, 3.75f, 2);
    EXPECT_FLOAT_EQ(p1.x, 356.0f);
    EXPECT_FLOAT_EQ(p1.y, 730.0f);

    // The order is layer * cols * rows + 2x + 2y, here 510 + 3 + 4 = 517. The highest value on
    // layer 0 of this board is 43, so a tile on an upper layer is drawn above all those below it.
    EXPECT_EQ(boardTileZOrder(1.5f, 2, 1, 30, 17), 517);
    EXPECT_EQ(boardTileZOrder(14, 7.5f, 0, 30, 17), 43);
    EXPECT_EQ(boardTileZOrder(0, 0, 0, 30, 17), 0);

    // Columns may differ by 2 half tiles and rows by 4 before a re-fit is due. The last case shows
    // that growing by 3 columns counts as well as shrinking.
    EXPECT_FALSE(boardNeedsRefit(28, 30, 17, 17));
    EXPECT_TRUE(boardNeedsRefit(27, 30, 17, 17));
    EXPECT_FALSE(boardNeedsRefit(30, 30, 13, 17));
    EXPECT_TRUE(boardNeedsRefit(30, 30, 12, 17));
    EXPECT_TRUE(boardNeedsRefit(33, 30, 17, 17));
}

class BoardLayoutTest : public BoardTest {
protected:
    // The tile must be on the board, since erasing at end() is undefined. It leaves the list
    // before its parent, so the list never holds a pointer to a tile that the removal may have
    // deleted.
    static void takeOut(DirtyMahjongSerialize* board, NodePlanPaddle* tile) {
        board->tiles.erase(std::find(board->tiles.begin(), board->tiles.end(), tile));
        tile->removeFromParent();
    }
};

class TallBoardLayoutTest : public BoardLayoutTest {
protected:
    // GoogleTest runs the constructor before SetUp(), so the screen height is already chosen when
    // the fixture is set up.
    TallBoardLayoutTest() { setup.tallScreen = true; }
};

// Two rows of twelve with three tiles on top.
std::vector<std::vector<MahjongData>> wideBoard() {
    // The order matters to the tests that index tiles: 0 to 11 are the upper row, 12 to 23 the
    // lower one and 24 to 26 the top layer. The top tiles lie within the span of the rows, so they
    // add a layer but no columns.
    std::vector<MahjongData> bottom = boardtest::row(12, 0);
    for (const MahjongData& d : boardtest::row(12, 1)) bottom.push_back(d);
    return {bottom, {at(1.5f, 0.5f, 1), at(2.5f, 0.5f, 1), at(3.5f, 0.5f, 1)}};
}

// Two columns of eleven.
std::vector<std::vector<MahjongData>> tallBoard() {
    std::vector<MahjongData> tiles;
    for (int y = 0; y <= 10; ++y) {
        // Row by row, so that the last tile in the list is the lowest one on the right, at (1,
        // 10).
        tiles.push_back(at(0, float(y), 0));
        tiles.push_back(at(1, float(y), 0));
    }
    return {tiles};
}

TEST_F(BoardLayoutTest, PlacesScalesAndOrdersTheTiles) {
    DirtyMahjongSerialize* board = makeBoard(wideBoard());
    ASSERT_EQ(board->tiles.size(), 27u);
    EXPECT_EQ(board->cols, 24);
    EXPECT_EQ(board->rows, 4);
    EXPECT_EQ(board->initialCols, 24);
    EXPECT_EQ(board->initialRows, 4);
    EXPECT_EQ(board->layerCount, 2);
    EXPECT_FLOAT_EQ(board->centerX, 5.5f);
    EXPECT_FLOAT_EQ(board->centerY, 0.5f);
    // With two layers the width allowance is 670 - 8 = 662, giving a scale of about 0.313. Four
    // rows would allow about 2.39.
    const double s = 662.0 / 24 / 88;  // the width term rules
    EXPECT_FLOAT_EQ(board->scale, float(s));

    NodePlanPaddle* first = board->tiles[0];  // (0, 0, 0)
    // The first tile is 5.5 columns left of the centre and half a row above it: 5.5 * 176 = 968
    // and 0.5 * 228 = 114.
    EXPECT_NEAR(first->getPositionX(), float(360 - 968 * s), 1e-3);
    EXPECT_NEAR(first->getPositionY(), float(640 + 114 * s), 1e-3);
    EXPECT_FLOAT_EQ(first->getScale(), float(s));
    EXPECT_EQ(first->getLocalZOrder(), 0);
    NodePlanPaddle* top = board->tiles[24];  // (1.5, 0.5, 1)
    EXPECT_NEAR(top->getPositionX(), float(360 - 704 * s - 8 * s), 1e-3);
    EXPECT_NEAR(top->getPositionY(), float(640 + 20 * s), 1e-3);
    EXPECT_EQ(top->getLocalZOrder(), 96 + 3 + 1);
    EXPECT_EQ(board->tiles[23]->getLocalZOrder(), 22 + 2);  // (11, 1, 0)
    EXPECT_EQ(top->getParent(), board->tileContainer);
}

TEST_F(TallBoardLayoutTest, HeightTermUsesTheTallScreen) {
    DirtyMahjongSerialize* board = makeBoard(tallBoard());
    EXPECT_FLOAT_EQ(board->visibleSize.height, 1440.0f);
    EXPECT_EQ(board->cols, 4);
    EXPECT_EQ(board->rows, 22);
    EXPECT_FLOAT_EQ(board->scale, float(1220.0 / 22 / 111));
    // Centre (0.5, 5): the tile at (1, 10) sits right of and below the middle.
    const double s = 1220.0 / 22 / 111;
    NodePlanPaddle* last = board->tiles.back();
    EXPECT_NEAR(last->getPositionX(), float(360 + 88 * s), 1e-3);
    EXPECT_NEAR(last->getPositionY(), float(720 - 1140 * s), 1e-3);
}

TEST_F(BoardLayoutTest, HeightTermUsesTheShortScreen) {
    DirtyMahjongSerialize* board = makeBoard(tallBoard());
    EXPECT_FLOAT_EQ(board->scale, float(1060.0 / 22 / 111));
}

TEST_F(BoardLayoutTest, ChildrenAndBusyPanel) {
    DirtyMahjongSerialize* board = makeBoard(wideBoard());
    EXPECT_EQ(DirtyMahjongSerialize::instance, board);
    std::vector<Node*> atZero;
    std::vector<Node*> atTwo;
    for (Node* child : board->getChildren()) {
        if (child->getLocalZOrder() == 0) atZero.push_back(child);
        if (child->getLocalZOrder() == 2) atTwo.push_back(child);
    }
    ASSERT_NE(board->hud, nullptr);
    // The order among children of equal z-order is part of the check, as it decides which is drawn
    // over which: the tiles lie between the two effect nodes, and the hud comes last.
    EXPECT_EQ(atZero, (std::vector<Node*>{board->lowerEffectNode, board->tileContainer, board->upperEffectNode,
                                          static_cast<Node*>(board->hud)}));
    ASSERT_EQ(atTwo.size(), 2u);
    ASSERT_NE(board->busyPanel, nullptr);
    EXPECT_EQ(board->busyPanel->getParent(), atTwo[1]);
    EXPECT_EQ(board->busyPanel->getName(), getEncEnterBothId(1));
    EXPECT_TRUE(board->busyPanel->isEnabled());  // busy from the start
    EXPECT_EQ(board->pendingHints, 0);
    EXPECT_TRUE(board->busyPanel->isTouchEnabled());
    EXPECT_EQ(playedPaths(), std::vector<std::string>{"scientist/aab_pse_thankful.ogg"});
}

TEST_F(BoardLayoutTest, AMissingLevelFileGivesAnEmptyBoard) {
    LevelPennypenceCorner::CladssicalLevel(300);
    FileUtils::instance().markMissing(assetfmt::levelFilePath(300));
    // The layout is static and could still hold tiles from an earlier load, which would hide the
    // effect of the missing file.
    LevelPennypenceCorner::mahjongDatas.clear();
    scriptRandomDevice(boardtest::deviceValues(4));
    DirtyMahjongSerialize* board = DirtyMahjongSerialize::create();
    ASSERT_NE(board, nullptr);
    scene()->addChild(board);
    EXPECT_TRUE(board->tiles.empty());
    EXPECT_TRUE(board->tableGetMatchableLive().empty());
    EXPECT_TRUE(board->tableGet2SameSinger().empty());
    // Fitting and saving must both cope with a board without tiles; the saved text still begins
    // with the level number.
    board->InvariantsAutoZoom();
    board->writeStockingData();
    EXPECT_EQ(store().getString(kSavedBoardKey, ""), "300*0*0*0*");
}

TEST_F(BoardLayoutTest, LayerCountOfFreshAndRestoredBoards) {
    // Width-bound, with tiles on layers 0 to 4.
    std::vector<std::vector<MahjongData>> layers = wideBoard();
    // The upper tiles stay inside the bottom rows, so both boards are 24 columns wide and only the
    // layer count can change the scale.
    layers[1] = {at(5, 0, 1), at(6, 0, 1)};
    layers.push_back({at(5, 0, 2), at(6, 0, 2)});
    layers.push_back({at(5, 0, 3), at(6, 0, 3)});
    layers.push_back({at(5, 0, 4), at(6, 0, 4)});
    DirtyMahjongSerialize* fresh = makeBoard(layers);
    EXPECT_EQ(fresh->layerCount, 5);
    EXPECT_FLOAT_EQ(fresh->scale, float(650.0 / 24 / 88));
    fresh->writeStockingData();
    fresh->removeFromParent();

    ASSERT_TRUE(DirtyMahjongSerialize::SemaphoreLevelData());
    DirtyMahjongSerialize* restored = makeBoard(layers);
    // For the same tiles a restored board has a layer count one lower than a fresh one. Its width
    // allowance is therefore 654 instead of 650, and it comes out slightly larger.
    EXPECT_EQ(restored->layerCount, 4);
    EXPECT_FLOAT_EQ(restored->scale, float(654.0 / 24 / 88));
}

TEST_F(BoardLayoutTest, RefitsWhenNarrowedByThreeHalfTilesButNotTwo) {
    // Narrowed by exactly 2 half tiles: nothing moves.
    std::vector<MahjongData> twelve = boardtest::row(12, 0);
    DirtyMahjongSerialize* board = makeBoard({twelve});
    ASSERT_EQ(board->cols, 24);
    const float scale = board->scale;
    const Vec2 firstAt = board->tiles[0]->getPosition();
    takeOut(board, board->tiles.back());
    board->InvariantsAutoZoom();
    EXPECT_EQ(board->cols, 24);
    EXPECT_EQ(board->scale, scale);
    // Longer than a re-fit takes, so a movement started by mistake would have shown itself by now.
    advance(0.5);
    EXPECT_EQ(board->tiles[0]->getPosition(), firstAt);
    board->removeFromParent();

    // Narrowed by 3 half tiles: re-fit in 0.33 s, z-orders as first laid out.
    std::vector<MahjongData> eleven = boardtest::row(11, 0);
    // The half-tile offset makes the span 2 * (11.5 + 1) = 25. Without this tile it is 22, which
    // is 3 less and just enough for a re-fit.
    eleven.push_back(at(11.5f, 0, 0));
    board = makeBoard({eleven});
    ASSERT_EQ(board->cols, 25);
    std::vector<int> zOrders;
    for (NodePlanPaddle* t : board->tiles) zOrders.push_back(t->getLocalZOrder());
    // Drops the entry of the tile about to leave, so that the indices still match the tile list
    // below.
    zOrders.pop_back();
    takeOut(board, board->tiles.back());
    board->InvariantsAutoZoom();
    EXPECT_EQ(board->cols, 22);
    EXPECT_EQ(board->rows, 2);
    // The first span is kept through a re-fit; only the current one follows the tiles.
    EXPECT_EQ(board->initialCols, 25);
    EXPECT_FLOAT_EQ(board->centerX, 5.0f);
    const float newScale = boardScale(720, 1280, 22, 2, 1);
    EXPECT_EQ(board->scale, newScale);
    EXPECT_NE(board->tiles[0]->getScale(), newScale);  // still on its way
    advance(0.34);
    for (size_t i = 0; i < board->tiles.size(); ++i) {
        NodePlanPaddle* t = board->tiles[i];
        // tableNever() works out a tile's place from its grid position with the board's new scale
        // and centre, which is where the movement has to end.
        const Vec2 target = board->tableNever(at(t->x, t->y, t->z));
        EXPECT_FLOAT_EQ(t->getPositionX(), target.x);
        EXPECT_FLOAT_EQ(t->getPositionY(), target.y);
        EXPECT_FLOAT_EQ(t->getScale(), newScale);
        EXPECT_EQ(t->getLocalZOrder(), zOrders[i]);
    }
    // The last tiles leaving: nothing to fit.
    while (!board->tiles.empty()) takeOut(board, board->tiles.back());
    // With no tiles there is no span to measure, so the last one stays.
    board->InvariantsAutoZoom();
    EXPECT_EQ(board->cols, 22);
}

TEST_F(BoardLayoutTest, RefitsWhenLoweredByMoreThanFourHalfTiles) {
    std::vector<MahjongData> column;
    for (int y = 0; y <= 6; ++y) column.push_back(at(0, float(y), 0));
    DirtyMahjongSerialize* board = makeBoard({column});
    ASSERT_EQ(board->rows, 14);
    takeOut(board, board->tiles.back());
    takeOut(board, board->tiles.back());
    board->InvariantsAutoZoom();
    // The span is now 10, but the board keeps 14 as its measure. The next removal is thus judged
    // as 14 to 8, a drop of 6, and re-fits; measured from 10 it would be a drop of only 2 and
    // would not.
    EXPECT_EQ(board->rows, 14);  // 4 fewer half tiles: no re-fit
    takeOut(board, board->tiles.back());
    board->InvariantsAutoZoom();
    EXPECT_EQ(board->rows, 8);
}

}  // namespace
