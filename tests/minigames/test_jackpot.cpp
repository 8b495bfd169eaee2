// The jackpot coin drop: paying a drop, the result and the ball's return, the
// good-luck bar, the video free drop, the coin-pack poll, back home, the watchdog
// and the stored pending drop, the contact test and the centre channel, the
// confetti, the level-win panel and the home icon, and one whole drop on the
// playfield run twice.
#include <algorithm>
#include <string>
#include <vector>

#include "core/CryptographyMilk.h"
#include "core/GameClock.h"
#include "core/GameNatives.h"
#include "core/LayerStoreWeb.h"
#include "core/PopupKit.h"
#include "core/RulerPublicStaticShow.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "engine/UIWidget.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/LayerCleanupWide.h"
#include "inventory/PaletteRefresh.h"
#include "level/LayerFamilyPolymorphism.h"
#include "minigames/jackpot/DemarshalJackpotIcon.h"
#include "minigames/jackpot/FormJackpotScene.h"
#include "minigames/jackpot/JackpotLayoutNames.h"
#include "minigames/jackpot/LayerJackpotNonumber.h"
#include "tests/support/GameTest.h"

using namespace engine;
using namespace jackpot_layout;
using Jackpot = FormJackpotScene;

namespace {

// Fixture for the coin drop. Tests prepare the stored balances and the round's end, open the scene
// as the running scene, then drive it by taps, by direct calls or by placing the ball.
class JackpotTest : public mjtest::GameTest {
protected:
    // The video flag is static and would carry over from an earlier test, so it is reset here; a
    // test that needs a video sets it before opening the scene.
    void SetUp() override {
        GameTest::SetUp();
        store().setInt(Jackpot::kGuestKey, 4);  // no draw for the guest
        runRound(1000);
        CryptographyMilk::isReady = false;
    }
    // Writing the stored end is not enough, because the class also holds an end time in a static;
    // -1 resets that so the new value counts. A negative argument gives a round that is already
    // over.
    void runRound(int secondsLeft) {
        store().setDouble(Jackpot::kEndKey, double(getLoopSecs() + secondsLeft));
        Jackpot::endTime = -1;
    }
    // The unusual default keeps a key that was never written apart from a stored 0, so a check for
    // 0 fails when the key is missing.
    int stored(const char* key, int def = -99) { return store().getInt(key, def); }
    long posted(const std::string& name) const {
        const std::vector<std::string> names = postedNames();
        return long(std::count(names.begin(), names.end(), name));
    }
    // The scene as the home icon opens it, in place of the running scene.
    Jackpot* open() {
        // The scene change takes effect in the following frame, hence the step before the search.
        // Opening again replaces the scene, so a pointer from an earlier call must not be used
        // afterwards.
        Scene* s = Jackpot::createScene();
        director()->replaceScene(s);
        step();
        for (Node* c : s->getChildren())
            if (auto* j = dynamic_cast<Jackpot*>(c)) return j;
        return nullptr;
    }
    static Node* dropButton(Jackpot* j) { return childByEntry(j->getRoot(), kDropButton); }
    static Node* backButton(Jackpot* j) { return childByEntry(j->getRoot(), kBackButton); }
    static Node* goodButton(Jackpot* j) {
        return childByEntry(childByEntry(j->getRoot(), kGoodLuckPanel), kGoodLuckButton);
    }
    static ui::LoadingBar* goodBar(Jackpot* j) {
        return dynamic_cast<ui::LoadingBar*>(childByEntry(childByEntry(j->getRoot(), kGoodLuckPanel), kGoodLuckBar));
    }
    static Node* videoButton(Jackpot* j) { return childByEntry(childByEntry(j->getRoot(), kVideoPanel), kVideoButton); }
    static Node* coinPanel(Jackpot* j) { return childByEntry(dropButton(j), kCoinPricePanel); }
    static Node* freePanel(Jackpot* j) { return childByEntry(dropButton(j), kFreeDropPanel); }
    // A missing node, or one that is no widget, reads as not enabled; an expected true therefore
    // also proves that the button was found.
    static bool enabled(Node* n) {
        auto* w = dynamic_cast<ui::Widget*>(n);
        return w && w->isEnabled();
    }
    // A contact of the ball with the body of node, as the world reports it.
    static void contact(Jackpot* j, Node* other) {
        // The contact is made by hand from the first shape of each body and given straight to the
        // handler, so a test decides when it happens. Both nodes need a body with a shape.
        PhysicsContact c(j->ball()->getPhysicsBody()->getFirstShape(), other->getPhysicsBody()->getFirstShape());
        j->onMemberwiseBegin(c);
    }
    static Node* peg(Jackpot* j, int i) {
        return j->playfield()->getChildByName("dot")->getChildByName("dot_" + std::to_string(i));
    }
    // The ball held still at a world point (gravity off).
    static void holdBallAt(Jackpot* j, const Vec2& world) {
        // Gravity and speed are cleared so the ball stays where it is put. The point is converted
        // because pockets are given in world coordinates and the ball's position is in the
        // playfield's space.
        PhysicsBody* b = j->ball()->getPhysicsBody();
        b->setGravityEnable(false);
        b->setVelocity(Vec2::ZERO);
        j->ball()->setPosition(j->playfield()->convertToNodeSpace(world));
    }
    // Enough draws for a result's booster and its confetti.
    void scriptResultDraws() { scriptRand(std::vector<int>(2000, 0)); }
    long played(const std::string& path) const {
        const std::vector<std::string> paths = playedPaths();
        return long(std::count(paths.begin(), paths.end(), path));
    }
    // The start point is in the playfield's own space, so it holds wherever the playfield stands
    // on the screen.
    static bool atStart(Node* ball) { return ball->getPosition().distance(Vec2(65, 121)) < 0.01f; }
    // Gives the lowest number among the visible prize icons, or 0 while none is shown; icon
    // numbers start at 1.
    int shownIcon(Jackpot* j) {
        for (int n = 1; n <= Jackpot::kSuccessIcons; ++n)
            if (j->successIcon(n) && j->successIcon(n)->isVisible()) return n;
        return 0;
    }
};

// ---------------------------------------------------------------- paying a drop

TEST_F(JackpotTest, ADropIsPaidByAFreeDropFirstThenByCoins) {
    // The cases sit on the price of 3500: 3499 coins open the coin store and stay untouched, while
    // 3500 go down to 0. With a free drop in hand, the coins are left alone whatever their number.
    struct Case {
        int free, coins;
        bool storeOpens;
        int freeAfter, coinsAfter;
    };
    for (const Case& c : {Case{0, 3499, true, 0, 3499}, Case{0, 3500, false, 0, 0}, Case{1, 10000, false, 0, 10000},
                          Case{3, 100, false, 2, 100}}) {
        SCOPED_TRACE(testing::Message() << c.free << " free drops, " << c.coins << " coins");
        // Each case starts from a fresh engine. The first case posts the coin-store request and
        // the second expects none, so the posted names must not carry over.
        restartEngine();
        store().setInt(Jackpot::kGuestKey, 4);
        store().setInt(Jackpot::kFreeDropsKey, c.free);
        // Without this, a pending mark would be paid back on opening and change the balances the
        // case has just set.
        store().setInt(Jackpot::kPendingKey, Jackpot::kPendingNone);
        store().setInt("goldCount", c.coins);
        Jackpot* j = open();
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(coinPanel(j)->isVisible(), c.free < 1);
        ASSERT_TRUE(tapNode(dropButton(j)));
        advance(0.35);
        EXPECT_EQ(posted("show_coins_store") > 0, c.storeOpens);
        EXPECT_EQ(j->getChildByName(getEncEnterBothId(kCoinStoreName)) != nullptr, c.storeOpens);
        EXPECT_EQ(j->isBusy(), !c.storeOpens);
        EXPECT_EQ(stored(Jackpot::kFreeDropsKey), c.freeAfter);
        EXPECT_EQ(ItemSouthCount::count(), c.coinsAfter);
        // With the coin store open no drop has begun, so the checks on the falling ball do not
        // apply.
        if (c.storeOpens) continue;
        EXPECT_TRUE(j->ball()->getPhysicsBody()->isGravityEnabled());
        EXPECT_FALSE(enabled(backButton(j)));
        EXPECT_EQ(coinPanel(j)->isVisible(), c.freeAfter < 1);
        // The mark records how the drop was paid, so that an interrupted one can be returned in
        // kind: a free drop for a free drop, coins for coins.
        EXPECT_EQ(stored(Jackpot::kPendingKey), c.free > 0 ? Jackpot::kPendingFreeDrop : Jackpot::kPendingCoins);
        // A smaller z than at the start shows that the camera has moved in on the playfield.
        EXPECT_LT(j->camera()->getPosition3D().z, j->cameraStart().z);
        EXPECT_FALSE(tapNode(dropButton(j))) << "the drop button is off while the ball falls";
    }
}

// ---------------------------------------------------------------- result

TEST_F(JackpotTest, EveryResultPaysItsPrizeAndPopsItsIcon) {
    // type is the result handed to WaveSuccess and draw the first random number it takes; the
    // remaining fields are the expected icon and the expected gains.
    struct Case {
        int type, draw, icon;
        int coins, lightning, hintTiles, rocket, hint, free;
        int livesSeconds;
    };
    // The draw decides the prize for types 3 and 5. Type 3 with draw 0 gives one lightning and
    // icon 1; with draw 1 it gives one hint tile booster and icon 10. Type 9 is the free drop,
    // with icon 4.
    const Case cases[] = {
        {0, 0, 1, 0, 1, 0, 0, 0, 0, 0}, {1, 0, 2, 0, 0, 0, 0, 0, 0, 7200}, {2, 0, 3, 2800, 0, 0, 0, 0, 0, 0},
        {3, 0, 1, 0, 1, 0, 0, 0, 0, 0}, {3, 1, 10, 0, 0, 1, 0, 0, 0, 0},   {5, 1, 10, 0, 0, 1, 0, 0, 0, 0},
        {4, 0, 5, 0, 0, 0, 1, 0, 0, 0}, {6, 0, 3, 2800, 0, 0, 0, 0, 0, 0}, {7, 0, 8, 0, 0, 0, 0, 0, 0, 1800},
        {8, 0, 9, 0, 0, 0, 0, 1, 0, 0}, {9, 0, 4, 0, 0, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " draw " << c.draw);
        restartEngine();
        store().setInt(Jackpot::kGuestKey, 4);
        Jackpot* j = open();
        // Balances are read before the result and compared as differences, so the table does not
        // depend on what a new player starts with.
        const int coins = ItemSouthCount::count();
        const int lightning = PaletteRefresh::getAdverb(ITEM_LIGHTNING);
        const int hintTiles = PaletteRefresh::getAdverb(ITEM_HINT_TILES);
        const int rocket = PaletteRefresh::getAdverb(ITEM_ROCKET);
        const int hint = PaletteRefresh::getAdverb(ITEM_HINT);
        const int free = stored(Jackpot::kFreeDropsKey, 0);
        const int lives = LayerCleanupWide::getSearchLiveSurpriseTime();
        // The first draw picks the booster, and the zeros behind it feed the confetti, which takes
        // its numbers from the same script.
        std::vector<int> draws(2000, 0);
        draws[0] = c.draw;
        scriptRand(draws);
        j->WaveSuccess(c.type);
        EXPECT_TRUE(j->isResultRunning());
        EXPECT_EQ(ItemSouthCount::count() - coins, c.coins);
        EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING) - lightning, c.lightning);
        EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT_TILES) - hintTiles, c.hintTiles);
        EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET) - rocket, c.rocket);
        EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT) - hint, c.hint);
        EXPECT_EQ(stored(Jackpot::kFreeDropsKey, 0) - free, c.free);
        // Unlimited lives are measured as time left, which can move with the clock between the two
        // readings; hence the two seconds of tolerance.
        EXPECT_NEAR(LayerCleanupWide::getSearchLiveSurpriseTime() - lives, c.livesSeconds, 2);
        // The prize is booked within the call, but its icon pops later: none is visible yet, and
        // 1.7 seconds on the right one is.
        EXPECT_EQ(shownIcon(j), 0);
        advance(1.7);
        EXPECT_EQ(shownIcon(j), c.icon);
    }
}

