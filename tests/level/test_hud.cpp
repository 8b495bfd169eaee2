// The level HUD: its counters, the booster buttons' looks and charges, and the
// right-hand column of ticket counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/KeyValueStore.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/MuseumBubbleUI.h"
#include "level/SavedBoard.h"
#include "level/SupportBubblechicken.h"
#include "tests/level/BoardTest.h"

using namespace engine;

namespace {

// Builds a one-row, four-tile board at a chosen level, then checks the HUD against both its
// widgets and the stored counts and coins behind them. The tests share the board pointer: hudAt()
// sets it and button() searches that board's HUD, so hudAt() has to come first. Coins earned in
// the level sit in the static MuseumBubbleUI::coinsCount, which outlives a board; tests that
// depend on it set it themselves.
class HudTest : public BoardTest {
protected:
    MuseumBubbleUI* hudAt(int level) {
        board = makeBoard({boardtest::row(4)}, level);
        advance(0.9);  // the board takes taps
        return board ? board->hud : nullptr;
    }
    // Finds a button by its item, since the HUD's children also include nodes of other types,
    // which the cast skips. ADD_FAILURE records the miss without ending the test, so the caller
    // still receives null.
    SupportBubblechicken* button(GameItem item) {
        for (Node* child : board->hud->getChildren()) {
            auto* b = dynamic_cast<SupportBubblechicken*>(child);
            if (b && b->item == item) return b;
        }
        ADD_FAILURE() << "no button for item " << item;
        return nullptr;
    }
    static bool shown(Node* node) { return node && node->isVisible(); }
    DirtyMahjongSerialize* board = nullptr;
};

TEST_F(HudTest, BoosterButtonLooks) {
    struct Case {
        const char* what;
        int level;
        GameItem item;
        int count;
        bool enabled, countBadge, priceBadge;
        std::string label;  // of the shown badge
    };
    // The shuffle cases step over its unlock level with the same stored count of 3: disabled at 5,
    // the unlimited look at 6, the plain count "3" at 7. With a count of 0 the price badge
    // replaces the count badge.
    const std::vector<Case> cases = {
        {"below its unlock level", 5, ITEM_SHUFFLE, 3, false, false, false, ""},
        {"free at its unlock level", 6, ITEM_SHUFFLE, 3, true, true, false, "8"},
        {"owned", 7, ITEM_SHUFFLE, 3, true, true, false, "3"},
        {"to buy", 7, ITEM_SHUFFLE, 0, true, false, true,
         UnluckyPackage::getSaveString(PaletteRefresh::getCarve(ITEM_SHUFFLE))},
        {"the reveal never looks unlimited", 31, ITEM_REVEAL, 2, true, true, false, "2"},
    };
    for (const Case& c : cases) {
        // Stored before hudAt() so that the new HUD is built with this count already in place.
        store().setInt(PaletteRefresh::countKey(c.item), c.count);
        hudAt(c.level);
        SupportBubblechicken* b = button(c.item);
        ASSERT_NE(b, nullptr) << c.what;
        Node* look = childByEntry(b->button, SupportBubblechicken::kLookEntry);
        EXPECT_EQ(b->button->isEnabled(), c.enabled) << c.what;
        EXPECT_EQ(look->getOpacity(), c.enabled ? 255 : 128) << c.what;
        EXPECT_EQ(look->getColor(), c.enabled ? Color3B(255, 255, 255) : Color3B(200, 200, 200)) << c.what;
        EXPECT_EQ(shown(b->countLabel->getParent()), c.countBadge) << c.what;
        EXPECT_EQ(shown(b->priceLabel->getParent()), c.priceBadge) << c.what;
        // With neither badge shown this reads the price label, but the comparison below is then
        // skipped.
        const std::string label = c.countBadge ? b->countLabel->getString() : b->priceLabel->getString();
        if (c.countBadge || c.priceBadge) {
            EXPECT_EQ(label, c.label) << c.what;
        }
        // The label "8" doubles as the marker for the unlimited look: turned by 90 degrees it
        // reads as an infinity sign. A case with eight owned units would therefore be mistaken for
        // it.
        const bool unlimitedLook = c.label == "8";
        EXPECT_EQ(b->countLabel->getRotation(), unlimitedLook ? 90.0f : 0.0f) << c.what;
        EXPECT_EQ(b->anchor->getChildByName(getEncEnterBothId(SupportBubblechicken::kUnlimitedEffectEntry)) != nullptr,
                  unlimitedLook)
            << c.what;
        // Takes this case's board out of the scene before the next hudAt() builds another.
        board->removeFromParent();
    }
}

TEST_F(HudTest, ABoosterIsPaidWithAnOwnedUnitThenWithCoins) {
    hudAt(7);
    SupportBubblechicken* shuffle = button(ITEM_SHUFFLE);
    const int price = PaletteRefresh::getCarve(ITEM_SHUFFLE);
    store().setInt(PaletteRefresh::countKey(ITEM_SHUFFLE), 1);
    // The balance covers exactly one shuffle, so the three taps use up the unit, then the coins,
    // then find nothing: units 1, 0, 0 and coins price, price, 0 before each tap.
    store().setInt(ItemSouthCount::kBalanceKey, price);

    ASSERT_TRUE(tapNode(shuffle->button));
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_SHUFFLE), 0);
    EXPECT_EQ(ItemSouthCount::count(), price);
    EXPECT_TRUE(board->isBusy());  // the shuffle runs
    advance(3.0);
    ASSERT_FALSE(board->isBusy());

    ASSERT_TRUE(tapNode(shuffle->button));
    EXPECT_EQ(ItemSouthCount::count(), 0);
    EXPECT_TRUE(board->isBusy());
    advance(3.0);

    // No unit and no money: the coin store, and nothing else.
    const size_t posts = postedNames().size();
    ASSERT_TRUE(tapNode(shuffle->button));
    EXPECT_FALSE(board->isBusy());
    EXPECT_EQ(ItemSouthCount::count(), 0);
    const std::vector<std::string> names = postedNames();
    // Counting starts at the size noted before the tap, so only names posted by this third tap
    // matter.
    EXPECT_EQ(std::count(names.begin() + long(posts), names.end(), "show_coins_store"), 1);
    EXPECT_EQ(playedPaths().back(), "scientist/aab_oth_follow.ogg");
}

