// The daily reward and the rating prompt: the seven-day chain and its rewards,
// the popup's cells and flower, the claim that flies the rewards and lets the home
// queue go on, and the rating prompt's levels, acceptances and Java request; both
// as the home popup queue offers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/LayerRateAugust.h"
#include "home/LayerTwo_phaseHarvest.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/ItemStarScared.h"
#include "level/LevelPennypenceCorner.h"
#include "sales/SalesMagicWsdl.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"
#include "villa/ItemContainerView.h"

using namespace engine;

namespace {

using Daily = LayerTwo_phaseHarvest;

class PlayerServices : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Expression_18_9(0);
        InitInitializationString();
        scriptRand(std::vector<int>(512, 0));
        scriptRandomDevice(boardtest::deviceValues(400));
        // The villa's offers and the rotating sale are out of the way.
        store().setBool("firstClearHouse", true);
        ItemContainerView::selectHasShowed = true;
        timed_event::writeEndTime(SalesMagicWsdl::kEndKey, timed_event::now() + 600);
        store().setInt(SalesMagicWsdl::kShownKey, 1);
        store().setInt("level_quest", 1);
        store().setInt("merge_guide", 1);
    }
    void TearDown() override {
        ItemStarScared::starsCount = 0;
        GameTest::TearDown();
    }

    InteroperabilityLevelCard* openHome(int level, int from) {
        LevelPennypenceCorner::CladssicalLevel(level);
        InteroperabilityLevelCard::fromType = from;
        InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
        EXPECT_NE(home, nullptr);
        director()->replaceScene(home);
        step();
        advance(0.6);  // the queue's first run
        return home;
    }
    template <class P>
    P* firstChild(Node* parent) {
        for (Node* c : parent->getChildren())
            if (auto* p = dynamic_cast<P*>(c)) return p;
        return nullptr;
    }
    // A daily reward popup on the running scene, as the queue adds it to the home scene.
    Daily* openDaily() {
        LevelPennypenceCorner::CladssicalLevel(10);
        Daily* popup = Daily::create();
        scene()->addChild(popup);
        return popup;
    }
    // Claims and waits until the popup is gone and every reward has landed.
    void claim(Daily* popup, const std::vector<int>& extras = {0, 0}) {
        // The extras are the next two draws: drop what earlier steps left queued.
        while (platform::pendingRand() > 0) platform::rand();
        std::vector<int> draws = extras;
        draws.resize(300, 0);
        scriptRand(draws);
        ASSERT_TRUE(tapNode(popup->getClaimButton()));
        advance(10.0);
    }
    int lastClaimDay() { return store().getInt(Daily::kDayKey, -99); }
    int lastClaimStep() { return store().getInt(Daily::kIndexKey, -99); }
    int sentRatingRequests() {
        int n = 0;
        for (const JavaCall& c : javaCalls())
            if (c.name == java::kGameSendMessage && !c.args.empty() && std::holds_alternative<int>(c.args[0]) &&
                std::get<int>(c.args[0]) == 30)
                ++n;
        return n;
    }
    int posts(const std::string& name) {
        int n = 0;
        for (const std::string& p : postedNames())
            if (p == name) ++n;
        return n;
    }
};

// ---- the daily reward

