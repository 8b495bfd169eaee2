// The villa's HUD widgets: the villa bar with its badge and house gift, the villa
// hint of the villa-view button, the star counter and the target display.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "inventory/ItemGameLow.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/RewardPopups.h"
#include "tests/villa/VillaTest.h"
#include "villa/ItemContainerView.h"

using namespace engine;

namespace {

// Drives the villa's widgets through purchases, taps and refreshes, and checks their labels,
// posted requests and stored keys. Tests move time on with advance and check just before and just
// after a due moment, which pins the delay. The fixture finds the gift by searching the scene's
// direct children, so null means that none is open. The target display has its own fixture, which
// scripts the random draws before the display is bound.
class VillaWidgets : public VillaTest {
protected:
    LayerHiReward3* gift() const {
        for (Node* child : scene()->getChildren())
            if (auto* g = dynamic_cast<LayerHiReward3*>(child)) return g;
        return nullptr;
    }
};

struct BadgeCase {
    int house;
    int built;
    int stars;
    int badge;
};
class BarBadge : public VillaWidgets, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BarBadge, CountsThePiecesTheStarsPayFor) {
    const BadgeCase& c = GetParam();
    setStars(c.stars);
    ASSERT_NE(openHouse(c.house, c.built), nullptr);
    EXPECT_EQ(ItemMatchBar::canBuildKindheartedCount(), c.badge);
    EXPECT_EQ(bar->getBadge()->isVisible(), c.badge > 0);
    EXPECT_EQ(bar->getBadgeLabel()->getString(), std::to_string(c.badge));
}

// The badge is limited by stars and by pieces left: with 22 of 24 built, 50 stars still count only
// 2. A finished house gives 0, and 5 stars do not reach the first price in house 2.
INSTANTIATE_TEST_SUITE_P(Villa, BarBadge,
                         ::testing::Values(BadgeCase{1, 5, 20, 3}, BadgeCase{0, 22, 50, 2}, BadgeCase{0, 24, 50, 0},
                                           BadgeCase{2, 0, 5, 0}));

TEST_F(VillaWidgets, TheLastPieceGivesTheGiftOnceAndReloadsHome) {
    setStars(3);
    ASSERT_NE(openHouse(0, 23), nullptr);
    EXPECT_EQ(bar->getCountLabel()->getString(), "23/24");
    ASSERT_TRUE(buyThroughPanel());
    // The bar refreshes 1.3 s after the delivery at 1.6 s.
    advance(2.9);
    EXPECT_EQ(intKey("villaCollectTimes_0"), 1);
    EXPECT_EQ(gift(), nullptr);
    advance(1.65);
    EXPECT_EQ(gift(), nullptr);
    advance(0.1);  // 1.7 s after the refresh
    ASSERT_NE(gift(), nullptr);
    EXPECT_TRUE(ItemMatchBar::bShowVillaGift);
    EXPECT_EQ(gift()->rewards().size(), 3u);
    EXPECT_EQ(gift()->rewards()[0].item, ITEM_COINS);
    EXPECT_EQ(bar->getCountLabel()->getString(), "24/24");
    EXPECT_FLOAT_EQ(bar->getBar()->getPercent(), 100);
    // The clock now stands at 4.65 s after the purchase. The next two steps bring it to 9.95 s and
    // 10.1 s, so the home scene is made between 5.35 s and 5.5 s after the gift, which is due at
    // 4.6 s.
    advance(5.3);
    EXPECT_EQ(calls.scenesMade, 0);
    advance(0.15);
    EXPECT_EQ(calls.scenesMade, 1);

    // A later animated refresh of the completed house gives nothing again.
    scene()->removeAllChildren();
    // With no house picked, start-up opens the one in maxPetIndex, so 0 brings the finished house
    // 0 back.
    setInt("maxPetIndex", 0);
    ASSERT_NE(openVilla(), nullptr);
    bar->DeskDisplay(true);
    advance(3);
    EXPECT_EQ(gift(), nullptr);
    EXPECT_EQ(intKey("villaCollectTimes_0"), 1);
    EXPECT_EQ(bar->getCountLabel()->getString(), "24/24");
}

TEST_F(VillaWidgets, ABrokenCollectCountReadsAsComplete) {
    // One gift stores 1, so 3 is not a count the gift itself leaves behind; it still has to block
    // another gift.
    setInt("villaCollectTimes_2", 3);
    setInt("furnitureIndex_2", 27);
    ASSERT_NE(openHouse(2, 27), nullptr);
    bar->DeskDisplay(true);
    advance(3);
    EXPECT_EQ(gift(), nullptr);
    EXPECT_EQ(bar->getCountLabel()->getString(), "27/27");
    EXPECT_FLOAT_EQ(bar->getBar()->getPercent(), 100);
}

