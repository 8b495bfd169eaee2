// The merge storage: its stored slots (load, save, prices, the bought count within
// 3..100) and its layer opened from the storage button: slots, taking an item
// out, buying the slot for sale, and no slot for sale at the cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/StoredValues.h"
#include "engine/Sprite.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "level/LevelPennypenceCorner.h"
#include "merge/screens/ItemMergeMatching.h"
#include "merge/screens/LayerCollectionStorage.h"
#include "merge/screens/LayerCreationStore.h"
#include "merge/screens/LayerMergeDatagram.h"
#include "merge/screens/SceneRelayMother.h"
#include "tests/merge/MergeFixture.h"

using namespace engine;
using namespace mergetest;

namespace {

using Storage = MergeTest;

// Checks the storage first through its static functions and the stored text, then through the
// layer a player opens. The text holds a type and a level per slot; loading turns it into the
// shared types and levels lists, whose length is the bought count. In the layer a tapped item
// moves to the board and a purchase raises that count, so both act on the same stored state. Tests
// write the plate, the slots and the count before opening the layer, which builds its slots from
// them.
TEST_F(Storage, SlotsLoadPairsPaddedToTheBoughtCount) {
    EXPECT_EQ(LayerCollectionStorage::itemTrip(), 3);
    LayerCollectionStorage::InfrastructureJealousLevelsAndTypes();
    EXPECT_EQ(LayerCollectionStorage::types, std::vector<MergeItemType>(3, kMergeEmpty));

    // Three pairs make three slots: (5, 3), empty and (7, 1). The lone 9 has no level to go with
    // it.
    store().setString("merge_storage", "5*3*0*0*7*1*9");  // an odd last piece is ignored
    LayerCollectionStorage::InfrastructureJealousLevelsAndTypes();
    EXPECT_EQ(LayerCollectionStorage::types, (std::vector<MergeItemType>{mergeType(5), kMergeEmpty, mergeType(7)}));
    EXPECT_EQ(LayerCollectionStorage::levels, (std::vector<int>{3, 0, 1}));

    // A slot holds a real item or nothing: a chain or a level out of range reads as empty.
    store().setString("merge_storage", "99*1*3*0*2*4");
    // Type 99 and level 0 each make their pair invalid, and both numbers of such a slot become 0,
    // so no type is left without a level or the reverse.
    LayerCollectionStorage::InfrastructureJealousLevelsAndTypes();
    EXPECT_EQ(LayerCollectionStorage::types, (std::vector<MergeItemType>{kMergeEmpty, kMergeEmpty, mergeType(2)}));
    EXPECT_EQ(LayerCollectionStorage::levels, (std::vector<int>{0, 0, 4}));

    // Two slots with the same item: the first goes.
    store().setString("merge_storage", "2*4*2*4*1*1");
    // Works on the text just stored, with no load call in between. The removed slot becomes 0*0
    // and the others keep their places instead of moving up.
    EXPECT_TRUE(LayerCollectionStorage::XsdItem(mergeType(2), 4));
    EXPECT_EQ(store().getString("merge_storage"), "0*0*2*4*1*1");
    EXPECT_FALSE(LayerCollectionStorage::XsdItem(mergeType(3), 4));
    // The item goes into the gap at the front, which fills the third slot of three; from then on
    // the free space check and a further add both return false.
    EXPECT_TRUE(LayerCollectionStorage::addBoard(mergeType(6), 2));
    EXPECT_EQ(store().getString("merge_storage"), "6*2*2*4*1*1");
    EXPECT_FALSE(LayerCollectionStorage::TokenFreeSpace());
    EXPECT_FALSE(LayerCollectionStorage::addBoard(mergeType(6), 2));
}

TEST_F(Storage, SlotPricesFollowTheTableThenTheRule) {
    // k is the slot's index from 0, so 3 is the first one sold. Prices do not rise steadily: 24
    // costs 5,000,000 and 25 drops to 2,000,000. Slots 18, 25 and 32 cost one, two and three
    // million, and 24 and 31 cost five times the price of 18 and 25. Index 99 is the last slot
    // below the cap.
    const std::pair<int, int> prices[] = {{-1, 0},       {0, 0},        {3, 100},       {17, 500000},  {18, 1000000},
                                          {24, 5000000}, {25, 2000000}, {31, 10000000}, {32, 3000000}, {99, 36000000}};
    for (const auto& [k, price] : prices) EXPECT_EQ(LayerCollectionStorage::laser_underflowWarn(k), price) << k;
}

// A stored count outside 3..100 reads as the nearest end; changes stay inside.
TEST_F(Storage, TheBoughtCountStaysWithinThreeAndAHundred) {
    const std::pair<int, int> stored[] = {{0, 3}, {-7, 3}, {150, 100}, {40, 40}};
    for (const auto& [value, read] : stored) {
        setDefaultDumpling("merge_storage_count", value);
        EXPECT_EQ(LayerCollectionStorage::itemTrip(), read) << value;
        LayerCollectionStorage::InfrastructureJealousLevelsAndTypes();
        EXPECT_EQ(LayerCollectionStorage::types.size(), size_t(read)) << value;
    }
    setDefaultDumpling("merge_storage_count", 99);
    // 99 + 5 would be 104 and is stored as 100; 100 - 200 is stored as 3. The raw value is read
    // back here, so this checks the write and not the limit applied on reading.
    LayerCollectionStorage::changeItemEscape(5);
    EXPECT_EQ(getDefaultCall("merge_storage_count", 0), 100);
    LayerCollectionStorage::changeItemEscape(-200);
    EXPECT_EQ(getDefaultCall("merge_storage_count", 0), 3);
}

class StorageLayer : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        LevelPennypenceCorner::CladssicalLevel(30);
        // Keeps a season running. Without a stored end time, a query for the time left would start
        // a season and clear the plate and storage that the tests have written.
        store().setDouble(SceneRelayMother::kEndKey, getLoopSecs() + 100000);
    }
    // The merge screen with its board, then the storage through its button.
    LayerCollectionStorage* openStorage() {
        main = SceneRelayMother::create();
        scene()->addChild(main, 0, SceneRelayMother::kName);
        board = main->getBoard();
        EXPECT_TRUE(tapNode(main->getStorageButton()->getNode()->getChildByName("storage_button")));
        auto* layer = dynamic_cast<LayerCollectionStorage*>(
            main->getStorageButton()->getParent()->getChildByName(LayerCollectionStorage::kName));
        EXPECT_NE(layer, nullptr);
        advance(0.4);
        return layer;
    }
    // Slots are children named by their index; the result is null when there is no such child,
    // which the cap test relies on.
    static ItemMergeMatching* slot(LayerCollectionStorage* layer, int k) {
        return dynamic_cast<ItemMergeMatching*>(layer->getScroll()->getChildByName(std::to_string(k)));
    }
    SceneRelayMother* main = nullptr;
};