TEST_F(PlayerServices, ClaimsOnFollowingDaysWalkTheChainAndAMissedDayRestartsIt) {
    struct Case {
        int month, day;  // day of the year = day - 1 in January
        int step;
    };
    const std::vector<Case> cases = {{1, 11, 0}, {1, 12, 1}, {1, 13, 2}, {1, 15, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("January " + std::to_string(c.day));
        setDate(2026, c.month, c.day, 10);
        const int coins = ItemSouthCount::count();
        Daily* popup = openDaily();
        // Asking for the step after a missed day stores index 0 at once.
        if (c.day == 15) {
            EXPECT_EQ(lastClaimStep(), 0);
        }
        claim(popup);
        EXPECT_EQ(lastClaimDay(), c.day - 1);
        EXPECT_EQ(lastClaimStep(), c.step);
        EXPECT_EQ(ItemSouthCount::count(), coins + Daily::coinsOf(c.step));
        EXPECT_EQ(scene()->getChildrenCount(), 0u) << "the popup removed itself";
    }
    // A stored step outside the chain starts it again.
    store().setInt(Daily::kIndexKey, 12);
    EXPECT_EQ(Daily::getDailyExclusive(), 0);
    EXPECT_EQ(lastClaimStep(), 0);
}

TEST_F(PlayerServices, LaterStepsAddOneOrTwoRandomPreLevelBoosters) {
    struct Case {
        int lastStep, step, coins, lightning, hintTiles;
    };
    // The extras are drawn 1 then 0: item 4, then item 3.
    const std::vector<Case> cases = {
        {1, 2, 3000, 0, 0}, {2, 3, 3500, 0, 1}, {4, 5, 4500, 0, 1}, {5, 6, 5000, 1, 1}, {6, 0, 2000, 0, 0},
    };
    setDate(2026, 1, 7, 10);  // day 6
    for (const Case& c : cases) {
        SCOPED_TRACE("after step " + std::to_string(c.lastStep));
        store().setInt(Daily::kDayKey, 5);
        store().setInt(Daily::kIndexKey, c.lastStep);
        const int coins = ItemSouthCount::count();
        const int lightning = PaletteRefresh::getAdverb(ITEM_LIGHTNING);
        const int hintTiles = PaletteRefresh::getAdverb(ITEM_HINT_TILES);
        claim(openDaily(), {1, 0});
        EXPECT_EQ(lastClaimStep(), c.step);
        EXPECT_EQ(ItemSouthCount::count() - coins, c.coins);
        EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_LIGHTNING) - lightning, c.lightning);
        EXPECT_EQ(PaletteRefresh::getAdverb(ITEM_HINT_TILES) - hintTiles, c.hintTiles);
    }
}

TEST_F(PlayerServices, TheCellsShowTheChainAndTheFlowerGrowsOneStagePerStep) {
    setDate(2026, 1, 7, 10);
    store().setInt(Daily::kDayKey, 5);
    store().setInt(Daily::kIndexKey, 5);
    Daily* popup = openDaily();
    auto shown = [popup](int cell, int entry) { return childByEntry(popup->getCell(cell), entry)->isVisible(); };
    for (int i = 0; i < Daily::kSteps; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        EXPECT_EQ(shown(i, Daily::kHighlightEntry), i == 6);
        EXPECT_EQ(shown(i, Daily::kTickEntry), i < 6);
        EXPECT_EQ(shown(i, Daily::kClaimedEntry), i < 6);
        EXPECT_EQ(shown(i, Daily::kPictureEntry), i != 6);
        EXPECT_EQ(shown(i, Daily::kTodayEntry), i == 6);
    }
    EXPECT_TRUE(popup->getClaimButton()->isVisible());
    EXPECT_FALSE(popup->getCloseButton()->isVisible());
    EXPECT_EQ(popup->getFlower()->getCurrentAnimationName(), "plant7");

    popup->retain();
    scriptRand(std::vector<int>(300, 0));
    ASSERT_TRUE(tapNode(popup->getClaimButton()));
    advance(2.3);
    EXPECT_EQ(popup->getFlower()->getCurrentAnimationName(), "plant7_8");
    // After the seventh step the flower keeps its last stage.
    advance(2.0);
    EXPECT_EQ(popup->getFlower()->getCurrentAnimationName(), "plant8");
    advance(1.5);
    EXPECT_TRUE(shown(6, Daily::kTickEntry));
    EXPECT_FALSE(shown(6, Daily::kTodayEntry));
    EXPECT_TRUE(popup->getCloseButton()->isVisible());
    EXPECT_EQ(popup->getFlower()->getCurrentAnimationName(), "plant8");
    // The close button does nothing while the rewards are still on their way.
    EXPECT_TRUE(tapNode(popup->getCloseButton()));
    EXPECT_FALSE(popup->isClosing());
    advance(3.0);
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->release();
}