// The times add up from the call to WaveSuccess: the panel is still hidden at 0.5 s, visible at
// 1.05 s, the scene is ready for another drop at 1.75 s, and the panel is gone at 3.75 s.
TEST_F(JackpotTest, TheResultSequenceShowsThePanelThenPutsTheBallBack) {
    store().setInt("goldCount", 5000);
    Jackpot* j = open();
    ASSERT_TRUE(tapNode(dropButton(j)));
    advance(1.0);
    // A drop has to be under way here; otherwise the checks for the cleared mark and the ball's
    // return would hold without the result doing anything.
    ASSERT_TRUE(j->isBusy());
    scriptResultDraws();
    j->WaveSuccess(2);
    EXPECT_EQ(stored(Jackpot::kPendingKey), Jackpot::kPendingNone) << "the result clears the pending drop";
    EXPECT_EQ(j->ball()->getPhysicsBody()->getVelocity(), Vec2::ZERO);
    advance(0.5);
    EXPECT_FALSE(j->resultPanel()->isVisible());
    advance(0.55);
    EXPECT_TRUE(j->resultPanel()->isVisible());
    EXPECT_EQ(j->mirror()->getChildrenCount(), 70u) << "the confetti's mirrored half";
    EXPECT_TRUE(j->isBusy());
    advance(0.7);  // fade in 0.5 s, then 0.1 s: setPileState
    EXPECT_FALSE(j->isBusy());
    EXPECT_TRUE(atStart(j->ball()));
    EXPECT_FALSE(j->ball()->getPhysicsBody()->isGravityEnabled());
    EXPECT_TRUE(enabled(dropButton(j)));
    EXPECT_TRUE(enabled(backButton(j)));
    EXPECT_FLOAT_EQ(j->camera()->getPosition3D().z, j->cameraStart().z);
    advance(2.0);
    EXPECT_FALSE(j->resultPanel()->isVisible());
}

