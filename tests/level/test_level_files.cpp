// The level number and the level files: the clamp of the stored level, both file
// formats (through the file overlay, scrambled with the level-file key), files
// that are refused as a whole, and every level file the build generated.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "LevelFormat.h"
#include "core/Texts.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "level/BoardRules.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelPennypenceCorner.h"
#include "level/NodePlanPaddle.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

using Layout = std::vector<std::vector<MahjongData>>;

// The loaders write into the static lists mahjongDatas and starScores, so a test here puts a
// scrambled file in the overlay, calls a loader and compares layout() and stars() with what that
// file should give. A refused file leaves the old layout standing, so what the lists hold before a
// load matters as much as the file.
class LevelFilesTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Both lists are static and outlive a test; tiles left by an earlier one would look like a
        // layout this test had loaded.
        LevelPennypenceCorner::mahjongDatas.clear();
        LevelPennypenceCorner::starScores.clear();
    }
    void TearDown() override {
        LevelPennypenceCorner::mahjongDatas.clear();
        GameTest::TearDown();
    }

    // Puts `plain`, scrambled, where the game looks for the file of `level` in
    // that format.
    static void putJson(int level, std::string plain) {
        // `plain` is the function's own copy, so scrambling it in place leaves the caller's text
        // as it was.
        assetfmt::scrambleLevelBytes(plain);
        FileUtils::instance().setOverlayFile(assetfmt::jsonLevelPath(level), plain);
    }
    static void putText(int level, std::string plain) {
        assetfmt::scrambleLevelBytes(plain);
        FileUtils::instance().setOverlayFile(assetfmt::textLevelPath(level), plain);
    }

    // The current layout as text: "[x,y,z x,y,z][][x,y,z]", one bracket per layer.
    static std::string layout() {
        std::string s;
        for (const std::vector<MahjongData>& layer : LevelPennypenceCorner::mahjongDatas) {
            // The brackets are written for an empty layer too, which keeps "[]" (one layer without
            // tiles) apart from "" (no layers). z is taken from the tile and not from the layer's
            // place, so a tile filed under the wrong layer shows in the text.
            s += '[';
            for (size_t i = 0; i < layer.size(); ++i) {
                char buf[64];
                // %g drops trailing zeros, so 3.5 prints as 3.5 and 2.0 as 2. Half steps are exact
                // in a float, which makes comparing the text as strict as comparing the numbers.
                std::snprintf(buf, sizeof buf, "%s%g,%g,%g", i ? " " : "", double(layer[i].x), double(layer[i].y),
                              double(layer[i].z));
                s += buf;
            }
            s += ']';
        }
        return s;
    }

    static std::vector<int> stars() { return LevelPennypenceCorner::starScores; }
};

// The tests expect these scores after a load whether the file was accepted or refused, so filling
// starScores must not depend on the file being good.
const std::vector<int> kStars = {100, 200, 300};

TEST_F(LevelFilesTest, AddFivePricesRiseByLevelBandAndAnOutOfRangeIndexTakesTheDearest) {
    struct Case {
        int level;
        int index;
        int price;
    };
    // Levels 13 and 14 at index 0 give 1000 and 2000, so a new band starts at 14. Indexes 3 and -1
    // at level 200 both give 12000: too high and too low end at the same price.
    const std::vector<Case> cases = {
        {13, 0, 1000},  {14, 0, 2000},    {65, 1, 3000},   {66, 2, 6000},    {624, 2, 14000},
        {625, 0, 8000}, {1760, 1, 12000}, {200, 3, 12000}, {200, -1, 12000},
    };
    for (const Case& c : cases) {
        // getAdd5Module takes just the index; the level reaches it through the stored number.
        store().setInt("game_stage", c.level);
        EXPECT_EQ(LevelPennypenceCorner::getAdd5Module(c.index), c.price) << c.level << " / " << c.index;
    }
}

