// The test harness itself: temporary profile, leak check, taps through the real
// dispatch, tree dumps, clock and random seams, recorders.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UIButton.h"
#include "engine/UILayout.h"
#include "engine/UIText.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// A fixture run by hand inside a plain test, to look at it from outside.
struct ManualFixture : mjtest::GameTest {
    // GoogleTest leaves TestBody pure virtual, so this empty override is what lets a test create
    // the fixture as a local object. The using lines below make the named members callable from
    // outside the class.
    void TestBody() override {}
    using GameTest::profileDir;
    using GameTest::SetUp;
    using GameTest::TearDown;
};

// Failures reported while fn runs, caught instead of failing this test.
std::vector<std::string> failuresDuring(const std::function<void()>& fn) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // Failures are collected while the reporter lives. Its scope closes before the results are
        // read, so later checks count against the calling test again. Failures raised on another
        // thread are not caught.
        fn();
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i) out.push_back(results.GetTestPartResult(i).message());
    return out;
}

TEST(Harness, ProfileIsAFreshTemporaryFolderRemovedAtTeardown) {
    std::string dir;
    {
        ManualFixture f;
        f.SetUp();
        dir = f.profileDir();
        ASSERT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_TRUE(std::filesystem::is_empty(dir));
        EXPECT_EQ(FileUtils::instance().getWritablePath(), dir + "/");
        KeyValueStore::instance().setInt("k", 1);
        ASSERT_TRUE(KeyValueStore::instance().flush());
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + KeyValueStore::kFileName));
        EXPECT_TRUE(failuresDuring([&] { f.TearDown(); }).empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(Harness, LeakCheckReportsObjectsStillAliveAtTeardown) {
    Node* kept = nullptr;
    std::vector<std::string> failures;
    {
        ManualFixture f;
        f.SetUp();
        kept = Node::create();
        // This extra reference is held across TearDown, which makes the node the one survivor. The
        // node on the next line belongs to the running scene and goes with it, so the count
        // expected is 1 and not 2.
        kept->retain();
        Director::getInstance()->getRunningScene()->addChild(Node::create());  // released by the reset
        failures = failuresDuring([&] { f.TearDown(); });
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("leak check: 1 engine object(s) still alive"), std::string::npos) << failures[0];
    kept->release();
}

struct HarnessTest : mjtest::GameTest {
    // A 200 x 100 button centred at (360, 640), counting its clicks.
    ui::Button* addButton(Node* parent, const std::string& name) {
        auto* b = ui::Button::create();
        b->setName(name);
        b->setContentSize(Size(200, 100));
        // In a parent at the origin the button spans x 260 to 460 and y 590 to 690, which decides
        // the points that the tests below hit or miss.
        b->setPosition(Vec2(360, 640));
        b->addClickEventListener([this](Ref*) { ++clicks; });
        parent->addChild(b);
        return b;
    }
    int clicks = 0;
};

TEST_F(HarnessTest, TapNodeGoesThroughTheDispatchAndRefusesUnreachableNodes) {
    auto* panel = ui::Layout::create();
    panel->setName("panel");
    scene()->addChild(panel);
    ui::Button* ok = addButton(panel, "ok");

    EXPECT_TRUE(tapNode("panel/ok"));
    EXPECT_EQ(clicks, 1);

    auto failure = [&](const std::string& path) {
        ::testing::AssertionResult r = tapNode(path);
        EXPECT_FALSE(r);
        return std::string(r.message());
    };
    EXPECT_NE(failure("panel/cancel").find("no child named 'cancel' under 'panel'"), std::string::npos);

    ok->setVisible(false);
    EXPECT_NE(failure("panel/ok").find("Button 'panel/ok' is hidden"), std::string::npos);
    ok->setVisible(true);
    panel->setVisible(false);
    // The button itself is visible here. The message has to name the ancestor that hides it, and
    // typeName() supplies the type as the engine spells it.
    std::string hiddenPanel = std::string("is hidden: ") + panel->typeName() + " 'panel' is hidden";
    EXPECT_NE(failure("panel/ok").find(hiddenPanel), std::string::npos);
    panel->setVisible(true);

    ok->setEnabled(false);
    EXPECT_NE(failure("panel/ok").find("Button 'panel/ok' is disabled"), std::string::npos);
    ok->setEnabled(true);

    // A swallowing shield in front takes the touch: the button is covered and
    // the shield's own tap is cancelled, not delivered.
    auto* shield = ui::Layout::create();
    shield->setName("shield");
    shield->setContentSize(Size(720, 1280));
    shield->setTouchEnabled(true);
    int shieldClicks = 0;
    shield->addClickEventListener([&](Ref*) { ++shieldClicks; });
    // Added to the scene after the panel, the shield lies in front, and its 720 x 1280 area takes
    // in the button's centre at (360, 640).
    scene()->addChild(shield);
    std::string covered = std::string("covered: ") + shield->typeName() + " 'shield' takes the touch";
    EXPECT_NE(failure("panel/ok").find(covered), std::string::npos);
    EXPECT_EQ(shieldClicks, 0);
    EXPECT_EQ(clicks, 1);

    // A hidden shield no longer covers anything.
    shield->setVisible(false);
    EXPECT_TRUE(tapNode("panel/ok"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(HarnessTest, TapNodeAcceptsAChildOfTheTargetAndTapAtHitsWhateverLiesThere) {
    ui::Button* play = addButton(scene(), "play");
    auto* caption = ui::Text::create("Play", "", 20);
    caption->setName("Text");
    play->addChild(caption);
    // The position is in the button's own space: (100, 50) is the middle of 200 x 100, so the
    // caption sits at (360, 640) in the scene.
    caption->setPosition(Vec2(100, 50));
    // The button, the caption's parent, takes this touch, and tapNode accepts that as a hit on the
    // caption. It is the first click; the tap at (300, 620) lies within the button and is the
    // second.
    EXPECT_TRUE(tapNode("play/Text"));
    EXPECT_TRUE(tapAt(Vec2(300, 620)));
    EXPECT_EQ(clicks, 2);
    // Unlike tapNode, tapAt names no target, so it succeeds although the click count stays put.
    EXPECT_TRUE(tapAt(Vec2(10, 10)));
    EXPECT_EQ(clicks, 2) << "a tap beside the button does not press it";

    // A plain node that nothing listens on takes no touch.
    auto* deco = Node::create();
    deco->setName("deco");
    deco->setPosition(Vec2(50, 50));
    scene()->addChild(deco);
    ::testing::AssertionResult r = tapNode("deco");
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("nothing takes the touch on Node 'deco'"), std::string::npos)
        << r.message();
}

TEST_F(HarnessTest, DragAndKeysGoThroughTheDispatcher) {
    Node* board = Node::create();
    scene()->addChild(board);
    std::vector<std::string> seen;
    auto* touches = EventListenerTouchOneByOne::create();
    auto note = [&](const char* what, Touch* t) { seen.push_back(what + std::to_string(int(t->getLocation().x))); };
    // Returning true claims the touch; a listener that returns false gets no moved or ended calls
    // for it.
    touches->onTouchBegan = [&](Touch* t, Event*) {
        note("began ", t);
        return true;
    };
    touches->onTouchMoved = [&](Touch* t, Event*) { note("moved ", t); };
    touches->onTouchEnded = [&](Touch* t, Event*) { note("ended ", t); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touches, board);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        if (code == EventKeyboard::KeyCode::KEY_BACK) seen.push_back("back");
    };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, board);

    // Three moves over 300 units give steps of 100: 200, 300, then 400. The last move already
    // reaches the end point, so the touch ends at the same x.
    EXPECT_TRUE(drag(Vec2(100, 500), Vec2(400, 500), 3));
    keyRelease(EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"began 100", "moved 200", "moved 300", "moved 400", "ended 400", "back"}));
}

