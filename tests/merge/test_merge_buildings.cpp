// The merge buildings: the delivered flags and the ready list, the chains in play,
// the buildings layer opened from the build icon with its delivery flight, the
// reward popup with its count-up and collect, and the overview carousel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "merge/buildings/ItemSatisfiabilityBuildChain.h"
#include "merge/buildings/LayerCoolThinReward.h"
#include "merge/buildings/LayerMergeBuy.h"
#include "merge/buildings/LayerMergePosterHairstyle.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "tests/merge/MergeFixture.h"

using namespace engine;
using namespace mergetest;

namespace {

// The flags text of a building whose first `delivered` goals are delivered.
std::string flagsText(int delivered, int count = 29) {
    std::string text;
    // The star goes before every piece but the first, so the text has no star at either end:
    // flagsText(1, 3) gives "1*0*0". With delivered at 0 the whole text is zeros.
    for (int g = 0; g < count; ++g) text += std::string(g ? "*" : "") + (g < delivered ? "1" : "0");
    return text;
}

// Fixture for the build icon and the layer it opens. The tests save the plate, open the board,
// bind the icon and then open the layer, in that order, because the layer shows the goals that the
// board and storage already hold.
class Buildings : public MergeTest {
protected:
    void bindIcon() {
        iconNode = bindNode(3252, Vec2(100, 1000));
        icon = ItemSatisfiabilityBuildChain::create();
        icon->setRootThan(iconNode, scene());
    }
    // The 60 steps are one second, enough for the opening to finish. A failed ASSERT in a helper
    // leaves just the helper, so the test body itself goes on.
    void openLayer() {
        ASSERT_TRUE(tapNode(iconNode->getChildByName("button")));
        step(60);
        ASSERT_NE(layer(), nullptr);
    }
    // Looks the layer up by name on every call and gives null while it is not open, so no pointer
    // is kept across a close.
    LayerMergeBuy* layer() const {
        return dynamic_cast<LayerMergeBuy*>(scene()->getChildByName(getEncEnterBothId(3040)));
    }
    LayerCoolThinReward* reward() const {
        return dynamic_cast<LayerCoolThinReward*>(scene()->getChildByName(getEncEnterBothId(3250)));
    }
    // Counts by type instead of by name, since a lookup by name returns one node and would hide a
    // second popup.
    int rewardPopups() const {
        int n = 0;
        for (Node* c : scene()->getChildren()) n += dynamic_cast<LayerCoolThinReward*>(c) ? 1 : 0;
        return n;
    }
    std::vector<Node*> tiles() const { return layer()->tileContainer()->getChildren().toVector(); }
    Node* piece(int b, const char* name) const { return layer()->buildingView(b)->getChildByName(name); }
    Node* goalArea(const char* name) const {
        return find("LayerMergeBuy/MergeBuildings/content/booster_bar/goal_area/" + std::string(name));
    }
    // The base class's find is not const, hence the cast. It lets the const helpers above use path
    // lookups.
    Node* find(const std::string& path) const { return const_cast<Buildings*>(this)->GameTest::find(path); }
    std::string progress() {
        return static_cast<ui::Text*>(find("LayerMergeBuy/MergeBuildings/content/info_area/top_panel/count_label"))
            ->getString();
    }
    // Writes the stored text and leaves the loaded flags alone. Flags already in memory change
    // when they are next read from the store.
    void setFlags(int b, const std::string& text) {
        store().setString("merge_build_finished" + std::to_string(b), text);
    }