TEST_F(LevelFilesTest, LevelIsTheStoredNumberClampedTo1To1760) {
    struct Case {
        const char* what;
        bool stored;
        int value;
        int level;
    };
    // `stored` separates a missing key from a stored 0, which both read as level 1. The two int
    // limits would expose a calculation done before the clamp, such as adding 1 to INT_MAX.
    const std::vector<Case> cases = {
        {"absent", false, 0, 1},
        {"zero", true, 0, 1},
        {"negative", true, -7, 1},
        {"lowest int", true, INT_MIN, 1},
        {"one", true, 1, 1},
        {"two", true, 2, 2},
        {"middle", true, 815, 815},
        {"last", true, 1760, 1760},
        {"after the last win", true, 1761, 1760},
        {"far above", true, 5000, 1760},
        {"highest int", true, INT_MAX, 1760},
    };
    for (const Case& c : cases) {
        // A fresh store for each case keeps the key of one case from answering the hasKey check of
        // the next, so the cases may stand in any order.
        store().reset(profileDir());
        if (c.stored) store().setInt("game_stage", c.value);
        EXPECT_EQ(LevelPennypenceCorner::level(), c.level) << c.what;
        // Reading never writes the value.
        EXPECT_EQ(store().hasKey("game_stage"), c.stored) << c.what;
        // Without the key, getInt would return the default passed here, which proves nothing about
        // the store.
        if (c.stored) {
            EXPECT_EQ(store().getInt("game_stage", 0), c.value) << c.what;
        }
    }
}

TEST_F(LevelFilesTest, CladssicalLevelStoresTheNumberUnclamped) {
    // The limit is applied on reading and not on writing: 1761 stays in the store while level()
    // gives 1760. Code that reads "game_stage" directly must expect a number past the last level.
    LevelPennypenceCorner::CladssicalLevel(1761);
    EXPECT_EQ(store().getInt("game_stage", 0), 1761);
    EXPECT_EQ(LevelPennypenceCorner::level(), 1760);
    LevelPennypenceCorner::CladssicalLevel(15);
    EXPECT_EQ(LevelPennypenceCorner::level(), 15);
}

TEST_F(LevelFilesTest, JsonLayouts) {
    struct Case {
        const char* what;
        const char* json;
        const char* layout;
    };
    // Coordinates are strings in this format, and z comes from the layer's "index": the stone
    // under index 2 becomes 0,0,2. In the atof case the leading space is skipped and "abc"
    // ignored, giving 2.5, while "nope" gives 0. Adjacent literals are joined, so a case spread
    // over several source lines is still one JSON text.
    const std::vector<Case> cases = {
        {"two layers, half steps",
         R"({"layers":[{"index":0,"stones":[{"x":"0","y":"0"},{"x":"3.5","y":"1.5"}]},)"
         R"({"index":1,"stones":[{"x":"1.5","y":"0.5"}]}]})",
         "[0,0,0 3.5,1.5,0][1.5,0.5,1]"},
        {"names in any case", R"({"LAYERS":[{"Index":0,"STONES":[{"X":"3.5","Y":"2"}]}]})", "[3.5,2,0]"},
        {"the first of two equal names counts",
         R"({"layers":[{"index":0,"stones":[{"x":"1","X":"9","y":"2","Y":"9"}]}],"Layers":[]})", "[1,2,0]"},
        {"an empty stones array is an empty layer",
         R"({"layers":[{"index":0,"stones":[{"x":"0","y":"0"}]},{"index":1,"stones":[]},)"
         R"({"index":2,"stones":[{"x":"0","y":"0"}]}]})",
         "[0,0,0][][0,0,2]"},
        {"other members are ignored",
         R"({"name":"a","layers":[{"kind":7,"index":0,"stones":[{"x":"2","y":"1","face":3}]}]})", "[2,1,0]"},
        {"coordinates read like atof", R"({"layers":[{"index":0,"stones":[{"x":" 2.5abc","y":"nope"}]}]})",
         "[2.5,0,0]"},
        {"no layers at all", R"({"layers":[]})", ""},
    };
    for (const Case& c : cases) {
        // The marker tile at 7,7 is in no expected result. It makes the last case meaningful: an
        // empty "layers" array is a valid file and must replace the old layout with nothing, which
        // a list that was already empty could not show.
        LevelPennypenceCorner::mahjongDatas = {{MahjongData{7, 7, 0}}};
        LevelPennypenceCorner::starScores.clear();
        putJson(12, c.json);
        LevelPennypenceCorner::PrintMahjongLevelJson(12);
        EXPECT_EQ(layout(), c.layout) << c.what;
        EXPECT_EQ(stars(), kStars) << c.what;
    }
}