TEST_F(HarnessTest, DumpShowsKindsNamesTextsAndVisibility) {
    ui::Button* ok = addButton(scene(), "ok");
    ok->setTag(7);
    auto* label = ui::Text::create("Hello", "", 20);
    label->setName("Text");
    label->setVisible(false);
    ok->addChild(label);
    std::string dump = dumpTree();
    EXPECT_EQ(dump.rfind("Scene \"\" visible", 0), 0u) << dump;
    // The line break and two spaces pin the depth: a child of the scene is indented by two, its
    // own child by four.
    EXPECT_NE(dump.find("\n  Button \"ok\" tag=7 visible pos=(360,640) size=200x100"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\n    Text \"Text\" hidden"), std::string::npos) << dump;
    EXPECT_NE(dump.find("text=\"Hello\""), std::string::npos) << dump;
}

TEST_F(HarnessTest, ClockRandomAndSteps) {
    std::tm t = platform::localNow();
    // Expected without a setDate call: the fixture starts the clock at a fixed time. tm_year
    // counts from 1900 and tm_mon from 0.
    EXPECT_EQ(t.tm_year + 1900, 2026);
    EXPECT_EQ(t.tm_mon, 0);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 10);
    // setDate takes the month counted from 1, so 3 reads back as tm_mon 2.
    setDate(2026, 3, 14, 9, 26, 53);
    t = platform::localNow();
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_min, 26);

    EXPECT_THROW(platform::rand(), std::logic_error) << "an unscripted draw fails loudly";
    scriptRand({5, 7});
    EXPECT_EQ(platform::rand(), 5);
    EXPECT_EQ(platform::rand(), 7);

    // One second is 60 frames at 60 per second, and two single steps make 62, counted from a
    // director that starts at 0.
    advance(1.0);
    step(2);
    EXPECT_EQ(director()->frameCount(), 62u);
}

TEST_F(HarnessTest, RecordersAndRestart) {
    store().setString("name", "villa");
    // The flush is what carries "name" over the restart, which reads the store back from the same
    // profile.
    ASSERT_TRUE(store().flush());
    store().setInt("lost", 1);  // not written: a restart drops it, as a kill would
    restartEngine();
    EXPECT_EQ(store().getString("name"), "villa");
    EXPECT_FALSE(store().hasKey("lost"));
    ASSERT_NE(scene(), nullptr);

    auto m = JavaBridge::instance().findStaticMethod(java::kCJni, java::kGameGetValue, java::kSigIntInt);
    ASSERT_TRUE(m.has_value());
    // No answer was scripted for 3, so the result is 0, yet the query is recorded. The lookup
    // above adds no entry to javaCalls().
    EXPECT_EQ(JavaBridge::instance().callStaticInt(*m, 3), 0);
    ASSERT_EQ(javaCalls().size(), 1u);
    EXPECT_EQ(javaCalls()[0].name, "gameGetValue");
    EXPECT_EQ(java().queries(), std::vector<int>{3});

    NotificationCenter::instance().postNotification("hello");
    EXPECT_EQ(postedNames(), std::vector<std::string>{"hello"});

    AudioEngine::instance().play2d("scientist/none.ogg");
    EXPECT_EQ(playedPaths(), std::vector<std::string>{"scientist/none.ogg"});

    log("one %d", 1);
    EXPECT_EQ(logged().back(), "one 1");

    auto* sprite = Sprite::create();
    sprite->setName("s");
    scene()->addChild(sprite);
    // The drawing's result is not looked at; the check is that drawing a sprite without an image
    // raises no fatal failure.
    EXPECT_NO_FATAL_FAILURE(drawn());
}

}  // namespace
