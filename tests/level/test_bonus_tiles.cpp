// The pre-level boosters: the start sequence that fires them, the choice of the
// tiles a conversion turns into special tiles, the special tiles' taps, the
// bucket's repaint and the lightning; and the level end of a board that only
// special tiles are left on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "inventory/GameItem.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/LayerPlayYet.h"
#include "level/MuseumBubbleUI.h"
#include "level/SavedBoard.h"
#include "tests/level/BoosterTest.h"

using namespace engine;
using boardtest::at;

namespace {

constexpr const char* kTravelLayer = "LayerBubbleAdd3Boosters";
constexpr const char* kLightningLayer = "LayerBubbleLightning";

int countKind(DirtyMahjongSerialize* board, int kind) {
    int n = 0;
    for (NodePlanPaddle* t : board->tiles) n += t->type == kind;
    return n;
}

}  // namespace

// ---- the choice of targets

TEST_F(BoosterTest, AwayTilesPrefersAHiddenPartnerAndPutsTheAnchorLast) {
    // A (face 7) lies under D; B (7), C (3) and D (3) are free.
    DirtyMahjongSerialize* board = playable({{at(0, 0, 0), at(2, 0, 0), at(4, 0, 0)}, {at(0, 0, 1)}}, {7, 7, 3, 3});
    NodePlanPaddle* a = board->tiles[0];
    NodePlanPaddle* b = board->tiles[1];
    // The passes start at B; B becomes the anchor (30 %); C and D are free and
    // draw nothing; A, hidden, becomes the partner (20 %). Three draws, no more.
    scriptRandomDevice({deviceFor(4, 1, 1), deviceFor(100, 0, 29), deviceFor(100, 0, 19)});
    EXPECT_EQ(board->tableAwayTiles(2), (std::vector<NodePlanPaddle*>{a, b}));
}

TEST_F(BoosterTest, AwayTilesTakesAFreePartnerOnlyFromPass31) {
    DirtyMahjongSerialize* board = playable(spacedRow(2), {5, 5});
    // Start at the first tile, which becomes the anchor; the other free tile
    // draws nothing and joins as a partner in pass 31.
    scriptRandomDevice({deviceFor(2, 0, 0), deviceFor(100, 0, 29)});
    EXPECT_EQ(board->tableAwayTiles(2), (std::vector<NodePlanPaddle*>{board->tiles[1], board->tiles[0]}));
}

TEST_F(BoosterTest, AwayTilesWithALoneFaceGivesTheAnchorAloneAndOneSpecialTile) {
    DirtyMahjongSerialize* board = playable(spacedRow(2), {1, 2});
    scriptRandomDevice({deviceFor(2, 0, 0), deviceFor(100, 0, 29)});
    EXPECT_EQ(board->tableAwayTiles(2), (std::vector<NodePlanPaddle*>{board->tiles[0]}));

    scriptRandomDevice({deviceFor(2, 1, 1), deviceFor(100, 0, 29)});
    board->tableRevokeTilesToPolite();
    EXPECT_NE(board->getChildByName(kTravelLayer), nullptr);
    advance(55.0 / 60 + 1.05);  // the tile lands
    EXPECT_EQ(facesOf(board), (std::vector<int>{1, -MahjongHint}));
    advance(1.0);  // one target: its layer goes after its steps
    EXPECT_EQ(board->getChildByName(kTravelLayer), nullptr);
}

TEST_F(BoosterTest, AConversionWithoutTargetsRemovesItsLayerAtOnce) {
    DirtyMahjongSerialize* board = playable(spacedRow(2), {1, 1});
    makeSpecial(board, 0, MahjongHint);
    makeSpecial(board, 1, MahjongHint);
    scriptRandomDevice({1});
    board->tableSubscriptTilesVeryBucket();
    EXPECT_EQ(board->getChildByName(kTravelLayer), nullptr);
}

TEST_F(BoosterTest, ReplaceDialogPutsTheNewTileInTheOldOnesPlace) {
    DirtyMahjongSerialize* board = playable({boardtest::row(3)}, {1, 2, 1});
    NodePlanPaddle* old = board->tiles[1];
    old->retain();
    old->locked = true;
    const Vec2 where = old->getPosition();
    const int zOrder = old->getLocalZOrder();
    NodePlanPaddle* rocket = makeSpecial(board, 1, MahjongRocket);
    EXPECT_EQ(board->tiles[1], rocket);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(rocket->getParent(), board->tileContainer);
    EXPECT_EQ(rocket->getPosition(), where);
    EXPECT_EQ(rocket->getLocalZOrder(), zOrder);
    EXPECT_EQ(rocket->x, 1.0f);
    EXPECT_TRUE(rocket->locked);
    EXPECT_FLOAT_EQ(rocket->getScale(), board->scale);
    old->release();
}