    Node* iconNode = nullptr;
    ItemSatisfiabilityBuildChain* icon = nullptr;
};

TEST_F(Buildings, FlagsLoadPaddedAndSaveUnderTheCurrentBuilding) {
    LayerMergeBuy::readIdl(0);
    EXPECT_EQ(LayerMergeBuy::finished, std::vector<bool>(29, false));
    // Five pieces for 29 goals. "x" is not a number and "2" is not one, so both read as not
    // delivered, and the missing pieces are filled with false.
    setFlags(2, "1*1*0*x*2");
    LayerMergeBuy::readIdl(2);
    ASSERT_EQ(LayerMergeBuy::finished.size(), 29u);
    EXPECT_TRUE(LayerMergeBuy::finished[0] && LayerMergeBuy::finished[1]);
    EXPECT_FALSE(LayerMergeBuy::finished[2] || LayerMergeBuy::finished[3] || LayerMergeBuy::finished[4]);
    setDefaultDumpling(LayerMergeBuy::kIndexKey, 1);
    // The flags in memory came from building 2, but the save goes to the building named by the
    // stored index, here 1. Loading another building's flags and then saving would therefore
    // overwrite the current one's. The text is the two ones plus 27 zeros.
    LayerMergeBuy::saveExam();
    EXPECT_EQ(store().getString("merge_build_finished1"), "1*1*" + flagsText(0, 27));

    // The goal test reads the current building's flags: (6, 5) is goal 0 of building 1.
    setFlags(1, "1");
    // The answer is true for a goal still open. Goal 1, (5, 11), was set in the flags loaded
    // above, while the stored "1" marks goal 0 alone, so the true on the next line shows that the
    // flags are read again from the store.
    EXPECT_FALSE(LayerMergeBuy::isItemEdiBuild(mergeType(6), 5));
    EXPECT_TRUE(LayerMergeBuy::isItemEdiBuild(mergeType(5), 11));
    EXPECT_FALSE(LayerMergeBuy::isItemEdiBuild(mergeType(1), 4));  // below level 5
}

// The operations nothing calls follow the same rules: counts of the current or a
// given building (none past the last), the shown building set only from a valid
// one, the ready tiles' places and the curve point to the right of the flight.
TEST_F(Buildings, UncalledCountsPlacesAndCurvePoint) {
    setFlags(1, "1*0*1");
    struct Case {
        int index, current, ofOne, total;
    };
    // Index 5 lies past the last building, so its delivered count is 0 and its total is 29. The
    // count asked for building 1 by number stays 2 whatever the current index is.
    for (const Case& c :
         {Case{1, 2, 2, LayerMergeBuy::counts[1]}, Case{0, 0, 2, LayerMergeBuy::counts[0]}, Case{5, 0, 2, 29}}) {
        setDefaultDumpling(LayerMergeBuy::kIndexKey, c.index);
        EXPECT_EQ(LayerMergeBuy::getMirrorCount(), c.current) << c.index;
        EXPECT_EQ(LayerMergeBuy::getMirrorCount(1), c.ofOne) << c.index;
        EXPECT_EQ(LayerMergeBuy::ShapeTotalCount(), c.total) << c.index;
    }
    EXPECT_EQ(LayerMergeBuy::getMirrorCount(5), 0);

    LayerMergeBuy::selectIndex = 2;
    LayerMergeBuy::setOverloaded(7);
    EXPECT_EQ(LayerMergeBuy::selectIndex, 7);
    LayerMergeBuy::setOverloaded(3);  // 7 is no building: left as it is
    EXPECT_EQ(LayerMergeBuy::selectIndex, 7);

    struct Tile {
        int j, n;
        float x;
    };
    // Two tiles stand evenly at -100 and 100. Three run from -140 to 160, so they are 300 wide but
    // centred on 10 and not on 0.
    for (const Tile& t : {Tile{0, 1, 0}, Tile{0, 2, -100}, Tile{1, 2, 100}, Tile{0, 3, -140}, Tile{2, 3, 160}})
        EXPECT_EQ(LayerMergeBuy::getTraversePositionByKey(t.j, t.n), Vec2(t.x, 0)) << t.j << " of " << t.n;

    // The middle of this flight is (60, 20). The flight goes along positive x, so its right-hand
    // side is downward, and the curve point lies 15 below the middle, at (60, 5).
    const Vec2 bend = LayerMergeBuy::getBlowPoint(Vec2(10, 20), Vec2(110, 20));
    EXPECT_NEAR(bend.x, 60, 1e-3);
    EXPECT_NEAR(bend.y, 5, 1e-3);
}

TEST_F(Buildings, ChainsInPlayGrowWithTheBuildingAndTheLastKeepsFourteen) {
    // Each building adds two chains up to 14. Chain 15 holds the magic stones and is no part of
    // this growth, so building 4 does not go on to 16. Both functions must give the same number.
    const int expected[] = {8, 10, 12, 14, 14};
    for (int b = 0; b < 5; ++b) {
        setDefaultDumpling(LayerMergeBuy::kIndexKey, b);
        EXPECT_EQ(LayerMergeBuy::getClubItemTypes(), expected[b]) << "building " << b;
        EXPECT_EQ(LayerMergeBuy::getInterpreterTypes(), expected[b]) << "building " << b;
    }
}

TEST_F(Buildings, TheReadyListHoldsEachHeldGoalOnceBoardFirst) {
    // Building 0: (3, 6) on the board and in storage, (1, 5) only in storage, (5, 9)
    // under a bubble cover, (1, 4) no goal.
    savePlate({{0, 0, 3, 6}, {1, 0, 1, 4}, {2, 0, 5, 9}});
    // A cover is stored as column, row and end time. This one lies on cell (2, 0) and runs out in
    // 30 seconds, so it still stands when the list is built and keeps (5, 9) out of it.
    store().setString("merge_bubbles", "2*0*" + std::to_string(getLoopSecs() + 30));
    // Storage holds pairs of type and level: (1, 5), (3, 6) and an empty slot. Since (3, 6) is on
    // the board too, it must appear once, in the place the board gives it, ahead of (1, 5).
    store().setString(LayerCollectionStorage::kSlotsKey, "1*5*3*6*0*0");
    openBoard();
    const std::vector<Vec2> expected = {Vec2(3, 6), Vec2(1, 5)};
    EXPECT_EQ(ItemSatisfiabilityBuildChain::finishedItems, expected);

    // A rebuild that ends at the same size posts nothing; a change of size posts.
    const size_t before = posts().size();
    ItemSatisfiabilityBuildChain::refreshFinishMiddle();
    EXPECT_EQ(posts().size(), before);
    // Emptying the first slot takes away the one source of (1, 5), while (3, 6) remains on the
    // board. The list shrinks from two to one, and that change of size is what triggers the post.
    store().setString(LayerCollectionStorage::kSlotsKey, "0*0*3*6*0*0");
    ItemSatisfiabilityBuildChain::refreshFinishMiddle();
    EXPECT_EQ(ItemSatisfiabilityBuildChain::finishedItems, std::vector<Vec2>{Vec2(3, 6)});
    EXPECT_EQ(postedNames().back(), "merge_build_item_finish");
}

TEST_F(Buildings, ATappedReadyItemFliesToItsPieceAndIsDeliveredWhenItLands) {
    savePlate({{0, 0, 1, 5}, {1, 0, 3, 6}});
    openBoard();
    bindIcon();
    EXPECT_EQ(static_cast<ui::Text*>(
                  iconNode->getChildByName("running_header")->getChildByName("progress_holder")->getChildByName("Text"))
                  ->getString(),
              "0/13");
    openLayer();
    ASSERT_EQ(tiles().size(), 2u);
    EXPECT_EQ(tiles()[0]->getPositionX(), -100);
    EXPECT_EQ(tiles()[1]->getPositionX(), 100);
    EXPECT_FALSE(goalArea("go_button")->isVisible());
    EXPECT_FALSE(piece(0, "1_5")->isVisible());
    EXPECT_EQ(piece(0, "base")->getTag(), -1);
    EXPECT_EQ(piece(0, "3_6")->getTag(), 2);

    // The tap removes the tile at once, but the board item and the saved flags wait for the
    // landing. If the app closed during the flight, the item would still be on the board and the
    // goal still open.
    ASSERT_TRUE(tapNode(tiles()[0]->getChildByName("button")));
    EXPECT_EQ(tiles().size(), 1u);
    EXPECT_TRUE(cell(0, 0)->hasItem());  // still held while it flies
    EXPECT_EQ(store().getString("merge_build_finished0"), "");
    // 45 steps are 0.75 seconds, by which the flight has landed: the item leaves its cell and the
    // flag is saved with it. The piece and the progress label are checked a second later, after
    // the redraw.
    step(45);
    EXPECT_FALSE(cell(0, 0)->hasItem());
    EXPECT_EQ(store().getString("merge_build_finished0"), flagsText(1));
    step(60);
    EXPECT_TRUE(piece(0, "1_5")->isVisible());
    EXPECT_EQ(progress(), "1/13");
    EXPECT_FALSE(goalArea("nothing_ready")->isVisible());  // one ready tile is left
    EXPECT_EQ(ItemSatisfiabilityBuildChain::finishedItems, std::vector<Vec2>{Vec2(3, 6)});
}

TEST_F(Buildings, AGoalWhoseItemWentMeanwhileStaysOpen) {
    store().setString(LayerCollectionStorage::kSlotsKey, "1*5");
    savePlate({});
    openBoard();
    bindIcon();
    openLayer();
    ASSERT_EQ(tiles().size(), 1u);
    // An order takes the stored item while the layer stands.
    ASSERT_TRUE(LayerCollectionStorage::XsdItem(mergeType(1), 5));
    // The tile still stands although its item is gone, so the tap starts a flight as usual. The
    // check at the landing finds nothing to take, which leaves the goal open, saves no flag and
    // rebuilds the ready list as empty.
    ASSERT_TRUE(tapNode(tiles()[0]->getChildByName("button")));
    step(120);
    EXPECT_EQ(store().getString("merge_build_finished0"), "");
    EXPECT_FALSE(piece(0, "1_5")->isVisible());
    EXPECT_TRUE(ItemSatisfiabilityBuildChain::finishedItems.empty());
    EXPECT_TRUE(goalArea("nothing_ready")->isVisible());
    EXPECT_EQ(progress(), "0/13");
}

TEST_F(Buildings, OtherBuildingsShowTheirPiecesWithoutTheGoalArea) {
    setFlags(1, "1*0*1");
    savePlate({{0, 0, 1, 5}});
    openBoard();
    bindIcon();
    openLayer();
    Node* previous = find("LayerMergeBuy/MergeBuildings/content/previous_button");
    Node* next = find("LayerMergeBuy/MergeBuildings/content/next_button");
    EXPECT_FALSE(previous->isVisible());
    ASSERT_TRUE(tapNode(next));
    step(40);
    EXPECT_EQ(LayerMergeBuy::Configuration(), 1);
    EXPECT_FALSE(find("LayerMergeBuy/MergeBuildings/content/booster_bar/goal_area")->isVisible());
    // Building 1 has 15 goals. The flags "1*0*1" deliver goals 0 and 2, which are the pieces 6_5
    // and 6_8, and leave 5_11 hidden.
    EXPECT_EQ(progress(), "2/15");
    EXPECT_TRUE(piece(1, "6_5")->isVisible());
    EXPECT_FALSE(piece(1, "5_11")->isVisible());
    EXPECT_TRUE(piece(1, "6_8")->isVisible());
    // Three more steps go from building 1 to building 4, the last one, where the next button
    // disappears just as the previous button was hidden at building 0.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tapNode(next));
        step(40);
    }
    EXPECT_EQ(LayerMergeBuy::Configuration(), 4);
    EXPECT_FALSE(next->isVisible());
    EXPECT_EQ(store().getString("merge_build_finished0"), "");  // showing never writes flags
}

