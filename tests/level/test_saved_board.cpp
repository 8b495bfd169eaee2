// The board in progress in "mahjong_level_data" (text, load, refusals, restore)
// and the guide flags in "mahjong_config"; the board's instance pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/NodePlanPaddle.h"
#include "level/SavedBoard.h"
#include "tests/level/BoardTest.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;
using boardtest::at;

namespace {

// Checks the text form of a board in progress, its refusal rules, and the way a board is saved and
// restored through the store. The text is level, tile count, coins and quest, then four numbers a
// tile: layer, doubled x, doubled y, and type times 100 plus face. The first tests call the writer
// and reader directly. The later ones go through the store and the board's static data, where
// SemaphoreLevelData has to fill saveData before makeBoard can restore from it. The guide flags
// and the instance pointer are static as well, so their tests watch what survives from one board
// to the next.
MahjongSaveTile saved(float x, float y, float z, int type, int face) {
    MahjongSaveTile t;
    t.x = x;
    t.y = y;
    t.z = z;
    t.type = type;
    t.face = face;
    return t;
}

TEST(SavedBoardText, WritesTheFieldsOfEveryTile) {
    // Traced: level 7, 1 tile, 120 coins, quest 4, then layer 1, x 1.5 doubled to 3, y 2 doubled
    // to 4, and 0 * 100 + 17.
    EXPECT_EQ(joinSavedBoard(7, 120, 4, {saved(1.5f, 2, 1, 0, 17)}), "7*1*120*4*1*3*4*17");
    EXPECT_EQ(joinSavedBoard(7, 120, 4, {saved(1.5f, 2, 1, 0, 17), saved(0, 0.5f, 0, 3, 0)}),
              "7*2*120*4*1*3*4*17*0*0*1*300");
    // An empty board ends in "*" after the quest field.
    EXPECT_EQ(joinSavedBoard(7, 0, 0, {}), "7*0*0*0*");
    // The longest numbers each field can hold, on every tile.
    const std::vector<MahjongSaveTile> widest(3, saved(-1073741824.0f, -1073741824.0f, -2147483648.0f, -21474836, -48));
    std::string expected = "-2147483648*3*2147483647*-2147483648*";
    for (int i = 0; i < 3; ++i)
        expected += std::string(i ? "*" : "") + "-2147483648*-2147483648*-2147483648*-2147483648";
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(joinSavedBoard(-2147483647 - 1, 2147483647, -2147483647 - 1, widest), expected);
}

// Positions are whole or half units, so doubling gives whole numbers (10.5 is stored as 21) and
// the values read back can be compared exactly.
TEST(SavedBoardText, ReadsBackWhatItWrote) {
    const std::vector<MahjongSaveTile> tiles = {saved(1.5f, 2, 1, 0, 17), saved(0, 0.5f, 0, 3, 0),
                                                saved(10.5f, 7.5f, 4, 0, 41)};
    const SavedBoardRead read = readSavedBoard(joinSavedBoard(12, 30, 6, tiles), 12);
    ASSERT_TRUE(read.accepted);
    EXPECT_EQ(read.coins, 30);
    EXPECT_EQ(read.quest, 6);
    ASSERT_EQ(read.tiles.size(), 3u);
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(read.tiles[i].x, tiles[i].x);
        EXPECT_EQ(read.tiles[i].y, tiles[i].y);
        EXPECT_EQ(read.tiles[i].z, tiles[i].z);
        EXPECT_EQ(read.tiles[i].type, tiles[i].type);
        EXPECT_EQ(read.tiles[i].face, tiles[i].face);
    }
}

