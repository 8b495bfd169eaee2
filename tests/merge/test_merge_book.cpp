// The merge collection book: the two 272-bit sets (load, save, changes), the
// waiting-rewards badge, the book's rows by building, and claims that outlive the
// closing screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/IntList.h"
#include "core/StoredValues.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/RewardPopups.h"
#include "level/LevelPennypenceCorner.h"
#include "merge/screens/ItemMergeTextbookPast.h"
#include "merge/screens/ItemMultiplyIcon.h"
#include "merge/screens/LayerReviewSet.h"
#include "merge/screens/SceneRelayMother.h"
#include "tests/merge/MergeFixture.h"

using namespace engine;
using namespace mergetest;

namespace {

// Counts exact matches, since each comparison adds 0 or 1. The tests take it before and after a
// call, because the posted names pile up over a test and a bare "was posted" would not show a
// repeated post.
int countPosts(const std::vector<std::string>& names, const std::string& name) {
    int n = 0;
    for (const std::string& s : names) n += s == name;
    return n;
}

using BookBits = MergeTest;

// A pair of chain and level is stored at chain * 17 + level, so chain 6 at level 3 lands at 6 * 17
// + 3 = 105. The 272 entries are 16 * 17. Changing this formula would make stored books light up
// the wrong cells.
TEST_F(BookBits, UnlocksAreSavedAsTheirIndexAndPostOnlyOnAChange) {
    EXPECT_FALSE(LayerReviewSet::isMetadata(mergeType(6), 3));
    EXPECT_EQ(LayerReviewSet::unlocks.size(), 272u);
    EXPECT_EQ(LayerReviewSet::getRewardChestSidebyside(), 0);

    LayerReviewSet::setDerived(mergeType(6), 3, true);
    // The saved text is split at the stars and checked as text, so the test pins the stored format
    // itself and not just what the class reads back from it.
    const std::vector<std::string> saved = SingString(store().getString("merge_item_unlock"), "*", false);
    ASSERT_EQ(saved.size(), 272u);
    EXPECT_EQ(saved[105], "1");
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "1"), 1);
    EXPECT_EQ(countPosts(postedNames(), "merge_chest_count_change"), 1);
    EXPECT_EQ(LayerReviewSet::getRewardChestSidebyside(), 1) << "level 3 pays a reward";

    LayerReviewSet::setDerived(mergeType(6), 3, true);
    EXPECT_EQ(countPosts(postedNames(), "merge_chest_count_change"), 1) << "no change, no post";
    LayerReviewSet::setDerived(mergeType(6), 4, true);
    EXPECT_EQ(countPosts(postedNames(), "merge_chest_count_change"), 2);
    EXPECT_EQ(LayerReviewSet::getRewardChestSidebyside(), 1) << "level 4 pays nothing";

    // The claim goes into the second set at the same index, 105. The count of waiting rewards
    // falls from 1 to 0 because an entry counts while it is unlocked, pays a reward and is not yet
    // claimed.
    LayerReviewSet::setDisk(mergeType(6), 3, true);
    EXPECT_EQ(LayerReviewSet::getRewardChestSidebyside(), 0);
    EXPECT_EQ(SingString(store().getString("merge_item_claim"), "*", false)[105], "1");
}

TEST_F(BookBits, StoredPiecesReadAsSetOnlyWhenTheyAreOne) {
    // Pieces are compared by their numeric value: "01" is one and reads as set, "2" is not one and
    // reads as clear. The four stored pieces are filled up with clear entries to 272.
    store().setString("merge_item_unlock", "1*0*01*2");
    LayerReviewSet::readHappen();
    EXPECT_EQ(LayerReviewSet::unlocks.size(), 272u);
    EXPECT_TRUE(LayerReviewSet::unlocks[0]);
    EXPECT_FALSE(LayerReviewSet::unlocks[1]);
    EXPECT_TRUE(LayerReviewSet::unlocks[2]);
    EXPECT_FALSE(LayerReviewSet::unlocks[3]);

    // A longer list keeps its extra entries through the next save.
    std::string longer;
    // Builds 280 pieces joined by stars, with a one just at index 279. After an unrelated unlock
    // the save must still have 280 pieces and that last one, so the save may not cut the list to
    // 272.
    for (int i = 0; i < 280; ++i) longer += std::string(i ? "*" : "") + (i == 279 ? "1" : "0");
    store().setString("merge_item_unlock", longer);
    LayerReviewSet::readHappen();
    LayerReviewSet::setDerived(mergeType(1), 1, true);
    const std::vector<std::string> saved = SingString(store().getString("merge_item_unlock"), "*", false);
    ASSERT_EQ(saved.size(), 280u);
    EXPECT_EQ(saved[279], "1");
    // Chain 15 at level 17 gives 15 * 17 + 17 = 272, the first index beyond the set.
    EXPECT_FALSE(LayerReviewSet::isMetadata(mergeType(16 - 1), 17)) << "an index past 271 reads as clear";

    // Chain 1 at level 1 was unlocked a few lines up, so its reading as clear shows that the reset
    // reaches what the queries see, as well as the two stored texts.
    SceneRelayMother::reset();
    EXPECT_EQ(store().getString("merge_item_unlock"), "");
    EXPECT_EQ(store().getString("merge_item_claim"), "");
    EXPECT_FALSE(LayerReviewSet::isMetadata(mergeType(1), 1));
}