TEST_F(HudTest, CountersOfTheTilesAndOfTheCoinsEarned) {
    MuseumBubbleUI::coinsCount = 77;  // left over from another level
    MuseumBubbleUI* hud = hudAt(7);
    EXPECT_EQ(MuseumBubbleUI::coinsCount, 0);
    EXPECT_EQ(hud->getTilesLeft(), 4);
    hud->updateBuildCount(1200);
    // 1200 - 5000 would give -3800; the total stops at 0, so the 1234 added next is shown in full.
    hud->updateBuildCount(-5000);
    EXPECT_EQ(MuseumBubbleUI::coinsCount, 0);
    hud->updateBuildCount(1234);
    Node* earned = childByEntry(childByEntry(hud->getChildren().front(), MuseumBubbleUI::kTopPanelEntry),
                                MuseumBubbleUI::kCoinsEarnedEntry);
    EXPECT_EQ(textByEntry(earned, MuseumBubbleUI::kCoinsLabelEntry)->getString(), "1,234");

    // A saved board keeps the coins it had earned.
    board->writeStockingData();
    board->removeFromParent();
    // Cleared so that the 1234 expected below can only come from the saved board.
    MuseumBubbleUI::coinsCount = 0;
    ASSERT_TRUE(DirtyMahjongSerialize::SemaphoreLevelData());
    scriptRandomDevice(boardtest::deviceValues(400));
    DirtyMahjongSerialize* resumed = DirtyMahjongSerialize::create();
    scene()->addChild(resumed);
    EXPECT_EQ(MuseumBubbleUI::coinsCount, 1234);
    EXPECT_EQ(resumed->hud->getTilesLeft(), 4);

    // A saved board may carry coins up to the int limit: a combo's coins stop
    // there instead of overflowing.
    MuseumBubbleUI::coinsCount = INT_MAX - 10;
    resumed->hud->updateBuildCount(1200);
    EXPECT_EQ(MuseumBubbleUI::coinsCount, INT_MAX);
}

TEST_F(HudTest, VisibleTicketCountersStackFrom160) {
    MuseumBubbleUI* hud = hudAt(7);
    Node* root = hud->getChildren().front();
    Node* wishWheel = childByEntry(root, MuseumBubbleUI::kFirstTicketCounterEntry + 3);
    Node* express = childByEntry(root, MuseumBubbleUI::kFirstTicketCounterEntry + 4);
    ASSERT_NE(wishWheel, nullptr);
    ASSERT_NE(express, nullptr);
    // Both ticket events run: their counters show themselves when the HUD lays out.
    LayerInnerWheel::startWindow(getLoopSecs() + 600);
    BenefitJumperTreasureExpress::startWindow(getLoopSecs() + 600);
    // The windows were opened after the HUD was built, so the column has to be laid out again
    // before the positions are read.
    hud->DecayRightIconsPositon();
    // Hidden counters take up no room: the fourth counter gets the first place at 160 and the
    // fifth sits 80 higher, at 240. With a fixed place for each, the fourth would be at 160 + 3 *
    // 80 = 400.
    EXPECT_EQ(wishWheel->getPosition(), Vec2(675, 160));
    EXPECT_EQ(express->getPosition(), Vec2(675, 240));
}

}  // namespace