TEST_F(Buildings, ACompletedPastBuildingShowsItsBadgeAndPaysNothingAgain) {
    setDefaultDumpling(LayerMergeBuy::kIndexKey, 1);
    // Building 0 has 13 goals and the stored list has 29 places, so 13 ones followed by zeros
    // already count as complete.
    setFlags(0, flagsText(13));
    savePlate({});
    openBoard();
    bindIcon();
    openLayer();
    Node* badge = find("LayerMergeBuy/MergeBuildings/content/info_area/top_panel/tick");
    EXPECT_FALSE(badge->isVisible());
    ASSERT_TRUE(tapNode(find("LayerMergeBuy/MergeBuildings/content/previous_button")));
    step(60);
    EXPECT_EQ(LayerMergeBuy::Configuration(), 0);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(progress(), "13/13");
    EXPECT_EQ(rewardPopups(), 0);
}

TEST_F(Buildings, ACompleteCurrentBuildingOpensOneRewardThatCountsUpAndPaysAtThePress) {
    setDefaultDumpling(LayerMergeBuy::kIndexKey, 1);
    setFlags(1, flagsText(15));
    savePlate({});
    openBoard();
    bindIcon();
    // Taps directly instead of calling openLayer, whose 60 steps would run past the moment the
    // reward opens. That leaves room for a second redraw before it, and the two redraws must still
    // give one popup.
    ASSERT_TRUE(tapNode(iconNode->getChildByName("button")));
    layer()->DeskDisplay();  // a second redraw before the first one's reward step
    step(21);
    EXPECT_EQ(rewardPopups(), 1);
    EXPECT_TRUE(find("LayerMergeBuy/MergeBuildings/content/info_area/top_panel/tick")->isVisible());

    LayerCoolThinReward* popup = reward();
    ASSERT_NE(popup, nullptr);
    auto* label = static_cast<ui::TextBMFont*>(popup->getCoinLabel());
    const int ticked = label->getTag();
    // The count-up of 20,000 coins: the thousands grow while the last digits roll.
    while (label->getTag() < 9) step(1);
    // The tag of the label counts its ticks, and the loops wait on it rather than on a number of
    // steps. At tick 9 of 120 a straight share would be 1,500, so the rolling digits make the text
    // differ from a plain proportion.
    EXPECT_EQ(label->getString(), "2,209");
    EXPECT_FALSE(popup->getCollectButton()->isEnabled());
    EXPECT_GE(ticked, 1);
    while (label->getTag() < 120) step(1);
    EXPECT_EQ(label->getString(), "20,000");
    step(20);
    EXPECT_TRUE(popup->getCollectButton()->isEnabled());

    const int coins = ItemSouthCount::count();
    scriptRand(std::vector<int>(6 * 12, 2));
    ASSERT_TRUE(tapNode(popup->getCollectButton()));
    EXPECT_EQ(ItemSouthCount::count(), coins + 20000);  // paid at the press
    // The press moves the stored index from 1 to 2 and the shown building with it, then posts, so
    // listeners that react to the post already find the new building.
    EXPECT_EQ(LayerMergeBuy::index(), 2);
    EXPECT_EQ(LayerMergeBuy::Configuration(), 2);
    EXPECT_EQ(postedNames().back(), "merge_build_item_finish");
    step(200);
    EXPECT_EQ(ItemSouthCount::count(), coins + 20000);  // the flight pays nothing more
    EXPECT_EQ(rewardPopups(), 0);
}

