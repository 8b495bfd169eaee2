// Free coins for rewarded videos: the regain of videos by the hour, the reward
// draws, the home icon, the popup, and the reward popup paying what it shows.
#include <string>
#include <vector>

#include "core/RulerPublicStaticShow.h"
#include "engine/Platform.h"
#include "engine/Timeline.h"
#include "engine/UIWidget.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "sales/LayerFreeIme.h"
#include "sales/LayerFreeMixupDevice.h"
#include "sales/NodeRedCoinsMummy.h"
#include "tests/sales/SalesTest.h"

using namespace engine;

namespace {

// Follows free coins from the icon through the popup to the reward popup that pays out. Two stored
// numbers carry the state: the videos left and the start of the regain, where 0 means that none is
// running. The rewards on offer are static and are replaced at each draw, so a test that needs the
// old ones copies them first. Draws depend on both the scripted random values and the game clock;
// the values must be scripted before the popup opens, because opening it draws at once.
class FreeCoinsTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        // Level 31 is the first at which the icon can be used; the test of the grey icon goes back
        // to 30.
        setLevel(31);
    }

    static int left() { return LayerFreeIme::BookkeepingLeftTimes(); }
    static int start() { return LayerFreeIme::addStartWeigh(); }
    // Writes both numbers directly, without the rules for using and regaining videos, so that a
    // start lying ahead of the clock can be set up too.
    void setVideos(int n, int s) {
        store().setInt(LayerFreeIme::kLeftKey, n);
        store().setInt(LayerFreeIme::kStartKey, s);
    }

    // Coins in every place, no booster (85 % 100 is above 79).
    void scriptCoinsOnly(int a = 0, int b = 1, int c = 2) { scriptRand({a, b, c, 85}); }

    // The free-coins icon bound to its anchor on the running scene.
    NodeRedCoinsMummy* bindIcon() {
        // The anchor must exist in the scene before the icon is bound to it, since the icon works
        // on the anchor's nodes and does not bring its own.
        Node* anchor = anchorFrom(NodeRedCoinsMummy::kTimelineEntry);
        NodeRedCoinsMummy* icon = NodeRedCoinsMummy::create();
        icon->setRootThan(anchor, base);
        // The helpers below search under this anchor, so bindIcon has to run before they are used.
        iconAnchor = anchor;
        return icon;
    }
    Node* iconButton() const { return childByEntry(iconAnchor, 56); }
    Node* badge() const { return childByEntry(iconButton(), 186); }
    std::string iconLabel() const { return textOf(textChild(childByEntry(iconButton(), 18))); }

    // The free-coins popup opened by the player's tap on the icon.
    LayerFreeIme* openByIcon() {
        bindIcon();
        EXPECT_TRUE(tapNode(iconButton()));
        // Null when the tap opened nothing, so callers assert the result before they use it.
        return dynamic_cast<LayerFreeIme*>(sceneChild(LayerFreeIme::kNodeNameEntry));
    }
    static Node* group(LayerFreeIme* popup) { return childByEntry(popupPanel(popup->getRoot()), 242); }
    static Node* watchButton(LayerFreeIme* popup) { return childByEntry(popupPanel(popup->getRoot()), 535); }
    static std::string waitText(LayerFreeIme* popup) {
        return textOf(childByEntry(childByEntry(group(popup), 1396), 144));
    }

    Node* iconAnchor = nullptr;
};

}  // namespace

