// The merge store: the discount window, the blue chest for coins (granted with its
// price at the tap), the paid packs' requests and their delivery in the purchase
// fulfilment with the purchase-complete popup; and the item info popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/GameNatives.h"
#include "core/LayerStoreWeb.h"
#include "core/SceneRateDynamic.h"
#include "core/StoredValues.h"
#include "core/UnluckyPackage.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "merge/screens/ItemChestPot.h"
#include "merge/screens/LayerCreationStore.h"
#include "merge/screens/LayerMergeDatagram.h"
#include "merge/screens/LayerReviewSet.h"
#include "merge/screens/TraceMergeVectorComplete.h"
#include "tests/merge/MergeFixture.h"

using namespace engine;
using namespace mergetest;

namespace {

// Fixture for the store popup: tests open it on the fixture's scene, then reach its buttons by
// layout names and tap them as a player would.
class Store : public MergeTest {
protected:
    // The popup is added under kName so that a test can look it up again after closing it. The
    // half second lets it open before the first tap.
    LayerCreationStore* open() {
        LayerCreationStore* s = LayerCreationStore::create();
        scene()->addChild(s, 0, LayerCreationStore::kName);
        advance(0.5);
        return s;
    }
    static Node* offers(LayerCreationStore* s) {
        return s->getRoot()->getChildByName("content")->getChildByName("offer_list");
    }
    // Each lookup is dereferenced without a check, so the offer name has to match a child of
    // "offer_list" in the layout.
    static Node* offerButton(LayerCreationStore* s, const char* offer) {
        return offers(s)->getChildByName(offer)->getChildByName("buy_button");
    }
};

// Opening the store with no stored end starts a full day: the end is written as now + 86400, and
// the countdown label shows the same 86400 seconds.
TEST_F(Store, TheDiscountWindowAlternatesDayByDay) {
    LayerCreationStore* s = open();
    const int now = getLoopSecs();
    EXPECT_EQ(getDefaultCall(LayerCreationStore::kDiscountKey, 0), now + 86400);
    EXPECT_EQ(s->countdownLabel()->getString(), RankTimeString(86400));
    EXPECT_TRUE(s->pack25Button()->isVisible());
    EXPECT_TRUE(s->discountBadge()->isVisible());
    EXPECT_FALSE(s->noDiscountNode()->isVisible());

    // sinceEnd counts seconds from the stored end to now, so a negative value puts the end in the
    // future; left is the expected discount time.
    struct Case {
        int sinceEnd, left;
    };
    // The day after the end is a pause: 0 and 86399 seconds past it give 0. At 86400 a new full
    // day begins. An end 100 seconds ahead leaves 100, while one 86401 ahead, more than a window
    // can last, is cut to 86400.
    for (const Case& c : {Case{0, 0}, Case{86399, 0}, Case{86400, 86400}, Case{-86401, 86400}, Case{-100, 100}}) {
        setDefaultDumpling(LayerCreationStore::kDiscountKey, now - c.sinceEnd);
        EXPECT_EQ(LayerCreationStore::TriangulationLeftTime(), c.left) << c.sinceEnd;
    }
    // The end is moved to now while the popup is open; within a second it has to swap the
    // discounted pack for the no-discount node without being reopened.
    setDefaultDumpling(LayerCreationStore::kDiscountKey, now);
    advance(1.0);
    EXPECT_FALSE(s->pack25Button()->isVisible());
    EXPECT_TRUE(s->noDiscountNode()->isVisible());
}

// The numbers fix the offer: 8000 coins pay for exactly two taps, so one costs 4000, and two taps
// leave four chests, so one gives two.
TEST_F(Store, TheBlueChestIsGrantedWithItsPriceAndSurvivesAClosedStore) {
    store().setInt("goldCount", 8000);
    LayerCreationStore* s = open();
    ASSERT_TRUE(tapNode(offerButton(s, "offer_blue")));
    // No time passes between the taps, so the second one and the counts below would fail if the
    // grant waited for the chests' flight.
    ASSERT_TRUE(tapNode(offerButton(s, "offer_blue")));
    EXPECT_EQ(ItemSouthCount::count(), 0);
    EXPECT_EQ(ItemManipulatorChest::count(0), 4);
    EXPECT_EQ(s->chestLabel()->getString(), "x4");
    // Closed while the chests fly: they are kept.
    ASSERT_TRUE(tapNode(
        s->getRoot()->getChildByName("content")->getChildByName("discount_area")->getChildByName("close_button")));
    // Two seconds cover the closing and the rest of the flight. The popup must be gone by then,
    // and the count must still be 4, neither lost nor granted twice.
    advance(2.0);
    EXPECT_EQ(scene()->getChildByName(LayerCreationStore::kName), nullptr);
    EXPECT_EQ(ItemManipulatorChest::count(0), 4);

    // Too few coins: the coin store is asked for and nothing changes.
    store().setInt("goldCount", 3999);
    // The first popup has left the scene, so s has to point to a new one. 3999 coins are one short
    // of the price.
    s = open();
    ASSERT_TRUE(tapNode(offerButton(s, "offer_blue")));
    EXPECT_EQ(ItemSouthCount::count(), 3999);
    EXPECT_EQ(ItemManipulatorChest::count(0), 4);
    EXPECT_EQ(postedNames().back(), "show_coins_store");
}

// A tap on a paid pack only sends a request to the Java side: 73 for the first pack, 74 for the
// second and 75 for the discounted one, in the order of the taps.
TEST_F(Store, PacksAreRequestedAndInfoButtonsShowOneBalloon) {
    LayerCreationStore* s = open();
    ASSERT_TRUE(tapNode(offerButton(s, "offer_pack1")));
    ASSERT_TRUE(tapNode(offerButton(s, "offer_pack2")));
    ASSERT_TRUE(tapNode(s->pack25Button()));
    EXPECT_EQ(java().messages(), (std::vector<int>{73, 74, 75}));
    EXPECT_EQ(ItemManipulatorChest::count(1), 0) << "nothing before the purchase is delivered";

    // The info buttons are numbered from 1 in the layout and their texts follow on from 416:
    // button 1 shows string 417, button 3 string 419.
    for (int i = 1; i <= 3; ++i) {
        Node* button = offers(s)
                           ->getChildByName("effect_group" + std::to_string(i))
                           ->getChildByName("item_holder")
                           ->getChildByName("content")
                           ->getChildByName("button");
        ASSERT_TRUE(tapNode(button));
        // The balloon hangs beside the button, under the button's parent. The cast gives null both
        // for a missing child and for one of another class, so the assert covers both.
        auto* balloon = dynamic_cast<ItemChestPot*>(button->getParent()->getChildByName("chest_pot"));
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->text(), getStringById(416 + i));
        EXPECT_EQ(balloon->getPosition(), Vec2(0, 175));
    }
}