// A throw makes 70 pieces on the scene's layer and 70 on the mirror node, so the two are counted
// separately.
TEST_F(JackpotTest, ConfettiThrowsSeventyPairs) {
    Jackpot* j = open();
    // The layer has children of its own, so the throw is measured as a difference and the clean-up
    // as a return to this number.
    const size_t before = j->getChildrenCount();
    scriptResultDraws();
    j->ninety_heightNoise();
    EXPECT_EQ(j->getChildrenCount() - before, 70u);
    ASSERT_EQ(j->mirror()->getChildrenCount(), 70u);
    auto* first = dynamic_cast<Sprite*>(j->mirror()->getChildren()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.3f);
    EXPECT_EQ(first->getColor(), Color3B(158, 234, 63));
    // Every scripted draw is 0, so the colours of pieces 0 and 7 differ because of their place in
    // the throw, not by chance.
    EXPECT_EQ(dynamic_cast<Sprite*>(j->mirror()->getChildren()[7])->getColor(), Color3B(70, 128, 236));
    advance(6.0);
    EXPECT_EQ(j->mirror()->getChildrenCount(), 0u) << "every piece removes itself";
    EXPECT_EQ(j->getChildrenCount(), before);
}

// ---------------------------------------------------------------- good luck and video

TEST_F(JackpotTest, GoodLuckFillsAQuarterEveryThreeHoursAndTheFourthGivesAFreeDrop) {
    Jackpot* j = open();
    // The steps are not exact quarters: the three values come to about 25.3, 50.5 and 73.2
    // percent.
    const float expected[] = {50 / 1.98f, 100 / 1.98f, 145 / 1.98f};
    for (float percent : expected) {
        ASSERT_TRUE(tapNode(goodButton(j)));
        EXPECT_NEAR(goodBar(j)->getPercent(), percent, 1e-3);
        EXPECT_FALSE(enabled(goodButton(j)));
        // The wait is tested from both sides. After 10790 seconds the button is still off; 10 more
        // complete the 10800 and it is on.
        advanceClock(3 * 3600 - 10);
        // The scene is opened anew after each jump of the clock, so the wait and the bar's level
        // must come from stored values, not from the old scene.
        j = open();
        EXPECT_FALSE(enabled(goodButton(j))) << "within three hours";
        advanceClock(10);
        j = open();
        ASSERT_TRUE(enabled(goodButton(j)));
        EXPECT_NEAR(goodBar(j)->getPercent(), percent, 1e-3);
    }
    // The fourth tap books the free drop and sets the stored index back to 0 at once. What follows
    // is display: the bar stands at 100, is empty by 2.6 s, and the free-drop panel shows by 4.6
    // s.
    scriptResultDraws();
    ASSERT_TRUE(tapNode(goodButton(j)));
    EXPECT_FLOAT_EQ(goodBar(j)->getPercent(), 100.0f);
    EXPECT_EQ(stored(Jackpot::kFreeDropsKey), 1);
    EXPECT_EQ(stored(Jackpot::kGoodIndexKey), 0);
    advance(2.6);
    EXPECT_FLOAT_EQ(goodBar(j)->getPercent(), 0.0f);
    advance(2.0);
    EXPECT_TRUE(freePanel(j)->isVisible());

    // After another three hours the cycle starts over at its first step.
    advanceClock(3 * 3600);
    j = open();
    ASSERT_TRUE(tapNode(goodButton(j)));
    EXPECT_NEAR(goodBar(j)->getPercent(), 50 / 1.98f, 1e-3);
}