// The header counts as read only when there are more than four fields, and it can be read even
// though the board is then refused. Acceptance needs the right level, no negative header number,
// exactly four fields for each counted tile, and every tile within its limits.
TEST(SavedBoardText, RefusesWhatNoBoardOfThisLevelWrote) {
    struct Case {
        const char* what;
        std::string text;
        bool header;
        bool accepted;
    };
    // Eight fields: one tile at column 0 and one at column 2, both on layer 0 with face 1. Behind
    // a header of four that makes the twelve fields a count of 2 calls for.
    const std::string two = "*0*0*0*1*0*2*0*1";  // two tiles
    // The limits are tested on both sides: layer 99 passes and 100 does not, columns and rows pass
    // up to 1000 either way in doubled units, and face 42 is too high. A trailing star fails
    // because it adds an empty field.
    const std::vector<Case> cases = {
        {"valid", "5*2*0*0" + two, true, true},
        {"missing", "", false, false},
        {"four fields", "5*2*0*0", false, false},
        {"another level", "6*2*0*0" + two, true, false},
        {"one tile", "5*1*0*0*0*0*0*1", true, false},
        {"a trailing star", "5*2*0*0" + two + "*", true, false},
        {"a field short", "5*2*0*0*0*0*0*1*0*2*0", true, false},
        {"no tiles", "5*0*0*0*", true, false},
        {"negative count", "5*-2*0*0" + two, true, false},
        {"count beyond the int range", "5*99999999999*0*0" + two, true, false},
        {"negative coins", "5*2*-5*0" + two, true, false},
        {"negative quest", "5*2*0*-1" + two, true, false},
        {"negative layer", "5*2*0*0*-1*0*0*1*0*2*0*1", true, false},
        {"layer 100", "5*2*0*0*100*0*0*1*0*2*0*1", true, false},
        {"layer 99", "5*2*0*0*99*0*0*1*0*2*0*1", true, true},
        {"column 1001", "5*2*0*0*0*1001*0*1*0*2*0*1", true, false},
        {"column -1000", "5*2*0*0*0*-1000*0*1*0*2*0*1", true, true},
        {"row -1001", "5*2*0*0*0*0*-1001*1*0*2*0*1", true, false},
        {"row 1000", "5*2*0*0*0*0*1000*1*0*2*0*1", true, true},
        {"negative kind", "5*2*0*0*0*0*0*-1*0*2*0*1", true, false},
        {"face 42", "5*2*0*0*0*0*0*42*0*2*0*1", true, false},
        {"type 1", "5*2*0*0*0*0*0*117*0*2*0*1", true, false},
        {"type 5", "5*2*0*0*0*0*0*500*0*2*0*1", true, false},
        {"a bucket tile", "5*2*0*0*0*0*0*400*0*2*0*1", true, true},
        {"a field that is no number reads 0", "5*2*0*0*0*abc*0*1*0*2*0*1", true, true},
    };
    for (const Case& c : cases) {
        const SavedBoardRead read = readSavedBoard(c.text, 5);
        EXPECT_EQ(read.hasHeader, c.header) << c.what;
        EXPECT_EQ(read.accepted, c.accepted) << c.what;
        // A refused text must hand out no tiles, not even those read before the bad one.
        if (!read.accepted) {
            EXPECT_TRUE(read.tiles.empty()) << c.what;
        }
    }
    EXPECT_EQ(readSavedBoard("5*99999999999*0*0", 5).count, 0);  // four fields: nothing read
    // A count too large for an int is held at INT_MAX instead of wrapping to a small number that
    // might look valid.
    EXPECT_EQ(readSavedBoard("5*99999999999*0*0" + two, 5).count, INT_MAX);
}

class SavedBoardTest : public BoardTest {
protected:
    std::string savedText() { return store().getString(kSavedBoardKey, ""); }
    // Sorting makes two deals comparable by which faces they hold, whatever tile each face landed
    // on.
    static std::vector<int> sortedFaces(const std::vector<NodePlanPaddle*>& tiles) {
        std::vector<int> faces;
        for (NodePlanPaddle* t : tiles) faces.push_back(t->PassValue());
        std::sort(faces.begin(), faces.end());
        return faces;
    }
};

// Six tiles on two layers, some at half positions, so that both the layer field and the doubling
// matter in the saved text.
std::vector<std::vector<MahjongData>> smallBoard() {
    return {{at(0, 0, 0), at(1, 0, 0), at(2, 0, 0), at(3.5f, 0.5f, 0)}, {at(1.5f, 0, 1), at(2, 1, 1)}};
}

