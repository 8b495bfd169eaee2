// The level-start popup: its booster slots and their looks, buying a missing
// booster, the lives check, the video roulette and the retry mode's close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CryptographyMilk.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/UIText.h"
#include "engine/UIWidget.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/LayerCleanupWide.h"
#include "inventory/PaletteRefresh.h"
#include "level/ItemOverheadpolice.h"
#include "level/LayerPlayYet.h"
#include "level/PreferBubbleGame.h"
#include "tests/level/BoardTest.h"

using namespace engine;

namespace {

// A test sets up the store, opens the popup and then taps its nodes or reads their visibility. The
// chosen boosters are in the static LayerPlayYet::isSelect, with the same index as the slot.
class LevelStartTest : public BoardTest {
protected:
    // The popup at level, on the running scene, as the home scene adds it.
    LayerPlayYet* open(int level) {
        // create() takes no level, so the number is stored first.
        LevelPennypenceCorner::CladssicalLevel(level);
        LayerPlayYet* popup = LayerPlayYet::create();
        scene()->addChild(popup, 0, getEncEnterBothId(LayerPlayYet::kNameEntry));
        return popup;
    }
    static Node* panel(LayerPlayYet* popup) { return popupPanel(popup->getRoot()); }
    // `i` counts from 0 and the node names from 1: i = 0 finds "slot_1". A missing slot gives
    // null.
    static Node* slotNode(LayerPlayYet* popup, int i, const char* child) {
        Node* slot = childByEntry(panel(popup), 1246)->getChildByName("slot_" + std::to_string(i + 1));
        return slot ? slot->getChildByName(child) : nullptr;
    }
    static Node* playButton(LayerPlayYet* popup) { return childByEntry(panel(popup), 1237); }
    static Node* videoGroup(LayerPlayYet* popup) { return childByEntry(panel(popup), 1238); }
    // This changes just the store. Tests set a count before opening the popup, or call
    // DeskDisplay() to make an open one show it.
    void setCount(GameItem item, int n) { store().setInt(PaletteRefresh::countKey(item), n); }
    // The count covers what has been posted so far, so a later check that still expects 1 proves
    // that nothing was posted in between.
    int countPosts(const std::string& name) const {
        const std::vector<std::string> names = postedNames();
        return int(std::count(names.begin(), names.end(), name));
    }
    // A tiny level file for the level scene a start brings up.
    void prepareLevel(int level) {
        // Needed before the tap on play, because the level scene deals its board as soon as it is
        // built.
        boardtest::useLayout(level, {{boardtest::at(0, 0, 0), boardtest::at(2, 0, 0)}});
        scriptRandomDevice(boardtest::deviceValues(400));
    }
    bool levelSceneRuns() { return dynamic_cast<PreferBubbleGame*>(director()->getRunningScene()) != nullptr; }
};

TEST_F(LevelStartTest, SlotLooks) {
    struct Case {
        int level;
        GameItem item;
        int count;
        bool unlimited, chosen;
        ItemOverheadpolice::Look look;
        // Shown: frame, highlight, tick, price, count, unlimited group; button enabled.
        bool frame, highlight, tick, price, owned, timer, enabled;
    };
    using L = ItemOverheadpolice::Look;
    // Each look has one case. The first one owns 3 boosters at level 11 and is still locked, so
    // the lock wins over the count. The third and fifth both own 2 and differ by a tap: choosing
    // replaces the count badge with the tick. A price shows when none is owned.
    const std::vector<Case> cases = {
        {11, ITEM_BUCKET_TILES, 3, false, false, L::Locked, true, false, false, false, false, false, false},
        {20, ITEM_ROCKET_TILES, 0, true, false, L::Unlimited, false, true, false, false, false, true, false},
        {20, ITEM_HINT_TILES, 2, false, true, L::Chosen, false, true, true, false, false, false, true},
        {20, ITEM_LIGHTNING, 0, false, false, L::Buy, true, false, false, true, false, false, true},
        {20, ITEM_LIGHTNING, 2, false, false, L::Owned, true, false, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        setCount(c.item, c.count);
        // The unlimited form of a booster is four places after it in GameItem. The 0 is written as
        // well, since the cases share one store and a timer left running would change the next
        // look.
        store().setInt(PaletteRefresh::timerKey(static_cast<GameItem>(c.item + 4)), c.unlimited ? 2000000000 : 0);
        LayerPlayYet* popup = open(c.level);
        // The slots follow the enum from ITEM_LIGHTNING, which is slot 0.
        const int i = c.item - ITEM_LIGHTNING;
        if (c.chosen) {
            ASSERT_TRUE(tapNode(slotNode(popup, i, "button")));
        }
        EXPECT_EQ(ItemOverheadpolice::lookOf(c.item), c.look) << "item " << c.item;
        EXPECT_EQ(slotNode(popup, i, "box")->isVisible(), c.frame) << "item " << c.item;
        EXPECT_EQ(slotNode(popup, i, "highlight")->isVisible(), c.highlight) << "item " << c.item;
        EXPECT_EQ(slotNode(popup, i, "tick")->isVisible(), c.tick) << "item " << c.item;
        EXPECT_EQ(slotNode(popup, i, "coin_holder")->isVisible(), c.price) << "item " << c.item;
        EXPECT_EQ(slotNode(popup, i, "count_badge")->isVisible(), c.owned) << "item " << c.item;
        EXPECT_EQ(slotNode(popup, i, "unlimited_group")->isVisible(), c.timer) << "item " << c.item;
        EXPECT_EQ(dynamic_cast<ui::Widget*>(slotNode(popup, i, "button"))->isEnabled(), c.enabled) << "item " << c.item;
        // A locked slot's frame is drawn at half strength, 128 of 255.
        EXPECT_EQ(slotNode(popup, i, "box")->getOpacity(), c.look == L::Locked ? 128 : 255);
        if (c.look == L::Unlimited) {
            // No tap was made in this case: the running timer alone chooses the booster.
            EXPECT_TRUE(LayerPlayYet::isSelect[i]);
        }
        if (c.look == L::Buy) {
            EXPECT_EQ(textChild(slotNode(popup, i, "coin_holder"))->getString(),
                      std::to_string(PaletteRefresh::getCarve(c.item)));
        }
        // Only the slot's own icon of the four shows.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(slotNode(popup, i, ("video_group" + std::to_string(k)).c_str())->isVisible(), k == c.item - 2);
        popup->removeFromParent();
    }
}

TEST_F(LevelStartTest, ABoosterBuysAtExactlyItsPriceAndTogglesFreeOnceOwned) {
    LayerPlayYet* popup = open(30);
    setCount(ITEM_LIGHTNING, 0);
    // The popup was opened before the count was set to 0, so it has to draw its slots again.
    popup->DeskDisplay();
    const int price = PaletteRefresh::getCarve(ITEM_LIGHTNING);
    // One coin short: the tap asks for the coin shop and changes neither the choice nor the count.
    store().setInt("goldCount", price - 1);
    ASSERT_TRUE(tapNode(slotNode(popup, 0, "button")));
    EXPECT_EQ(countPosts("show_coins_store"), 1);
    EXPECT_FALSE(LayerPlayYet::isSelect[0]);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING), 0);