TEST_F(JackpotTest, AWatchedVideoGivesAFreeDrop) {
    // The flag must be set before the scene opens for the video button to be on from the start.
    CryptographyMilk::isReady = true;
    Jackpot* j = open();
    ASSERT_TRUE(enabled(videoButton(j)));
    ASSERT_TRUE(tapNode(videoButton(j)));
    EXPECT_EQ(CryptographyMilk::type, VIDEO_JACKPOT_DROP);
    scriptResultDraws();
    // This is the call by which the Java side reports a finished video. The reward is checked 1.1
    // seconds later, not right after the call.
    Java_org_mahjongvilla_game_Game_sendVideoWatched(nullptr, nullptr);
    advance(1.1);
    EXPECT_EQ(stored(Jackpot::kFreeDropsKey), 1);
    // With no drop running, the free drop is presented as a result of its own, ending with icon 4,
    // the icon of type 9.
    EXPECT_TRUE(j->isResultRunning());
    advance(3.0);
    EXPECT_TRUE(freePanel(j)->isVisible());
    EXPECT_EQ(shownIcon(j), 4);

    // The other side: with no video ready when the scene opens, the button is off and a tap on it
    // does not get through.
    CryptographyMilk::isReady = false;
    restartEngine();
    store().setInt(Jackpot::kGuestKey, 4);
    j = open();
    EXPECT_FALSE(enabled(videoButton(j)));
    EXPECT_FALSE(tapNode(videoButton(j)));
}

// A video that arrives while a paid drop runs adds its free drop and leaves the drop alone.
TEST_F(JackpotTest, AVideoDuringADropOnlyAddsTheFreeDrop) {
    // The video is asked for first and the drop starts before its reward arrives. No free drop
    // exists at that moment, so the drop is paid with coins.
    store().setInt("goldCount", 5000);
    CryptographyMilk::isReady = true;
    Jackpot* j = open();
    ASSERT_TRUE(tapNode(videoButton(j)));
    ASSERT_TRUE(tapNode(dropButton(j)));
    advance(0.5);
    ASSERT_TRUE(j->isBusy());
    // The height is taken just before the reward arrives; a lower one a second later shows that
    // the fall was not stopped or reset.
    const float y = j->ball()->getPositionY();
    Java_org_mahjongvilla_game_Game_sendVideoWatched(nullptr, nullptr);
    advance(1.0);
    EXPECT_EQ(stored(Jackpot::kFreeDropsKey), 1);
    EXPECT_FALSE(j->isResultRunning());
    EXPECT_TRUE(j->isBusy());
    EXPECT_LT(j->ball()->getPositionY(), y) << "the ball keeps falling";
    // The coin mark has to survive the reward, since the running drop has no result yet and must
    // still be refundable.
    EXPECT_EQ(stored(Jackpot::kPendingKey), Jackpot::kPendingCoins);
}