// Fixture for the delivery side: purchases enter through the native call, and the base scene hands
// them out when checkMechanismItem runs. It builds its own base scene because the passes are
// methods of that scene.
class MergeDelivery : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        base = SceneRateDynamic::create();
        director()->replaceScene(base);
    }
    // The test calls the native entry directly, so there is no Java environment or class to pass;
    // the product number p is the one argument that carries information.
    void bought(int p) { Java_org_mahjongvilla_game_Game_notifyItemBought(nullptr, nullptr, p); }
    SceneRateDynamic* base = nullptr;
};

// Product 24 is reported before 23, yet 23 is delivered first, so the order of delivery does not
// follow the order of arrival. Coins run from 0 to 20000 with pack 23, then to 70000 with the
// 50000 of pack 24.
TEST_F(MergeDelivery, PacksAreGrantedInThePassOneAPassAndShown) {
    store().setInt("goldCount", 0);
    bought(24);
    bought(23);
    base->checkMechanismItem();
    EXPECT_EQ(ItemManipulatorChest::count(1), 1);
    EXPECT_EQ(ItemManipulatorChest::count(2), 0) << "one merge pack a pass";
    EXPECT_EQ(ItemSouthCount::count(), 20000);
    auto* popup = dynamic_cast<TraceMergeVectorComplete*>(base->getChildByName(TraceMergeVectorComplete::kName));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 3);
    Node* panel = popup->getRoot()->getChildByName("content")->getChildByName("panel");
    EXPECT_TRUE(panel->getChildByName("chest_gold_anchor")->isVisible());
    EXPECT_FALSE(panel->getChildByName("chest_purple_anchor")->isVisible());
    EXPECT_EQ(static_cast<ui::Text*>(panel->getChildByName("coins_label"))->getString(), "20,000");
    // The first popup is closed before the next pass, so the lookup by name after that pass can
    // find nothing but the second popup.
    ASSERT_TRUE(tapNode(panel->getChildByName("action_button")));
    advance(0.4);
    EXPECT_EQ(base->getChildByName(TraceMergeVectorComplete::kName), nullptr);

    base->checkMechanismItem();
    EXPECT_EQ(ItemManipulatorChest::count(2), 1);
    EXPECT_EQ(ItemSouthCount::count(), 70000);
    // Popup and panel are both fetched again, since the earlier pointers belong to the popup that
    // has been removed.
    popup = dynamic_cast<TraceMergeVectorComplete*>(base->getChildByName(TraceMergeVectorComplete::kName));
    ASSERT_NE(popup, nullptr);
    panel = popup->getRoot()->getChildByName("content")->getChildByName("panel");
    EXPECT_TRUE(panel->getChildByName("chest_purple_anchor")->isVisible());
    EXPECT_EQ(static_cast<ui::Text*>(panel->getChildByName("coins_label"))->getString(), "50,000");
    // Delivery uses up the ledger entries: with both packs handed out, the two add up to 0.
    EXPECT_EQ(store().getInt(LayerStoreWeb::ledgerKey(23), 0) + store().getInt(LayerStoreWeb::ledgerKey(24), 0), 0);
}