TEST_F(BoosterTest, RandomNormalTileDrawsAgainOnASpecialTileAndIsNoneWithoutNormalTiles) {
    DirtyMahjongSerialize* board = playable(spacedRow(3), {1, 2, 1});
    makeSpecial(board, 0, MahjongRocket);
    const uint32_t onSpecial = deviceFor(3, 0, 0);
    scriptRandomDevice({onSpecial, deviceFor(3, 2, 2, onSpecial + 1)});
    EXPECT_EQ(board->tableRandNormalTwice(), board->tiles[2]);

    // Only special tiles left: the draw would never end, so there is no tile and
    // no draw is taken.
    makeSpecial(board, 1, MahjongHint);
    makeSpecial(board, 2, MahjongBucket);
    scriptRandomDevice({deviceFor(3, 0, 2)});
    EXPECT_EQ(board->tableRandNormalTwice(), nullptr);
    EXPECT_EQ(engine::platform::pendingRandomDevice(), 1u);
}

// ---- the start sequence

class StartSequenceTest : public BoosterTest {
protected:
    // An eight-tile row of four pairs at level 40, with the chosen boosters.
    DirtyMahjongSerialize* start(const std::vector<int>& chosen, int video = -1) {
        for (int item : chosen) LayerPlayYet::isSelect[size_t(item - 3)] = true;
        LayerPlayYet::videoFinalBooster = video;
        DirtyMahjongSerialize* board = makeBoard(spacedRow(8), 40);
        setFaces(board, {1, 1, 2, 2, 3, 3, 4, 4});
        scriptRandomDevice(boardtest::deviceValues(400, 7));
        return board;
    }
};

TEST_F(StartSequenceTest, BucketsFirstThenTheLightningThenTheEnd) {
    DirtyMahjongSerialize* board = start({3, 6});
    advance(0.85);
    EXPECT_NE(board->getChildByName(kTravelLayer), nullptr);
    EXPECT_EQ(board->getChildByName(kLightningLayer), nullptr);
    EXPECT_TRUE(board->isBusy());
    advance(2.1);  // 2.95 s: the bucket tiles are in place before the next step
    EXPECT_EQ(countKind(board, MahjongBucket), 2);
    EXPECT_EQ(board->getChildByName(kLightningLayer), nullptr);
    advance(0.15);  // 3.1 s: 0.8 + 2.2667
    EXPECT_NE(board->getChildByName(kLightningLayer), nullptr);
    EXPECT_EQ(board->tiles.size(), 4u);  // the struck pairs leave the list at once
    EXPECT_TRUE(board->isBusy());
    advance(1.8);  // 4.9 s
    EXPECT_TRUE(board->isBusy());
    advance(0.1);  // the lightning ends 1.88 s after it started
    EXPECT_FALSE(board->isBusy());
    EXPECT_EQ(board->getChildByName(kLightningLayer), nullptr);
    EXPECT_EQ(board->tileContainer->getPosition(), Vec2(0, 0));
    advance(0.5);  // 5.4 s: the start has ended; nothing else fired
    EXPECT_FALSE(LayerPlayYet::isSelect[0] || LayerPlayYet::isSelect[3]);
    EXPECT_EQ(countPlayed("aab_pac_boy"), 1);
    EXPECT_EQ(countPlayed("aab_thi_dhtml"), 1);
    EXPECT_FALSE(board->isBusy());
    // The chosen boosters are used up as they fire.
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING), 2);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_BUCKET_TILES), 2);
}

// The booster won by video is free and fires once, also when the same kind was chosen.
struct VideoCase {
    std::vector<int> chosen;
    int video;
    int conversions;  // "aab_pac_boy" plays once per conversion
    int owned;        // bucket tiles owned afterwards (3 at the start)
};

class VideoBoosterTest : public StartSequenceTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoBoosterTest, FiresOnceAndUsesUpOnlyWhatWasChosen) {
    const VideoCase& c = GetParam();
    start(c.chosen, c.video);
    advance(6);
    EXPECT_EQ(countPlayed("aab_pac_boy"), c.conversions);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_BUCKET_TILES), c.owned);
    EXPECT_EQ(LayerPlayYet::videoFinalBooster, -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoBoosterTest,
                         ::testing::Values(VideoCase{{6}, -1, 1, 2}, VideoCase{{}, 6, 1, 3}, VideoCase{{6}, 6, 1, 3},
                                           VideoCase{{5}, 6, 2, 3}, VideoCase{{}, 9, 0, 3}));