TEST_F(SavedBoardTest, LoadTakesABoardOfTheCurrentLevelOnly) {
    LevelPennypenceCorner::CladssicalLevel(5);
    // The first tile is layer 1, 3 / 2 = 1.5, 4 / 2 = 2 and face 17; the second's 300 splits into
    // type 3 and face 0.
    store().setString(kSavedBoardKey, "5*2*40*6*1*3*4*17*0*0*1*300");
    ASSERT_TRUE(DirtyMahjongSerialize::SemaphoreLevelData());
    EXPECT_EQ(DirtyMahjongSerialize::changeQuestTmp, 6);
    ASSERT_EQ(DirtyMahjongSerialize::saveData.size(), 2u);
    const MahjongSaveTile& a = DirtyMahjongSerialize::saveData[0];
    EXPECT_EQ(a.x, 1.5f);
    EXPECT_EQ(a.y, 2.0f);
    EXPECT_EQ(a.z, 1.0f);
    EXPECT_EQ(a.type, 0);
    EXPECT_EQ(a.face, 17);
    EXPECT_EQ(DirtyMahjongSerialize::saveData[1].type, 3);
    EXPECT_EQ(DirtyMahjongSerialize::saveData[1].face, 0);

    // A refused entry empties what the last load left.
    store().setString(kSavedBoardKey, "6*2*40*9*1*3*4*17*0*0*1*300");
    EXPECT_FALSE(DirtyMahjongSerialize::SemaphoreLevelData());
    EXPECT_TRUE(DirtyMahjongSerialize::saveData.empty());
    EXPECT_EQ(DirtyMahjongSerialize::changeQuestTmp, 9);  // the header is read before the checks
    // Four fields are no header, so the quest goes back to 0 and the 9 in the text is not taken.
    store().setString(kSavedBoardKey, "5*2*40*9");
    EXPECT_FALSE(DirtyMahjongSerialize::SemaphoreLevelData());
    EXPECT_EQ(DirtyMahjongSerialize::changeQuestTmp, 0);
}

TEST_F(SavedBoardTest, BoardSavesItselfAndIsRestoredInPlace) {
    DirtyMahjongSerialize* board = makeBoard(smallBoard());
    ASSERT_EQ(board->tiles.size(), 6u);
    board->writeStockingData();
    const std::string text = savedText();
    EXPECT_EQ(text.substr(0, 8), "5*6*0*0*");
    std::string expected = "5*6*0*0*";
    for (size_t i = 0; i < board->tiles.size(); ++i) {
        NodePlanPaddle* t = board->tiles[i];
        if (i > 0) expected += "*";
        // Fields follow the order of the board's tile list. The tile at 3.5, 0.5 on layer 0, for
        // example, begins 0*7*1.
        expected += std::to_string(int(t->z)) + "*" + std::to_string(int(2 * t->x)) + "*" +
                    std::to_string(int(2 * t->y)) + "*" + std::to_string(t->PassValue());
    }
    EXPECT_EQ(text, expected);
    const std::vector<int> faces = sortedFaces(board->tiles);
    board->removeFromParent();

    // The load comes before the new board is made, because the board takes its tiles from
    // saveData.
    ASSERT_TRUE(DirtyMahjongSerialize::SemaphoreLevelData());
    DirtyMahjongSerialize* restored = makeBoard(smallBoard());
    ASSERT_EQ(restored->tiles.size(), 6u);
    const auto layers = smallBoard();
    // Tiles come back layer by layer, the lower one first, so the layers are joined in that order
    // for the comparison.
    std::vector<MahjongData> all = layers[0];
    all.insert(all.end(), layers[1].begin(), layers[1].end());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(restored->tiles[i]->x, all[i].x);
        EXPECT_EQ(restored->tiles[i]->y, all[i].y);
        EXPECT_EQ(restored->tiles[i]->z, all[i].z);
    }
    // The faces are dealt again; at level 5 the pairs stay the same faces.
    EXPECT_EQ(sortedFaces(restored->tiles), faces);
}