TEST_F(LevelFilesTest, TextLayouts) {
    struct Case {
        const char* what;
        const char* text;
        const char* layout;
    };
    // Fields are split at '*': four at the head, then four per tile (layer, x, y and one that is
    // not read), so n tiles need 4n + 4 fields. The second head field is n; the other three are
    // not read. In the first case n = 2 gives 12 fields, and the tile 0*3.5*0.5*0 lands at 3.5,0.5
    // in layer 0. The number of layers follows from the highest layer a tile names.
    const std::vector<Case> cases = {
        {"two tiles", "81*2*1*0*0*1*2*0*0*3.5*0.5*0", "[1,2,0 3.5,0.5,0]"},
        {"line breaks after fields", "81*2*1*0\n*0*1*2*0\n*0*3*4*0\n", "[1,2,0 3,4,0]"},
        {"layers 0 and 2 only: the middle layer is empty", "81*3*3*0*2*1*1*0*0*0*0*0*0*2*0*0",
         "[0,0,0 2,0,0][][1,1,2]"},
        {"file order within a layer", "x*4*2*0*1*5*5*0*0*2*0*0*1*6*5*0*0*1*0*0", "[2,0,0 1,0,0][5,5,1 6,5,1]"},
        {"unread fields may hold anything", "*2**zz*0*1*1**0*2*1*q", "[1,1,0 2,1,0]"},
    };
    for (const Case& c : cases) {
        LevelPennypenceCorner::mahjongDatas.clear();
        LevelPennypenceCorner::starScores.clear();
        putText(900, c.text);
        LevelPennypenceCorner::readMahjongMuseumLevel(900);
        EXPECT_EQ(layout(), c.layout) << c.what;
        EXPECT_EQ(stars(), kStars) << c.what;
    }
}

TEST_F(LevelFilesTest, EachLoaderOpensTheFileOfItsFormat) {
    // The two files hold different tiles, so the layout tells which of them was loaded.
    putJson(80, R"({"layers":[{"index":0,"stones":[{"x":"8","y":"0"}]}]})");
    putText(81, "81*2*1*0*0*8*1*0*0*9*1*0");
    LevelPennypenceCorner::PrintMahjongLevelJson(80);
    EXPECT_EQ(layout(), "[8,0,0]");
    LevelPennypenceCorner::readMahjongMuseumLevel(81);
    EXPECT_EQ(layout(), "[8,1,0 9,1,0]");
    // Neither finds a file of the other format.
    LevelPennypenceCorner::readMahjongMuseumLevel(80);
    LevelPennypenceCorner::PrintMahjongLevelJson(81);
    // The two calls above ask for each level in the wrong format. Both fail and keep what is
    // there, so the layout is still the one read from level 81's text file.
    EXPECT_EQ(layout(), "[8,1,0 9,1,0]");
}

