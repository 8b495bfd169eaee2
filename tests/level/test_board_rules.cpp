// The board's free-tile rule, pair search and deals: the rule on plain data and
// on a real board, the neighbour lists against the rule, the removal order, the
// fraction and swap region of the re-deal, the faces by level band, and every
// generated level through load and deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/Texts.h"
#include "engine/ActionManager.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "level/BoardRules.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelPennypenceCorner.h"
#include "level/NodePlanPaddle.h"
#include "level/deskPack.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;
using boardtest::at;

namespace {

TilePos pos(float x, float y, float z) {
    TilePos p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

// ---------------------------------------------------------------------------
// The rule on plain positions

TEST(FreeTileRule, TableOfNeighbours) {
    struct Case {
        const char* what;
        TilePos tile;
        std::vector<TilePos> others;
        bool blocked;
    };
    const TilePos t0 = pos(2, 2, 0);
    const TilePos t1 = pos(2, 2, 1);
    const std::vector<Case> cases = {
        {"alone", t0, {}, false},
        {"right neighbour only", t0, {pos(3, 2, 0)}, false},
        {"left neighbour only", t0, {pos(1, 2, 0)}, false},
        {"both sides", t0, {pos(3, 2, 0), pos(1, 2, 0)}, true},
        {"both sides half a row off", t0, {pos(3, 2.5f, 0), pos(1, 1.5f, 0)}, true},
        {"a side a whole row off", t0, {pos(3, 3, 0), pos(1, 2, 0)}, false},
        {"right neighbour 1.5 away", t0, {pos(3.5f, 2, 0), pos(1, 2, 0)}, false},
        {"left neighbour half a tile away", t0, {pos(3, 2, 0), pos(1.5f, 2, 0)}, false},
        {"both sides on another layer", t0, {pos(3, 2, 1), pos(1, 2, 1)}, false},
        {"above at (0.5, 0.5)", t0, {pos(2.5f, 2.5f, 1)}, true},
        {"above at (-0.5, -0.5)", t0, {pos(1.5f, 1.5f, 1)}, true},
        {"above at (0, 0)", t0, {pos(2, 2, 1)}, true},
        {"two layers above", t0, {pos(2, 2, 3)}, true},
        {"above at (1.0, 0)", t0, {pos(3, 2, 1)}, false},
        {"above at (0, 1.0)", t0, {pos(2, 3, 1)}, false},
        {"same place, same layer", t0, {pos(2, 2, 0)}, false},
        {"directly below", t1, {pos(2, 2, 0)}, false},
        {"below with both sides below", t1, {pos(2, 2, 0), pos(3, 2, 0), pos(1, 2, 0)}, false},
    };
    for (const Case& c : cases) {
        std::vector<TilePos> all = c.others;
        all.push_back(c.tile);
        const size_t self = all.size() - 1;
        EXPECT_EQ(tileBlockedDirect(all.data(), all.size(), self, nullptr), c.blocked) << c.what;
        TileNeighbours nb;
        nb.build(all.data(), all.size());
        EXPECT_EQ(nb.blocked(self, nullptr), c.blocked) << c.what << " (neighbour lists)";
    }
}

// A board of random tiles: mostly on the half-tile grid (dense, so that tiles
// interact), some off it.
std::vector<TilePos> randomBoard(std::mt19937& rng, size_t n) {
    std::uniform_int_distribution<int> col(0, 16), row(0, 10), layer(0, 4), odd(0, 19);
    std::vector<TilePos> board;
    for (size_t i = 0; i < n; ++i) {
        TilePos p = pos(float(col(rng)) / 2, float(row(rng)) / 2, float(layer(rng)));
        if (odd(rng) == 0) p.x += 0.25f;
        if (odd(rng) == 0) p.y -= 0.3f;
        // Just beside the half-row and one-tile limits.
        if (odd(rng) == 0) p.y = std::nextafter(p.y, odd(rng) < 10 ? 100.0f : -100.0f);
        if (odd(rng) == 0) p.x = std::nextafter(p.x, odd(rng) < 10 ? 100.0f : -100.0f);
        board.push_back(p);
    }
    return board;
}

// Ids for n tiles, first, first + 1, ... (the board's tiles stand for themselves by id).
std::vector<uintptr_t> tileIds(size_t n, uintptr_t first) {
    std::vector<uintptr_t> ids(n);
    for (size_t i = 0; i < n; ++i) ids[i] = first + i;
    return ids;
}

std::vector<uint8_t> directStates(const std::vector<TilePos>& board) {
    std::vector<uint8_t> out(board.size());
    for (size_t i = 0; i < board.size(); ++i) out[i] = tileBlockedDirect(board.data(), board.size(), i, nullptr);
    return out;
}

// A random board with its ids, the index asked about it and the states it answers.
struct IndexedBoard {
    IndexedBoard(unsigned seed, size_t tiles, uintptr_t firstId) : rng(seed) {
        board = randomBoard(rng, tiles);
        ids = tileIds(board.size(), firstId);
    }
    void ask(std::vector<uint8_t>& into) { index.blockedStates(ids.data(), board.data(), board.size(), into); }

    std::mt19937 rng;
    std::vector<TilePos> board;
    std::vector<uintptr_t> ids;
    FreeTileIndex index;
    std::vector<uint8_t> states;
};

TEST(FreeTileRule, NeighbourListsAgreeWithTheRuleOnRandomBoards) {
    std::mt19937 rng(20240601);
    uintptr_t nextId = 1;
    for (int round = 0; round < 150; ++round) {
        std::uniform_int_distribution<size_t> size(2, 150);
        std::vector<TilePos> board = randomBoard(rng, size(rng));
        std::vector<uintptr_t> ids = tileIds(board.size(), nextId);
        nextId += board.size();
        FreeTileIndex index;
        std::vector<uint8_t> states;
        int expectedBuilds = 1;
        while (!board.empty()) {
            index.blockedStates(ids.data(), board.data(), board.size(), states);
            ASSERT_EQ(states, directStates(board)) << "round " << round << ", " << board.size() << " tiles";
            ASSERT_EQ(index.buildCount(), expectedBuilds);
            std::uniform_int_distribution<int> what(0, 19);
            const int change = what(rng);
            std::uniform_int_distribution<size_t> anyTile(0, board.size() - 1);
            const size_t k = anyTile(rng);
            if (change == 0) {
                // A tile replaced by a new one in its place (a special tile).
                ids[k] = nextId++;
                ++expectedBuilds;
            } else if (change == 1 && board.size() > 1) {
                // Two tiles change places in the list.
                const size_t j = (k + 1) % board.size();
                std::swap(board[k], board[j]);
                std::swap(ids[k], ids[j]);
                ++expectedBuilds;
            } else {
                // A pair, or the last tile, leaves the board.
                board.erase(board.begin() + long(k));
                ids.erase(ids.begin() + long(k));
                if (!board.empty()) {
                    const size_t j = std::uniform_int_distribution<size_t>(0, board.size() - 1)(rng);
                    board.erase(board.begin() + long(j));
                    ids.erase(ids.begin() + long(j));
                }
            }
        }
    }
}

TEST(FreeTileRule, NeighbourListsAgreeOnOddNumbers) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<TilePos> board = {
        pos(0, 0, 0),           pos(1, 0, 0),           pos(-1, 0.5f, 0),
        pos(0, nan, 1),         pos(nan, 0, 1),         pos(0, 0, nan),
        pos(0, 0, inf),         pos(1, 0, inf),         pos(-1, 0, inf),
        pos(0, inf, 0),         pos(0, -inf, 2),        pos(inf, 0, 0),
        pos(1e30f, 1e30f, 0),   pos(1e30f, 1e30f, 1),   pos(3, 16777216.0f, 0),
        pos(4, 16777216.5f, 0), pos(2, 16777217.0f, 0), pos(3, std::nextafter(0.5f, 1.0f), 4),
        pos(3.5f, 0, 4),        pos(2.5f, 0, 4),
    };
    TileNeighbours nb;
    nb.build(board.data(), board.size());
    for (size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(nb.blocked(i, nullptr), tileBlockedDirect(board.data(), board.size(), i, nullptr)) << "tile " << i;
    }
}

TEST(FreeTileRule, RemovalsAloneNeverRebuildTheLists) {
    IndexedBoard t(7, 144, 100);
    while (!t.board.empty()) {
        t.ask(t.states);
        EXPECT_EQ(t.states, directStates(t.board));
        t.board.erase(t.board.begin() + long(t.board.size() / 3));
        t.ids.erase(t.ids.begin() + long(t.ids.size() / 3));
    }
    EXPECT_EQ(t.index.buildCount(), 1);
}

// Any part of the known list, asked in any sequence (tiles that left come back,
// others leave), keeps the lists and answers as the rule on that part: a tile
// that comes back and the tiles it blocks are judged again.
TEST(FreeTileRule, TilesComingBackAreJudgedAgain) {
    std::mt19937 rng(23);
    const std::vector<TilePos> full = randomBoard(rng, 144);
    const std::vector<uintptr_t> fullIds = tileIds(full.size(), 900);
    FreeTileIndex index;
    std::vector<uint8_t> states;
    std::vector<uint8_t> in(full.size(), 1);
    for (int ask = 0; ask < 400; ++ask) {
        std::vector<TilePos> board;
        std::vector<uintptr_t> ids;
        for (size_t i = 0; i < full.size(); ++i) {
            if (!in[i]) continue;
            board.push_back(full[i]);
            ids.push_back(fullIds[i]);
        }
        const size_t free = index.blockedStates(ids.data(), board.data(), board.size(), states);
        const std::vector<uint8_t> expected = directStates(board);
        ASSERT_EQ(states, expected) << "ask " << ask;
        ASSERT_EQ(free, size_t(std::count(expected.begin(), expected.end(), uint8_t(0)))) << "ask " << ask;
        // A few tiles flip: most asks take some out and bring some back.
        std::uniform_int_distribution<size_t> anyTile(0, full.size() - 1);
        const int flips = std::uniform_int_distribution<int>(0, 6)(rng);
        for (int f = 0; f < flips; ++f) in[anyTile(rng)] ^= 1;
        if (ask % 50 == 49) std::fill(in.begin(), in.end(), uint8_t(ask % 100 == 49 ? 0 : 1));
    }
    EXPECT_EQ(index.buildCount(), 1);
}

// The same list asked again (every frame while nothing moves) answers the same
// without a build, into any vector; a tile that moves in place is seen at once.
TEST(FreeTileRule, TheSameListAskedAgainAnswersTheSame) {
    IndexedBoard t(11, 60, 500);
    for (int ask = 0; ask < 3; ++ask) {
        std::vector<uint8_t> fresh;
        t.ask(ask == 1 ? fresh : t.states);
        EXPECT_EQ(ask == 1 ? fresh : t.states, directStates(t.board)) << "ask " << ask;
    }
    EXPECT_EQ(t.index.buildCount(), 1);
    // A free tile drops onto another tile's place one layer up: the tile below is covered.
    const std::vector<uint8_t> before = directStates(t.board);
    const size_t mover = size_t(std::find(before.begin(), before.end(), uint8_t(0)) - before.begin());
    ASSERT_LT(mover, t.board.size());
    const size_t below = (mover + 1) % t.board.size();
    t.board[mover] = pos(t.board[below].x, t.board[below].y, t.board[below].z + 1);
    for (int ask = 0; ask < 2; ++ask) {
        t.ask(t.states);
        EXPECT_EQ(t.states, directStates(t.board)) << "ask " << ask;
        EXPECT_EQ(t.states[below], 1) << "ask " << ask;
    }
    EXPECT_EQ(t.index.buildCount(), 2);
}

// ---------------------------------------------------------------------------
// Fraction, swap region, faces

TEST(Redeal, FractionByLevel) {
    const std::vector<std::pair<int, float>> cases = {
        {1, 1.0f},   {10, 1.0f},   {11, 0.95f}, {30, 0.95f},  {31, 0.9f},   {60, 0.9f},
        {61, 0.85f}, {100, 0.85f}, {101, 0.5f}, {1000, 0.5f}, {1760, 0.5f},
    };
    for (const auto& c : cases) EXPECT_EQ(redealFraction(c.first), c.second) << "level " << c.first;
}

TEST(Redeal, GroupsEqualFacesInOrderOfFirstAppearance) {
    EXPECT_EQ(groupFaces({3, 5, 3, 7, 5}), (std::vector<int>{3, 3, 5, 5, 7}));
    EXPECT_EQ(groupFaces({9, 9, 1, 4, 1, 9, 4, 9}), (std::vector<int>{9, 9, 9, 9, 1, 1, 4, 4}));
    EXPECT_EQ(groupFaces({}), std::vector<int>{});
}

class BoardDrawTest : public mjtest::GameTest {};

TEST_F(BoardDrawTest, SwapsOnlyEntriesPastTheFraction) {
    // m = 8, fraction 0.5: 4/8 is not greater than 0.5, so only 5, 6 and 7 swap,
    // each with one rand() draw: 5 with 5 + 1 % 3, 6 with 6 + 0 % 2, 7 with itself.
    std::vector<int> d = {0, 1, 2, 3, 4, 5, 6, 7};
    scriptRand({1, 0, 0});
    scrambleAfterFraction(d, 0.5f);
    EXPECT_EQ(d, (std::vector<int>{0, 1, 2, 3, 4, 6, 5, 7}));
    EXPECT_EQ(platform::pendingRand(), 0u);

    // Fraction 1.0 swaps nothing and draws nothing (an unscripted draw would throw).
    std::vector<int> e = {0, 1, 2, 3, 4, 5, 6, 7};
    scrambleAfterFraction(e, 1.0f);
    EXPECT_EQ(e, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Float division: with m = 144 and 0.95, 137/144 is past the fraction, 136/144 not.
    std::vector<int> f(144, 1);
    scriptRand(std::vector<int>(7, 0));
    scrambleAfterFraction(f, 0.95f);
    EXPECT_EQ(platform::pendingRand(), 0u);
}

TEST_F(BoardDrawTest, FreshDealFacesByLevelBand) {
    for (int i = 0; i < 80; ++i) EXPECT_EQ(freshDealFace(i, 15), (i + 1) % 34);
    EXPECT_EQ(freshDealFace(32, 1), 33);
    EXPECT_EQ(freshDealFace(33, 1), 0);

    // From level 16 on each pair draws randFormal(): a fresh generator per draw.
    const std::vector<uint32_t> seeds = {11, 22, 33, 44};
    scriptRandomDevice(seeds);
    const int at16a = freshDealFace(0, 16);
    const int at16b = freshDealFace(1, 16);
    const int at17 = freshDealFace(0, 17);
    const int at900 = freshDealFace(5, 900);
    auto draw = [](uint32_t seed) {
        std::mt19937 mt(seed);
        return std::uniform_int_distribution<int>(0, 2147483647)(mt);
    };
    EXPECT_EQ(at16a, draw(11) % 38);
    EXPECT_EQ(at16b, draw(22) % 38);
    EXPECT_EQ(at17, draw(33) % 42);
    EXPECT_EQ(at900, draw(44) % 42);
}

TEST_F(BoardDrawTest, FreshDealIsPairsShuffledWithOneDeviceRead) {
    scriptRandomDevice({5});
    std::vector<int> faces = freshDealFaces(7, 3);
    EXPECT_EQ(platform::pendingRandomDevice(), 0u);
    ASSERT_EQ(faces.size(), 6u);
    std::sort(faces.begin(), faces.end());
    EXPECT_EQ(faces, (std::vector<int>{1, 1, 2, 2, 3, 3}));

    // Up to level 15 a board of 144 tiles has faces 1 to 33 and 0, never flowers or seasons.
    scriptRandomDevice({6});
    std::map<int, int> counts;
    for (int f : freshDealFaces(144, 15)) ++counts[f];
    EXPECT_EQ(counts.size(), 34u);
    for (const auto& c : counts) {
        EXPECT_LT(c.first, 34);
        EXPECT_EQ(c.second % 2, 0) << "face " << c.first;
    }
}

TEST_F(BoardDrawTest, RemovalPassesTakeTheFreeTilesOfWhatIsLeft) {
    // A row of four with one tile over the middle two.
    const std::vector<TilePos> board = {pos(0, 0, 0), pos(1, 0, 0), pos(2, 0, 0), pos(3, 0, 0), pos(1.5f, 0, 1)};
    TileNeighbours nb;
    nb.build(board.data(), board.size());
    scriptRandomDevice({1, 2});
    std::vector<std::vector<uint32_t>> passes = removalPasses(nb);
    EXPECT_EQ(platform::pendingRandomDevice(), 0u);  // one read per pass
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(std::set<uint32_t>(passes[0].begin(), passes[0].end()), (std::set<uint32_t>{0, 3, 4}));
    EXPECT_EQ(std::set<uint32_t>(passes[1].begin(), passes[1].end()), (std::set<uint32_t>{1, 2}));
}

TEST_F(BoardDrawTest, FractionOneGivesEqualNeighboursAlongTheOrder) {
    std::vector<int> faces = {4, 9, 4, 9, 9, 9, 2, 2, 4, 4};
    scriptRandomDevice({77});
    const std::vector<int> d = redealFaceSequence(faces, 1.0f);
    ASSERT_EQ(d.size(), faces.size());
    for (size_t k = 0; k + 1 < d.size(); k += 2) EXPECT_EQ(d[k], d[k + 1]) << "pair " << k / 2;
    std::sort(faces.begin(), faces.end());
    std::vector<int> sorted = d;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, faces);
}

// ---------------------------------------------------------------------------
// On a real board

class BoardRulesTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        DirtyMahjongSerialize::saveData.clear();
    }

    DirtyMahjongSerialize* makeBoard(int level, const std::vector<std::vector<MahjongData>>& layers) {
        boardtest::useLayout(level, layers);
        scriptRandomDevice(boardtest::deviceValues(400));
        platform::useRandGenerator(1);
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::create();
        EXPECT_NE(board, nullptr);
        if (board) scene()->addChild(board);
        return board;
    }

    static void setFaces(DirtyMahjongSerialize* board, const std::vector<int>& faces) {
        ASSERT_EQ(board->tiles.size(), faces.size());
        for (size_t i = 0; i < faces.size(); ++i) dynamic_cast<deskPack*>(board->tiles[i])->face = faces[i];
    }

    static int faceOf(NodePlanPaddle* t) { return t->PassValue(); }
};