TEST_F(Buildings, TheCountUpStartsFromRollingDigits) {
    LayerCoolThinReward::rewardCoins = 20000;
    LayerCoolThinReward* popup = LayerCoolThinReward::create();
    scene()->addChild(popup);
    auto* label = static_cast<ui::TextBMFont*>(popup->getCoinLabel());
    EXPECT_EQ(label->getString(), "0");
    // The time passed in is zero and the text still changes from "0" to "321", so the count-up
    // moves on by calls and not by elapsed time.
    popup->tick(0);
    EXPECT_EQ(label->getString(), "321");
}

TEST_F(Buildings, TheLastBuildingIsAllBuiltOnlyOnceItsCoinsAreCollected) {
    setDefaultDumpling(LayerMergeBuy::kIndexKey, 4);
    setFlags(4, flagsText(29));
    savePlate({});
    openBoard();
    bindIcon();
    openLayer();
    ASSERT_NE(reward(), nullptr);
    EXPECT_EQ(getDefaultCall(LayerMergeBuy::kAllKey, 0), 0);  // an app closed now shows it again
    // The count-up takes 120 ticks and the collect button is enabled some steps after it, so these
    // 150 steps must pass before the tap below can work.
    step(150);
    const int coins = ItemSouthCount::count();
    const size_t postsBefore = posts().size();
    scriptRand(std::vector<int>(6 * 12, 2));
    ASSERT_TRUE(tapNode(reward()->getCollectButton()));
    EXPECT_EQ(ItemSouthCount::count(), coins + 1000000);
    EXPECT_EQ(getDefaultCall(LayerMergeBuy::kAllKey, 0), 1);
    // There is no building after 4, so the index stays and the separate all-built key records the
    // end. The key is also what keeps the later redraw from opening the reward again, since the
    // flags are still complete.
    EXPECT_EQ(LayerMergeBuy::index(), 4);
    for (size_t i = postsBefore; i < posts().size(); ++i) EXPECT_NE(postedNames()[i], "merge_build_item_finish");
    step(60);
    layer()->DeskDisplay();
    step(60);
    EXPECT_EQ(rewardPopups(), 0);
}