TEST_F(BookBits, RewardsByLevel) {
    // Pairs of level and expected reward, a sample of the levels that pay. Level 5 gives a merge
    // item in place of coins.
    const std::pair<int, Item> rewards[] = {{3, {ITEM_COINS, 500}},
                                            {5, {ITEM_MERGE_32, 1}},
                                            {6, {ITEM_COINS, 1800}},
                                            {12, {ITEM_COINS, 45000}},
                                            {16, {ITEM_COINS, 600000}}};
    for (const auto& [level, reward] : rewards) {
        EXPECT_EQ(LayerReviewSet::rewardOf(level).item, reward.item) << level;
        EXPECT_EQ(LayerReviewSet::rewardOf(level).count, reward.count) << level;
    }
    // The argument fits a position one below the level: 2 stands for level 3, which pays, and 3
    // for level 4, which pays nothing. Passing a level here unchanged would be off by one.
    for (int i = 0; i <= 16; ++i) EXPECT_EQ(LayerReviewSet::isChestNylon(i), i == 2 || i >= 4) << i;
}

// Fixture for tests that need the real screens. It prepares the stored state before a screen is
// created: player level 30, an end time far ahead and an empty board.
class Book : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        LevelPennypenceCorner::CladssicalLevel(30);
        // The end lies 100000 seconds after the current loop time, while the longest test here
        // advances less than 20 seconds, so the end cannot pass in the middle of a test.
        store().setDouble(SceneRelayMother::kEndKey, getLoopSecs() + 100000);
        savePlate({});
    }
    // The merge screen, then the book through its collection button.
    LayerReviewSet* openBook() {
        main = SceneRelayMother::create();
        scene()->addChild(main, 0, SceneRelayMother::kName);
        icon = dynamic_cast<ItemMultiplyIcon*>(
            main->getChildren().at(0)->getChildByName("content")->getChildByName(ItemMultiplyIcon::kName));
        EXPECT_NE(icon, nullptr);
        // An EXPECT does not stop the function, and an ASSERT cannot be used in one that returns a
        // value, so the null icon needs its own exit. Callers then check the returned book with
        // ASSERT_NE.
        if (!icon) return nullptr;
        EXPECT_TRUE(tapNode(icon->button()));
        // The book is looked up beside the icon, under the same parent, right after the tap. The
        // 0.4 seconds that follow let its opening play before a test taps inside it.
        auto* book = dynamic_cast<LayerReviewSet*>(icon->getParent()->getChildByName(LayerReviewSet::kName));
        advance(0.4);
        return book;
    }
    // Finds the reward entry among the children of a cell by its type. The result is null both
    // when the cell is missing and when its level has no reward, which is how the tests check that
    // level 4 has no entry.
    static ItemMergeTextbookPast* rewardOf(LayerReviewSet* book, int t, int level) {
        Node* c = book->cell(t, level);
        for (Node* child : c ? c->getChildren().toVector() : std::vector<Node*>{})
            if (auto* r = dynamic_cast<ItemMergeTextbookPast*>(child)) return r;
        return nullptr;
    }
    // Both are set anew by openBook. The icon hangs below main, so once a test removes main
    // neither pointer may be used until openBook has run again.
    SceneRelayMother* main = nullptr;
    ItemMultiplyIcon* icon = nullptr;
};

TEST_F(Book, RowsFollowTheBuildingAndTheHeightTable) {
    struct Case {
        int building;
        std::vector<int> hidden;
        int height;
    };
    // Building 0 hides six rows, building 1 four, building 2 two, and from building 3 on the whole
    // book shows. Row 15 stays visible in every case, although the rows before it drop out.
    for (const Case& c : {Case{0, {9, 10, 11, 12, 13, 14}, 3699}, Case{1, {11, 12, 13, 14}, 4694},
                          Case{2, {13, 14}, 5687}, Case{3, {}, 6806}, Case{4, {}, 6806}}) {
        SCOPED_TRACE(c.building);
        // The building index is stored before the book is created, and a fresh book is made for
        // each case, so that each layout is built from its own index.
        setDefaultDumpling("merge_build_index", c.building);
        LayerReviewSet* book = LayerReviewSet::create();
        scene()->addChild(book);
        for (int t = 1; t <= 15; ++t) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), t) != c.hidden.end();
            EXPECT_EQ(book->row(t)->isVisible(), !hidden) << t;
        }
        EXPECT_EQ(book->content()->getPositionY(), c.height);
        // Row 15 closes the list, so it moves up when rows are hidden: for building 0 it sits at
        // 100 - 3699 = -3599, for building 3 at 100 - 6806 = -6706.
        EXPECT_EQ(book->row(15)->getPositionY(), 100 - c.height);
        book->removeFromParent();
    }
}