// Two rows of six with a layer of three on top.
std::vector<std::vector<MahjongData>> smallPyramid() {
    std::vector<MahjongData> bottom = boardtest::row(6, 0);
    for (const MahjongData& d : boardtest::row(6, 1)) bottom.push_back(d);
    return {bottom, {at(1.5f, 0.5f, 1), at(2.5f, 0.5f, 1), at(3.5f, 0.5f, 1)}};
}

TEST_F(BoardRulesTest, LockedStatesFollowTheRuleUpToLevel30) {
    DirtyMahjongSerialize* board = makeBoard(5, smallPyramid());
    ASSERT_EQ(board->tiles.size(), 15u);
    int locked = 0;
    for (NodePlanPaddle* t : board->tiles) {
        EXPECT_EQ(t->locked, DirtyMahjongSerialize::tableMahjongLocked(t, board->tiles));
        locked += t->locked;
    }
    EXPECT_EQ(locked, 9);  // the inner four of each bottom row and the middle of the top row
    EXPECT_EQ(board->tableCostTilesCount(), 15 - locked);
}

// Asked again and again, the free tiles follow the tiles' fields: a tile that
// moves in place, or leaves, is seen by the next question.
TEST_F(BoardRulesTest, FreeTilesFollowATileThatMovesInPlace) {
    DirtyMahjongSerialize* board = makeBoard(5, smallPyramid());
    std::vector<NodePlanPaddle*>& t = board->tiles;
    auto directFree = [&t] {
        int free = 0;
        for (NodePlanPaddle* tile : t) free += !DirtyMahjongSerialize::tableMahjongLocked(tile, t);
        return free;
    };
    EXPECT_EQ(board->tableCostTilesCount(), 6);
    EXPECT_EQ(board->tableCostTilesCount(), 6);
    // A free bottom corner climbs onto the other corner of its row: that one is covered.
    t[0]->x = t[5]->x;
    t[0]->z = 1;
    EXPECT_EQ(board->tableCostTilesCount(), directFree());
    EXPECT_EQ(board->tableCostTilesCount(), 5);
    // It leaves: the corner below is free again.
    t.erase(t.begin());
    EXPECT_EQ(board->tableCostTilesCount(), directFree());
    EXPECT_EQ(board->tableCostTilesCount(), 5);
}