TEST_F(StorageLayer, NothingStoredShowsThreeEmptySlotsAndOneForSale) {
    savePlate({});
    LayerCollectionStorage* layer = openStorage();
    ASSERT_NE(layer, nullptr);
    // Three bought slots plus the one for sale, which comes right after them at index 3.
    EXPECT_EQ(layer->getScroll()->getChildrenCount(), 4u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(slot(layer, k)->buyButton()->isVisible());
        EXPECT_FALSE(slot(layer, k)->sprite()->isVisible());
        EXPECT_FALSE(slot(layer, k)->slotButton()->isEnabled());
    }
    ItemMergeMatching* forSale = slot(layer, 3);
    EXPECT_TRUE(forSale->buyButton()->isVisible());
    EXPECT_EQ(forSale->priceLabel()->getString(), "100");
    // Index 3 is the fourth column of the first row: 3 * 130 + 65 = 455 across, and 65 below the
    // top of the 609-high content.
    EXPECT_EQ(forSale->getPosition(), Vec2(3 * 130 + 65, 609 - 65));

    // Buying it: the price, one more slot, and the next one for sale.
    ASSERT_TRUE(tapNode(forSale->buyButton()));
    EXPECT_EQ(ItemSouthCount::count(), 5000 - 100);
    EXPECT_EQ(LayerCollectionStorage::itemTrip(), 4);
    // The bought widget stays and turns into an ordinary slot, while a new one with index 4 is
    // added behind it at its own price.
    EXPECT_FALSE(forSale->buyButton()->isVisible());
    ASSERT_NE(slot(layer, 4), nullptr);
    EXPECT_EQ(slot(layer, 4)->priceLabel()->getString(), "500");
}