TEST_F(LevelFilesTest, AFileThatIsNotALayoutKeepsThePreviousLayout) {
    struct Case {
        const char* what;
        bool json;
        const char* content;  // null: no file at all
    };
    // Long files: 70 layers all of index 0, and 65 layers in order (one past the 64 allowed).
    auto manyLayers = [](int count, bool inOrder) {
        // Each layer gets one tile at 1,1. With inOrder the indexes run 0, 1, 2 and so on; without
        // it they are all 0, which isolates the repeated index from the layer limit.
        std::string text = R"({"layers":[)";
        for (int i = 0; i < count; ++i)
            text += std::string(i ? "," : "") + R"({"index":)" + std::to_string(inOrder ? i : 0) +
                    R"(,"stones":[{"x":"1","y":"1"}]})";
        return text + "]}";
    };
    // The cases hold plain pointers into these strings, so the strings need names that live as
    // long as the list; c_str() of a temporary would dangle.
    const std::string seventyAtZero = manyLayers(70, false), sixtyFiveInOrder = manyLayers(65, true);
    // Each case should fail on its own, before the layout is touched. A trailing * adds a 13th,
    // empty field where n = 2 needs 12. n = 1 is refused although its 8 fields match 4n + 4, so a
    // board needs two tiles. For n = 1073741826, 4n + 4 is 4294967308, which in 32 bits wraps to
    // 12, exactly the fields present; the count must therefore be checked in a wider type or n
    // limited first. The broken stone after good ones shows that a layer already read must not
    // reach the layout.
    const std::vector<Case> cases = {
        {"index 0 given twice", true,
         R"({"layers":[{"index":0,"stones":[{"x":"1","y":"1"}]},{"index":0,"stones":[{"x":"2","y":"1"}]}]})"},
        {"layers out of order", true,
         R"({"layers":[{"index":1,"stones":[{"x":"1","y":"1"}]},{"index":0,"stones":[{"x":"2","y":"1"}]}]})"},
        {"70 layers all of index 0", true, seventyAtZero.c_str()},
        {"65 layers", true, sixtyFiveInOrder.c_str()},
        {"missing JSON file", true, nullptr},
        {"empty JSON file", true, ""},
        {"JSON that does not parse", true, R"({"layers":[{"index":0,"stones":[)"},
        {"no layers", true, R"({"stones":[]})"},
        {"layers not an array", true, R"({"layers":{"index":0}})"},
        {"a layer that is not an object", true, R"({"layers":[3]})"},
        {"no index", true, R"({"layers":[{"stones":[]}]})"},
        {"index as a string", true, R"({"layers":[{"index":"0","stones":[]}]})"},
        {"index not whole", true, R"({"layers":[{"index":0.5,"stones":[]}]})"},
        {"negative index", true, R"({"layers":[{"index":-1,"stones":[]}]})"},
        {"index beyond the layers read", true, R"({"layers":[{"index":0,"stones":[]},{"index":2,"stones":[]}]})"},
        {"absurd index", true, R"({"layers":[{"index":4000000000,"stones":[]}]})"},
        {"no stones", true, R"({"layers":[{"index":0}]})"},
        {"stones not an array", true, R"({"layers":[{"index":0,"stones":{"x":"1","y":"1"}}]})"},
        {"a stone that is not an object", true, R"({"layers":[{"index":0,"stones":["1"]}]})"},
        {"no x", true, R"({"layers":[{"index":0,"stones":[{"y":"1"}]}]})"},
        {"no y", true, R"({"layers":[{"index":0,"stones":[{"x":"1"}]}]})"},
        {"x as a number", true, R"({"layers":[{"index":0,"stones":[{"x":1,"y":"1"}]}]})"},
        {"y as a number", true, R"({"layers":[{"index":0,"stones":[{"x":"1","y":1.5}]}]})"},
        {"a broken stone after good ones", true,
         R"({"layers":[{"index":0,"stones":[{"x":"1","y":"1"}]},{"index":1,"stones":[{"x":"1"}]}]})"},
        {"x not a finite number", true, R"({"layers":[{"index":0,"stones":[{"x":"nan","y":"1"}]}]})"},
        {"y far off the board", true, R"({"layers":[{"index":0,"stones":[{"x":"1","y":"1e30"}]}]})"},
        {"missing text file", false, nullptr},
        {"empty text file", false, ""},
        {"a trailing *", false, "81*2*1*0*0*1*2*0*0*3*4*0*"},
        {"n = 1 with its 8 fields", false, "81*1*1*0*0*1*2*0"},
        {"fewer fields than n needs", false, "81*3*1*0*0*1*2*0*0*3*4*0"},
        {"more fields than n needs", false, "81*2*1*0*0*1*2*0*0*3*4*0*0*5*6*0"},
        {"n not a number", false, "81*two*1*0*0*1*2*0*0*3*4*0"},
        {"n whose 4n + 4 wraps to the field count", false, "81*1073741826*1*0*0*1*2*0*0*3*4*0"},
        {"n beyond every integer", false, "81*99999999999999999999*1*0*0*1*2*0*0*3*4*0"},
        {"negative layer", false, "81*2*1*0*-1*1*2*0*0*3*4*0"},
        {"absurd layer", false, "81*2*1*0*0*1*2*0*2147483647*3*4*0"},
        {"layer beyond every integer", false, "81*2*1*0*0*1*2*0*99999999999999999999*3*4*0"},
        {"coordinate not a finite number", false, "81*2*1*0*0*inf*2*0*0*3*4*0"},
        {"coordinate 500 tiles away", false, "81*2*1*0*0*500*2*0*0*3*4*0"},
    };
    // This is the text of the layout set at the top of the loop below; the two must be changed
    // together.
    const std::string previous = "[0,0,0 1,0,0][0.5,0,1]";
    for (const Case& c : cases) {
        // Cases share level 7 or level 700, so a file left in the overlay would be found by the
        // next case.
        FileUtils::instance().clearOverlay();
        LevelPennypenceCorner::mahjongDatas = {{MahjongData{0, 0, 0}, MahjongData{1, 0, 0}}, {MahjongData{0.5f, 0, 1}}};
        // Emptied so that finding kStars afterwards proves that the refused load itself filled the
        // list.
        LevelPennypenceCorner::starScores.clear();
        const int level = c.json ? 7 : 700;
        if (c.content) {
            c.json ? putJson(level, c.content) : putText(level, c.content);
        } else {
            // The build has its own files for these levels. Just leaving the overlay empty would
            // let the loader find one of them instead of nothing.
            FileUtils::instance().markMissing(c.json ? assetfmt::jsonLevelPath(level) : assetfmt::textLevelPath(level));
        }
        c.json ? LevelPennypenceCorner::PrintMahjongLevelJson(level)
               : LevelPennypenceCorner::readMahjongMuseumLevel(level);
        EXPECT_EQ(layout(), previous) << c.what;
        EXPECT_EQ(stars(), kStars) << c.what;
    }
    // 64 layers in order is the tallest board a file may hold.
    putJson(7, manyLayers(64, true));
    LevelPennypenceCorner::PrintMahjongLevelJson(7);
    ASSERT_EQ(LevelPennypenceCorner::mahjongDatas.size(), 64u);
    // Indexes start at 0, so the 64th layer has z = 63; together with the refused 65 layers this
    // pins the limit from both sides.
    EXPECT_EQ(LevelPennypenceCorner::mahjongDatas[63].at(0).z, 63);
    EXPECT_TRUE(logged().empty());
}

