// Drag and drop on the merge board, through touches as a finger makes them: the
// drop table (merge, refused merge, swap with cover transfer, magic stone copies,
// corner cells), bubble copies, storing off the board, the hover highlight, taps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameClock.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/LayerReviewSet.h"
#include "tests/merge/MergeFixture.h"

using namespace engine;
using namespace mergetest;

namespace {

// A bubble cover on a cell, with the seconds it has left. The tests compare time left, while the
// store holds the end time, so the values do not depend on when a test runs.
struct Cover {
    int col, row, left;
    bool operator==(const Cover& o) const { return col == o.col && row == o.row && left == o.left; }
};

// Lets a failed comparison of cover lists print cells and seconds instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Cover& c) {
    return os << "(" << c.col << "," << c.row << " " << c.left << "s)";
}

// Writes the covers as the store keeps them, three pieces each: {0, 0, 20} becomes "0*0*" followed
// by the current loop time plus 20. No covers give an empty text.
std::string coversText(const std::vector<Cover>& covers) {
    std::string text;
    for (const Cover& c : covers) {
        if (!text.empty()) text += "*";
        text += std::to_string(c.col) + "*" + std::to_string(c.row) + "*" + std::to_string(getLoopSecs() + c.left);
    }
    return text;
}

class Drag : public MergeTest {
protected:
    // The plate and the covers must be in the store before the board opens, because the board is
    // built from them. With no covers given, the empty text also clears any stored before.
    void openWith(const std::vector<Placed>& items, const std::vector<Cover>& covers = {}) {
        savePlate(items);
        store().setString("merge_bubbles", coversText(covers));
        openBoard();
    }
    std::vector<Placed> items() const {
        // Walks row by row and, within a row, column by column, and vector comparison depends on
        // order. Expected lists must therefore be written in the same order, (1, 0) before (0, 1).
        std::vector<Placed> out;
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 7; ++col)
                if (cell(col, row)->hasItem()) out.push_back({col, row, held(col, row).type, held(col, row).level});
        return out;
    }
    std::vector<Cover> covers() const {
        std::vector<Cover> out;
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 7; ++col)
                if (cell(col, row)->isBubble()) out.push_back({col, row, ForeignItemCheck::getMatchLeftTime(col, row)});
        return out;
    }
    // The saved board holds what the cells hold.
    void expectSaved() const { EXPECT_EQ(savedItems(), items()); }
    // Reads the saved text without the board's own loader, so an error shared by saving and
    // loading would still show. The text has 63 pairs of type and level, row by row: pair 23 is
    // column 23 % 7 = 2, row 23 / 7 = 3. Type 0 marks an empty cell.
    std::vector<Placed> savedItems() const {
        std::vector<Placed> out;
        const std::string text = store().getString("merge_plate");
        size_t pos = 0;
        for (int i = 0; i < 63; ++i) {
            // The last pair may have no star after it. Then b is npos and the substr for the level
            // simply runs to the end of the text, and the loop ends before the wrapped pos is
            // used.
            const size_t a = text.find('*', pos), b = text.find('*', a + 1);
            const int type = std::stoi(text.substr(pos, a - pos)), level = std::stoi(text.substr(a + 1, b - a - 1));
            if (type != 0) out.push_back({i % 7, i / 7, type, level});
            pos = b + 1;
        }
        return out;
    }
};

// One row of the drop table: the board and covers before, the drag from one cell to another, the
// scripted random draws, then the expected board, covers and selected cell. The fields are filled
// by position, so a new field or a changed order touches every row below.
struct DropCase {
    const char* name;
    std::vector<Placed> before;
    std::vector<Cover> coversBefore;
    int fromCol, fromRow, toCol, toRow;
    std::vector<int> draws;
    std::vector<Placed> after;
    std::vector<Cover> coversAfter;
    int selCol, selRow;
};

// Makes the test framework print the case's name in its messages instead of dumping the struct.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropTable : public Drag, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTable, LettingGoOnTheBoard) {
    const DropCase& c = GetParam();
    openWith(c.before, c.coversBefore);
    // The draws are scripted after the board has opened, so they are there for the drop and are
    // not used up by the opening.
    scriptRand(c.draws);
    dragCell(c.fromCol, c.fromRow, c.toCol, c.toRow);
    EXPECT_EQ(items(), c.after);
    EXPECT_EQ(covers(), c.coversAfter);
    EXPECT_EQ(selected(), Vec2(static_cast<float>(c.selCol), static_cast<float>(c.selRow)));
    EXPECT_FALSE(board->isDragStarted());
    expectSaved();
    // A node that kept its drag offset would pass the checks on contents, so the position of each
    // remaining item is compared with its cell's own place.
    for (const Placed& p : c.after)  // every node is back in its cell
        EXPECT_EQ(cell(p.col, p.row)->getPosition(), TargetGameMerge::getPos(p.col, p.row)) << p;
}

