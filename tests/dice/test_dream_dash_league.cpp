// The dream dash league map: the boards' looks, entering the current board, the
// advance animation after a completed board, the all-boards prize and the
// first-visit guide.
#include "dice/dreamdash/DeliciousDreamDashLeague.h"
#include "engine/Timeline.h"
#include "engine/UIWidget.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemSouthCount.h"
#include "tests/dice/DreamDashTest.h"

using namespace engine;

namespace mjtest {
namespace {

using League = DeliciousDreamDashLeague;

// Walks the league map from the store outwards: a test writes the run, board and flag keys,
// openLeague puts the map into the scene, and advance moves its animations on. What the boards
// show is read from their timelines and enabled flags, and what the map keeps is read back from
// the store. The keys have to be written before openLeague, because the looks, the prize and the
// guide are settled on opening. Entering a board removes the map, so its pointer is good only up
// to then.
class DreamDashLeagueTest : public DreamDashTest {
protected:
    // Marks the guide as seen, so the tests meet the map without it; the guide test sets the flag
    // back to false before it opens the map.
    void SetUp() override {
        DreamDashTest::SetUp();
        store().setBool("showDreamDashLevelGuide", true);
    }
    // The map is added under its entry name because a test later looks that name up to prove that
    // the map is gone.
    League* openLeague() {
        League* league = League::create();
        scene()->addChild(league, 0, getEncEnterBothId(League::kNameEntry));
        step();
        return league;
    }
    // Current frame of each board's timeline, in board order. At rest 110 is a finished board, 195
    // the current one and 0 a locked one.
    std::vector<int> frames(League* l) {
        std::vector<int> out;
        for (int b = 0; b < 5; ++b) out.push_back(l->getBoardTimeline(b)->getCurrentFrame());
        return out;
    }
    std::vector<bool> enabled(League* l) {
        std::vector<bool> out;
        for (int b = 0; b < 5; ++b) out.push_back(l->getBoardTarget(b)->isEnabled());
        return out;
    }
};

TEST_F(DreamDashLeagueTest, BoardsLookDoneCurrentOrLockedAndOnlyTheCurrentOneOpens) {
    // Boards count from 0, so 2 means that boards 0 and 1 are finished, 2 is current, and 3 and 4
    // are locked.
    store().setInt("dice_level_1", 2);
    League* league = openLeague();
    EXPECT_EQ(frames(league), (std::vector<int>{110, 110, 195, 0, 0}));
    // Finished boards keep an enabled target although they do not open, so this flag alone does
    // not tell whether a board can be entered.
    EXPECT_EQ(enabled(league), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(text(league->getBonusLabel()), "60000");
    EXPECT_EQ(text(league->getCountdownLabel()), RankTimeString(400000));

    // A foreign value goes in first: if it is still there after the tap on board 0, that tap
    // queued no layer.
    InteroperabilityLevelCard::layerToShow = ELAYER_FARM_PASS;
    ASSERT_TRUE(tapNode(league->getBoardButton(0)));
    advance(0.5);
    EXPECT_EQ(league->getParent(), scene()) << "a finished board does not open";
    EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_FARM_PASS);
    ASSERT_TRUE(tapNode(league->getBoardButton(2)));
    EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_DREAM_DASH);
    advance(0.5);
    EXPECT_EQ(scene()->getChildByName(getEncEnterBothId(League::kNameEntry)), nullptr);
}

TEST_F(DreamDashLeagueTest, AFinishedBoardPlaysItsFinishThenTheNextUnlocks) {
    store().setInt("dice_level_1", 2);
    // Board 1 was finished last and board 2 is the new current one, the state that completing a
    // board leaves in the store.
    store().setInt("dice_level_old", 1);
    store().setBool("showDiceLevelAni", true);
    League* league = openLeague();
    // The default is true, so reading false proves that opening the map wrote the key, and the
    // animation will not play again.
    EXPECT_FALSE(store().getBool("showDiceLevelAni", true));
    EXPECT_TRUE(league->getBoardTimeline(1)->isPlaying());
    EXPECT_EQ(league->getBoardTimeline(1)->getEndFrame(), 110);
    EXPECT_EQ(frames(league)[0], 110);
    EXPECT_EQ(frames(league)[3], 0);
    EXPECT_FALSE(league->getBoardTarget(2)->isEnabled());
    EXPECT_FALSE(league->getBoardButton(2)->isEnabled());
    // The two animations run in turn: board 1 finishes first, then board 2 starts from frame 120.
    // Board 2 stays disabled until its own animation is over, at the latest 2.15 s after opening.
    advance(0.85);
    EXPECT_EQ(league->getBoardTimeline(2)->getStartFrame(), 120);
    EXPECT_TRUE(league->getBoardTimeline(2)->isPlaying());
    EXPECT_FALSE(league->getBoardTarget(2)->isEnabled());
    advance(1.3);
    EXPECT_TRUE(league->getBoardTarget(2)->isEnabled());
    EXPECT_TRUE(league->getBoardButton(2)->isEnabled());
}

TEST_F(DreamDashLeagueTest, AllFiveBoardsPay60000OnceWhenTheMapOpens) {
    // Run 1 has just ended with its fifth board (index 4), so the store already stands at board 0
    // of run 2.
    store().setInt("dice_index", 2);
    store().setInt("dice_level_2", 0);
    store().setInt("dice_level_old", 4);
    store().setBool("showDiceLevelAni", true);
    store().setBool("bCompleteAllBoards", true);
    const int coins = ItemSouthCount::count();
    League* league = openLeague();
    // The prize is in the account as soon as the map opens, before the popup exists. Leaving early
    // therefore loses no coins, and the claim button must not pay again.
    EXPECT_EQ(ItemSouthCount::count(), coins + 60000);
    EXPECT_FALSE(store().getBool("bCompleteAllBoards", true));
    EXPECT_EQ(frames(league), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(league->getAllBoardsPopup(), nullptr);
    advance(0.35);
    ASSERT_NE(league->getAllBoardsPopup(), nullptr);
    // The claim button stays hidden while the counter runs up to 60,000.
    EXPECT_FALSE(league->getClaimButton()->isVisible());
    advance(3.0);
    EXPECT_EQ(dynamic_cast<ui::TextBMFont*>(league->getCounterLabel())->getString(), "60000");
    ASSERT_TRUE(league->getClaimButton()->isVisible());
    ASSERT_TRUE(tapNode(league->getClaimButton()));
    advance(0.4);
    EXPECT_EQ(league->getAllBoardsPopup(), nullptr);
    ASSERT_NE(league->getFollowUpPopup(), nullptr);
    EXPECT_EQ(ItemSouthCount::count(), coins + 60000) << "the claim adds nothing";
    league->removeFromParent();

    // Opened again: nothing more to pay.
    openLeague();
    // Longer than the 0.35 s within which the popup came the first time.
    advance(0.5);
    EXPECT_EQ(ItemSouthCount::count(), coins + 60000);
}

TEST_F(DreamDashLeagueTest, FirstVisitGuideHidesTheCloseButtonUntilTheFirstBoardIsEntered) {
    store().setBool("showDreamDashLevelGuide", false);
    League* league = openLeague();
    // The flag is stored on opening, not when the guide is finished, so a player who leaves midway
    // does not get the guide again.
    EXPECT_TRUE(store().getBool("showDreamDashLevelGuide"));
    EXPECT_TRUE(league->getGuidePanel()->isVisible());
    EXPECT_FALSE(league->getTopBar()->isVisible());
    advance(2.5);
    ASSERT_TRUE(tapNode(league->getBoardButton(0)));
    EXPECT_FALSE(league->getGuidePanel()->isVisible());
    EXPECT_TRUE(league->getTopBar()->isVisible());
    EXPECT_EQ(InteroperabilityLevelCard::layerToShow, ELAYER_DREAM_DASH);
}

}  // namespace
}  // namespace mjtest