// ---- the special tiles' taps

TEST_F(BoosterTest, ATappedHintTileGivesTwoHintsLikeTheBooster) {
    DirtyMahjongSerialize* board = playable(spacedRow(6), {1, 1, 2, 2, 3, 3}, 40);
    NodePlanPaddle* hint = makeSpecial(board, 4, MahjongHint);
    NodePlanPaddle* second = makeSpecial(board, 5, MahjongHint);
    ASSERT_TRUE(tapTile(board, hint));
    EXPECT_EQ(board->pendingHints, 1);
    EXPECT_EQ(highlighted(board), 2);
    EXPECT_EQ(board->tiles.size(), 5u);
    advance(0.6);
    // With one hint pending, a second hint tile adds two and shows nothing at once.
    ASSERT_TRUE(tapTile(board, second));
    EXPECT_EQ(board->pendingHints, 3);
    EXPECT_EQ(highlighted(board), 2);
    advance(0.6);
    EXPECT_FALSE(levelEnded());
    EXPECT_EQ(store().getString(kSavedBoardKey, ""), "");  // no save follows a special tile
}

TEST_F(BoosterTest, ATappedRocketTileRemovesTwoPairs) {
    DirtyMahjongSerialize* board = playable(spacedRow(8), {1, 1, 2, 2, 3, 3, 4, 4});
    NodePlanPaddle* rocket = makeSpecial(board, 7, MahjongRocket);
    scriptRandomDevice(boardtest::deviceValues(10));
    ASSERT_TRUE(tapTile(board, rocket));
    EXPECT_TRUE(board->isBusy());
    advance(0.9);
    EXPECT_EQ(board->tiles.size(), 3u);
    advance(0.4);
    EXPECT_FALSE(board->isBusy());
}

// A special tile whose removal leaves a stuck board: the stuck rule runs and the
// level ends. A stack of three, the special tile on top of a pair.
class SpecialOnAStackTest : public BoosterTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpecialOnAStackTest, TheStuckRuleRunsAndTheLevelEnds) {
    DirtyMahjongSerialize* board = playable({{at(0, 0, 0)}, {at(0, 0, 1)}, {at(0, 0, 2)}}, {4, 4, 9}, 40);
    NodePlanPaddle* special = makeSpecial(board, 2, GetParam());
    scriptRandomDevice(boardtest::deviceValues(10));
    ASSERT_TRUE(tapTile(board, special));
    advance(1.5);
    EXPECT_TRUE(board->tiles.empty());  // one free tile left: its pair goes by itself
    advance(1.0);
    EXPECT_TRUE(levelEnded());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialOnAStackTest, ::testing::Values(int(MahjongHint), int(MahjongBucket)));

TEST_F(BoosterTest, ABoardLeftWithOnlySpecialTilesEndsTheLevel) {
    DirtyMahjongSerialize* board = playable(spacedRow(4), {1, 1, 2, 2}, 40);
    NodePlanPaddle* hint = makeSpecial(board, 2, MahjongHint);
    NodePlanPaddle* bucket = makeSpecial(board, 3, MahjongBucket);
    hint->retain();
    bucket->retain();
    ASSERT_TRUE(tapTile(board, board->tiles[0]));
    ASSERT_TRUE(tapTile(board, board->tiles[1]));
    advance(0.8);  // the after-match check
    EXPECT_TRUE(board->tiles.empty());
    EXPECT_EQ(hint->getParent(), nullptr);
    EXPECT_EQ(bucket->getParent(), nullptr);
    EXPECT_TRUE(levelEnded());
    hint->release();
    bucket->release();
}

TEST_F(BoosterTest, TappingTheLastSpecialTileEndsTheLevel) {
    DirtyMahjongSerialize* board = playable(spacedRow(2), {1, 1}, 40);
    NodePlanPaddle* first = makeSpecial(board, 0, MahjongHint);
    makeSpecial(board, 1, MahjongHint);
    ASSERT_TRUE(tapTile(board, first));
    EXPECT_FALSE(levelEnded());
    advance(0.6);
    EXPECT_TRUE(board->tiles.empty());
    EXPECT_TRUE(levelEnded());
}

// ---- the bucket

struct BucketCase {
    const char* name;
    std::vector<std::vector<MahjongData>> layers;
    std::vector<int> faces;
    std::vector<size_t> specials;  // tiles made hint tiles; the last tile becomes the bucket
    std::vector<int> after;        // faces afterwards (special tiles as -kind)
    bool busy;
};