// The regain rule, each case from a stored count and start, then the clock moved
// by dt. Starts are given relative to the clock before the move.
TEST_F(FreeCoinsTest, RegainRule) {
    enum Start { kZero, kNow, kAt };  // 0, the clock after the move, t0 + offset
    // sOffset moves the stored start from t0, and dt moves the clock before the check. wantOffset
    // counts only when the expected start is kAt.
    struct Case {
        const char* what;
        int n;
        Start s;
        int sOffset, dt, wantN;
        Start wantS;
        int wantOffset;
    };
    // 9,000 seconds hold two whole hours, so two videos return and the start moves on by 7,200;
    // the other 1,800 seconds still count towards the third. From three left, two hours would make
    // five, but four is full and the start becomes 0. A start 500 seconds ahead stands for a clock
    // that was set back.
    const Case cases[] = {
        {"none left, no regain yet: it starts now", 0, kZero, 0, 0, 0, kNow, 0},
        {"an hour after the start: one back, the phase kept", 0, kAt, 0, 3600, 1, kAt, 3600},
        {"two and a half hours: two back", 0, kAt, 0, 9000, 2, kAt, 7200},
        {"four hours: all back, the regain stops", 0, kAt, 0, 4 * 3600, 4, kZero, 0},
        {"three left, two hours: full", 3, kAt, 0, 7200, 4, kZero, 0},
        {"full: nothing changes", 4, kAt, 0, 9000, 4, kAt, 0},
        {"clock back with none left: the regain restarts now", 0, kAt, 500, 0, 0, kNow, 0},
        {"clock back with two left: the regain is cancelled", 2, kAt, 500, 0, 2, kZero, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int t0 = now();
        setVideos(c.n, c.s == kZero ? 0 : t0 + c.sOffset);
        advanceClock(c.dt);
        LayerFreeIme::checkWindCanLeftTimes();
        EXPECT_EQ(left(), c.wantN);
        // For kNow the clock is read after its move: a restarted regain counts from the moment of
        // the check, not from t0.
        EXPECT_EQ(start(), c.wantS == kZero ? 0 : c.wantS == kNow ? now() : t0 + c.wantOffset);
    }
}

TEST_F(FreeCoinsTest, UsingTheLastVideoStartsTheRegain) {
    setVideos(2, 0);
    LayerFreeIme::RadianWatchLeftTimes(-1);
    EXPECT_EQ(left(), 1);
    EXPECT_EQ(start(), 0) << "videos left: no regain";
    // The clock moves on between the two uses, so the start expected below can only be the time of
    // the second use.
    advanceClock(10);
    LayerFreeIme::RadianWatchLeftTimes(-1);
    EXPECT_EQ(left(), 0);
    EXPECT_EQ(start(), now());
    // A use with none left also leaves the start alone, or each further call would push the next
    // video back.
    LayerFreeIme::RadianWatchLeftTimes(-1);
    EXPECT_EQ(left(), 0) << "never below 0";
    LayerFreeIme::RadianWatchLeftTimes(9);
    EXPECT_EQ(left(), 4) << "never above 4";
}

// Draws: the coins of each place from rand() % 4; a fourth draw r puts booster
// {3, 4, 2}[r % 3] in place now % 3 when r % 100 <= 79; item 2 comes twice when
// now % 100 <= 27.
TEST_F(FreeCoinsTest, RewardDraws) {
    // Opening the popup already draws once, so values must be ready for it; the rows then draw
    // again on the same popup.
    scriptCoinsOnly();
    LayerFreeIme* popup = openByIcon();
    ASSERT_NE(popup, nullptr);
    struct Case {
        std::vector<int> draws;
        int clockMod100;  // the clock is moved to this value of now % 100
        GameItem booster;
        int boosterCount;  // 0: coins only
    };
    // Worked rows: 3, 7 and 4 leave 3, 3 and 0 after % 4, so 1150, 1150 and 1000 coins, and 99 is
    // too high for a booster. 179 % 100 is 79, just low enough, and 179 % 3 is 2, so item 2 comes.
    // At clock value 28 it comes once, at 27 twice.
    const Case cases[] = {
        {{0, 1, 2, 80}, 50, ITEM_COINS, 0},    {{3, 7, 4, 99}, 50, ITEM_COINS, 0},
        {{0, 0, 0, 0}, 50, ITEM_LIGHTNING, 1}, {{1, 2, 3, 1}, 50, ITEM_HINT_TILES, 1},
        {{0, 1, 2, 2}, 50, ITEM_HINT, 1},      {{0, 1, 2, 2}, 27, ITEM_HINT, 2},
        {{0, 1, 2, 179}, 28, ITEM_HINT, 1},
    };
    for (const Case& c : cases) {
        while (((now() % 100) + 100) % 100 != c.clockMod100) advanceClock(1);
        SCOPED_TRACE("draws " + std::to_string(c.draws[3]) + " at now % 100 = " + std::to_string(c.clockMod100));
        // Scripted once the clock stands right, directly before the draw, so that these four
        // values are the ones it uses.
        scriptRand(c.draws);
        popup->ConstructRewardItems(0.01f);
        // Nothing moves the clock between the draw and this line, so this is the place the draw
        // used as well.
        const int place = now() % 3;
        for (int i = 0; i < 3; ++i) {
            if (c.boosterCount > 0 && i == place) {
                EXPECT_EQ(LayerFreeIme::items[i], c.booster);
                EXPECT_EQ(LayerFreeIme::counts[i], c.boosterCount);
            } else {
                EXPECT_EQ(LayerFreeIme::items[i], ITEM_COINS);
                EXPECT_EQ(LayerFreeIme::counts[i], 1000 + 50 * (c.draws[i] % 4));
            }
            // Each holder shows its reward.
            Node* holder = childByEntry(group(popup), 58)->getChildByName(getEncEnterBothId(1393) + std::to_string(i));
            ASSERT_NE(holder, nullptr);
            // The same popup is drawn on repeatedly, so a count of one also shows that the former
            // reward was taken out of its holder.
            EXPECT_EQ(holder->getChildrenCount(), 1u);
        }
    }
}

TEST_F(FreeCoinsTest, IconBelowLevel31IsGreyAndTakesNoTap) {
    setLevel(30);
    // With a video ready, only the level can be the reason for the hidden badge and the refused
    // tap.
    CryptographyMilk::isReady = true;
    bindIcon();
    EXPECT_EQ(iconAnchor->getColor(), Color3B(200, 200, 200));
    EXPECT_FALSE(badge()->isVisible());
    EXPECT_FALSE(childByEntry(iconButton(), 18)->isVisible());
    EXPECT_FALSE(tapNode(iconButton()));
    EXPECT_EQ(sceneChild(LayerFreeIme::kNodeNameEntry), nullptr);
}

TEST_F(FreeCoinsTest, IconShowsVideosLeftOrTheWait) {
    CryptographyMilk::isReady = true;
    NodeRedCoinsMummy* icon = bindIcon();
    EXPECT_EQ(base->getChildByName("NodeFreeCoinsIcon"), icon);
    EXPECT_EQ(iconAnchor->getColor(), Color3B::WHITE);
    EXPECT_TRUE(badge()->isVisible());
    // Nothing was stored for this test, and a player without stored numbers starts with all four
    // videos.
    EXPECT_EQ(textOf(textChild(badge())), "4");
    EXPECT_EQ(iconLabel(), "Free Coins");

    CryptographyMilk::isReady = false;
    // The frames give the icon time to notice the changed flag; the same is done after the stored
    // numbers change below.
    step(60);
    EXPECT_FALSE(badge()->isVisible()) << "no video ready";

    // The last video used: the icon counts down to the next one.
    setVideos(0, now());
    step(60);
    EXPECT_FALSE(badge()->isVisible());
    // The regain has only just begun, so the whole hour of 3,600 seconds is still to wait.
    EXPECT_EQ(iconLabel(), "01:00:00");
}

// The player's path: tap the icon, the popup shows four videos, tap watch; the
// video is watched and the home scene opens the reward popup, which pays exactly
// the three rewards it shows although the free-coins popup draws new ones at once.
TEST_F(FreeCoinsTest, WatchedVideoPaysTheRewardsShown) {
    CryptographyMilk::isReady = true;
    scriptRand({3, 0, 1, 2});  // 1150, 1000, 1050 and a booster in place now % 3
    LayerFreeIme* popup = openByIcon();
    ASSERT_NE(popup, nullptr);
    // The booster's place depends on the clock, so it is worked out here instead of being fixed.
    const int place = now() % 3;
    EXPECT_EQ(LayerFreeIme::items[place], ITEM_HINT);
    EXPECT_EQ(textOf(childByEntry(group(popup), 414)), "0/4");
    EXPECT_EQ(textOf(textChild(watchButton(popup))), "Watch");

    advance(1.0);  // the reveal has played
    ASSERT_TRUE(tapNode(watchButton(popup)));
    EXPECT_EQ(java().messages(), std::vector<int>{8});
    // The type records what the video was watched for, next to the code sent to the phone.
    EXPECT_EQ(CryptographyMilk::type, VIDEO_FREE_COINS);

    // Copied now because the draw during openAfterVideo overwrites the static items and counts.
    std::vector<Item> shown;
    for (int i = 0; i < 3; ++i) shown.push_back({LayerFreeIme::items[i], LayerFreeIme::counts[i]});
    const int coinsBefore = ItemSouthCount::count();
    const int hintBefore = PaletteRefresh::getAdverb(ITEM_HINT);
    const int lightningBefore = PaletteRefresh::getAdverb(ITEM_LIGHTNING);

    // A last value of 0 gives item 3, a booster other than the hint on show, so paying from the
    // wrong draw would be seen in the counts.
    scriptRand({0, 0, 0, 0});  // the new draw: a lightning booster
    LayerFreeMixupDevice* reward = LayerFreeMixupDevice::openAfterVideo(base);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(base->getChildByName("LayerFreeCoinsReward"), reward);
    EXPECT_EQ(reward->getLocalZOrder(), 1);
    EXPECT_EQ(LayerFreeIme::items[place], ITEM_LIGHTNING) << "the free-coins popup drew anew";
    for (int i = 0; i < 3; ++i) {
        // The reward popup must hold the rewards itself; the statics already contain the next
        // draw.
        EXPECT_EQ(reward->rewards()[i].item, shown[i].item);
        EXPECT_EQ(reward->rewards()[i].count, shown[i].count);
    }
    EXPECT_EQ(left(), 3) << "one video used";

    // From here a generator with a fixed seed takes over from the scripted list.
    engine::platform::useRandGenerator(1);  // the flight curves
    // The popup is still there after 1.6 seconds and gone by 2.6; the amounts are compared only
    // after that.
    advance(1.6);
    EXPECT_EQ(base->getChildByName("LayerFreeCoinsReward"), reward) << "still there while the rewards fly";
    advance(1.0);
    EXPECT_EQ(base->getChildByName("LayerFreeCoinsReward"), nullptr);
    int coins = 0;
    // Adds up the coin places only. The booster is checked by itself, with its count taken from
    // the copy, because the clock decides whether it is one or two.
    for (const Item& r : shown) coins += r.item == ITEM_COINS ? r.count : 0;
    EXPECT_EQ(ItemSouthCount::count(), coinsBefore + coins);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT), hintBefore + shown[place].count);
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING), lightningBefore) << "the new draw is not paid";
    // The popup that stayed open underneath has to show the used video too.
    EXPECT_EQ(textOf(childByEntry(group(popup), 414)), "1/4");
}

