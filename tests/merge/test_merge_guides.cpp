// The merge guides on the merge screens: the storage guide when a chest finds no
// room (with its second step), the buy-item guide when a bubble copy lands, and
// each shown once; and a chest press without chests opens the store.
#include <gtest/gtest.h>

#include <vector>

#include "core/StoredValues.h"
#include "home/LayerHardlySprout.h"
#include "merge/screens/LayerCreationStore.h"
#include "tests/merge/MergeFixture.h"

using namespace engine;
using namespace mergetest;

namespace {

// Drives the merge board with scripted taps and drags while a LayerHardlySprout overlay waits in
// the same scene, then reads the outcome from the overlay's visibility and the stored guide
// counters. A test saves its plate before openBoard(), and calls bindChests() before it presses a
// chest.
class MergeGuides : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        overlay = LayerHardlySprout::create();
        scene()->addChild(overlay, 5);
    }
    ::testing::AssertionResult pressBlueChest() {
        return tapNode(
            chests[0]->chestNode()->getChildByName("item_holder")->getChildByName("content")->getChildByName("button"));
    }
    LayerHardlySprout* overlay = nullptr;
};

TEST_F(MergeGuides, AChestWithoutRoomShowsTheStorageGuideInTwoSteps) {
    savePlate(fullBoardExcept({{0, 0}}));
    openBoard();
    bindChests();
    ASSERT_TRUE(pressBlueChest());
    EXPECT_EQ(getDefaultCall("merge_storage_guide", 0), 1);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->getTapButton()->getTag(), LayerHardlySprout::kTagStorage);

    ASSERT_TRUE(tapNode(overlay->getTapButton()));
    // The counter doubles as the step number: 1 while the first step shows, 2 once the tap has
    // moved the guide on.
    EXPECT_EQ(getDefaultCall("merge_storage_guide", 0), 2);
    EXPECT_TRUE(overlay->isVisible()) << "the second step, with the moving hand";
    EXPECT_NE(overlay->getChildByName("fingerMove"), nullptr);
    // The second step keeps the overlay visible but clears its dimming, so visibility alone would
    // not tell the two steps apart.
    EXPECT_EQ(overlay->getDimLayer()->getOpacity(), 0);

    ASSERT_TRUE(tapNode(overlay->getTapButton()));
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getChildByName("fingerMove"), nullptr);

    // Shown once.
    ASSERT_TRUE(pressBlueChest());
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(MergeGuides, ABubbleCopyThatLandsShowsTheBuyItemGuideOnce) {
    // Two separate pairs of sand 4: the first merge uses row 0, and row 2 stays untouched for the
    // repeat.
    savePlate({{0, 0, 1, 4}, {1, 0, 1, 4}, {0, 2, 1, 4}, {1, 2, 1, 4}});
    openBoard();
    scriptRand({1, 3});
    ASSERT_TRUE(drag(centre(0, 0), centre(1, 0), 4));
    step(42);
    EXPECT_EQ(getDefaultCall("merge_buy_item_guide", 0), 1);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->getTapButton()->getTag(), LayerHardlySprout::kTagAnywhere);
    ASSERT_TRUE(tapNode(overlay->getTapButton()));
    EXPECT_FALSE(overlay->isVisible());

    // New draws script the second merge, so the hidden overlay is checked after another full drag
    // and the same 42 steps.
    scriptRand({4, 3});
    ASSERT_TRUE(drag(centre(0, 2), centre(1, 2), 4));
    step(42);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(MergeGuides, APressWithoutAChestOpensTheStore) {
    setDefaultDumpling("merge_chest_count0", 0);
    // An empty board rules out lack of room as the reason why the press yields no item.
    savePlate({});
    openBoard();
    bindChests();
    ASSERT_TRUE(pressBlueChest());
    EXPECT_NE(scene()->getChildByName(LayerCreationStore::kName), nullptr);
}

}  // namespace