TEST_F(PlayerServices, TheQueueOffersTheDailyRewardOnceADayFromLevelFive) {
    // Level 4: never.
    InteroperabilityLevelCard* home = openHome(4, ENTER_FROM_START);
    EXPECT_EQ(firstChild<Daily>(home), nullptr);
    EXPECT_FALSE(Daily::canGate());

    // Level 5 at start-up: the queue opens it; claiming lets the queue go on.
    home = openHome(5, ENTER_FROM_START);
    Daily* popup = firstChild<Daily>(home);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(home->isQueueBusy());
    EXPECT_FALSE(Daily::canGate()) << "once per run";
    const int before = posts("check_show_layer");
    claim(popup);
    EXPECT_EQ(firstChild<Daily>(home), nullptr);
    EXPECT_EQ(posts("check_show_layer"), before + 1);

    // A new run on the same day: already claimed.
    Daily::hasShow = false;
    EXPECT_FALSE(Daily::canGate());
    home = openHome(6, ENTER_FROM_LEFT);
    EXPECT_EQ(firstChild<Daily>(home), nullptr);

    // Reopened the same day (not by the queue), the close button closes it and posts nothing.
    popup = Daily::create();
    home->addChild(popup);
    const int now = posts("check_show_layer");
    EXPECT_FALSE(popup->getClaimButton()->isVisible());
    ASSERT_TRUE(tapNode(popup->getCloseButton()));
    advance(1.0);
    EXPECT_EQ(firstChild<Daily>(home), nullptr);
    EXPECT_EQ(posts("check_show_layer"), now);
}

// ---- the rating prompt

TEST_F(PlayerServices, TheRatingPromptShowsAtItsLevelsUntilAcceptedTwice) {
    struct Case {
        int level, accepted;
        bool shows;
    };
    const std::vector<Case> cases = {{7, 0, true},    {20, 1, true}, {21, 0, false}, {150, 0, true},
                                     {151, 0, false}, {6, 0, false}, {7, 2, false},  {38, 3, false}};
    for (const Case& c : cases) {
        LevelPennypenceCorner::CladssicalLevel(c.level);
        store().setInt(LayerRateAugust::kAcceptedKey, c.accepted);
        EXPECT_EQ(LayerRateAugust::canGate(), c.shows) << "level " << c.level << ", accepted " << c.accepted;
    }
}

TEST_F(PlayerServices, TheQueueAsksForARatingOnlyAfterALevel) {
    store().setInt(Daily::kDayKey, LongYearDay());
    InteroperabilityLevelCard* home = openHome(7, ENTER_FROM_START);
    EXPECT_EQ(firstChild<LayerRateAugust>(home), nullptr) << "not right after the app starts";

    home = openHome(7, ENTER_FROM_LEFT);
    LayerRateAugust* popup = firstChild<LayerRateAugust>(home);
    ASSERT_NE(popup, nullptr);
    // Rating: counted, the Java side asked once, and the queue goes on.
    const int before = posts("check_show_layer");
    Node* panel = popupPanel(popup->getRoot());
    ASSERT_TRUE(tapNode(childByEntry(panel, LayerRateAugust::kRateEntry)));
    ASSERT_TRUE(tapNode(childByEntry(panel, LayerRateAugust::kRateEntry)));  // again while it closes
    advance(0.5);
    EXPECT_EQ(store().getInt(LayerRateAugust::kAcceptedKey, -1), 1);
    EXPECT_EQ(sentRatingRequests(), 1);
    EXPECT_EQ(posts("check_show_layer"), before + 1);
    EXPECT_EQ(firstChild<LayerRateAugust>(home), nullptr);

    // Once per run, even at the next prompt level.
    home = openHome(20, ENTER_FROM_WIN);
    EXPECT_EQ(firstChild<LayerRateAugust>(home), nullptr);

    // Closing counts nothing; a second acceptance stops the prompt for good.
    for (int tag : {LayerRateAugust::kTagClose, LayerRateAugust::kTagLater, LayerRateAugust::kTagRate}) {
        LayerRateAugust::hasShow = false;
        home = openHome(20, ENTER_FROM_LEFT);
        popup = firstChild<LayerRateAugust>(home);
        ASSERT_NE(popup, nullptr) << "tag " << tag;
        const int entry = tag == LayerRateAugust::kTagClose   ? kPopupCloseButton
                          : tag == LayerRateAugust::kTagLater ? LayerRateAugust::kLaterEntry
                                                              : LayerRateAugust::kRateEntry;
        ASSERT_TRUE(tapNode(childByEntry(popupPanel(popup->getRoot()), entry)));
        advance(0.5);
    }
    EXPECT_EQ(store().getInt(LayerRateAugust::kAcceptedKey, -1), 2);
    EXPECT_EQ(sentRatingRequests(), 2);
    LayerRateAugust::hasShow = false;
    EXPECT_FALSE(LayerRateAugust::canGate());
}

}  // namespace