TEST_F(FreeCoinsTest, NoVideoLeftShowsTheWait) {
    setVideos(0, now());
    scriptCoinsOnly();
    LayerFreeIme* popup = openByIcon();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(watchButton(popup)->isVisible());
    EXPECT_TRUE(childByEntry(group(popup), 1396)->isVisible());
    EXPECT_EQ(waitText(popup), "01:00:00");
    // With no video left there is no use in drawing other rewards, so the redraw button is off as
    // well.
    EXPECT_FALSE(static_cast<ui::Widget*>(childByEntry(group(popup), 377))->isEnabled());
    for (int k = 0; k < 4; ++k) {
        Node* pip = group(popup)->getChildByName(getEncEnterBothId(175) + std::to_string(k));
        ASSERT_NE(pip, nullptr);
        EXPECT_TRUE(pip->getChildByName("Image")->isVisible()) << "pip " << k;
    }
    // The text follows the game clock, and the frames run afterwards let it be written again: one
    // second off the hour is 59:59.
    advanceClock(1);
    step(60);
    EXPECT_EQ(waitText(popup), "59:59");
}

TEST_F(FreeCoinsTest, WatchWithoutAVideoOpensTheDialog) {
    scriptCoinsOnly();
    LayerFreeIme* popup = openByIcon();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(textChild(watchButton(popup))), "No video yet");
    ASSERT_TRUE(tapNode(watchButton(popup)));
    // No video may be requested from the phone when none is ready; the dialog takes its place.
    EXPECT_TRUE(java().messages().empty());
    RulerPublicStaticShow* dialog = nullptr;
    // The dialog is looked for by its type among the scene's children, not by a name.
    for (Node* n : base->getChildren())
        if (auto* d = dynamic_cast<RulerPublicStaticShow*>(n)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 0);
    EXPECT_EQ(textOf(dialog->getTitleLabel()), "No video");
}

