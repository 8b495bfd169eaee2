// The star chest and the level chest: thresholds lowered by the monthly-pass
// items, counts kept within their threshold, opening a full chest (the star chest
// drops a surplus, the level chest keeps it), the tip bubble, and the chest popup
// that opens on its first tap and grants on its second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Texts.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "inventory/ChestIcon.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/ItemStarNationalWhere.h"
#include "inventory/LayerChestInventor.h"
#include "inventory/PaletteRefresh.h"
#include "inventory/TaxiInstanceChestIcon.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class Chests : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
    }
    // An icon bound to its chest layout on the running scene, as the home scene binds it.
    template <class Icon>
    Icon* bindIcon(Vec2 at) {
        Node* root = Layouts::createNode(getEncEnterBothId(ChestIcon::kTimelineEntry));
        root->setPosition(at);
        scene()->addChild(root);
        Icon* icon = Icon::create();
        icon->setRootThan(root, scene());
        return icon;
    }
    ItemStarNationalWhere* star() { return bindIcon<ItemStarNationalWhere>(Vec2(300, 700)); }
    TaxiInstanceChestIcon* level() { return bindIcon<TaxiInstanceChestIcon>(Vec2(300, 400)); }
    static Node* part(ChestIcon* icon, int entry) { return childByEntry(icon->getMainButton(), entry); }
    static std::string countLabel(ChestIcon* icon) {
        ui::Text* t = textChild(part(icon, ChestIcon::kBarGroupEntry));
        return t ? t->getString() : "<none>";
    }
    static Node* openButton(ChestIcon* icon) { return part(icon, ChestIcon::kOpenButtonEntry); }
    LayerChestInventor* popup() { return scene()->getChildByName<LayerChestInventor>(ChestIcon::kPopupName); }
    void setDiscount(GameItem item, int n) { store().setInt(PaletteRefresh::countKey(item), n); }
    // The three rand() draws of a popup whose booster stays rand() % 5 + 2, then its two piles.
    void scriptRewards(int booster, int pile1, int pile2) { scriptRand({booster, 99, pile1, pile2}); }
};

TEST_F(Chests, DiscountsLowerTheThresholdsWithTheirFloatRules) {
    struct Case {
        GameItem item;
        int versions, n, needed;
    };
    const std::vector<Case> cases = {
        {ITEM_BONUS_STAR_CHEST, 1, 0, 20},
        {ITEM_BONUS_STAR_CHEST, 1, 10, 17},
        {ITEM_BONUS_STAR_CHEST, 1, 20, 15},
        {ITEM_BONUS_STAR_CHEST, 1, 25, 15},
        {ITEM_BONUS_STAR_CHEST, 1, 50, 10},
        {ITEM_BONUS_LEVEL_CHEST, 3, 0, 20},
        {ITEM_BONUS_LEVEL_CHEST, 3, 10, 18},
        {ITEM_BONUS_LEVEL_CHEST, 3, 20, 16},
        {ITEM_BONUS_LEVEL_CHEST, 3, 50, 10},
        {ITEM_BONUS_LEVEL_CHEST, 2, 10, 9},
        {ITEM_BONUS_LEVEL_CHEST, 1, 20, 8},
        // A discount of 100 % or more would leave a threshold of 0 or below, and a
        // chest that is always full opens again and again on nothing: one star or
        // level stays the least.
        {ITEM_BONUS_STAR_CHEST, 1, 100, 1},
        {ITEM_BONUS_LEVEL_CHEST, 3, 130, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " versions " + std::to_string(c.versions) + " n " +
                     std::to_string(c.n));
        store().setInt("versions", c.versions);
        setDiscount(c.item, c.n);
        ChestIcon* icon = c.item == ITEM_BONUS_STAR_CHEST ? static_cast<ChestIcon*>(star()) : level();
        EXPECT_EQ(countLabel(icon), "0/" + std::to_string(c.needed));
        EXPECT_EQ(c.item == ITEM_BONUS_STAR_CHEST ? ItemStarNationalWhere::starNeeded
                                                  : TaxiInstanceChestIcon::levelNeeded,
                  c.needed);
        EXPECT_EQ(part(icon, ChestIcon::kBadgeEntry)->isVisible(), c.n > 0);
        icon->getRoot()->removeFromParent();
        icon->removeFromParent();
    }
}