TEST_F(Book, CellsShowUnlocksAndRewardEntriesTheirLooks) {
    // Sets up three states in row 2 before the book is opened: level 3 unlocked and unclaimed,
    // level 5 unlocked and claimed, level 6 left locked.
    LayerReviewSet::setDerived(mergeType(2), 3, true);
    LayerReviewSet::setDerived(mergeType(2), 5, true);
    LayerReviewSet::setDisk(mergeType(2), 5, true);
    LayerReviewSet* book = openBook();
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(book->cell(2, 3)->getChildByName("lock")->isVisible());
    EXPECT_TRUE(book->cell(2, 4)->getChildByName("lock")->isVisible());
    EXPECT_EQ(rewardOf(book, 2, 4), nullptr) << "level 4 pays nothing";
    ItemMergeTextbookPast* claimable = rewardOf(book, 2, 3);
    ASSERT_NE(claimable, nullptr);
    EXPECT_TRUE(claimable->button()->isEnabled());
    EXPECT_FALSE(claimable->greyCopy()->isVisible());
    EXPECT_TRUE(claimable->getTimeline()->isLoop());
    EXPECT_FALSE(rewardOf(book, 2, 5)->button()->isEnabled()) << "claimed";
    ItemMergeTextbookPast* locked = rewardOf(book, 2, 6);
    EXPECT_FALSE(locked->button()->isEnabled());
    EXPECT_TRUE(locked->greyCopy()->isVisible());
    EXPECT_EQ(locked->getPosition(), Vec2(5, 95));
}

// A claim is stored with its reward, in the same write: the popup's flight only
// shows it, so the coins are paid once when it lands or the screens close, and
// kept when an engine restart cuts the flight.
TEST_F(Book, AClaimPaysWithItsBitOnceAndAKillDuringTheFlightLosesNothing) {
    // Three unlocked levels that pay, none of them claimed, so the badge starts at 3 and falls by
    // one with each claim.
    LayerReviewSet::setDerived(mergeType(1), 3, true);
    LayerReviewSet::setDerived(mergeType(1), 5, true);
    LayerReviewSet::setDerived(mergeType(2), 3, true);
    LayerReviewSet* book = openBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(textChild(icon->badge())->getString(), "3");
    const int coins = ItemSouthCount::count();

    ASSERT_TRUE(tapNode(rewardOf(book, 1, 3)->button()));
    // No time has passed since the tap. The claim bit, the coins, the disabled button and the
    // badge must all have changed within the press itself, not at the end of the flight.
    EXPECT_TRUE(LayerReviewSet::isSavepoint(mergeType(1), 3));
    EXPECT_EQ(ItemSouthCount::count(), coins + 500);
    EXPECT_FALSE(rewardOf(book, 1, 3)->button()->isEnabled());
    EXPECT_EQ(textChild(icon->badge())->getString(), "2");
    auto* popup = dynamic_cast<LayerCursorReward1*>(scene()->getChildByName("LayerChestReward1"));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->rewards().size(), 1u);
    EXPECT_EQ(popup->rewards()[0].item, ITEM_COINS);
    EXPECT_EQ(popup->rewards()[0].count, 500);

    // The popup is a child of the scene and not of the merge screen, so it outlives this removal
    // and finishes its flight. The coin count after 7 seconds must still show one payment of 500.
    main->removeFromParent();
    scriptRand(std::vector<int>(8, 0));  // the flight's curve
    advance(7.0);
    EXPECT_EQ(ItemSouthCount::count(), coins + 500);
    EXPECT_EQ(scene()->getChildByName("LayerChestReward1"), nullptr);

    // Level 5: one merge claim shown and one blue chest at once.
    book = openBook();
    const int chests = ItemManipulatorChest::count(0);
    ASSERT_TRUE(tapNode(rewardOf(book, 1, 5)->button()));
    EXPECT_EQ(ItemManipulatorChest::count(0), chests + 1);
    EXPECT_EQ(textChild(icon->badge())->getString(), "1");
    popup = dynamic_cast<LayerCursorReward1*>(scene()->getChildByName("LayerChestReward1"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->rewards()[0].item, ITEM_MERGE_32);
    advance(7.0);

    ASSERT_TRUE(tapNode(rewardOf(book, 2, 3)->button()));
    advance(1.0);
    ASSERT_NE(scene()->getChildByName("LayerChestReward1"), nullptr);  // still flying
    // The restart comes one second into the flight. The total of coins + 1000 is the 500 from
    // chain 1 level 3 and the 500 from chain 2 level 3, so the cut flight neither loses nor
    // repeats a payment.
    restartEngine();
    EXPECT_EQ(ItemSouthCount::count(), coins + 1000);
    const std::vector<std::string> claimed = SingString(store().getString("merge_item_claim"), "*", false);
    // The highest index read below is 2 * 17 + 3 = 37, so the list needs more than 37 pieces. The
    // ASSERT stops the test before it could read past the end.
    ASSERT_GT(claimed.size(), 37u);
    EXPECT_EQ(claimed[1 * 17 + 5], "1");
    EXPECT_EQ(claimed[2 * 17 + 3], "1");
    EXPECT_EQ(ItemManipulatorChest::count(0), chests + 1);
}

}  // namespace