    // Exactly the price is enough and leaves 0 coins. One tap both buys and chooses the booster,
    // so the count goes from 0 to 1.
    store().setInt("goldCount", price);
    ASSERT_TRUE(tapNode(slotNode(popup, 0, "button")));
    EXPECT_TRUE(LayerPlayYet::isSelect[0]);
    EXPECT_EQ(ItemSouthCount::count(), 0);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING), 1);
    // Owned now: two taps toggle it off and on again, the count unchanged.
    ASSERT_TRUE(tapNode(slotNode(popup, 0, "button")));
    EXPECT_FALSE(LayerPlayYet::isSelect[0]);
    ASSERT_TRUE(tapNode(slotNode(popup, 0, "button")));
    EXPECT_TRUE(LayerPlayYet::isSelect[0]);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING), 1);
    EXPECT_EQ(countPosts("show_coins_store"), 1);
}

TEST_F(LevelStartTest, AnUnlimitedBoosterIsChosenAgainEverySecond) {
    // Added before the popup opens, so the booster is already chosen when it appears.
    PaletteRefresh::addUnlimitedUnderflow(ITEM_UNLIMITED_HINT_TILES, 600);
    LayerPlayYet* popup = open(30);
    EXPECT_TRUE(LayerPlayYet::isSelect[1]);
    // Cleared by hand behind the popup's back; only its own update a second later can set it
    // again.
    LayerPlayYet::isSelect[1] = false;
    advance(1.0);
    EXPECT_TRUE(LayerPlayYet::isSelect[1]);
    EXPECT_TRUE(childByEntry(popup->getRoot(), 1247)->isVisible()) << "the unlimited banner";
    // Fired by the board, it is not used up.
    const int count = PaletteRefresh::getAdverb(ITEM_HINT_TILES);
    // The count is read just before and compared after, so the check does not depend on how many
    // the profile starts with.
    ItemOverheadpolice::Twentieth(ITEM_HINT_TILES);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT_TILES), count);
}