// After a match only the tiles whose locked state changed are touched: the
// others keep their frame, colour and running tints (a selection tint here).
TEST_F(BoardRulesTest, LockedLookTouchesOnlyTheTilesThatChanged) {
    DirtyMahjongSerialize* board = makeBoard(5, smallPyramid());
    ASSERT_EQ(board->tiles.size(), 15u);
    advance(0.3);  // the grey-ins end
    std::vector<NodePlanPaddle*>& t = board->tiles;
    // The top row's outer tiles leave; the one between them is freed.
    NodePlanPaddle* middleTop = t[13];
    ASSERT_TRUE(middleTop->locked);
    NodePlanPaddle* selected = t[0];  // a free bottom corner, staying free
    ASSERT_FALSE(selected->locked);
    selected->DisturbSelect(true, true, board->scale);
    advance(0.1);  // part-way to the selection tint
    t.erase(t.begin() + 14);
    t.erase(t.begin() + 12);
    struct Look {
        bool locked;
        Color3B color;
        std::string frame;
        std::vector<Action*> faceActions;
    };
    auto lookOf = [](NodePlanPaddle* tile) {
        return Look{tile->locked, tile->faceSprite->getColor(), tile->faceSprite->getFrameName(),
                    ActionManager::instance().actionsOf(tile->faceSprite)};
    };
    std::vector<Look> before;
    for (NodePlanPaddle* tile : t) before.push_back(lookOf(tile));

    board->PollUpdateLocked(false);
    int changed = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const Look after = lookOf(t[i]);
        EXPECT_EQ(after.locked, DirtyMahjongSerialize::tableMahjongLocked(t[i], t)) << i;
        EXPECT_EQ(after.frame, before[i].frame) << i;
        if (after.locked != before[i].locked) {
            ++changed;
            EXPECT_EQ(after.faceActions.size(), 1u) << i;  // the tint to its new grey
            continue;
        }
        EXPECT_EQ(after.color, before[i].color) << i;
        EXPECT_EQ(after.faceActions, before[i].faceActions) << i;
    }
    EXPECT_GE(changed, 1);
    EXPECT_FALSE(middleTop->locked);
    EXPECT_EQ(lookOf(selected).faceActions.size(), 1u);  // still turning to the selection tint
    advance(0.4);
    EXPECT_EQ(selected->faceSprite->getColor(), Color3B(130, 255, 255));
    EXPECT_EQ(middleTop->faceSprite->getColor(), Color3B::WHITE);
}