// ---------------------------------------------------------------- poll, back home

TEST_F(JackpotTest, OneCoinPackIsDeliveredEachSecond) {
    // Three purchases are recorded together and handed out one by one: the first second brings
    // 15000 coins, the next 50000, which makes 65000.
    Jackpot* j = open();
    const int coins = ItemSouthCount::count();
    LayerStoreWeb::MatchingItemBought(2, true);
    LayerStoreWeb::MatchingItemBought(1, true);
    LayerStoreWeb::MatchingItemBought(26, true);
    // The checks stand on both sides of the first second: nothing at 0.9 s, one pack at 1.1 s.
    advance(0.9);
    EXPECT_EQ(ItemSouthCount::count(), coins);
    advance(0.2);
    EXPECT_EQ(ItemSouthCount::count(), coins + 15000);
    // The dialogs are counted after the first delivery, so one pack must bring exactly one.
    int dialogs = 0;
    for (Node* c : j->getChildren())
        if (dynamic_cast<RulerPublicStaticShow*>(c)) ++dialogs;
    EXPECT_EQ(dialogs, 1);
    advance(1.0);
    EXPECT_EQ(ItemSouthCount::count(), coins + 65000);
    advance(1.0);
    EXPECT_TRUE(LayerStoreWeb::LowItemBought(26)) << "other products wait for the home scene";
}

TEST_F(JackpotTest, BackGoesHomeAsFromAMiniGameAndTheQueueOffersTheScene) {
    Jackpot* j = open();
    scriptRand(std::vector<int>(200, 0));  // the home scene's draws
    ASSERT_TRUE(tapNode(backButton(j)));
    advance(0.7);
    EXPECT_EQ(InteroperabilityLevelCard::fromType, ENTER_FROM_MINIGAME);
    EXPECT_NE(InteroperabilityLevelCard::instance, nullptr);

    // With two free drops and no offer for 13 minutes, the home queue opens the scene.
    store().setInt(Jackpot::kFreeDropsKey, 2);
    // 781 seconds are 13 minutes and one second, just past the wait between two offers.
    store().setInt(Jackpot::kShowTimeKey, getLoopSecs() - 781);
    EXPECT_TRUE(Jackpot::canGate());
    InteroperabilityLevelCard::instance->checkRecordsetLayer();
    advance(0.7);
    Scene* running = director()->getRunningScene();
    // The running scene's physics world is the sign that the queue has opened the coin drop.
    ASSERT_NE(running->getPhysicsWorld(), nullptr);
    // Opening from the queue writes the time of the offer, which starts the next 13 minutes.
    EXPECT_EQ(stored(Jackpot::kShowTimeKey), getLoopSecs());
}

// ---------------------------------------------------------------- watchdog and pending drop

TEST_F(JackpotTest, ABallAtRestOutsideThePocketsIsPaidBack) {
    // The drop costs 3500, so 5000 coins become 1500 while it runs; the refund has to bring back
    // exactly 5000.
    store().setInt("goldCount", 5000);
    Jackpot* j = open();
    ASSERT_TRUE(tapNode(dropButton(j)));
    advance(0.4);
    ASSERT_EQ(ItemSouthCount::count(), 1500);
    // This point lies in no pocket, so nothing can be won and the watchdog has to end the drop.
    holdBallAt(j, Vec2(150, 800));
    // The ball must rest for about a second: the drop is still running at 0.9 s and is over at 1.2
    // s. A shorter limit could end a drop whose ball only pauses.
    advance(0.9);
    EXPECT_TRUE(j->isBusy());
    advance(0.3);
    EXPECT_FALSE(j->isBusy());
    EXPECT_EQ(ItemSouthCount::count(), 5000);
    EXPECT_EQ(stored(Jackpot::kPendingKey), Jackpot::kPendingNone);
    EXPECT_TRUE(atStart(j->ball()));
    EXPECT_TRUE(enabled(backButton(j)));

    // A ball come to rest inside a pocket's rectangle after its last contact is paid.
    ASSERT_TRUE(tapNode(dropButton(j)));
    advance(0.4);
    holdBallAt(j, Vec2(257, 575));  // pocket 2: unlimited lives for 2 h
    scriptResultDraws();
    // The same wait as before, but the resting place now decides the outcome: the pocket pays its
    // 7200 seconds of lives, and the coins stay at 1500 because a paid drop is not refunded.
    advance(1.2);
    EXPECT_TRUE(j->isResultRunning());
    EXPECT_NEAR(LayerCleanupWide::getSearchLiveSurpriseTime(), 7200, 3);
    EXPECT_EQ(ItemSouthCount::count(), 1500);
}