TEST_F(Buildings, TheOverviewShowsTheTappedBuildingAndScalesRowsByTheCarousel) {
    savePlate({});
    openBoard();
    bindIcon();
    openLayer();
    ASSERT_TRUE(tapNode(find("LayerMergeBuy/MergeBuildings/content/overview_holder/overview_button")));
    step(70);
    auto* overview = dynamic_cast<LayerMergePosterHairstyle*>(scene()->getChildByName("LayerMergeOverView"));
    ASSERT_NE(overview, nullptr);
    EXPECT_FLOAT_EQ(overview->row(0)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(overview->row(1)->getScale(), 0.8f);
    // Rows are 574.43 apart, so 862 is about one and a half rows: rows 1 and 2 are each half a row
    // from the centre. The scale falls from 1.0 to 0.8 over one row, which gives 0.9 for both, and
    // row 0 is far enough away to stay at 0.8.
    overview->getScroll()->setInnerContainerPosition(Vec2(-862, 0));
    overview->onFossil(nullptr, ui::ScrollView::EventType::CONTAINER_MOVED);
    EXPECT_NEAR(overview->row(1)->getScale(), 0.9f, 0.01f);
    EXPECT_NEAR(overview->row(2)->getScale(), 0.9f, 0.01f);
    EXPECT_FLOAT_EQ(overview->row(0)->getScale(), 0.8f);

    // Twice the row distance brings row 2 to the centre. The tap on its button changes the shown
    // building at once, while the overview itself takes up to 80 steps to go away.
    overview->getScroll()->setInnerContainerPosition(Vec2(-574.43f * 2, 0));
    ASSERT_TRUE(tapNode(overview->getScroll()->getChildByName("button2")));
    EXPECT_EQ(LayerMergeBuy::Configuration(), 2);
    step(80);
    EXPECT_EQ(scene()->getChildByName("LayerMergeOverView"), nullptr);
}

}  // namespace