TEST_F(Chests, CountsStopAtTheThresholdAndTheLabelAndBarAgree) {
    store().setInt(ItemStarNationalWhere::kStarKey, 19);
    store().setInt(TaxiInstanceChestIcon::kLevelKey, 20);
    ItemStarNationalWhere* s = star();
    TaxiInstanceChestIcon* l = level();
    EXPECT_FALSE(openButton(s)->isVisible());
    s->ActivateStar();
    s->ActivateStar();
    TaxiInstanceChestIcon::BestsellerCount(1);
    EXPECT_EQ(store().getInt(ItemStarNationalWhere::kStarKey, -1), 20);
    EXPECT_EQ(store().getInt(TaxiInstanceChestIcon::kLevelKey, -1), 20);

    // A discount arriving while the star chest holds 15 shows it full at once.
    store().setInt(ItemStarNationalWhere::kStarKey, 15);
    PaletteRefresh::BestsellerCount(ITEM_BONUS_STAR_CHEST, 20);
    EXPECT_EQ(countLabel(s), "15/15");
    auto* bar = dynamic_cast<ui::LoadingBar*>(childByEntry(part(s, ChestIcon::kBarGroupEntry), ChestIcon::kBarEntry));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.0f);
    EXPECT_TRUE(openButton(s)->isVisible());
    EXPECT_TRUE(part(s, ChestIcon::kFullEntry)->isVisible());
    EXPECT_FALSE(part(s, ChestIcon::kNotFullEntry)->isVisible());
    EXPECT_EQ(s->getChest()->getCurrentAnimationName(), "standby");
    // The level chest never shows its not-full node.
    EXPECT_FALSE(part(l, ChestIcon::kNotFullEntry)->isVisible());
}

TEST_F(Chests, OpeningDropsTheStarSurplusButKeepsTheLevelSurplus) {
    store().setInt("versions", 3);
    setDiscount(ITEM_BONUS_STAR_CHEST, 20);
    setDiscount(ITEM_BONUS_LEVEL_CHEST, 20);
    store().setInt(ItemStarNationalWhere::kStarKey, 18);
    store().setInt(TaxiInstanceChestIcon::kLevelKey, 18);
    ItemStarNationalWhere* s = star();
    TaxiInstanceChestIcon* l = level();
    ASSERT_NE(s->getMainButton()->getChildByName(ChestIcon::kGuideName), nullptr) << "a first full chest has a guide";
    ASSERT_NE(l->getMainButton()->getChildByName(ChestIcon::kGuideName), nullptr);

    scriptRewards(0, 0, 0);
    ASSERT_TRUE(tapNode(openButton(s)));
    EXPECT_EQ(store().getInt(ItemStarNationalWhere::kStarKey, -1), 0) << "18 - 20: the surplus is gone";
    EXPECT_EQ(store().getInt(ItemStarNationalWhere::kGuideKey, -1), 1);
    EXPECT_EQ(s->getMainButton()->getChildByName(ChestIcon::kGuideName), nullptr);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getChest()->getSkeletonFile(), "con_purpose/con_concept/chest_purple.skel");
    EXPECT_EQ(s->getChest()->getCurrentAnimationName(), "idle");
    popup()->removeFromParent();

    scriptRewards(0, 0, 0);
    ASSERT_TRUE(tapNode(openButton(l)));
    EXPECT_EQ(store().getInt(TaxiInstanceChestIcon::kLevelKey, -1), 2) << "18 - 16: 2 stay";
    EXPECT_EQ(store().getInt(TaxiInstanceChestIcon::kGuideKey, -1), 1);
    EXPECT_EQ(l->getMainButton()->getChildByName(ChestIcon::kGuideName), nullptr);
    EXPECT_EQ(popup()->getChest()->getSkeletonFile(), "con_purpose/con_season/chest_blue.skel");
    EXPECT_EQ(countLabel(l), "2/16");
}

TEST_F(Chests, TipsCloseOnAnyTouchOrAfterTwoAndAHalfSeconds) {
    ItemStarNationalWhere* s = star();
    TaxiInstanceChestIcon* l = level();
    ASSERT_TRUE(tapNode(s->getMainButton()));
    EXPECT_TRUE(s->isTipOpen());
    EXPECT_TRUE(s->getTip()->isVisible());
    EXPECT_EQ(popup(), nullptr) << "a chest that is not full only shows its tip";

    // Any touch of the screen closes it; the bubble goes a third of a second later.
    ASSERT_TRUE(tapAt(Vec2(600, 1100)));
    EXPECT_FALSE(s->isTipOpen());
    advance(0.3);
    EXPECT_TRUE(s->getTip()->isVisible());
    advance(0.1);
    EXPECT_FALSE(s->getTip()->isVisible());

    // Left alone it closes after 2.5 s.
    ASSERT_TRUE(tapNode(l->getMainButton()));
    EXPECT_TRUE(l->isTipOpen());
    advance(2.45);
    EXPECT_TRUE(l->isTipOpen());
    advance(0.1);
    EXPECT_FALSE(l->isTipOpen());
    advance(0.4);
    EXPECT_FALSE(l->getTip()->isVisible());
}