TEST_F(JackpotTest, APendingDropIsPaidBackOnTheNextEntry) {
    struct Case {
        int pending, free, coins;
    };
    // The refund follows the mark: a free drop takes the count from 0 to 1, coins go from 5000 to
    // 8500, and no mark changes nothing.
    for (const Case& c : {Case{Jackpot::kPendingFreeDrop, 1, 5000}, Case{Jackpot::kPendingCoins, 0, 8500},
                          Case{Jackpot::kPendingNone, 0, 5000}}) {
        SCOPED_TRACE(c.pending);
        restartEngine();
        store().setInt(Jackpot::kGuestKey, 4);
        store().setInt(Jackpot::kFreeDropsKey, 0);
        store().setInt("goldCount", 5000);
        store().setInt(Jackpot::kPendingKey, c.pending);
        // Entering the scene is all it takes, so the returned pointer is not needed.
        open();
        EXPECT_EQ(stored(Jackpot::kFreeDropsKey), c.free);
        EXPECT_EQ(ItemSouthCount::count(), c.coins);
        // The mark is cleared with the refund; if it stayed, each further entry would pay again.
        EXPECT_EQ(stored(Jackpot::kPendingKey), Jackpot::kPendingNone);
    }
    // A drop interrupted by a restart: paid for, no result, paid back.
    restartEngine();
    store().setInt(Jackpot::kGuestKey, 4);
    store().setInt("goldCount", 5000);
    Jackpot* j = open();
    ASSERT_TRUE(tapNode(dropButton(j)));
    advance(0.4);
    // The flush writes the reduced balance and the pending mark out before the restart, as they
    // would be found after a real interruption.
    store().flush();
    restartEngine();
    store().setInt(Jackpot::kGuestKey, 4);
    open();
    // The 1500 coins left after paying and the 3500 returned make 5000 again.
    EXPECT_EQ(ItemSouthCount::count(), 5000);
}

// ---------------------------------------------------------------- contacts, channel

TEST_F(JackpotTest, ContactsLightPegsAndOnlyTheSidePocketsPay) {
    // Contacts are checked from the outside in: a peg away from the pockets, the cup, the centre
    // pocket, and last a side pocket that pays.
    Jackpot* j = open();
    ASSERT_NE(j->pegLight(5), nullptr);
    EXPECT_FALSE(j->pegLight(5)->isVisible());
    contact(j, peg(j, 5));
    EXPECT_TRUE(j->pegLight(5)->isVisible());
    EXPECT_FALSE(j->isResultRunning()) << "the ball at the start lies in no pocket";
    EXPECT_EQ(played("scientist/aab_hal_ocean.ogg"), 1);

    // The cup makes no sound.
    contact(j, childByEntry(j->cup(), kShape));
    // The count stays at the one sound of the peg before.
    EXPECT_EQ(played("scientist/aab_hal_ocean.ogg"), 1);

    // Inside the centre pocket's rectangle (above the channel's line) a contact pays nothing.
    holdBallAt(j, Vec2(360, 480));
    step();
    contact(j, peg(j, 5));
    EXPECT_FALSE(j->isResultRunning());

    // Inside pocket 1: the ball's contact with the pocket's post pays its prize, once;
    // further contacts while the result runs are ignored.
    const int lightning = PaletteRefresh::getAdverb(ITEM_LIGHTNING);
    // The draws are scripted before the ball is moved, because the step after that already
    // produces a contact and with it the result.
    scriptResultDraws();
    // The point is the middle of the first pocket, which spans 207 to 239 across and 599 to 631
    // up.
    holdBallAt(j, Vec2(223, 615));
    step();
    EXPECT_TRUE(j->isResultRunning());
    contact(j, peg(j, 5));
    // One more lightning, not two: the extra contact made by hand during the result must not pay a
    // second time.
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING), lightning + 1);

    // The next paid drop hides the lights.
    advance(2.0);
    ASSERT_TRUE(tapNode(dropButton(j)));
    advance(0.35);
    EXPECT_FALSE(j->pegLight(5)->isVisible());
}

TEST_F(JackpotTest, PocketRectanglesInTheirOrder) {
    // type is the pocket's number from 0, with -1 for no pocket.
    struct Case {
        Vec2 at;
        int type;
    };
    // The first two points are opposite corners of pocket 0, so its edges belong to it; x = 206 is
    // one unit outside and gives -1. The centre at (360, 460) also gives -1: number 4 is paid
    // through the cup, not by this lookup.
    for (const Case& c : {Case{{207, 599}, 0}, Case{{239, 631}, 0}, Case{{241, 559}, 1}, Case{{290, 550}, 2},
                          Case{{320, 540}, 3}, Case{{360, 460}, -1}, Case{{390, 540}, 5}, Case{{430, 550}, 6},
                          Case{{460, 570}, 7}, Case{{500, 610}, 8}, Case{{206, 610}, -1}}) {
        EXPECT_EQ(Jackpot::pocketAt(c.at), c.type) << c.at.x << "," << c.at.y;
    }
}