// Two equal uncovered items merge on the target: two (2, 3) become one (2, 4). A cover blocks the
// merge, and the pair swaps instead, with a single cover travelling along with its item. With two
// covers, the covers stay and the items change places. Chain 15 holds the stones: dropped on an
// uncovered item a stone becomes a copy of it, at level 8 for stone 1 and level 10 for stone 2,
// while level 11 is too high for stone 2 and swaps. The case names become test names, so they need
// underscores instead of spaces.
INSTANTIATE_TEST_SUITE_P(
    Merge, DropTable,
    ::testing::Values(
        DropCase{"chairs_merge", {{0, 0, 2, 3}, {1, 0, 2, 3}}, {}, 0, 0, 1, 0, {}, {{1, 0, 2, 4}}, {}, 1, 0},
        DropCase{"different_levels_swap",
                 {{0, 0, 2, 3}, {1, 0, 2, 4}},
                 {},
                 0,
                 0,
                 1,
                 0,
                 {},
                 {{0, 0, 2, 4}, {1, 0, 2, 3}},
                 {},
                 1,
                 0},
        DropCase{"top_of_all_chains_refused",
                 {{0, 0, 14, 16}, {3, 3, 14, 16}},
                 {},
                 0,
                 0,
                 3,
                 3,
                 {0},
                 {{0, 0, 14, 16}, {3, 3, 14, 16}},
                 {},
                 3,
                 3},
        DropCase{"covered_on_equal_swaps",
                 {{0, 0, 3, 6}, {1, 0, 3, 6}},
                 {{0, 0, 20}},
                 0,
                 0,
                 1,
                 0,
                 {},
                 {{0, 0, 3, 6}, {1, 0, 3, 6}},
                 {{1, 0, 20}},
                 1,
                 0},
        DropCase{"covered_moves_with_its_time",
                 {{0, 0, 3, 6}},
                 {{0, 0, 20}},
                 0,
                 0,
                 2,
                 2,
                 {},
                 {{2, 2, 3, 6}},
                 {{2, 2, 20}},
                 2,
                 2},
        DropCase{"both_covered_keep_their_covers",
                 {{0, 0, 3, 6}, {1, 0, 4, 6}},
                 {{0, 0, 20}, {1, 0, 40}},
                 0,
                 0,
                 1,
                 0,
                 {},
                 {{0, 0, 4, 6}, {1, 0, 3, 6}},
                 {{0, 0, 20}, {1, 0, 40}},
                 1,
                 0},
        DropCase{"stone_2_copies_level_10",
                 {{0, 0, 15, 2}, {1, 0, 9, 10}},
                 {},
                 0,
                 0,
                 1,
                 0,
                 {},
                 {{0, 0, 9, 10}, {1, 0, 9, 10}},
                 {},
                 1,
                 0},
        DropCase{"stone_2_swaps_with_level_11",
                 {{0, 0, 15, 2}, {1, 0, 9, 11}},
                 {},
                 0,
                 0,
                 1,
                 0,
                 {},
                 {{0, 0, 9, 11}, {1, 0, 15, 2}},
                 {},
                 1,
                 0},
        DropCase{"stone_1_copies_level_8",
                 {{0, 0, 15, 1}, {1, 0, 6, 8}},
                 {},
                 0,
                 0,
                 1,
                 0,
                 {},
                 {{0, 0, 6, 8}, {1, 0, 6, 8}},
                 {},
                 1,
                 0},
        DropCase{"stone_3_swaps_with_level_13",
                 {{0, 0, 15, 3}, {1, 0, 13, 13}},
                 {},
                 0,
                 0,
                 1,
                 0,
                 {},
                 {{0, 0, 13, 13}, {1, 0, 15, 3}},
                 {},
                 1,
                 0},
        DropCase{"stone_moves_to_empty", {{0, 0, 15, 1}}, {}, 0, 0, 3, 3, {}, {{3, 3, 15, 1}}, {}, 3, 3},
        DropCase{"stone_swaps_with_covered",
                 {{0, 0, 15, 3}, {1, 0, 9, 2}},
                 {{1, 0, 30}},
                 0,
                 0,
                 1,
                 0,
                 {},
                 {{0, 0, 9, 2}, {1, 0, 15, 3}},
                 {{0, 0, 30}},
                 1,
                 0},
        DropCase{"item_on_stone_swaps",
                 {{0, 0, 9, 2}, {1, 0, 15, 3}},
                 {},
                 0,
                 0,
                 1,
                 0,
                 {},
                 {{0, 0, 15, 3}, {1, 0, 9, 2}},
                 {},
                 1,
                 0},
        DropCase{"two_stones_swap",
                 {{0, 0, 15, 2}, {1, 0, 15, 2}},
                 {},
                 0,
                 0,
                 1,
                 0,
                 {},
                 {{0, 0, 15, 2}, {1, 0, 15, 2}},
                 {},
                 1,
                 0},
        DropCase{"corner_cell_returns", {{4, 8, 2, 3}}, {}, 4, 8, 5, 8, {}, {{4, 8, 2, 3}}, {}, 4, 8},
        DropCase{"back_home_selects", {{2, 2, 2, 3}}, {}, 2, 2, 2, 2, {}, {{2, 2, 2, 3}}, {}, 2, 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Drag, AMergeInTheBubbleTableJumpsACoveredCopyOntoAFreeCell) {
    openWith({{0, 0, 1, 4}, {1, 0, 1, 4}});
    scriptRand({1, 3});  // the copy's row search starts at row 1, its column search at column 3
    // Uses drag instead of dragCell so that the state right at the release can be checked, before
    // the copy's jump has played.
    ASSERT_TRUE(drag(centre(0, 0), centre(1, 0), 4));
    EXPECT_EQ(held(1, 0).level, 5);
    EXPECT_FALSE(cell(0, 0)->hasItem());
    ASSERT_TRUE(held(3, 1).bubble);
    EXPECT_EQ(held(3, 1).level, 5);
    // The copy starts with 60 seconds on its cover. It already occupies cell (3, 1) in the board's
    // data while its node is still on the way there.
    EXPECT_EQ(ForeignItemCheck::getMatchLeftTime(3, 1), 60);
    EXPECT_TRUE(LayerReviewSet::isMetadata(mergeType(1), 5));
    EXPECT_EQ(selected(), Vec2(1, 0));  // the merged item until the jump ends
    // After 12 steps, 0.2 seconds, the copy is still growing. After 30 more it has its place, and
    // the selection passes from the merged item to it, frame included.
    step(12);
    EXPECT_LT(cell(3, 1)->getScale(), 1.0f);
    step(30);
    EXPECT_EQ(selected(), Vec2(3, 1));
    EXPECT_EQ(cell(3, 1)->getPosition(), TargetGameMerge::getPos(3, 1));
    EXPECT_TRUE(board->getSelectFrame()->isVisible());
    EXPECT_EQ(board->getSelectFrame()->getPosition(), TargetGameMerge::getPos(3, 1));
}

TEST_F(Drag, OnAFullBoardTheCopyTakesTheCellTheDraggedItemLeft) {
    // Leaves two cells free and fills them with the pair to merge. Once the merge has emptied (0,
    // 0), it is the one free cell, so the search for the copy's place has to end there.
    std::vector<Placed> full = fullBoardExcept({{0, 0}, {1, 0}});
    full.push_back({0, 0, 1, 4});
    full.push_back({1, 0, 1, 4});
    openWith(full);
    scriptRand({0, 0});
    dragCell(0, 0, 1, 0);
    EXPECT_TRUE(held(0, 0).bubble);
    EXPECT_EQ(held(0, 0).level, 5);
    EXPECT_EQ(held(1, 0).level, 5);
    EXPECT_EQ(selected(), Vec2(0, 0));
}

TEST_F(Drag, StoringAnItemEmptiesItsCellAtOnce) {
    openWith({{2, 2, 5, 4}, {3, 2, 6, 2}});
    // 69 points left of the storage button still counts as a drop on it. The drag to 70 points
    // further down is refused, and together they fix the edge of the zone.
    ASSERT_TRUE(drag(centre(2, 2), kStorageAt + Vec2(-69, 0), 4));
    // Taken: the cell is empty now, before the shrinking copy has finished.
    EXPECT_FALSE(cell(2, 2)->hasItem());
    EXPECT_EQ(LayerCollectionStorage::types[0], 5);
    // Three slots of type and level, with the new item in the first. The store is written at the
    // release, and the value -1, -1 below means that no cell is selected.
    EXPECT_EQ(store().getString("merge_storage"), "5*4*0*0*0*0");
    EXPECT_EQ(selected(), Vec2(-1, -1));
    expectSaved();
    // A second drag from that cell right away finds nothing to move.
    EXPECT_TRUE(drag(centre(2, 2), centre(3, 2), 2));
    EXPECT_EQ(items(), (std::vector<Placed>{{3, 2, 6, 2}}));
    // Lets the shrinking copy finish. The board and the first slot must be the same as before, so
    // the end of the animation may not store or remove anything a second time.
    step(30);
    EXPECT_EQ(items(), (std::vector<Placed>{{3, 2, 6, 2}}));
    EXPECT_EQ(LayerCollectionStorage::types[0], 5);

    // 70 points left of the button is outside its drop zone: the item returns.
    dragTo(3, 2, kStorageAt + Vec2(-70, 0));
    EXPECT_EQ(items(), (std::vector<Placed>{{3, 2, 6, 2}}));
    EXPECT_EQ(selected(), Vec2(3, 2));
}

TEST_F(Drag, AFullStorageOrACoveredItemSendsTheItemBack) {
    // Fills all three slots before the board opens, so the first drop finds no room. The item goes
    // home, stays selected, and the player is shown text 424.
    store().setString("merge_storage", "1*1*2*2*3*3");
    openWith({{2, 2, 5, 4}, {4, 4, 6, 5}}, {{4, 4, 30}});
    dragTo(2, 2, kStorageAt);
    EXPECT_EQ(items(), (std::vector<Placed>{{2, 2, 5, 4}, {4, 4, 6, 5}}));
    EXPECT_EQ(TelephoneTipsTakeaway::contentString, getStringById(424));
    EXPECT_EQ(selected(), Vec2(2, 2));

    // The slots are cleared in the store before the second drop, so an empty text afterwards shows
    // directly that the covered item was not taken. It goes back with its cover still on.
    store().setString("merge_storage", "");
    dragTo(4, 4, kStorageAt);
    EXPECT_TRUE(held(4, 4).bubble);
    EXPECT_EQ(store().getString("merge_storage"), "");
    EXPECT_EQ(selected(), Vec2(4, 4));
}

TEST_F(Drag, TheHighlightSaysWhetherLettingGoHereWouldMerge) {
    openWith({{0, 0, 2, 3}, {1, 0, 2, 3}, {2, 0, 2, 4}, {3, 0, 15, 1}, {4, 0, 6, 8}, {5, 0, 6, 9}});
    const std::string highlight = getEncEnterBothId(3053);
    // The highlight belongs to the dragged cell and not to the one under the finger, so the checks
    // ask about the start cell. A cell with no highlight child counts as not lit.
    auto lit = [&](int col, int row) {
        Node* h = cell(col, row)->getChildByName(highlight);
        return h && h->isVisible();
    };
    ASSERT_TRUE(touchBegin(centre(0, 0)));
    ASSERT_TRUE(touchMove(centre(1, 0)));
    EXPECT_TRUE(lit(0, 0));
    ASSERT_TRUE(touchMove(centre(2, 0)));
    EXPECT_FALSE(lit(0, 0));
    // Brings the finger back over the item's own cell. An item is equal to itself, so without a
    // check for the start cell the highlight would come on here.
    ASSERT_TRUE(touchMove(centre(0, 0) + Vec2(5, 5)));
    EXPECT_FALSE(lit(0, 0));
    // The dragged node keeps its offset from the finger.
    EXPECT_EQ(cell(0, 0)->getPosition(), TargetGameMerge::getPos(0, 0) + Vec2(5, 5));
    // Letting go over the start cell changes nothing on the board, which leaves the items as they
    // were for the stone's part. The 60 steps let the node settle first.
    ASSERT_TRUE(touchEnd(centre(0, 0)));
    step(60);

    ASSERT_TRUE(touchBegin(centre(3, 0)));
    ASSERT_TRUE(touchMove(centre(4, 0)));
    EXPECT_TRUE(lit(3, 0));  // a level-1 stone copies level 8
    ASSERT_TRUE(touchMove(centre(5, 0)));
    EXPECT_FALSE(lit(3, 0));  // but not level 9
    // Ends the touch at home again, so the stone is not used up and no drag is left open when the
    // test ends.
    ASSERT_TRUE(touchEnd(centre(3, 0)));
}

TEST_F(Drag, ATapSelectsAnItemAndATapOnAnEmptyCellDoesNothing) {
    openWith({{1, 1, 3, 3}});
    ASSERT_TRUE(tapAt(centre(1, 1)));
    step(60);
    EXPECT_EQ(selected(), Vec2(1, 1));
    EXPECT_TRUE(board->getSelectFrame()->isVisible());
    // Cell (4, 4) is empty. The tap there must neither move the selection nor clear it, so (1, 1)
    // remains selected.
    ASSERT_TRUE(tapAt(centre(4, 4)));
    step(60);
    EXPECT_EQ(selected(), Vec2(1, 1));
}

}  // namespace