TEST_F(VillaWidgets, TheBarAndTheViewButtonAskForThePopup) {
    setStars(30);
    ASSERT_NE(openVilla(), nullptr);
    Node* root = Layouts::createNode(getEncEnterBothId(253));
    root->setPosition(40, 400);
    scene()->addChild(root, 5);
    ItemContainerView* button = ItemContainerView::create();
    button->setRootThan(root, scene());
    ASSERT_TRUE(tapNode(bar->getBadge()->getParent()));
    EXPECT_EQ(postsOf("show_villa_view"), 1);
    // Each request adds a popup of its own, whatever asks.
    ASSERT_TRUE(tapNode(root->getChildByName(getEncEnterBothId(137))));
    EXPECT_EQ(postsOf("show_villa_view"), 2);
    int popups = 0;
    for (Node* child : scene()->getChildren()) popups += child->getName() == "LayerVillaBuildSelect";
    EXPECT_EQ(popups, 2);
}

TEST_F(VillaWidgets, TheVillaHintIsOfferedOncePerHomeScene) {
    setStars(9);
    ASSERT_NE(openVilla(), nullptr);
    Node* root = Layouts::createNode(getEncEnterBothId(253));
    scene()->addChild(root);
    ItemContainerView::create()->setRootThan(root, scene());
    EXPECT_TRUE(ItemContainerView::canGate());
    // Uses up the offer, which is static state shared between buttons; binding the next button
    // through setRootThan opens it again.
    ItemContainerView::StickShowed();
    EXPECT_FALSE(ItemContainerView::canGate());
    // A new home scene binds a new button.
    Node* root2 = Layouts::createNode(getEncEnterBothId(253));
    scene()->addChild(root2);
    ItemContainerView::create()->setRootThan(root2, scene());
    EXPECT_TRUE(ItemContainerView::canGate());
    // The offer of the new button is still unused, so the refusal comes from the stars alone: 9
    // are enough, 8 are not.
    setStars(8);
    EXPECT_FALSE(ItemContainerView::canGate());
}

TEST_F(VillaWidgets, TheStarCounterFollowsTheBalance) {
    setStars(14);
    ASSERT_NE(openVilla(), nullptr);
    EXPECT_EQ(scene()->getChildByName(getEncEnterBothId(1891)), counter);
    EXPECT_EQ(counter->getLabel()->getString(), "14");
    EXPECT_FLOAT_EQ(counter->getStarPoint().y, 1200);
    setStars(2);
    counter->DeskDisplay();
    EXPECT_EQ(counter->getLabel()->getString(), "2");
}

class TargetDisplay : public VillaTest {
protected:
    ItemGameLow* open(const std::vector<int>& draws) {
        scriptRand(draws);
        Node* root = Layouts::createNode(getEncEnterBothId(166));
        scene()->addChild(root);
        ItemGameLow* target = ItemGameLow::create();
        target->setRootThan(root, scene());
        return target;
    }
};

TEST_F(TargetDisplay, DrawsModeAndSlotCount) {
    struct Case {
        std::vector<int> draws;
        int mode, count;
    };
    // A first draw of 0 or 1 is the mode itself; a 2 calls for a second draw, where 24 gives mode
    // 0, 30 mode 1, and 50 and 99 mode 2. The last draw adds 0 or 1 to a base of four slots, or
    // five in mode 2, so {2, 50, 1} ends with 5 + 1 = 6.
    for (const Case& c : {Case{{0, 1}, 0, 5}, Case{{1, 0}, 1, 4}, Case{{2, 24, 1}, 0, 5}, Case{{2, 30, 0}, 1, 4},
                          Case{{2, 50, 1}, 2, 6}, Case{{2, 99, 0}, 2, 5}}) {
        ItemGameLow* target = open(c.draws);
        EXPECT_EQ(target->getMode(), c.mode);
        EXPECT_EQ(target->getCount(), c.count);
        for (int i = 0; i < ItemGameLow::kSlots; ++i) EXPECT_EQ(target->getSlot(i)->isVisible(), i < c.count);
        EXPECT_FLOAT_EQ(target->getSlotRow()->getContentSize().width, 540 - 90 * (6 - c.count));
    }
}

TEST_F(TargetDisplay, FillsFromTheRightAndChangesWhenFull) {
    ItemGameLow* target = open({0, 1});  // mode 0, five slots
    EXPECT_FALSE(target->moveExpensive(2));
    EXPECT_EQ(target->getSlotValue(4), 3);
    EXPECT_FALSE(target->moveExpensive(5));
    EXPECT_EQ(target->getSlotValue(3), 7);
    EXPECT_FALSE(target->moveExpensive(0));
    // True signals that one slot is left; the three calls before it and the one that fills the
    // last slot return false.
    EXPECT_TRUE(target->moveExpensive(0));  // the fourth: one slot left
    target->moveLocal(0);
    EXPECT_EQ(target->getFilled(), 3);
    // Slots fill from index 4 down, so the fourth value sat in slot 1; taking it back leaves 0
    // there.
    EXPECT_EQ(target->getSlotValue(1), 0);
    target->moveExpensive(1);
    EXPECT_FALSE(target->moveExpensive(1));  // the fifth fills it: the change starts
    EXPECT_EQ(target->getFilled(), 5);
    // Scripted before time moves on, because the change draws a new mode and slot count: 1, 0
    // gives mode 1 with four slots.
    scriptRand({1, 0});
    advance(1.1);
    EXPECT_EQ(target->getFilled(), 0);
    EXPECT_EQ(target->getMode(), 1);
    EXPECT_EQ(target->getCount(), 4);
}

}  // namespace