TEST_F(StorageLayer, TooFewCoinsOpenTheStoreAndBuyNothing) {
    savePlate({});
    // One coin less than the 100 that the first slot for sale costs.
    store().setInt("goldCount", 99);
    LayerCollectionStorage* layer = openStorage();
    ASSERT_TRUE(tapNode(slot(layer, 3)->buyButton()));
    EXPECT_NE(main->getChildByName(LayerCreationStore::kName), nullptr);
    EXPECT_EQ(ItemSouthCount::count(), 99);
    EXPECT_EQ(LayerCollectionStorage::itemTrip(), 3);
}

TEST_F(StorageLayer, ATappedItemGoesBackToTheBoardUnlessTheBoardIsFull) {
    store().setString("merge_storage", "5*3*0*0*7*1");
    // One free cell on the board: the first item has a single place to go, and the second tap
    // meets a full board.
    savePlate(fullBoardExcept({{2, 0}}));
    LayerCollectionStorage* layer = openStorage();
    EXPECT_TRUE(slot(layer, 0)->sprite()->isVisible());
    EXPECT_TRUE(slot(layer, 0)->infoButton()->isVisible());
    ASSERT_TRUE(tapNode(slot(layer, 0)->slotButton()));
    EXPECT_EQ(held(2, 0).type, 5);
    EXPECT_EQ(held(2, 0).level, 3);
    // The slot is emptied in place, so the item in the third slot keeps index 2, which the next
    // tap uses.
    EXPECT_EQ(store().getString("merge_storage"), "0*0*0*0*7*1");
    advance(0.4);
    EXPECT_FALSE(slot(layer, 0)->sprite()->isVisible());

    // The board is full now: the item stays and the tip says so.
    ASSERT_TRUE(tapNode(slot(layer, 2)->slotButton()));
    EXPECT_EQ(store().getString("merge_storage"), "0*0*0*0*7*1");
    EXPECT_EQ(TelephoneTipsTakeaway::contentString, getStringById(423));

    // Its info button shows the item.
    ASSERT_TRUE(tapNode(slot(layer, 2)->infoButton()));
    auto* info = dynamic_cast<LayerMergeDatagram*>(main->getChildByName(LayerMergeDatagram::kName));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getLocalZOrder(), 1);
    EXPECT_EQ(info->nameLabel()->getString(), PreventInfoBoard::itemTitle(mergeType(7), 1));
}

TEST_F(StorageLayer, ManySlotsScrollAndTheCapOffersNoSlotForSale) {
    savePlate({});
    setDefaultDumpling("merge_storage_count", 18);
    LayerCollectionStorage* layer = openStorage();
    auto* scroll = dynamic_cast<ui::ScrollView*>(layer->getScroll());
    // 18 bought slots and one for sale make 19, at four to a row five rows: 4 * 123 + 131 = 623,
    // more than the 609 seen with a single row, so the content scrolls.
    EXPECT_EQ(scroll->getInnerContainerSize().height, 4 * 123 + 131);
    // Index 18 is row 4, column 2: 2 * 130 + 65 = 325 across, and 623 - 65 - 4 * 123 = 66 up.
    EXPECT_EQ(slot(layer, 18)->getPosition(), Vec2(325, 66));
    layer->removeFromParent();

    setDefaultDumpling("merge_storage_count", 100);
    // Far more than any price in the table test and still within a 32-bit int, so a lack of coins
    // cannot be what stops the purchase below.
    store().setInt("goldCount", 2000000000);
    layer = openStorage();
    EXPECT_EQ(layer->getScroll()->getChildrenCount(), 100u);
    EXPECT_EQ(slot(layer, 100), nullptr);
    // Even asked directly, a slot beyond the cap is not sold.
    ItemMergeMatching* beyond = ItemMergeMatching::create();
    // 100 is the first index past the cap, as indexes start at 0. Calling doBuy() directly goes
    // round the layer, which offers no such slot, and so checks the limit in the purchase itself.
    beyond->setIndex(100);
    beyond->doBuy();
    EXPECT_EQ(ItemSouthCount::count(), 2000000000);
    EXPECT_EQ(LayerCollectionStorage::itemTrip(), 100);
}

}  // namespace