TEST_F(BoardRulesTest, AboveLevel30BlockedTilesKeepTheirLook) {
    DirtyMahjongSerialize* board = makeBoard(31, smallPyramid());
    for (NodePlanPaddle* t : board->tiles) EXPECT_FALSE(t->locked);
    board->PollUpdateLocked(false);
    for (NodePlanPaddle* t : board->tiles) EXPECT_FALSE(t->locked);
    EXPECT_EQ(board->tableCostTilesCount(), 6);
}

TEST_F(BoardRulesTest, MatchingFreePairsAreDisjointAndInListOrder) {
    DirtyMahjongSerialize* board = makeBoard(5, {{at(0, 0, 0), at(2, 0, 0), at(4, 0, 0), at(6, 0, 0), at(8, 0, 0)}});
    std::vector<NodePlanPaddle*>& t = board->tiles;
    setFaces(board, {7, 7, 7, 7, 7});
    EXPECT_EQ(board->tableGetMatchableLive(), (std::vector<NodePlanPaddle*>{t[0], t[1], t[2], t[3]}));
    setFaces(board, {1, 34, 2, 37, 1});  // the flowers match each other
    EXPECT_EQ(board->tableGetMatchableLive(), (std::vector<NodePlanPaddle*>{t[0], t[4], t[1], t[3]}));
    EXPECT_TRUE(board->DivideHasMatchableTiles());
    setFaces(board, {1, 2, 3, 4, 38});
    EXPECT_TRUE(board->tableGetMatchableLive().empty());
    EXPECT_FALSE(board->DivideHasMatchableTiles());
}