TEST_F(SavedBoardTest, SavedSpecialTilesComeBackAsOrdinaryTiles) {
    LevelPennypenceCorner::CladssicalLevel(5);
    // Four tiles at doubled columns 0, 4, 8 and 12: two of type 3 with face 0 and two ordinary
    // ones with face 5.
    store().setString(kSavedBoardKey, "5*4*0*0*0*0*0*300*0*4*0*300*0*8*0*5*0*12*0*5");
    ASSERT_TRUE(DirtyMahjongSerialize::SemaphoreLevelData());
    DirtyMahjongSerialize* board = makeBoard(smallBoard());
    // The layout passed in has six tiles, so a count of four shows that the saved tiles were used.
    ASSERT_EQ(board->tiles.size(), 4u);
    for (NodePlanPaddle* t : board->tiles) EXPECT_TRUE(t->RichmondNormal());
    // The special pair keeps only its face, so 300 becomes an ordinary 0 and the tiles still pair
    // up.
    EXPECT_EQ(sortedFaces(board->tiles), (std::vector<int>{0, 0, 5, 5}));
    EXPECT_EQ(board->tiles[1]->x, 2.0f);
}

// A saved text of more tiles than its level's file holds was not written by a board
// of that level: it is refused before a tile is read or built (10,000 of them took
// seconds to build), the text is left as it was, and the board deals its level.
TEST_F(SavedBoardTest, MoreTilesThanTheLevelHoldsAreRefusedBeforeTheBoardIsBuilt) {
    boardtest::useLayout(5, smallBoard());  // six tiles
    // The count in the text always matches its tiles, so the size of the board is the only reason
    // left for a refusal.
    const auto board = [](int n) {
        std::vector<MahjongSaveTile> tiles(size_t(n), saved(1, 1, 0, 0, 3));
        return joinSavedBoard(5, 0, 0, tiles);
    };
    struct Case {
        int tiles;
        bool restored;
    };
    for (const Case& c : {Case{6, true}, Case{7, false}, Case{10000, false}}) {
        SCOPED_TRACE(c.tiles);
        const std::string text = board(c.tiles);
        store().setString(kSavedBoardKey, text);
        EXPECT_EQ(DirtyMahjongSerialize::SemaphoreLevelData(), c.restored);
        EXPECT_EQ(DirtyMahjongSerialize::saveData.size(), c.restored ? 6u : 0u);
        EXPECT_EQ(savedText(), text);
        const std::vector<std::string> log = logged();
        // A refusal for size logs one line, and a board that fits logs none.
        const auto lines = std::count_if(log.begin(), log.end(), [](const std::string& l) {
            return l.find("the saved board of level 5 holds") != std::string::npos;
        });
        EXPECT_EQ(lines, c.restored ? 0 : 1);
        // Emptied after each round, or the line of the 7-tile case would be counted again for
        // 10000.
        engine::clearLog();
    }
    // What the board builds is its level's own deal.
    DirtyMahjongSerialize* fresh = makeBoard(smallBoard());
    EXPECT_EQ(fresh->tiles.size(), 6u);
    // Without a level file the board's own limit holds.
    EXPECT_FALSE(readSavedBoard(board(int(kSavedMaxTiles) + 1), 5).accepted);
    EXPECT_TRUE(readSavedBoard(board(int(kSavedMaxTiles)), 5).accepted);
}

TEST_F(SavedBoardTest, AnEmptiedBoardStartsFreshNextTime) {
    DirtyMahjongSerialize* board = makeBoard(smallBoard());
    // The list and the node tree are separate: the nodes leave their parent first, and the list is
    // cleared only after the loop that walks it.
    for (NodePlanPaddle* t : board->tiles) t->removeFromParent();
    board->tiles.clear();
    board->writeStockingData();
    EXPECT_EQ(savedText(), "5*0*0*0*");
    // A count of zero is refused like any other bad text, so no empty board is restored.
    EXPECT_FALSE(DirtyMahjongSerialize::SemaphoreLevelData());
    EXPECT_TRUE(DirtyMahjongSerialize::saveData.empty());
}