// ---- the generated level files -------------------------------------------------

// What a level file of the build holds, as the game loads it.
struct LoadedLevel {
    // Incomplete when `problem` is set, because tiles at odd positions are left out. The order is
    // layer by layer, and by file order within a layer.
    std::vector<TilePos> tiles;
    std::string problem;  // "" when the file is a playable board
};

LoadedLevel loadGeneratedLevel(int level) {
    // A file that is refused keeps the previous layout, so without this the tiles of the level
    // before would be judged in its place.
    LevelPennypenceCorner::mahjongDatas.clear();
    if (level <= LevelPennypenceCorner::kLastJsonLevel) {
        LevelPennypenceCorner::PrintMahjongLevelJson(level);
    } else {
        LevelPennypenceCorner::readMahjongMuseumLevel(level);
    }
    LoadedLevel out;
    // This refers to the static list, which the next load replaces; the tiles are copied into
    // `out` so that the result outlives it.
    const Layout& layers = LevelPennypenceCorner::mahjongDatas;
    if (layers.empty()) {
        out.problem = "no layout loaded";
        return out;
    }
    // Half-tile cells per layer, for overlaps and for what rests on what.
    std::set<std::tuple<int, int, int>> cells;
    for (size_t z = 0; z < layers.size(); ++z) {
        if (layers[z].empty()) out.problem = "empty layer " + std::to_string(z);
        for (const MahjongData& d : layers[z]) {
            // Doubling turns half steps into whole numbers: 3.5 becomes 7, while 3.25 becomes 6.5
            // and fails the floor test.
            const float hx = d.x * 2, hy = d.y * 2;
            if (d.z != float(z) || hx != std::floor(hx) || hy != std::floor(hy) || d.x < 0 || d.y < 0 || d.x > 30 ||
                d.y > 30) {
                out.problem = "odd position";
                continue;
            }
            out.tiles.push_back({d.x, d.y, d.z});
            // A tile is two cells wide and two high. At x = 3.5 it takes columns 6 and 7; a
            // neighbour at x = 4 takes 7 and 8 and overlaps if their rows meet, one at 4.5 takes 8
            // and 9 and does not. x = 0 gives column -1, so cells are signed.
            for (int cx = int(hx) - 1; cx <= int(hx); ++cx) {
                for (int cy = int(hy) - 1; cy <= int(hy); ++cy) {
                    if (!cells.insert({int(z), cx, cy}).second) out.problem = "overlapping tiles";
                }
            }
        }
    }
    for (const TilePos& t : out.tiles) {
        if (t.z == 0) continue;
        // All four cells under the tile must be filled, but different tiles may fill them. A tile
        // at 1.5,0.5 takes columns 2 and 3 and rows 0 and 1, which four tiles at 1,0, 2,0, 1,1 and
        // 2,1 cover with one cell each.
        for (int cx = int(t.x * 2) - 1; cx <= int(t.x * 2); ++cx) {
            for (int cy = int(t.y * 2) - 1; cy <= int(t.y * 2); ++cy) {
                if (!cells.count({int(t.z) - 1, cx, cy})) out.problem = "a tile not resting on the layer below";
            }
        }
    }
    const size_t n = out.tiles.size();
    // Tiles leave in pairs, so an odd count could not be cleared. `problem` holds one message, and
    // this last check replaces an earlier one.
    if (n < 2 || n > 144 || n % 2 != 0) out.problem = "tile count " + std::to_string(n);
    return out;
}