TEST_F(BoardRulesTest, AutomaticPairWithOneFreePairTakesAnyFreeTilesFirstMatch) {
    // A row of three (the middle one blocked) and a lone tile.
    DirtyMahjongSerialize* board = makeBoard(5, {{at(0, 0, 0), at(1, 0, 0), at(2, 0, 0), at(5, 0, 0)}});
    std::vector<NodePlanPaddle*>& t = board->tiles;
    setFaces(board, {1, 2, 2, 1});
    // Exactly one free pair (0 and 3): rand() picks free tile 1 of 3 (tile 2),
    // whose first match on the board is the blocked tile 1.
    scriptRand({4});
    EXPECT_EQ(board->tableGet2SameSinger(), (std::vector<NodePlanPaddle*>{t[1], t[2]}));
    EXPECT_EQ(platform::pendingRand(), 0u);
    // No match anywhere for the tile drawn.
    setFaces(board, {1, 2, 3, 1});
    scriptRand({1});
    EXPECT_TRUE(board->tableGet2SameSinger().empty());
}

TEST_F(BoardRulesTest, AutomaticPairWithTwoFreePairsDrawsAPair) {
    DirtyMahjongSerialize* board = makeBoard(5, {{at(0, 0, 0), at(2, 0, 0), at(4, 0, 0), at(6, 0, 0)}});
    std::vector<NodePlanPaddle*>& t = board->tiles;
    setFaces(board, {3, 5, 3, 5});
    // Pair randFormal() mod 2 of (0, 2) and (1, 3); no rand() draw.
    platform::clearDraws();
    const std::vector<NodePlanPaddle*> pair = board->tableGet2SameSinger();
    ASSERT_EQ(platform::draws().size(), 2u);  // the device read and the seed it gave
    std::mt19937 mt(uint32_t(platform::draws()[0].value));
    const int k = std::uniform_int_distribution<int>(0, 2147483647)(mt) % 2;
    EXPECT_EQ(pair, k == 0 ? (std::vector<NodePlanPaddle*>{t[0], t[2]}) : (std::vector<NodePlanPaddle*>{t[1], t[3]}));
}