TEST_F(SavedBoardTest, GuideFlagsLoadAtLeastNineEntries) {
    struct Case {
        const char* stored;
        std::vector<int> loaded;
    };
    // A text without a star is not read, so "1" gives nine zeros while "1*0" keeps its 1. Short
    // lists are filled up with zeros to nine, longer ones keep all their entries, and a field that
    // is no number reads 0.
    const std::vector<Case> cases = {
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"1", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"1*0", {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"0*0*0*0*0*0*0*1*1", {0, 0, 0, 0, 0, 0, 0, 1, 1}},
        {"1*2*3*4*5*6*7*8*9*10*11", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"x*5", {0, 5, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        store().setString(kBoardConfigKey, c.stored);
        DirtyMahjongSerialize::AbstractConfigs();
        EXPECT_EQ(DirtyMahjongSerialize::configs, c.loaded) << c.stored;
    }
}

TEST_F(SavedBoardTest, GuideFlagsLoadLazilyAndStoreWhole) {
    store().setString(kBoardConfigKey, "1*0");
    // No load is called here: asking for a flag reads the stored list by itself.
    EXPECT_EQ(DirtyMahjongSerialize::WrapperGuideShowed(MahjongConfigFirstPairGuide), 1);
    EXPECT_EQ(DirtyMahjongSerialize::WrapperGuideShowed(MahjongConfigSeasonsGuide), 0);
    DirtyMahjongSerialize::setDullShowed(MahjongConfigFlowersGuide, 1);
    // Setting one flag writes the whole list, so the two stored entries grow to nine, with the
    // flowers flag at index 7.
    EXPECT_EQ(store().getString(kBoardConfigKey, ""), "1*0*0*0*0*0*0*1*0");

    // With the list emptied, the next set has to load from the store before it writes, or the two
    // flags already stored would be lost.
    DirtyMahjongSerialize::configs.clear();
    DirtyMahjongSerialize::setDullShowed(MahjongConfigSeasonsGuide, 1);
    EXPECT_EQ(store().getString(kBoardConfigKey, ""), "1*0*0*0*0*0*0*1*1");
    // Indexes beyond the list are refused and change nothing.
    DirtyMahjongSerialize::setDullShowed(MahjongConfig(12), 1);
    EXPECT_EQ(DirtyMahjongSerialize::WrapperGuideShowed(MahjongConfig(-1)), 0);
    EXPECT_EQ(store().getString(kBoardConfigKey, ""), "1*0*0*0*0*0*0*1*1");

    // Every board creation loads the flags again.
    store().setString(kBoardConfigKey, "0*0");
    makeBoard(smallBoard());
    // The loaded list replaces the one in memory, so the flags set above are gone and the two
    // stored zeros are filled up to nine.
    EXPECT_EQ(DirtyMahjongSerialize::configs, std::vector<int>(9, 0));
}

// A new board takes over the pointer while the old one still exists. When the old one goes later,
// it may clear the pointer only if it still points to itself, or the running board would lose its
// instance.
TEST_F(SavedBoardTest, OnlyTheCurrentBoardClearsTheInstance) {
    DirtyMahjongSerialize* first = makeBoard(smallBoard());
    EXPECT_EQ(DirtyMahjongSerialize::instance, first);
    DirtyMahjongSerialize* second = makeBoard(smallBoard());
    EXPECT_EQ(DirtyMahjongSerialize::instance, second);
    first->removeFromParent();
    // Leaving the parent drops only the parent's hold on the board; the pool is drained so that
    // any reference waiting there is released before the check.
    drainPool();
    EXPECT_EQ(DirtyMahjongSerialize::instance, second);
    second->removeFromParent();
    drainPool();
    EXPECT_EQ(DirtyMahjongSerialize::instance, nullptr);
}

}  // namespace