class BucketTest : public BoosterTest, public ::testing::WithParamInterface<BucketCase> {};

TEST_P(BucketTest, RepaintsAPairToTheMostCommonFreeFace) {
    const BucketCase& c = GetParam();
    DirtyMahjongSerialize* board = playable(c.layers, c.faces);
    for (size_t i : c.specials) makeSpecial(board, i, MahjongHint);
    NodePlanPaddle* bucket = makeSpecial(board, board->tiles.size() - 1, MahjongBucket);
    ASSERT_TRUE(tapTile(board, bucket));
    EXPECT_EQ(board->isBusy(), c.busy);
    advance(0.52);  // the jump lands after 0.5 s
    EXPECT_EQ(facesOf(board), c.after);
    EXPECT_FALSE(board->isBusy());
}

INSTANTIATE_TEST_SUITE_P(Cases, BucketTest,
                         ::testing::Values(
                             // Two free 12s and two free 3s: 3 wins the tie; the last normal tile of
                             // another face and its nearest partner towards the start become 3.
                             BucketCase{"ties", spacedRow(7), {12, 12, 3, 3, 5, 5, 0}, {}, {12, 12, 3, 3, 3, 3}, true},
                             // Every normal tile shows one face: nothing to repaint, not busy.
                             BucketCase{"one face", spacedRow(5), {7, 7, 7, 7, 0}, {}, {7, 7, 7, 7}, false},
                             // Every normal tile blocked (hint tiles on top): best is 0.
                             BucketCase{"all blocked",
                                        {{at(0, 0, 0), at(2, 0, 0)},
                                         {at(0, 0, 1), at(2, 0, 1), at(4, 0, 1), at(6, 0, 1)}},
                                        {4, 4, 1, 1, 1, 1},
                                        {2, 3, 4},
                                        {0, 0, -MahjongHint, -MahjongHint, -MahjongHint},
                                        true}),
                         [](const ::testing::TestParamInfo<BucketCase>& param) {
                             std::string n = param.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

// ---- the lightning

struct LightningCase {
    std::vector<int> faces;
    double endsAfter;  // when the layer goes and the board is free
    size_t tilesLeft;
    bool shuffled;  // the stuck rule runs after the last strike
};

class LightningTest : public BoosterTest, public ::testing::WithParamInterface<LightningCase> {};

TEST_P(LightningTest, StrikesAndEndsAfterTheLastStrikeThatHappened) {
    const LightningCase& c = GetParam();
    DirtyMahjongSerialize* board = playable(spacedRow(int(c.faces.size())), c.faces, 40);
    const int coins = ItemSouthCount::count();
    const int shown = board->hud->getTilesLeft();
    scriptRandomDevice(boardtest::deviceValues(10));
    board->boosterUseValue();
    EXPECT_EQ(board->tiles.size(), c.tilesLeft);
    if (c.endsAfter > 0) {
        EXPECT_TRUE(board->isBusy());
        advance(c.endsAfter - 0.05);
        EXPECT_NE(board->getChildByName(kLightningLayer), nullptr);
        EXPECT_TRUE(board->isBusy());
    }
    advance(0.1);
    EXPECT_EQ(board->getChildByName(kLightningLayer), nullptr);
    EXPECT_EQ(countPlayed("aab_pri_though"), c.shuffled ? 1 : 0);
    EXPECT_EQ(board->isBusy(), c.shuffled);
    EXPECT_EQ(board->tileContainer->getPosition(), Vec2(0, 0));
    EXPECT_EQ(board->tileContainer->getNumberOfRunningActions(), 0u);
    // Struck tiles take none of the match path: no coins, tile count or save.
    EXPECT_EQ(ItemSouthCount::count(), coins);
    EXPECT_EQ(board->hud->getTilesLeft(), shown);
    EXPECT_EQ(store().getString(kSavedBoardKey, ""), "");
    EXPECT_EQ(levelEnded(), c.tilesLeft == 0);
    advance(2);
    EXPECT_EQ(board->tileContainer->getChildrenCount(), c.tilesLeft);  // struck tiles fell and went
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LightningTest,
    ::testing::Values(LightningCase{{1, 1, 2, 2, 3, 3}, 4.0 / 3 + 0.38333333 + 0.16666667, 2, false},
                      // One pair: it ends after that pair's second strike,
                      // and the emptied board ends the level.
                      LightningCase{{1, 1}, 2.0 / 3 + 0.38333333 + 0.16666667, 0, false},
                      // No pair: it ends at once.
                      LightningCase{{1, 2, 3, 4}, 0, 4, true}));