// The number of removal passes of a board (which tiles a pass takes does not
// depend on the shuffles).
size_t passCount(const std::vector<TilePos>& board) {
    std::vector<uint8_t> left(board.size(), 1);
    size_t remaining = board.size(), passes = 0;
    while (remaining > 0) {
        std::vector<size_t> taken;
        for (size_t i = 0; i < board.size(); ++i) {
            if (left[i] && !tileBlockedDirect(board.data(), board.size(), i, left.data())) taken.push_back(i);
        }
        for (size_t i : taken) left[i] = 0;
        remaining -= taken.size();
        ++passes;
    }
    return passes;
}

TEST_F(BoardRulesTest, FractionOneRedealLaysEqualFacesAlongTheRemovalOrder) {
    const auto layers = smallPyramid();
    std::vector<TilePos> positions;
    for (const auto& layer : layers)
        for (const MahjongData& d : layer) positions.push_back(pos(d.x, d.y, d.z));
    TileNeighbours nb;
    nb.build(positions.data(), positions.size());
    const size_t passes = passCount(positions);
    EXPECT_EQ(passes, 3u);

    // One device value for the fresh deal, one per removal pass, one for the
    // pair faces, and no rand() at level 5.
    const std::vector<uint32_t> values = boardtest::deviceValues(passes + 2, 99);
    boardtest::useLayout(5, layers);
    scriptRandomDevice(values);
    DirtyMahjongSerialize* board = DirtyMahjongSerialize::create();
    ASSERT_NE(board, nullptr);
    scene()->addChild(board);
    EXPECT_EQ(platform::pendingRandomDevice(), 0u);
    ASSERT_EQ(board->tiles.size(), positions.size());

    // The pass values again give the removal order the board used.
    scriptRandomDevice(std::vector<uint32_t>(values.begin() + 1, values.end() - 1));
    const std::vector<uint32_t> order = removalOrder(nb);
    ASSERT_EQ(order.size(), positions.size());
    for (size_t k = 0; k + 1 < order.size(); k += 2) {
        EXPECT_EQ(faceOf(board->tiles[order[k]]), faceOf(board->tiles[order[k + 1]])) << "pair " << k / 2;
    }
}

