// The application object's launch: screen geometry, first run, start events, the
// coin migration and the first scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/AndroidBridge.h"
#include "core/TallScreen.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/KeyValueStore.h"
#include "home/AppDelegate.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemSouthCount.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LevelPennypenceCorner.h"
#include "level/SavedBoard.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;
using Sent = std::pair<std::string, std::string>;

namespace {

// Launches the real application object, several times on one profile where needed, and checks what
// it leaves in the store, the Java event log, the director and the audio records. launch() plays
// the part of a new process: it drops the old app, saves the store, restarts the engine, prepares
// the Java answers and random draws, then starts the app. Values a test writes between two
// launches therefore reach the next one as stored data.
class LaunchTest : public mjtest::GameTest {
protected:
    LaunchTest() {
        // View and scene are left to the launch under test, which has to make them itself.
        setup.createView = false;
        setup.createScene = false;
    }
    void TearDown() override {
        // The app goes first, while the engine it runs on still exists.
        app.reset();
        GameTest::TearDown();
    }
    // One launch of a new process on this profile (the first launch keeps the
    // engine SetUp made).
    void launch(const std::function<void()>& before = {}) {
        // Order matters: the app is destroyed before its engine, and the store is flushed before
        // the restart so that values the test has just set are there afterwards.
        if (launched_) {
            app.reset();
            store().flush();
            restartEngine();
        }
        launched_ = true;
        // Forgets the events of earlier launches but not the answers set with setValue: the
        // first-run test sets language 4 before launch() and still finds it in its events.
        java().clear();
        // Runs after the restart, so what it sets on the bridge applies to the engine this launch
        // uses.
        if (before) before();
        // Home's first draws (scheduler, quest) and the level scene's deal.
        scriptRand(std::vector<int>(64, 0));
        // The level scene deals a board: enough draws for it.
        scriptRandomDevice(boardtest::deviceValues(400));
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->launch());
    }
    std::vector<Sent> startEvents() const {
        std::vector<Sent> out;
        // rfind with position 0 matches at the start of the name alone, so this is a prefix test.
        for (const Sent& e : java().events())
            if (e.first.rfind("a_game_", 0) == 0 && e.first != "a_game_install") out.push_back(e);
        return out;
    }
    std::string runningScene() const {
        Scene* s = director()->getRunningScene();
        return s ? s->typeName() : "none";
    }

    std::unique_ptr<AppDelegate> app;

private:
    bool launched_ = false;
};

TEST_F(LaunchTest, ScreenAnswerGivesTheTallFlagAndTheDesignHeight) {
    struct Case {
        int answer;  // -2: the Java method is missing (answers -1)
        bool tall;
        float height;
    };
    // Any answer but 0 sets the tall flag, yet 1 alone gives the height of 1440. A missing method
    // answers -1, which counts as tall with the normal height.
    for (const Case& c : {Case{0, false, 1280}, Case{1, true, 1440}, Case{2, true, 1280}, Case{-2, true, 1280}}) {
        SCOPED_TRACE(c.answer);
        launch([&] {
            // Set in each case, so that a missing method does not carry over into a later one.
            JavaBridge::instance().setMethodMissing(java::kCJni, java::kGameGetValue, java::kSigIntInt, c.answer == -2);
            java().setValue(kQueryScreenType, c.answer);
        });
        EXPECT_EQ(Stick_18_9(), c.tall);
        EXPECT_EQ(director()->getVisibleSize().height, c.height);
        EXPECT_EQ(director()->getVisibleSize().width, 720);
    }
    const GLContextAttrs attrs = Application::getGLContextAttrs();
    EXPECT_EQ(attrs, (GLContextAttrs{8, 8, 8, 8, 24, 8, 0}));
}

TEST_F(LaunchTest, FirstRunSendsInstallGroupAndStartWithoutDayEvent) {
    java().setValue(kQueryLanguage, 4);
    java().setValue(kQueryScreenType, 0);
    launch();
    const std::vector<Sent> events = java().events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], Sent("a_game_install", "lang@4#screen0"));
    EXPECT_EQ(events[1], Sent("a_test_bubble", "1"));  // 10:00, an even minute
    EXPECT_EQ(startEvents(),
              (std::vector<Sent>{
                  {"a_game_start", "start_times@000#enter_days@000#enter_mons@00#max_level@0001#lang@4#ver@100"}}));
    // The event above reports 000 while the store holds 1: the text carries the count from before
    // this launch.
    EXPECT_EQ(store().getInt("start_times", 0), 1);
    EXPECT_EQ(store().getInt("versions", 0), 100);
    EXPECT_EQ(store().getInt("a_test_bubble", 0), 1);
}

