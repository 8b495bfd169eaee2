// The in-level boosters: the hint and its pending hints, the rockets, the reveal
// and the shuffle, and the HUD's four booster buttons that fire them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Sprite.h"
#include "engine/UIWidget.h"
#include "inventory/GameItem.h"
#include "inventory/PaletteRefresh.h"
#include "level/MuseumBubbleUI.h"
#include "level/SavedBoard.h"
#include "level/SupportBubblechicken.h"
#include "tests/level/BoosterTest.h"

using namespace engine;
using boardtest::at;

namespace {

SupportBubblechicken* hudButton(DirtyMahjongSerialize* board, GameItem item) {
    for (Node* child : board->hud->getChildren()) {
        auto* button = dynamic_cast<SupportBubblechicken*>(child);
        if (button && button->item == item) return button;
    }
    return nullptr;
}

}  // namespace

TEST_F(BoosterTest, HintShowsOneNowAndKeepsOnePending) {
    DirtyMahjongSerialize* board = playable(spacedRow(6), {1, 1, 2, 2, 3, 3});
    board->MumUseTips();
    EXPECT_EQ(board->pendingHints, 1);
    EXPECT_EQ(highlighted(board), 2);
    EXPECT_EQ(countPlayed("aab_tak_palette"), 1);

    // A second use while a hint is pending adds two and shows nothing at once.
    board->MumUseTips();
    EXPECT_EQ(board->pendingHints, 3);
    EXPECT_EQ(highlighted(board), 2);
}

TEST_F(BoosterTest, AHintWithoutAFreePairStillUsesOneUp) {
    DirtyMahjongSerialize* board = playable(spacedRow(4), {1, 2, 3, 4});
    board->MumUseTips();
    EXPECT_EQ(board->pendingHints, 1);
    EXPECT_EQ(highlighted(board), 0);
}

TEST_F(BoosterTest, RocketsRemoveWhatTheyCanAndFreeTheBoardOnTime) {
    // Two pairs for five removals: the third removal and later find nothing.
    DirtyMahjongSerialize* board = playable(spacedRow(6), {1, 1, 2, 2, 3, 4});
    scriptRandomDevice({1, 2});  // which of the two pairs goes first
    board->boosterNeckRocket(5);
    EXPECT_TRUE(board->isBusy());
    EXPECT_EQ(countPlayed("aab_pol_telephone"), 1);
    advance(0.25);
    EXPECT_EQ(board->tiles.size(), 6u);
    advance(0.1);  // 0.35 s
    EXPECT_EQ(board->tiles.size(), 4u);
    advance(0.5);  // 0.85 s
    EXPECT_EQ(board->tiles.size(), 2u);
    advance(1.85);  // 2.7 s
    EXPECT_TRUE(board->isBusy());
    advance(0.05);
    EXPECT_FALSE(board->isBusy());
    EXPECT_EQ(facesOf(board), (std::vector<int>{3, 4}));
}

TEST_F(BoosterTest, ShuffleOfAnEmptyListReDealsAfterAThirdOfASecond) {
    DirtyMahjongSerialize* board = playable(spacedRow(2), {1, 1});
    std::vector<NodePlanPaddle*> kept;
    kept.swap(board->tiles);
    EXPECT_EQ(board->tableBellUp(), 0.0f);
    EXPECT_EQ(board->tableMovePopular(), 0.0f);
    scriptRandomDevice(boardtest::deviceValues(10));
    board->boosterTigerRefresh();
    EXPECT_TRUE(board->isBusy());
    advance(0.25);
    EXPECT_EQ(store().getString(kSavedBoardKey, ""), "");
    advance(0.1);  // the re-deal saves the (empty) board
    EXPECT_EQ(store().getString(kSavedBoardKey, ""), "5*0*0*0*");
    advance(0.8);
    EXPECT_FALSE(board->isBusy());
    kept.swap(board->tiles);
}