TEST_F(BoardRulesTest, Levels16And17ShowDifferentFlowersAndSeasons) {
    for (int level : {16, 17}) {
        DirtyMahjongSerialize* board = makeBoard(level, {{at(0, 0, 0), at(3, 0, 0)}});
        ASSERT_EQ(board->tiles.size(), 2u);
        const std::vector<int> expected = level == 16 ? std::vector<int>{34, 35} : std::vector<int>{38, 39};
        EXPECT_EQ(faceOf(board->tiles[0]), expected[0]);
        EXPECT_EQ(faceOf(board->tiles[1]), expected[1]);
        EXPECT_EQ(dynamic_cast<deskPack*>(board->tiles[0])->faceSprite->getRequestedFrameName(),
                  deskPack::faceFrameName(expected[0]));
        board->removeFromParent();
    }
}

TEST_F(BoardRulesTest, OddTileCountGivesTheLastTileFaceZero) {
    DirtyMahjongSerialize* board = makeBoard(5, {{at(0, 0, 0), at(2, 0, 0), at(4, 0, 0)}});
    ASSERT_EQ(board->tiles.size(), 3u);
    // Fresh faces 1, 1 and 0 for the odd one; the re-deal pairs them up as 1, 1
    // and 0, 0 along the order, so faces stay among 0 and 1.
    for (NodePlanPaddle* t : board->tiles) EXPECT_TRUE(faceOf(t) == 0 || faceOf(t) == 1) << faceOf(t);
}

// Where the sheet has no frame for the faces, each tile looks its face up by name
// (a line in the log for each look-up): its first face when it is made, again
// for a tile the locked look greys, then its dealt face, tile after tile.
TEST_F(BoardRulesTest, TilesWithoutFramesShowTheirFirstFacesThenTheDealtOnes) {
    // A first tile loads the sheet; its face frames then go.
    ASSERT_NE(NodePlanPaddle::create(MahjongData{}, 0), nullptr);
    for (int f = 0; f < deskPack::kFaceCount; ++f)
        SpriteFrameCache::getInstance()->removeSpriteFrameByName(deskPack::faceFrameName(f));
    engine::clearLog();
    DirtyMahjongSerialize* board = makeBoard(5, smallPyramid());
    const size_t n = board->tiles.size();
    ASSERT_EQ(n, 15u);
    size_t locked = 0;
    for (NodePlanPaddle* t : board->tiles) locked += t->locked;
    ASSERT_GT(locked, 0u);

    std::set<std::string> faceFrames;
    for (int f = 0; f < deskPack::kFaceCount; ++f) faceFrames.insert(deskPack::faceFrameName(f));
    const std::string notFound = "Sprite: sprite frame not found: ";
    std::vector<std::string> names;
    for (const std::string& line : engine::logLines()) {
        if (line.compare(0, notFound.size(), notFound) != 0) continue;
        const std::string name = line.substr(notFound.size());
        if (faceFrames.count(name)) names.push_back(name);
    }
    ASSERT_EQ(names.size(), 2 * n + locked);
    // The first faces of a fresh deal of 15 tiles at level 5: 1 to 7 twice, and 0.
    const std::multiset<std::string> first(names.begin(), names.begin() + std::ptrdiff_t(n));
    std::multiset<std::string> expected = {deskPack::faceFrameName(0)};
    for (int f = 1; f <= 7; ++f) expected.insert({deskPack::faceFrameName(f), deskPack::faceFrameName(f)});
    EXPECT_EQ(first, expected);
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(names[n + locked + i], deskPack::faceFrameName(faceOf(board->tiles[i]))) << i;
}

