// The application object's hooks and the whole-engine reset.
#include <gtest/gtest.h>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Particles.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Each hook appends its own word and a trailing space to calls, so one string comparison checks
// both the order of the hooks and how often each ran.
class CountingApp : public Application {
public:
    void initGLContextAttrs() override {
        // Must equal the expected value in the test below and differ from a default
        // GLContextAttrs, or the comparison after launch would not show that this hook ran.
        GLContextAttrs attrs{8, 8, 8, 8, 24, 8, 0};
        setGLContextAttrs(attrs);
        calls += "attrs ";
    }
    bool applicationDidFinishLaunching() override {
        calls += "launch ";
        return true;
    }
    void applicationDidEnterBackground() override { calls += "background "; }
    void applicationWillEnterForeground() override { calls += "foreground "; }
    std::string calls;
};

TEST(Application, HooksRunInOrderOnceEachAndTheInstanceLivesWithTheObject) {
    // The attributes are static and outlive an application object, so they are cleared here and
    // again at the end to keep tests independent of each other.
    Application::resetGLContextAttrs();
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        CountingApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        // Construction alone registers the instance but runs no hook: the attributes keep their
        // default until launch().
        EXPECT_EQ(Application::getGLContextAttrs(), GLContextAttrs{});
        EXPECT_TRUE(app.launch());
        // A second launch reports success too, yet runs nothing again: the final string holds
        // "attrs launch" once.
        EXPECT_TRUE(app.launch());
        EXPECT_TRUE(app.hasLaunched());
        GLContextAttrs expected{8, 8, 8, 8, 24, 8, 0};
        EXPECT_EQ(Application::getGLContextAttrs(), expected);

        app.enterForeground();  // already in the foreground: nothing
        app.enterBackground();
        // A repeated background call is dropped just like the early foreground call, because the
        // hooks fire on a change of state.
        app.enterBackground();
        app.enterForeground();
        EXPECT_EQ(app.calls, "attrs launch background foreground ");
    }
    // The inner scope has destroyed app, and with it the static instance pointer must be cleared
    // rather than left dangling.
    EXPECT_EQ(Application::getInstance(), nullptr);
    Application::resetGLContextAttrs();
}

struct EngineResetTest : mjtest::GameTest {};