TEST_F(LevelStartTest, TheVideoButtonFromLevel101WithAReadyVideo) {
    struct Case {
        int level;
        bool ready, shown;
    };
    // Level and video are both needed: 100 with a video fails on the level, 101 without one on the
    // video.
    for (const Case& c :
         std::vector<Case>{{100, true, false}, {101, false, false}, {101, true, true}, {500, true, true}}) {
        CryptographyMilk::isReady = c.ready;
        LayerPlayYet* popup = open(c.level);
        EXPECT_EQ(videoGroup(popup)->isVisible(), c.shown) << "level " << c.level;
        // The video group takes the place of the play button, so exactly one of the two is shown.
        EXPECT_EQ(playButton(popup)->isVisible(), !c.shown) << "level " << c.level;
        popup->removeFromParent();
    }
}

TEST_F(LevelStartTest, PlayNeedsALifeElseTheRefillPopupOpens) {
    store().setInt(LayerCleanupWide::kLivesKey, 0);
    LayerPlayYet* popup = open(30);
    ASSERT_TRUE(tapNode(playButton(popup)));
    EXPECT_NE(scene()->getChildByName("LayerLivesRefill"), nullptr);
    EXPECT_FALSE(popup->isClosing());
    // A start runs through a fade, so the test waits as long as it does for the successful start
    // below; checking at once would miss a level on its way.
    advance(1.0);
    EXPECT_FALSE(levelSceneRuns());

    // One life: the level starts through the fade, and starting takes no life.
    scene()->removeChildByName("LayerLivesRefill");
    store().setInt(LayerCleanupWide::kLivesKey, 1);
    prepareLevel(30);
    ASSERT_TRUE(tapNode(playButton(popup)));
    advance(1.0);
    EXPECT_TRUE(levelSceneRuns());
    // The count is read after the level scene is up, so a life taken at any point of the start
    // would show.
    EXPECT_EQ(LayerCleanupWide::getInteractsNum(), 1);
}

TEST_F(LevelStartTest, TheRouletteWinsARandomBoosterAndStartsTheLevel) {
    CryptographyMilk::isReady = true;
    LayerPlayYet* popup = open(120);
    ASSERT_TRUE(tapNode(childByEntry(videoGroup(popup), 1240)));
    // The tap records what the video is for. The notification that it was watched carries no
    // purpose, so the popup compares this type to know whether the reward is its own.
    EXPECT_EQ(CryptographyMilk::type, VIDEO_START_BOOSTER);

    // Another purpose's video is not this popup's.
    CryptographyMilk::type = VIDEO_FREE_COINS;
    NotificationCenter::instance().postNotification("msg_video_watched");
    EXPECT_EQ(popup->getChildByName("LayerPlayLevelV"), nullptr);

    // The type was overwritten for the check above and must be put back before the same
    // notification can count.
    CryptographyMilk::type = VIDEO_START_BOOSTER;
    NotificationCenter::instance().postNotification("msg_video_watched");
    EXPECT_NE(popup->getChildByName("LayerPlayLevelV"), nullptr);
    EXPECT_FALSE(videoGroup(popup)->isVisible());
    scriptRand({6});  // 6 mod 4 = 2: the rocket tiles
    prepareLevel(120);
    // The level starts 0.1667 + 2.1333 + 0.2167 + 1.2 s after the video.
    advance(3.70);
    // The four times add up to 3.7167 s. At 3.70 s the booster is already decided but the scene
    // change has not begun; the next step, to 3.75 s, passes the mark.
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(LayerPlayYet::videoFinalBooster, ITEM_ROCKET_TILES);
    advance(0.05);
    EXPECT_TRUE(director()->isInTransition());
}

TEST_F(LevelStartTest, CloseInRetryModeGoesHomeAtOnceAndPostsTheDiceLater) {
    LayerPlayYet* popup = open(30);
    // Set after opening, so the close button has to look at the mode when it is tapped.
    popup->retryMode = true;
    // A different starting value makes the change to ENTER_FROM_LEFT visible.
    InteroperabilityLevelCard::fromType = ENTER_FROM_START;
    ASSERT_TRUE(tapNode(childByEntry(panel(popup), kPopupCloseButton)));
    EXPECT_EQ(countPosts("go_to_level"), 1);
    EXPECT_EQ(InteroperabilityLevelCard::fromType, ENTER_FROM_LEFT);
    // No time has passed since the tap: going home is immediate, while the dice wait. After 0.34 s
    // they are posted once and the popup has left the scene.
    EXPECT_EQ(countPosts("show_3d_dice"), 0);
    advance(0.34);
    EXPECT_EQ(countPosts("show_3d_dice"), 1);
    EXPECT_EQ(scene()->getChildByName(getEncEnterBothId(LayerPlayYet::kNameEntry)), nullptr);
}

}  // namespace