// The passes in which the board's rule takes the tiles apart (unshuffled).
std::vector<std::vector<size_t>> passesOf(const std::vector<TilePos>& tiles) {
    // The neighbours depend on positions alone and are built once; what has been taken is passed
    // to blocked() through `present`.
    TileNeighbours neighbours;
    neighbours.build(tiles.data(), tiles.size());
    std::vector<uint8_t> present(tiles.size(), 1);
    std::vector<std::vector<size_t>> passes;
    size_t left = tiles.size();
    while (left > 0) {
        std::vector<size_t> pass;
        // The whole pass is collected before any of it is removed. Clearing `present` during the
        // scan would free further tiles in the same pass and make the result depend on tile order.
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (present[i] && !neighbours.blocked(i, present.data())) pass.push_back(i);
        }
        // If nothing is free, the loop would never end. The tiles left over are in no pass, so the
        // caller notices them by adding up the pass sizes.
        if (pass.empty()) break;
        for (size_t i : pass) present[i] = 0;
        left -= pass.size();
        passes.push_back(pass);
    }
    return passes;
}

TEST_F(LevelFilesTest, EveryGeneratedLevelIsAPlayableBoard) {
    std::map<std::string, int> problems;
    for (int level = 1; level <= LevelPennypenceCorner::kLastLevel; ++level) {
        const LoadedLevel loaded = loadGeneratedLevel(level);
        std::string problem = loaded.problem;
        // The passes mean something only for a complete tile list, so a level that already has a
        // problem skips them.
        if (problem.empty()) {
            // Every pass of the take-apart order even: each dealt pair is two
            // tiles free at the same time, so the board clears pair by pair.
            const std::vector<std::vector<size_t>> passes = passesOf(loaded.tiles);
            size_t taken = 0;
            for (const std::vector<size_t>& pass : passes) {
                if (pass.size() % 2 != 0) problem = "odd pass";
                taken += pass.size();
            }
            if (taken != loaded.tiles.size()) problem = "tiles that never come free";
            // At least two free pairs right after the deal.
            if (!passes.empty() && passes.front().size() < 4) problem = "fewer than 4 free tiles";
        }
        if (!problem.empty()) {
            // ADD_FAILURE does not stop the test, so one run reports all bad levels. The map
            // counts how many levels share a message.
            ++problems[problem];
            ADD_FAILURE() << "level " << level << ": " << problem;
        }
    }
    EXPECT_TRUE(problems.empty());
}

TEST_F(LevelFilesTest, GeneratedLevelsClearPairByPairAlongTheDeal) {
    // The board's deal at fraction 1.0 (levels 1 to 10, and the shuffle booster):
    // taking the dealt pairs in their order always finds both tiles free and
    // matching, whatever the shuffles draw.
    platform::useRandGenerator(1);
    // Every seventh level, starting at 1, is taken as a sample.
    for (int level = 1; level <= LevelPennypenceCorner::kLastLevel; level += 7) {
        const LoadedLevel loaded = loadGeneratedLevel(level);
        ASSERT_EQ(loaded.problem, "") << "level " << level;
        const std::vector<TilePos>& tiles = loaded.tiles;
        std::vector<int> faces;
        // Two neighbouring indexes share a face: tiles 0 and 1 get 0, tiles 2 and 3 get 1, and
        // tiles 68 and 69 start again at 0. With an even tile count each face thus occurs an even
        // number of times.
        for (size_t i = 0; i < tiles.size(); ++i) faces.push_back(int(i / 2) % 34);
        TileNeighbours neighbours;
        neighbours.build(tiles.data(), tiles.size());
        // All 64 values are the same number, different for each level: 40504 for level 1, 324025
        // for level 8.
        scriptRandomDevice(std::vector<uint32_t>(64, uint32_t(level) * 40503u + 1));
        const std::vector<uint32_t> order = removalOrder(neighbours);
        const std::vector<int> dealt = redealFaceSequence(faces, 1.0f);
        // `order` and `dealt` run in parallel: dealt[k] is the face for tile order[k]. Equal sizes
        // are needed before the loop indexes both.
        ASSERT_EQ(order.size(), tiles.size());
        ASSERT_EQ(dealt.size(), tiles.size());
        std::vector<uint8_t> present(tiles.size(), 1);
        for (size_t k = 0; k + 1 < order.size(); k += 2) {
            const uint32_t a = order[k], b = order[k + 1];
            // Both tiles are tested before either is taken, so b may not depend on a being gone
            // first.
            ASSERT_FALSE(neighbours.blocked(a, present.data())) << "level " << level << " pair " << k / 2;
            ASSERT_FALSE(neighbours.blocked(b, present.data())) << "level " << level << " pair " << k / 2;
            ASSERT_EQ(dealt[k], dealt[k + 1]) << "level " << level << " pair " << k / 2;
            // The next pair is judged on the board as it stands after this one.
            present[a] = present[b] = 0;
        }
    }
}