TEST_F(LaunchTest, LaterLaunchesSendTheDayEventsWithinAYear) {
    java().setValue(kQueryLanguage, 0);
    launch();
    const int first = store().getInt("start_time", 0);
    struct Case {
        int after;
        std::vector<std::string> names;
    };
    // One day after the first start sends day2 and six days, 518400 / 86400, send day7; two days
    // add nothing. At 366 days even the start event is left out.
    const Case cases[] = {{86400, {"a_game_start", "a_game_day2"}},
                          {172800, {"a_game_start"}},
                          {518400, {"a_game_start", "a_game_day7"}},
                          {31622400, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // Moves the first start back instead of moving the clock forward.
        store().setInt("start_time", first - c.after);
        launch();
        std::vector<std::string> names;
        for (const Sent& e : startEvents()) names.push_back(e.first);
        EXPECT_EQ(names, c.names);
        // The stored count has already been raised by this launch, hence the minus one.
        for (const Sent& e : startEvents())
            EXPECT_EQ(e.second, AppDelegate::startParameters(store().getInt("start_times", 0) - 1, c.after, 1, 0, 100));
    }
    EXPECT_EQ(AppDelegate::startParameters(3, 518400, 6, 2, 100),
              "start_times@003#enter_days@006#enter_mons@00#max_level@0006#lang@2#ver@100");
}

TEST_F(LaunchTest, CoinsOfAnOldInstallAreMultipliedOnce) {
    // Marks the profile as already run, so the launch treats it as an old install: 250 * 100 =
    // 25000. The second launch must leave that alone.
    store().setBool("hasRun", true);
    store().setInt(ItemSouthCount::kBalanceKey, 250);
    launch();
    EXPECT_EQ(ItemSouthCount::count(), 25000);
    launch();
    EXPECT_EQ(ItemSouthCount::count(), 25000);
    EXPECT_TRUE(java().events().empty() || java().events()[0].first != "a_game_install");

    // A balance whose hundredfold passes the int range ends at its top, not negative.
    store().setBool("100x_coins", false);
    // With the flag cleared the next launch multiplies again: 30000000 * 100 = 3000000000, above
    // the int maximum of 2147483647.
    store().setInt(ItemSouthCount::kBalanceKey, 30000000);
    launch();
    EXPECT_EQ(ItemSouthCount::count(), INT32_MAX);
}

TEST_F(LaunchTest, FirstSceneByLevelAndSavedBoard) {
    // Level 5 without a saved board still starts in the level scene; from level 6 the home scene
    // comes first.
    store().setInt(LevelPennypenceCorner::kLevelKey, 5);
    launch();
    EXPECT_EQ(runningScene(), "PreferBubbleGame");
    EXPECT_EQ(InteroperabilityLevelCard::fromType, ENTER_FROM_START);

    store().setInt(LevelPennypenceCorner::kLevelKey, 6);
    launch();
    EXPECT_EQ(runningScene(), "InteroperabilityLevelCard");

    // A board of level 6 in progress: the level scene again.
    store().setString(kSavedBoardKey, "6*2*40*0*1*3*4*17*1*5*4*17");
    launch();
    EXPECT_EQ(runningScene(), "PreferBubbleGame");
}

TEST_F(LaunchTest, BackgroundStopsFramesAndAudioForegroundResumes) {
    launch();
    // Drops the audio calls made during launch, so the comparison below sees just the pause and
    // the resume.
    AudioEngine::instance().clearRecords();
    app->enterBackground();
    EXPECT_TRUE(director()->isAnimationStopped());
    app->enterForeground();
    EXPECT_FALSE(director()->isAnimationStopped());
    std::vector<AudioEngine::Call> calls;
    for (const AudioEngine::Record& r : AudioEngine::instance().records()) calls.push_back(r.call);
    EXPECT_EQ(calls, (std::vector<AudioEngine::Call>{AudioEngine::Call::PauseAll, AudioEngine::Call::ResumeAll}));
}

}  // namespace