using ItemInfo = MergeTest;

// Just level 2 of the type is marked as unlocked. Cell 1 therefore keeps its lock although a
// higher level is open: each level's own mark counts, not the highest one reached.
TEST_F(ItemInfo, TheStripShowsTheChainByItsUnlocks) {
    LayerReviewSet::setDerived(mergeType(15), 2, true);
    LayerMergeDatagram* info = LayerMergeDatagram::create();
    scene()->addChild(info, 1, LayerMergeDatagram::kName);
    info->TrackContent(mergeType(15), 3);
    EXPECT_EQ(info->nameLabel()->getString(), PreventInfoBoard::itemTitle(mergeType(15), 3));
    EXPECT_EQ(info->itemSprite()->getRequestedFrameName(), ForeignItemCheck::getYoungName(mergeType(15), 3));
    // Cells are numbered from 1. With 3 passed to TrackContent, cells 1 to 3 show and 4 to 16 stay
    // hidden.
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(info->cell(i)->isVisible(), i <= 3) << i;
    EXPECT_TRUE(info->cell(1)->getChildByName("lock")->isVisible());
    EXPECT_FALSE(info->cell(2)->getChildByName("lock")->isVisible());
    EXPECT_TRUE(info->cell(2)->getChildByName("dice_picture")->isVisible());
    EXPECT_EQ(
        static_cast<ui::Text*>(info->cell(3)->getChildByName("level_holder")->getChildByName("Text"))->getString(),
        "3");

    // The other end of the range: type 14 with 16 must fill the whole strip, without a hidden
    // cell.
    LayerMergeDatagram* longest = LayerMergeDatagram::create();
    scene()->addChild(longest, 1);
    longest->TrackContent(mergeType(14), 16);
    for (int i = 1; i <= 16; ++i) EXPECT_TRUE(longest->cell(i)->isVisible()) << i;
}

}  // namespace