TEST_F(BoosterTest, AShuffleKeepsAShownHint) {
    DirtyMahjongSerialize* board = playable(spacedRow(6), {1, 1, 2, 2, 3, 3});
    board->MumUseTips();
    std::vector<NodePlanPaddle*> shown;
    for (NodePlanPaddle* t : board->tiles)
        if (t->hintGlow) shown.push_back(t);
    ASSERT_EQ(shown.size(), 2u);
    scriptRandomDevice(boardtest::deviceValues(50));
    board->boosterTigerRefresh();
    advance(3);
    EXPECT_FALSE(board->isBusy());
    EXPECT_NE(shown[0]->hintGlow, nullptr);
    EXPECT_NE(shown[1]->hintGlow, nullptr);
}

TEST_F(BoosterTest, RevealShowsTheLockedLookAboveLevel30AfterASecondAndAHalf) {
    // Four tiles side by side: the middle two are blocked.
    DirtyMahjongSerialize* board = playable({boardtest::row(4)}, {1, 2, 2, 1}, 40);
    NodePlanPaddle* blocked = board->tiles[1];
    board->PollUpdateLocked(false);
    EXPECT_FALSE(blocked->locked);  // not shown before the reveal

    SupportBubblechicken* reveal = board->hud->revealButton();
    ASSERT_NE(reveal, nullptr);
    ASSERT_TRUE(tapNode(reveal->button));
    EXPECT_FALSE(reveal->usable);
    EXPECT_FALSE(reveal->button->isEnabled());  // for the rest of the level
    EXPECT_EQ(countPlayed("aab_pic_praise"), 1);
    advance(1.45);
    EXPECT_FALSE(blocked->locked);
    advance(0.1);
    EXPECT_TRUE(blocked->locked);
    EXPECT_FALSE(board->tiles[0]->locked);
    // The free tiles sparkle, the blocked ones do not.
    auto sparkles = [](NodePlanPaddle* t) {
        int n = 0;
        for (Node* c : t->getChildren()) n += dynamic_cast<Sprite*>(c) != nullptr && c->getLocalZOrder() == -2;
        return n;
    };
    EXPECT_EQ(sparkles(board->tiles[0]), 1);
    EXPECT_EQ(sparkles(blocked), 0);
}

// Each HUD button fires its booster on the running board and uses up one owned unit.
struct HudCase {
    GameItem item;
    const char* sound;
    bool busy;
    int pendingHints;
};

class HudBoosterTest : public BoosterTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(HudBoosterTest, TheButtonFiresItsBoosterAndChargesOneUnit) {
    const HudCase& c = GetParam();
    DirtyMahjongSerialize* board = playable(spacedRow(6), {1, 1, 2, 2, 3, 3}, 40);
    scriptRandomDevice(boardtest::deviceValues(50));
    SupportBubblechicken* button = hudButton(board, c.item);
    ASSERT_NE(button, nullptr);
    const int owned = PaletteRefresh::getAdverb(c.item);
    ASSERT_TRUE(tapNode(button->button));
    EXPECT_EQ(countPlayed(c.sound), 1);
    EXPECT_EQ(board->isBusy(), c.busy);
    EXPECT_EQ(board->pendingHints, c.pendingHints);
    EXPECT_EQ(PaletteRefresh::getAdverb(c.item), owned - 1);
    EXPECT_EQ(button->usable, c.item != ITEM_REVEAL);
}

INSTANTIATE_TEST_SUITE_P(AllFour, HudBoosterTest,
                         ::testing::Values(HudCase{ITEM_SHUFFLE, "aab_pri_though", true, 0},
                                           HudCase{ITEM_ROCKET, "aab_pol_telephone", true, 0},
                                           HudCase{ITEM_HINT, "aab_tak_palette", false, 1},
                                           HudCase{ITEM_REVEAL, "aab_pic_praise", false, 0}));