TEST_F(BoardRulesTest, BoardsFromLevel20ReportTheirStart) {
    makeBoard(19, smallPyramid());
    EXPECT_EQ(java().messages(), std::vector<int>{});
    makeBoard(20, smallPyramid());
    EXPECT_EQ(java().messages(), std::vector<int>{201});
    makeBoard(20, smallPyramid());
    EXPECT_EQ(java().messages(), (std::vector<int>{201, 201}));
}

// ---------------------------------------------------------------------------
// Every generated level

// Plays the pairs along the removal order: true when each pair is free and
// matching when its turn comes, so the board clears.
bool pairsAlongOrderClear(const std::vector<TilePos>& positions, const std::vector<uint32_t>& order,
                          const std::vector<int>& faceAt) {
    std::vector<uint8_t> present(positions.size(), 1);
    for (size_t k = 0; k + 1 < order.size(); k += 2) {
        const uint32_t a = order[k], b = order[k + 1];
        if (faceAt[a] != faceAt[b]) return false;
        if (tileBlockedDirect(positions.data(), positions.size(), a, present.data())) return false;
        if (tileBlockedDirect(positions.data(), positions.size(), b, present.data())) return false;
        present[a] = present[b] = 0;
    }
    return true;
}

TEST_F(BoardRulesTest, EveryGeneratedLevelLoadsAndDeals) {
    int cleared = 0;
    int checked = 0;
    size_t straddling = 0;
    size_t largest = 0;
    for (int level = 1; level <= LevelPennypenceCorner::kLastLevel; ++level) {
        LevelPennypenceCorner::CladssicalLevel(level);
        if (platform::pendingRandomDevice() < 2000) scriptRandomDevice(boardtest::deviceValues(4000, uint32_t(level)));
        platform::useRandGenerator(unsigned(level));
        DirtyMahjongSerialize* board = DirtyMahjongSerialize::create();
        ASSERT_NE(board, nullptr);
        scene()->addChild(board);
        size_t fileTiles = 0;
        for (const auto& layer : LevelPennypenceCorner::mahjongDatas) fileTiles += layer.size();
        ASSERT_GE(fileTiles, 2u) << "level " << level;
        ASSERT_EQ(fileTiles % 2, 0u) << "level " << level;
        ASSERT_EQ(board->tiles.size(), fileTiles) << "level " << level;
        std::map<int, int> counts;
        for (NodePlanPaddle* t : board->tiles) {
            const int f = faceOf(t);
            ASSERT_GE(f, 0);
            ASSERT_LT(f, level <= 15 ? 34 : level == 16 ? 38 : 42) << "level " << level;
            ++counts[f];
        }
        if (level != 16 && level != 17) {
            for (const auto& c : counts) EXPECT_EQ(c.second % 2, 0) << "level " << level << " face " << c.first;
        }
        largest = std::max(largest, fileTiles);
        board->removeFromParent();
        drainPool();

        // The share of fraction-1.0 deals that clear when played along the order.
        std::vector<TilePos> positions;
        for (const auto& layer : LevelPennypenceCorner::mahjongDatas)
            for (const MahjongData& d : layer) positions.push_back(pos(d.x, d.y, d.z));
        TileNeighbours nb;
        nb.build(positions.data(), positions.size());
        const std::vector<int> fresh = freshDealFaces(positions.size(), level);
        std::vector<uint32_t> order;
        for (const std::vector<uint32_t>& pass : removalPasses(nb)) {
            // A pass that starts at an odd place begins with the second tile of a pair.
            straddling += order.size() % 2;
            order.insert(order.end(), pass.begin(), pass.end());
        }
        const std::vector<int> d = redealFaceSequence(fresh, 1.0f);
        std::vector<int> faceAt(positions.size());
        for (size_t k = 0; k < order.size(); ++k) faceAt[order[k]] = d[k];
        cleared += pairsAlongOrderClear(positions, order, faceAt);
        ++checked;
    }
    EXPECT_EQ(checked, 1760);
    std::printf(
        "[ measure  ] largest level: %zu tiles; fraction-1.0 deals cleared along the removal order: "
        "%d of %d (%.1f %%); pairs straddling two passes: %zu\n",
        largest, cleared, checked, 100.0 * cleared / checked, straddling);
    RecordProperty("cleared_along_order", cleared);
    RecordProperty("straddling_pairs", int(straddling));
}

}  // namespace