TEST_F(EngineResetTest, ResetEngineBringsEveryModuleBackToANewProcess) {
    // Taken before the test creates anything, so it counts what the fixture already holds,
    // including its scene, camera and view. The comparison with before - 3 at the end rests on
    // that.
    long before = liveObjectCount();
    // Leave something behind in every module.
    Node* node = Node::create();
    scene()->addChild(node);
    // An endless action and an unlimited schedule cannot finish during step(3), so it is the reset
    // that has to remove them.
    node->runAction(RepeatForever::create(MoveBy::create(1, Vec2(1, 1))));
    node->schedule([](float) {}, 0.5f, "tick");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, node);
    NotificationCenter::instance().addObserver(
        node, [](Ref*) {}, "n");
    NotificationCenter::instance().postNotification("n");
    // Set but not flushed by this test, so the check on "k" below shows that a reset does not
    // carry pending values into the next profile.
    store().setInt("k", 1);
    FileUtils::instance().addSearchPath("backward_list");
    FileUtils::instance().setOverlayFile("x.json", std::string("{}"));
    AudioEngine::instance().play2d("scientist/a.ogg", true);
    Layouts::createNode("missing.csb");
    ParticleSystem::create("p.plist");
    scriptRand({1});
    log("a line");
    Application::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8, 0});
    step(3);
    Renderer::instance().renderScene(scene());

    // A directory other than the fixture's, so the path checks below prove that the new options
    // took effect.
    std::string profile = profileDir() + "/other";
    // From here on node and listener may point to freed objects; the checks below go through the
    // singletons instead.
    resetEngine({profile, MJ_ASSET_DIR});

    Director* d = director();
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getOpenGLView(), nullptr);
    EXPECT_EQ(d->frameCount(), 0u);
    EXPECT_EQ(ActionManager::instance().size(), 0u);
    EXPECT_EQ(Scheduler::instance().entryCount(), 0u);
    EXPECT_EQ(EventDispatcher::instance().listenerCount(), 0u);
    EXPECT_TRUE(Renderer::instance().commands().empty());
    EXPECT_EQ(NotificationCenter::instance().observerCount("n"), 0u);
    EXPECT_TRUE(NotificationCenter::instance().posts().empty());
    EXPECT_TRUE(JavaBridge::instance().calls().empty());
    // Clearing the bridge covers its registered methods as well as its recorded calls, so a lookup
    // after the reset finds nothing.
    EXPECT_FALSE(JavaBridge::instance().findStaticMethod(java::kCJni, java::kGameGetValue, java::kSigIntInt));
    EXPECT_TRUE(AudioEngine::instance().records().empty());
    EXPECT_EQ(Layouts::cachedFileCount(), 0u);
    EXPECT_TRUE(ParticleSystem::createdFiles().empty());
    EXPECT_FALSE(platform::isTest());
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(Application::getGLContextAttrs(), GLContextAttrs{});

    EXPECT_EQ(FileUtils::instance().getResourceRoot(), MJ_ASSET_DIR);
    EXPECT_TRUE(FileUtils::instance().getSearchPaths().empty());
    EXPECT_FALSE(FileUtils::instance().isFileExist("x.json"));
    // The profile was passed without a trailing slash; the writable path comes back with one,
    // ready for a file name to be appended.
    EXPECT_EQ(FileUtils::instance().getWritablePath(), profile + "/");
    EXPECT_FALSE(store().hasKey("k")) << "the unwritten value is gone, and the new profile is empty";
    // rfind with start position 0 can match only at the very beginning, which makes this a "starts
    // with" test: the store's file lies inside the new profile.
    EXPECT_EQ(store().filePath().rfind(profile + "/", 0), 0u) << store().filePath();

    // Everything made since before was taken must be gone, and three fixture objects on top of
    // that, hence at most before - 3.
    EXPECT_LE(liveObjectCount(), before - 3) << "the scene, its camera and the view are freed too";
    EXPECT_EQ(leakReport(liveObjectCount()), "");
    // The argument is the baseline to compare with. Equal to the current count it gives an empty
    // report; a baseline two lower makes two objects count as leaked.
    EXPECT_NE(leakReport(liveObjectCount() - 2).find("2 engine object(s) still alive"), std::string::npos);
}

TEST(EnginePaths, FindByPathAndPathOf) {
    resetEngine({});
    Node* root = Node::create();
    // root has no parent, so the test holds its own reference until the release() at the end,
    // which also lets the children go.
    root->retain();
    Node* a = Node::create();
    a->setName("6");
    root->addChild(a);
    Node* b = Node::create();
    b->setName("7");
    a->addChild(b);
    Node* unnamed = Node::create();
    a->addChild(unnamed);

    EXPECT_EQ(findByPath(root, "6/7"), b);
    std::string error;
    // The error names the part that failed and the path walked so far: "6" was found, "8" was not.
    EXPECT_EQ(findByPath(root, "6/8", &error), nullptr);
    EXPECT_EQ(error, "no child named '8' under '6'");
    // Two slashes in a row give an empty middle name, which is an error of its own and quotes the
    // whole path.
    EXPECT_EQ(findByPath(root, "6//7", &error), nullptr);
    EXPECT_EQ(error, "empty name in path '6//7'");
    EXPECT_EQ(findByPath(root, "7", &error), nullptr) << "direct children only";
    EXPECT_EQ(pathOf(b, root), "6/7");
    // A node without a name is written as # and its index among its siblings: b is child 0 of a,
    // so unnamed is #1.
    EXPECT_EQ(pathOf(unnamed, root), "6/#1");
    root->release();
    resetEngine({});
}

}  // namespace