// The board itself dealing the generated files.
class GeneratedBoardTest : public LevelFilesTest {
protected:
    void SetUp() override {
        LevelFilesTest::SetUp();
        InitInitializationString();
        // Static as well, so a board saved by an earlier test is dropped before these deals.
        DirtyMahjongSerialize::saveData.clear();
        platform::useRandGenerator(7);
    }

    // A fresh board of `level` from the level file of the build, on the scene.
    DirtyMahjongSerialize* deal(int level) {
        // create() takes no level, so the number must be in the store before it runs.
        LevelPennypenceCorner::CladssicalLevel(level);
        scriptRandomDevice(std::vector<uint32_t>(200, uint32_t(level) * 2654435761u + 1));
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::create();
        // ASSERT_NE returns without a value and cannot be used in a function that returns one. A
        // failed deal is therefore recorded here and null handed on, and the callers assert on it.
        EXPECT_NE(board, nullptr) << "level " << level;
        if (board) scene()->addChild(board);
        return board;
    }
    // The pool is drained for each board, so that boards do not pile up over a run through all
    // levels. The pointer must not be used afterwards.
    void discard(DirtyMahjongSerialize* board) {
        board->removeFromParent();
        drainPool();
    }
};

TEST_F(GeneratedBoardTest, EveryLevelDealsItsWholeFileWithAFreeMatchingPair) {
    for (int level = 1; level <= LevelPennypenceCorner::kLastLevel; ++level) {
        size_t inFile = 0;
        DirtyMahjongSerialize* board = deal(level);
        ASSERT_NE(board, nullptr);
        // Dealing the board loads the layout, so the file's tiles can be counted only after
        // deal().
        for (const std::vector<MahjongData>& layer : LevelPennypenceCorner::mahjongDatas) inFile += layer.size();
        EXPECT_EQ(board->tiles.size(), inFile) << "level " << level;
        EXPECT_TRUE(board->DivideHasMatchableTiles()) << "level " << level;
        discard(board);
    }
}

TEST_F(GeneratedBoardTest, FirstLevelsShowThePairsTheirGuidesNeed) {
    // Level 1: at least two free matching pairs, one for the guide to point at.
    DirtyMahjongSerialize* board = deal(1);
    ASSERT_NE(board, nullptr);
    // The list holds tiles and not pairs, so two pairs are 4 entries.
    EXPECT_GE(board->tableGetMatchableLive().size(), 4u);
    discard(board);
    // Levels 16 and 17: the first free pair shows two different flowers, or seasons.
    for (int level : {16, 17}) {
        board = deal(level);
        ASSERT_NE(board, nullptr);
        const std::vector<NodePlanPaddle*> pairs = board->tableGetMatchableLive();
        ASSERT_GE(pairs.size(), 2u) << "level " << level;
        // The two values of a pair differ, 34 and 35 or 38 and 39, so this pair matches without
        // equal faces. The order within the pair is checked too.
        EXPECT_EQ(pairs[0]->PassValue(), level == 16 ? 34 : 38);
        EXPECT_EQ(pairs[1]->PassValue(), level == 16 ? 35 : 39);
        discard(board);
    }
}

}  // namespace
