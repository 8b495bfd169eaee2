// The play loop of the board: taps, the selection, matches with their timing,
// the stuck rule and the level scene around the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/CryptographyMilk.h"
#include "core/GameNatives.h"
#include "core/LayerStoreWeb.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "inventory/ItemSouthCount.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/IntoWatchLaughCard.h"
#include "level/LayerHookLevel.h"
#include "level/NodePlanPaddle.h"
#include "level/PreferBubbleGame.h"
#include "level/SavedBoard.h"
#include "level/deskPack.h"
#include "tests/level/BoardTest.h"

using namespace engine;
using boardtest::at;

namespace {

class PlayTest : public BoardTest {
protected:
    // A board whose start step has run (it takes taps), with the given faces in
    // tile-list order.
    DirtyMahjongSerialize* playable(const std::vector<std::vector<MahjongData>>& layers, const std::vector<int>& faces,
                                    int level = 5) {
        DirtyMahjongSerialize* board = makeBoard(layers, level);
        setFaces(board, faces);
        advance(0.9);
        EXPECT_FALSE(board->isBusy());
        return board;
    }
    static void setFaces(DirtyMahjongSerialize* board, const std::vector<int>& faces) {
        for (size_t i = 0; i < faces.size() && i < board->tiles.size(); ++i) {
            auto* tile = dynamic_cast<deskPack*>(board->tiles[i]);
            tile->face = faces[i];
            tile->DeskDisplay();
        }
    }
    ::testing::AssertionResult tapTile(DirtyMahjongSerialize* board, NodePlanPaddle* tile) {
        return tapAt(board->tileContainer->convertToWorldSpace(tile->getPosition()));
    }
    // The match effects on the board, by the name of their layout, sorted.
    static std::vector<std::string> effects(DirtyMahjongSerialize* board) {
        std::vector<std::string> names;
        for (Node* child : board->tileContainer->getChildren()) {
            if (!dynamic_cast<NodePlanPaddle*>(child)) names.push_back(child->getName());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<float> effectRotations(DirtyMahjongSerialize* board) {
        std::vector<float> r;
        for (Node* child : board->tileContainer->getChildren()) {
            if (!dynamic_cast<NodePlanPaddle*>(child)) r.push_back(child->getRotation());
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    static int countPlayed(const std::vector<std::string>& paths, const std::string& sound) {
        int n = 0;
        for (const std::string& p : paths) n += p == "scientist/" + sound + ".ogg";
        return n;
    }
};

std::vector<std::vector<MahjongData>> spacedRow(int count) {
    std::vector<MahjongData> r;
    for (int i = 0; i < count; ++i) r.push_back(at(float(2 * i), 0, 0));
    return {r};
}

TEST_F(PlayTest, SelectionFollowsTheTaps) {
    // Three tiles side by side: the middle one is blocked.
    DirtyMahjongSerialize* board = playable({boardtest::row(3)}, {1, 2, 3});
    NodePlanPaddle* left = board->tiles[0];
    NodePlanPaddle* middle = board->tiles[1];
    NodePlanPaddle* right = board->tiles[2];

    ASSERT_TRUE(tapTile(board, left));
    EXPECT_EQ(board->selection, std::vector<NodePlanPaddle*>{left});

    // A blocked tap shakes the tile and keeps the selection.
    const Vec2 home = middle->getPosition();
    ASSERT_TRUE(tapTile(board, middle));
    EXPECT_EQ(board->selection, std::vector<NodePlanPaddle*>{left});
    EXPECT_EQ(countPlayed(playedPaths(), "aab_crt_politely"), 1);
    advance(0.05);
    EXPECT_GT(middle->getPositionX(), home.x);  // the first move goes right
    advance(0.4);
    EXPECT_NEAR(middle->getPositionX(), home.x, 1e-3);
    EXPECT_EQ(middle->getNumberOfRunningActions(), 0u);

    // The selected tile again deselects it; a free tile that does not match
    // takes the selection over.
    ASSERT_TRUE(tapTile(board, left));
    EXPECT_TRUE(board->selection.empty());
    ASSERT_TRUE(tapTile(board, left));
    ASSERT_TRUE(tapTile(board, right));
    EXPECT_EQ(board->selection, std::vector<NodePlanPaddle*>{right});
    EXPECT_EQ(board->tiles.size(), 3u);
    EXPECT_EQ(countPlayed(playedPaths(), "aab_mul_firmware"), 4);
}

TEST_F(PlayTest, TheLaterTileWinsWhereBoxesOverlap) {
    DirtyMahjongSerialize* board = playable({{at(0, 0, 0), at(0.5f, 0, 0)}}, {1, 2});
    const Vec2 a = board->tiles[0]->getPosition();
    const Vec2 b = board->tiles[1]->getPosition();
    ASSERT_TRUE(tapAt(board->tileContainer->convertToWorldSpace(Vec2((a.x + b.x) / 2, a.y))));
    EXPECT_EQ(board->selection, std::vector<NodePlanPaddle*>{board->tiles[1]});
    const std::vector<std::string> log = logged();
    EXPECT_NE(std::find(log.begin(), log.end(), "click 0.0, 0.5, 0.0"), log.end());
    // A tap beside every tile is not claimed and changes nothing.
    ASSERT_TRUE(tapAt(Vec2(5, 5)));
    EXPECT_EQ(board->selection.size(), 1u);
}

// The tap's log line writes each coordinate as "%.1f" does, whatever its value.
TEST_F(PlayTest, TheTapLogWritesEveryCoordinateWithOneDecimal) {
    DirtyMahjongSerialize* board = playable({{at(0, 0, 0)}}, {5});
    NodePlanPaddle* tile = board->tiles[0];
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::array<float, 3>> cases = {
        {0, 0, 0},         {-0.0f, 0.5f, -0.5f},        {3, 12.5f, -7},          {1, 0.25f, 1.3f},
        {2, 0.05f, 9.95f}, {1, 2097151.5f, 4194304.0f}, {1, -4194303.5f, 1e30f}, {std::nanf(""), inf, -inf},
    };
    for (const std::array<float, 3>& c : cases) {
        tile->z = c[0];
        tile->x = c[1];
        tile->y = c[2];
        engine::clearLog();
        tapTile(board, tile);
        char expected[1200];
        std::snprintf(expected, sizeof expected, "click %.1f, %.1f, %.1f", double(c[0]), double(c[1]), double(c[2]));
        const std::vector<std::string> log = logged();
        EXPECT_NE(std::find(log.begin(), log.end(), expected), log.end()) << expected;
    }
}

TEST_F(PlayTest, AMatchRunsItsChecksAtItsInstantsAndSeveralMatchesRunAtOnce) {
    DirtyMahjongSerialize* board = playable(spacedRow(4), {5, 5, 7, 7});
    NodePlanPaddle* a = board->tiles[0];
    NodePlanPaddle* b = board->tiles[1];
    NodePlanPaddle* c = board->tiles[2];
    NodePlanPaddle* d = board->tiles[3];
    scriptRand({10, 200, 30, 40});  // the effects' rotations
    const int counterBefore = DirtyMahjongSerialize::effectCounter;

    ASSERT_TRUE(tapTile(board, a));
    ASSERT_TRUE(tapTile(board, b));
    // The pair leaves the tile list at once.
    EXPECT_EQ(board->tiles, (std::vector<NodePlanPaddle*>{c, d}));
    EXPECT_TRUE(board->selection.empty());
    EXPECT_EQ(board->matchedTiles, (std::deque<NodePlanPaddle*>{a, b}));
    advance(0.1);
    // A second match starts while the first still animates.
    ASSERT_TRUE(tapTile(board, c));
    ASSERT_TRUE(tapTile(board, d));
    EXPECT_TRUE(board->tiles.empty());

    // Times from the first match; an action starts at the frame after the call,
    // as in the engine, so every instant comes one frame later.
    advance(0.32);  // 0.42 s
    EXPECT_TRUE(effects(board).empty());
    advance(0.05);  // contacts at 0.4333 s
    EXPECT_EQ(effects(board), (std::vector<std::string>{"band_mother", "band_mother"}));
    EXPECT_EQ(effectRotations(board), (std::vector<float>{10, 20}));  // rand() mod 180
    advance(0.1);
    EXPECT_EQ(effects(board), (std::vector<std::string>{"band_er", "band_er", "band_mother", "band_mother"}));
    EXPECT_EQ(DirtyMahjongSerialize::effectCounter, counterBefore + 2);

    // The after-match check of the first match saves the board at 0.7833 s.
    advance(0.2);  // 0.77 s
    EXPECT_EQ(store().getString(kSavedBoardKey, ""), "");
    EXPECT_TRUE(a->isVisible());
    advance(0.05);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    // The two matches' combo coins (1 each: the second came while the timer
    // was still filling, below 30 %) are saved with the board.
    EXPECT_EQ(store().getString(kSavedBoardKey, ""), "5*0*2*0*");
}

TEST_F(PlayTest, TheMatchEffectRotatesAcrossLevels) {
    DirtyMahjongSerialize::effectCounter = 0;
    std::vector<std::string> shown;
    for (int level = 0; level < 2; ++level) {
        DirtyMahjongSerialize* board = playable(spacedRow(4), {5, 5, 7, 7});
        scriptRand({0, 0, 0, 0});
        for (int pair = 0; pair < 2; ++pair) {
            ASSERT_TRUE(tapTile(board, board->tiles[0]));
            ASSERT_TRUE(tapTile(board, board->tiles[1]));
            advance(0.47);
            ASSERT_FALSE(effects(board).empty());
            shown.push_back(effects(board).front());
            advance(2.0);  // the effects have gone
        }
        board->removeFromParent();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"band_mother", "band_er", "band_relay", "band_mother"}));
}

TEST_F(PlayTest, AStuckBoardWithOneFreeTileRemovesPairsByItself) {
    // A stack of four: only the top tile is free; its partner is blocked.
    scriptRand({0, 0, 0, 0, 0, 0});
    DirtyMahjongSerialize* board = makeBoard({{at(0, 0, 0)}, {at(0, 0, 1)}, {at(0, 0, 2)}, {at(0, 0, 3)}});
    NodePlanPaddle* bottom = board->tiles[0];
    NodePlanPaddle* second = board->tiles[1];
    setFaces(board, {4, 4, 9, 9});
    advance(0.9);  // the start step finds one free tile
    EXPECT_EQ(board->tiles, (std::vector<NodePlanPaddle*>{bottom, second}));
    advance(1.0);  // the after-match check does it again
    EXPECT_TRUE(board->tiles.empty());
}

TEST_F(PlayTest, AnOddBoardEndsOnItsLastTile) {
    DirtyMahjongSerialize* board = playable(spacedRow(3), {4, 4, 6});
    NodePlanPaddle* last = board->tiles[2];
    last->retain();
    scriptRand({0, 0});
    ASSERT_TRUE(tapTile(board, board->tiles[0]));
    ASSERT_TRUE(tapTile(board, board->tiles[1]));
    advance(0.8);
    EXPECT_TRUE(board->tiles.empty());
    EXPECT_EQ(last->getParent(), nullptr);
    last->release();
}

// Two free tiles that match and a stack whose top face has no partner anywhere:
// after the match the only free tile cannot be paired.
class StuckWithALoneFaceTest : public PlayTest {
protected:
    DirtyMahjongSerialize* board = nullptr;
    void SetUp() override {
        PlayTest::SetUp();
        board = playable({{at(0, 0, 0), at(3, 0, 0), at(5, 0, 0)}, {at(0, 0, 1)}, {at(0, 0, 2)}}, {1, 9, 9, 2, 3});
        scriptRand({0, 0, 0});
        ASSERT_TRUE(tapTile(board, board->tiles[1]));
        ASSERT_TRUE(tapTile(board, board->tiles[2]));
    }
};

TEST_F(StuckWithALoneFaceTest, GoesOnToTheShuffle) {
    advance(0.8);
    EXPECT_EQ(board->tiles.size(), 3u);
    EXPECT_EQ(countPlayed(playedPaths(), "aab_pri_though"), 1);
    EXPECT_TRUE(board->isBusy());
    advance(3.0);  // the shuffle ends
    EXPECT_FALSE(board->isBusy());
}

TEST_F(StuckWithALoneFaceTest, ABusyBoardIsNotShuffled) {
    board->setBusy(true);  // as while a booster runs
    advance(0.8);
    EXPECT_EQ(countPlayed(playedPaths(), "aab_pri_though"), 0);
}

TEST(LevelSceneBackground, ChangesEverySevenLevelsAndRepeatsEvery84) {
    const std::vector<std::pair<std::vector<int>, int>> cases = {
        {{1, 6}, 0}, {{7, 13}, 1}, {{77, 83}, 11}, {{84, 90}, 0}, {{1760, 1760}, 11}};
    for (const auto& c : cases) {
        for (int level = c.first[0]; level <= c.first[1]; ++level) {
            EXPECT_EQ(PreferBubbleGame::backgroundNumber(level), c.second) << "level " << level;
        }
    }
}

class LevelSceneTest : public BoardTest {
protected:
    PreferBubbleGame* runLevel(int level) {
        boardtest::useLayout(level, spacedRow(4));
        scriptRandomDevice(boardtest::deviceValues(400));
        PreferBubbleGame* scene = PreferBubbleGame::createScene();
        director()->replaceScene(scene);
        return scene;
    }
};

TEST_F(LevelSceneTest, OneCoinStoreOnRequestAndTwoDeliveriesASecond) {
    PreferBubbleGame* scene = runLevel(8);
    ASSERT_NE(scene->board, nullptr);
    EXPECT_EQ(DirtyMahjongSerialize::instance, scene->board);

    NotificationCenter::instance().postNotification("show_coins_store");
    int stores = 0;
    for (Node* child : scene->getChildren()) stores += child->getName() == getEncEnterBothId(2833);
    EXPECT_EQ(stores, 1);

    // Two units of a coin pack: the base scene's tick and the level scene's own
    // each take one in the first second.
    const int coins = ItemSouthCount::count();
    LayerStoreWeb::MatchingItemBought(1, true);
    LayerStoreWeb::MatchingItemBought(1, true);
    advance(1.0);
    EXPECT_EQ(ItemSouthCount::count(), coins + 2 * 15000);
    EXPECT_FALSE(LayerStoreWeb::LowItemBought(1));
}

// A watched video closes the level's own video offer only when it was asked for
// by that offer (request types 2 and 3); a new level clears the offer's flag. Any
// popup stands in for the offer under its name: nothing in the game opens it.
TEST_F(LevelSceneTest, AVideoForTheLevelsOfferClosesItAndNothingElse) {
    const struct {
        VideoRequestType type;
        bool closes;
    } cases[] = {{VIDEO_FREE_COINS, false}, {VIDEO_LEVEL_OFFER_EXTRA, true}, {VIDEO_LEVEL_OFFER, true}};
    const std::string name = getEncEnterBothId(IntoWatchLaughCard::kNameEntry);
    for (const auto& c : cases) {
        IntoWatchLaughCard::hasShowAdd3 = true;
        PreferBubbleGame* scene = runLevel(8);
        EXPECT_FALSE(IntoWatchLaughCard::hasShowAdd3);
        step();
        scene->addChild(LayerHookLevel::create(), 0, name);
        CryptographyMilk::Technology(c.type);
        Java_org_mahjongvilla_game_Game_sendVideoWatched(nullptr, nullptr);
        advance(1.5);
        EXPECT_EQ(scene->getChildByName(name) == nullptr, c.closes) << "request type " << c.type;
    }
}

TEST_F(LevelSceneTest, GoToLevelBringsTheHomeScene) {
    runLevel(8);
    step();
    scriptRand(std::vector<int>(256, 0));  // the home scene's scheduler may draw
    NotificationCenter::instance().postNotification("go_to_level");
    advance(1.0);
    EXPECT_STREQ(director()->getRunningScene()->typeName(), "InteroperabilityLevelCard");
}

}  // namespace