TEST_F(JackpotTest, TheChannelTimeFollowsTheCup) {
    // cup is the cup's position now and prev the one before, so the pair gives both place and
    // direction.
    struct Case {
        float cup, prev, time;
    };
    // Place and direction count together: at 100 a cup moving left (from 110) gives 0.64 and one
    // moving right (from 90) gives 0.3; at 30 it is the other way round. A cup standing still at
    // 30 is treated like one moving right.
    for (const Case& c :
         {Case{100, 110, 0.64f}, Case{200, 210, 0.3f}, Case{100, 90, 0.3f}, Case{30, 20, 0.64f}, Case{30, 30, 0.64f},
          Case{30, 40, 0.3f}, Case{-30, -40, 0.3f}, Case{50, 40, 0.3f}, Case{65, 66, 0.64f}, Case{130, 140, 0.3f}}) {
        EXPECT_FLOAT_EQ(Jackpot::channelTime(c.cup, c.prev), c.time) << c.cup << " after " << c.prev;
    }
}

TEST_F(JackpotTest, TheCentreChannelSendsTheBallIntoTheCup) {
    store().setInt("goldCount", 5000);
    Jackpot* j = open();
    ASSERT_TRUE(tapNode(dropButton(j)));
    advance(0.4);
    const int rocket = PaletteRefresh::getAdverb(ITEM_ROCKET);
    scriptResultDraws();
    // The ball is put straight into the channel, in the playfield's coordinates, which saves
    // waiting for a fall that happens to end there.
    j->ball()->setPosition(Vec2(65, -396));
    step();
    // Gravity is off from the first frame in the channel, so the ball's way into the cup is timed
    // by the scene and not by the physics.
    EXPECT_FALSE(j->ball()->getPhysicsBody()->isGravityEnabled());
    advance(0.2);
    EXPECT_LT(j->ball()->getPositionY(), -395);
    // Together with the 0.2 s before, this makes 0.7 s, enough for the longer of the two channel
    // times, 0.64 s.
    advance(0.5);
    EXPECT_TRUE(j->isResultRunning());
    EXPECT_FALSE(j->ball()->isVisible());
    // The cup pays one rocket, the same prize as type 4 in the table of results.
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_ROCKET), rocket + 1);
}

// ---------------------------------------------------------------- the whole drop

TEST_F(JackpotTest, OneDropOnThePlayfieldEndsTheSameWayTwice) {
    // Everything a drop can change for the player, plus the icon shown; two runs count as equal
    // when all nine values match.
    struct Outcome {
        int coins, lightning, hintTiles, rocketTiles, bucketTiles, rocket, hint, lives, icon;
        bool operator==(const Outcome& o) const {
            return coins == o.coins && lightning == o.lightning && hintTiles == o.hintTiles &&
                   rocketTiles == o.rocketTiles && bucketTiles == o.bucketTiles && rocket == o.rocket &&
                   hint == o.hint && lives == o.lives && icon == o.icon;
        }
    };
    // Each run restarts the engine and sets the same coins and draws, so any difference between
    // the two must come from the playfield itself.
    auto drop = [this] {
        restartEngine();
        store().setInt(Jackpot::kGuestKey, 4);
        store().setInt("goldCount", 5000);
        const GameItem items[] = {ITEM_LIGHTNING,    ITEM_HINT_TILES, ITEM_ROCKET_TILES,
                                  ITEM_BUCKET_TILES, ITEM_ROCKET,     ITEM_HINT};
        int before[6];
        for (int i = 0; i < 6; ++i) before[i] = PaletteRefresh::getAdverb(items[i]);
        const int lives = LayerCleanupWide::getSearchLiveSurpriseTime();
        Jackpot* j = open();
        advance(1.0);
        scriptResultDraws();
        EXPECT_TRUE(tapNode(dropButton(j)));
        int icon = 0;
        // The loop runs at least 30 frames, so it cannot stop before the drop is under way, and at
        // most 1800, which is 30 seconds at 60 frames, so a stuck ball fails the test instead of
        // hanging it.
        for (int frame = 0; frame < 60 * 30 && (j->isBusy() || frame < 30); ++frame) step();
        EXPECT_FALSE(j->isBusy()) << "every drop ends";
        // The icon may pop after the scene has stopped being busy, so up to 60 more frames are
        // watched and the first icon seen is kept.
        for (int frame = 0; frame < 60 && !icon; ++frame) {
            step();
            icon = shownIcon(j);
        }
        int gained[6];
        for (int i = 0; i < 6; ++i) gained[i] = PaletteRefresh::getAdverb(items[i]) - before[i];
        return Outcome{ItemSouthCount::count(),
                       gained[0],
                       gained[1],
                       gained[2],
                       gained[3],
                       gained[4],
                       gained[5],
                       LayerCleanupWide::getSearchLiveSurpriseTime() - lives,
                       icon};
    };
    const Outcome first = drop();
    const Outcome second = drop();
    EXPECT_TRUE(first == second);
    // Two runs that both paid nothing would also be equal; this rules that case out.
    EXPECT_NE(first.icon, 0) << "the drop paid a prize";
}

// ---------------------------------------------------------------- level-win panel, home icon