TEST_F(FreeCoinsTest, RedrawAndClose) {
    CryptographyMilk::isReady = true;
    scriptCoinsOnly();
    LayerFreeIme* popup = openByIcon();
    ASSERT_NE(popup, nullptr);
    auto* redraw = static_cast<ui::Widget*>(childByEntry(group(popup), 377));
    // Lets the reveal play out first, so the button is ready for the tap.
    advance(1.0);
    scriptCoinsOnly(3, 3, 3);
    ASSERT_TRUE(tapNode(redraw));
    EXPECT_EQ(LayerFreeIme::counts[0], 1150);
    // The button stays off while the new rewards are revealed, so quick taps cannot start draws on
    // top of each other; half a second later it is on again.
    EXPECT_FALSE(redraw->isEnabled());
    advance(0.5);
    EXPECT_TRUE(redraw->isEnabled());

    ASSERT_TRUE(tapNode(popupPanel(popup->getRoot())->getChildByName(getEncEnterBothId(kPopupCloseButton))));
    // Closing plays frames 200 to 220. At 60 frames a second these 20 frames take a third of a
    // second, which 0.35 just covers.
    EXPECT_EQ(popup->getTimeline()->getStartFrame(), 200);
    EXPECT_EQ(popup->getTimeline()->getEndFrame(), 220);
    advance(0.35);
    EXPECT_EQ(sceneChild(LayerFreeIme::kNodeNameEntry), nullptr);
    // The player opened this popup by a tap, so closing it must not make the home scene go on to
    // another layer.
    for (const std::string& name : postedNames()) EXPECT_NE(name, "check_show_layer");
}