TEST_F(Chests, ThePopupDrawsTwoPilesAndABooster) {
    struct Case {
        std::vector<int> draws;
        GameItem booster;
        int pile1, pile2;
    };
    const std::vector<Case> cases = {
        {{3, 50, 2, 9}, ITEM_ROCKET_TILES, 1100, 1450},
        {{4, 20, 7, 5}, ITEM_BUCKET_TILES, 1350, 1250},
        // 19 or less in the second draw: a level booster 0 or 1 instead.
        {{0, 19, 1, 0, 0}, ITEM_ROCKET, 1000, 1000},
        {{2, 0, 0, 3, 1}, ITEM_SHUFFLE, 1150, 1050},
    };
    for (const Case& c : cases) {
        scriptRand(c.draws);
        LayerChestInventor* p = LayerChestInventor::create();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->reward(0).item, ITEM_COINS);
        EXPECT_EQ(p->reward(0).count, c.pile1);
        EXPECT_EQ(p->reward(1).item, c.booster);
        EXPECT_EQ(p->reward(1).count, 1);
        EXPECT_EQ(p->reward(2).item, ITEM_COINS);
        EXPECT_EQ(p->reward(2).count, c.pile2);
        for (int i = 0; i < LayerChestInventor::kSlots; ++i)
            EXPECT_EQ(childByEntry(p->getSlot(i), LayerChestInventor::kIconAnchorEntry)->getChildrenCount(), 1u);
    }
}

TEST_F(Chests, ThePopupOpensOnTheFirstTapAndGrantsOnTheSecond) {
    const int coins = ItemSouthCount::count();
    const int boosters = PaletteRefresh::getAdverb(ITEM_ROCKET_TILES);
    scriptRewards(3, 2, 9);  // item 5, 1100 and 1450 coins
    LayerChestInventor* p = LayerChestInventor::create();
    scriptRand(std::vector<int>(400, 0));  // the effects' draws
    p->setType(1);
    scene()->addChild(p, 0, ChestIcon::kPopupName);

    // The button shows 1.4 s after the chest's arrival starts.
    advance(1.35);
    EXPECT_FALSE(tapNode(p->getButton()));
    advance(0.1);
    ASSERT_TRUE(p->getButton()->isVisible());
    EXPECT_EQ(textChild(p->getButton())->getString(), getStringById(35));

    ASSERT_TRUE(tapNode(p->getButton()));
    EXPECT_TRUE(p->isOpened());
    EXPECT_FALSE(p->getButton()->isVisible());
    EXPECT_EQ(p->getChest()->getCurrentAnimationName(), "oppen1");
    advance(0.4);
    EXPECT_EQ(p->getChest()->getCurrentAnimationName(), "oppen1") << "the arrival's standby was called off";
    advance(1.9);
    EXPECT_FALSE(p->getButton()->isVisible());
    advance(0.2);
    ASSERT_TRUE(p->getButton()->isVisible());
    EXPECT_EQ(textChild(p->getButton())->getString(), getStringById(36));
    EXPECT_EQ(p->getChest()->getCurrentAnimationName(), "box");
    advance(1.0);
    for (int i = 0; i < LayerChestInventor::kSlots; ++i) EXPECT_TRUE(p->getSlot(i)->isVisible());
    EXPECT_EQ(ItemSouthCount::count(), coins) << "the first tap grants nothing";
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET_TILES), boosters);

    // The second tap: the booster at once, the coins as their shower lands.
    ASSERT_TRUE(tapNode(p->getButton()));
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET_TILES), boosters + 1);
    EXPECT_EQ(ItemSouthCount::count(), coins);
    EXPECT_FALSE(tapNode(p->getButton())) << "disabled while closing";
    advance(5.0);
    EXPECT_EQ(ItemSouthCount::count(), coins + 2550);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET_TILES), boosters + 1);
    EXPECT_EQ(popup(), nullptr);
}

}  // namespace