TEST_F(JackpotTest, TheLevelWinPanelSlidesTheTicketBarAndFiveMakeAFreeDrop) {
    // before is the stored number of tickets; start and end are the counter's texts before and
    // after the bar has moved, and converts tells whether the fifth ticket was reached.
    struct Case {
        int before;
        std::string start, end;
        bool converts;
    };
    for (const Case& c : {Case{0, "0/5", "1/5", false}, Case{4, "4/5", "5/5", true}}) {
        SCOPED_TRACE(c.before);
        restartEngine();
        // The panel exists only while a round runs, so the round is set again after the restart.
        runRound(1000);
        store().setInt(Jackpot::kTicketKey, c.before);
        store().setInt(Jackpot::kFreeDropsKey, 0);
        Node* panel = LayerJackpotNonumber::afterWinPanel(0);
        ASSERT_NE(panel, nullptr);
        auto* p = dynamic_cast<LayerJackpotNonumber*>(panel);
        p->setPosition(Vec2(360, 1201));
        scene()->addChild(p);
        Node* group = childByEntry(p->getChildren()[0], kWinPanel);
        ui::Text* counter = textByEntry(group, kWinProgress);
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->getString(), c.start);
        // One ticket is a fifth of the bar, 20 percent. After a second the bar is halfway through
        // its step: 10 percent when starting from 0 tickets, 90 when starting from 4.
        advance(1.0);
        EXPECT_NEAR(dynamic_cast<ui::LoadingBar*>(childByEntry(group, kWinBar))->getPercent(),
                    (float(c.before) + 0.5f) * 20.0f, 1.0);
        advance(1.1);
        EXPECT_EQ(counter->getString(), c.end);
        EXPECT_EQ(stored(Jackpot::kFreeDropsKey), c.converts ? 1 : 0);
        // The counter still reads "5/5" while the stored tickets are already back at 0: the
        // display shows the full bar and the store holds the converted state.
        EXPECT_EQ(stored(Jackpot::kTicketKey), c.converts ? 0 : c.before + 1);
        EXPECT_EQ(childByEntry(group, kWinBadge)->isVisible(), c.converts);
    }
    // A round that ended ten seconds ago gives no panel at all, so a caller has to be ready for
    // null.
    runRound(-10);
    EXPECT_EQ(LayerJackpotNonumber::afterWinPanel(0), nullptr) << "no panel outside the round";
}

TEST_F(JackpotTest, TheHomeIconConvertsTicketsShowsTheCountdownAndOpensTheScene) {
    // 90000 seconds are one day of 86400 and one hour of 3600, which the label shows as "1d
    // 01:00:00".
    runRound(90000);
    store().setInt(Jackpot::kTicketKey, 7);
    store().setInt(Jackpot::kFreeDropsKey, 1);
    Node* anchor = Layouts::createNode(getEncEnterBothId(kIconTimeline));
    scene()->addChild(anchor);
    DemarshalJackpotIcon* icon = DemarshalJackpotIcon::create();
    // Binding the icon to its anchor does the conversion: seven tickets add one free drop to the
    // one in store, and the ticket balance goes to 0, not to the two left over.
    icon->setRootThan(anchor, scene());
    EXPECT_EQ(scene()->getChildByName("LayerJackpotIcon"), icon);
    EXPECT_EQ(stored(Jackpot::kFreeDropsKey), 2);
    EXPECT_EQ(stored(Jackpot::kTicketKey), 0);
    Node* button = childByEntry(anchor, kIconButton);
    EXPECT_EQ(textByEntry(childByEntry(button, kIconTimeBox), kIconTimeLabel)->getString(), "1d 01:00:00");
    EXPECT_TRUE(childByEntry(button, kIconBadge)->isVisible());
    EXPECT_EQ(textByEntry(childByEntry(button, kIconBadge), kIconBadgeLabel)->getString(), "2");
    EXPECT_TRUE(anchor->isVisible());

    ASSERT_TRUE(tapNode(button));
    advance(0.7);
    EXPECT_NE(director()->getRunningScene()->getPhysicsWorld(), nullptr);
}

}  // namespace

namespace {

// Runs the fixture with the tall-screen setting, to check that world positions in the pocket
// lookup move along with the scene.
class TallJackpotTest : public JackpotTest {
protected:
    // Set in the constructor, which GoogleTest runs before SetUp, so the value is in place when
    // the base fixtures start.
    TallJackpotTest() { setup.tallScreen = true; }
    void SetUp() override {
        JackpotTest::SetUp();
        Expression_18_9(1);
    }
};

// On the tall screen the whole scene stands 80 higher, the pockets with it.
TEST_F(TallJackpotTest, ThePocketsRiseWithTheScene) {
    // The middle of pocket 0 moves from 615 up to 695, and the old point must no longer belong to
    // any pocket.
    EXPECT_EQ(Jackpot::pocketAt(Vec2(223, 695)), 0);
    EXPECT_EQ(Jackpot::pocketAt(Vec2(223, 615)), -1);
    Jackpot* j = open();
    EXPECT_FLOAT_EQ(j->resultPanel()->getPositionY(), 430.09f);
    const int lightning = PaletteRefresh::getAdverb(ITEM_LIGHTNING);
    scriptResultDraws();
    // The same shift is checked in play: the ball at the raised point has to touch the pocket and
    // win its lightning, which fails if the lookup and the drawn playfield are moved by different
    // amounts.
    holdBallAt(j, Vec2(223, 695));
    step();
    EXPECT_TRUE(j->isResultRunning());
    EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING), lightning + 1);
}

}  // namespace
