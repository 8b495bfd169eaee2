// Skeleton tracks and queues, particle lifetimes and auto-removal, motion streaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MotionStreak.h"
#include "engine/Particles.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Checks frame by frame how skeletal animations, particle systems and motion streaks behave as
// time passes. Each test starts from cleared singletons and creation lists. It supplies its data
// files through the in-memory overlay before creating the objects that read them, then runs a
// scene and moves time on through the Director. Effects advance when they hang in the running
// scene, so what a test expects depends on when a node was attached, started or detached. Objects
// that may leave the scene are retained first, so they can still be inspected afterwards.
struct EffectsTest : ::testing::Test {
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    // Runs both before and after each test, because these objects are shared by the whole process.
    // The tests compare the lists of created files and textures exactly, so a leftover entry would
    // fail them.
    static void resetAll() {
        Director::getInstance()->reset();
        TextureCache::getInstance()->reset();
        Renderer::instance().reset();
        ParticleSystem::clearCreatedFiles();
        MotionStreak::clearCreatedTextures();
        FileUtils::instance().reset("");
        clearLog();
        drainPool();
    }
    Scene* runScene() {
        Scene* s = Scene::create();
        dir->runWithScene(s);
        return s;
    }
    // Builds a skeleton with three animations of 1, 0.5 and 0.25 s, lengths that are whole numbers
    // of 1/60 s steps. With a null scene it comes back without a parent, for the caller to inspect
    // or attach later.
    Skeleton* pet(Scene* scene) {
        FileUtils::instance().setOverlayFile(
            "pet/pet.skel",
            R"({"animations": [{"name": "idle1", "duration": 1.0}, {"name": "idle2", "duration": 0.5},
                               {"name": "idle3", "duration": 0.25}]})");
        Skeleton* s = Skeleton::create("pet/pet.skel", "pet/pet.atlas", 0.7f);
        if (scene) scene->addChild(s);
        return s;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) dir->step(1.0 / 60);
    }
    Director* dir = Director::getInstance();
};

}  // namespace

TEST_F(EffectsTest, SkeletonDescribesItsAnimations) {
    Skeleton* s = pet(nullptr);
    EXPECT_EQ(s->getSkeletonScale(), 0.7f);
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getAnimationCount(), 3u);
    EXPECT_FLOAT_EQ(s->getAnimationDuration("idle2"), 0.5f);
    EXPECT_FLOAT_EQ(s->getAnimationDuration("nope"), 0);
    EXPECT_EQ(s->getAnimationName(2), "idle3");
    EXPECT_EQ(s->getAnimationName(3), "idle1");  // out of range: index 0
    EXPECT_EQ(s->getAnimationName(-1), "idle1");

    // A missing file: no animations, but what is set is recorded.
    Skeleton* bare = Skeleton::create("pet/none.skel", "pet/none.atlas", 1);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getAnimationCount(), 0u);
    EXPECT_EQ(bare->getAnimationName(0), "");
    EXPECT_FLOAT_EQ(bare->getAnimationDuration("idle"), 0);
    bare->setAnimation(0, "idle", true);
    EXPECT_EQ(bare->getCurrentAnimationName(), "idle");
    EXPECT_TRUE(bare->isLoop());
    bare->advance(1.0);  // a zero-length loop stays at its start
    EXPECT_DOUBLE_EQ(bare->getAnimationTime(), 0);
    bare->setAnimation(0, "once", false);
    // With no duration known, a non-looping animation is complete at once, without any advance.
    EXPECT_TRUE(bare->isComplete());
}

TEST_F(EffectsTest, SkeletonQueueHandsLeftoverTimeOn) {
    Scene* scene = runScene();
    Skeleton* s = pet(scene);
    s->setAnimation(0, "idle1", false);
    s->addAnimation(0, "idle2", false);
    s->addAnimation(0, "idle1", false);
    s->addAnimation(0, "idle3", false);
    s->addAnimation(0, "idle1", true);
    // The queue lists what is still to come: idle1, set first, is already playing and is not in
    // it.
    EXPECT_EQ(s->getQueuedAnimations(), (std::vector<std::string>{"idle2", "idle1", "idle3", "idle1"}));

    // Frame-by-frame: idle1 1 s, idle2 0.5 s, idle1 1 s, idle3 0.25 s, then idle1 looping.
    struct At {
        // Counted from the start of the test, not from the previous row.
        int frame;
        const char* name;
        bool loop;
    };
    // The ends add up to 1.0, 1.5, 2.5 and 2.75 s, which are frames 60, 90, 150 and 165. Rows 59
    // and 89 pin the last frame before a switch, so a change one frame early fails too.
    const At table[] = {{59, "idle1", false},  {60, "idle2", false}, {89, "idle2", false}, {90, "idle1", false},
                        {150, "idle3", false}, {165, "idle1", true}, {400, "idle1", true}};
    int at = 0;
    for (const At& row : table) {
        // Runs just the difference to the last row, such as 29 steps from frame 60 to 89.
        steps(row.frame - at);
        at = row.frame;
        EXPECT_EQ(s->getCurrentAnimationName(), row.name) << "frame " << row.frame;
        EXPECT_EQ(s->isLoop(), row.loop) << "frame " << row.frame;
    }
    EXPECT_TRUE(s->getQueuedAnimations().empty());
    // Track time counts from the start of the current animation and runs on across loops: 235
    // steps are about 3.917 s, three full cycles and 0.917 s.
    EXPECT_NEAR(s->getTrackTime(), (400 - 165) / 60.0, 1e-6);
    EXPECT_NEAR(s->getAnimationTime(), (400 - 165) / 60.0 - 3.0, 1e-6);  // wrapped into one cycle
    EXPECT_FALSE(s->isComplete());

    // One long step crosses an end: the next animation starts with the rest.
    s->setAnimation(0, "idle2", false);
    s->addAnimation(0, "idle3", false);
    dir->step(0.4);
    // The steps total 0.6 s against idle2's 0.5 s, so idle3 starts with 0.1 s already played.
    dir->step(0.2);
    EXPECT_EQ(s->getCurrentAnimationName(), "idle3");
    EXPECT_NEAR(s->getTrackTime(), 0.1, 1e-6);
}

TEST_F(EffectsTest, SkeletonOnceHoldsLoopWrapsDelayWaits) {
    Scene* scene = runScene();
    Skeleton* s = pet(scene);
    s->setAnimation(0, "idle2", false);
    steps(45);  // 0.75 s of a 0.5-s animation
    EXPECT_TRUE(s->isComplete());
    EXPECT_DOUBLE_EQ(s->getAnimationTime(), 0.5);

    // Queued behind a finished once animation with a delay: starts delay seconds from now.
    s->addAnimation(0, "idle3", false, 0.5f);
    // 29 steps are 0.483 s, just short of the 0.5 s delay; the 30th reaches it. The 0.75 s already
    // on the track do not count towards the delay.
    steps(29);
    EXPECT_EQ(s->getCurrentAnimationName(), "idle2");
    steps(1);
    EXPECT_EQ(s->getCurrentAnimationName(), "idle3");

    // Queued behind a loop: starts at the end of the loop's current cycle.
    s->setAnimation(0, "idle2", true);
    steps(40);  // 0.6667 s: into the second cycle
    EXPECT_NEAR(s->getAnimationTime(), 40 / 60.0 - 0.5, 1e-6);
    s->addAnimation(0, "idle1", false);
    // The second cycle ends at 1.0 s, which is step 60. The 40 steps before and these 19 make 59,
    // so the next one switches.
    steps(19);
    EXPECT_EQ(s->getCurrentAnimationName(), "idle2");
    steps(1);
    EXPECT_EQ(s->getCurrentAnimationName(), "idle1");

    // setAnimation replaces at once and drops the queue.
    s->addAnimation(0, "idle3", false);
    s->setAnimation(0, "idle2", true);
    EXPECT_TRUE(s->getQueuedAnimations().empty());
    EXPECT_DOUBLE_EQ(s->getTrackTime(), 0);
}

TEST_F(EffectsTest, SkeletonTimeScaleAndRunningState) {
    Scene* scene = runScene();
    Skeleton* s = pet(scene);
    s->setAnimation(0, "idle1", true);
    s->setTimeScale(0);
    steps(60);
    EXPECT_DOUBLE_EQ(s->getTrackTime(), 0);
    s->setTimeScale(1.3f);
    // 30 steps are 0.5 s, times 1.3 gives 0.65 s. The second spent at scale 0 adds nothing.
    steps(30);
    EXPECT_NEAR(s->getTrackTime(), 0.65, 1e-6);

    // Detached, it keeps its state and its time stands still.
    s->setTimeScale(1);
    // Removal drops the scene's reference, so the test holds its own until the scene has taken the
    // skeleton back.
    s->retain();
    s->removeFromParentAndCleanup(false);
    steps(30);
    EXPECT_NEAR(s->getTrackTime(), 0.65, 1e-6);
    scene->addChild(s);
    s->release();
    steps(6);
    EXPECT_NEAR(s->getTrackTime(), 0.75, 1e-6);

    // Started inside a step: first advances in the next step.
    Skeleton* late = pet(nullptr);
    // Attaches and starts the skeleton from a callback that runs inside the next step. The lambda
    // captures locals by reference, which works because it fires while they are still in scope.
    scene->schedule(
        [&](float) {
            scene->addChild(late);
            late->setAnimation(0, "idle1", false);
        },
        0, 0, 0, "start");
    steps(1);
    EXPECT_EQ(late->getCurrentAnimationName(), "idle1");
    EXPECT_DOUBLE_EQ(late->getTrackTime(), 0);
    steps(1);
    EXPECT_NEAR(late->getTrackTime(), 1 / 60.0, 1e-9);
}

TEST_F(EffectsTest, ParticlesAutoRemoveAfterEmissionAndLastLife) {
    FileUtils::instance().setOverlayFile("fx/burst.plist", R"({"duration": 0.5, "life": 1.0, "lifeVar": 0.25})");
    Scene* scene = runScene();
    struct Case {
        const char* file;
        int lastFrame;  // the step in which the system finishes
    };
    // 0.5 + 1.0 + 0.25 s; a missing file uses 1 s emission and 1 s life.
    for (const Case& c : {Case{"fx/burst.plist", 105}, Case{"fx/none.plist", 120}}) {
        ParticleSystem* p = ParticleSystem::create(c.file);
        ASSERT_NE(p, nullptr);
        p->setAutoRemoveOnFinish(true);
        scene->addChild(p, 100);
        // Keeps the system readable after it removes itself from the scene.
        p->retain();
        // Stops one step short of the end, to show that removal comes neither early nor late.
        steps(c.lastFrame - 1);
        EXPECT_EQ(p->getParent(), scene) << c.file;
        EXPECT_FALSE(p->isFinished()) << c.file;
        steps(1);
        EXPECT_EQ(p->getParent(), nullptr) << c.file;
        EXPECT_TRUE(p->isFinished()) << c.file;
        // The test's reference is the last one left, so the scene has let go of its own.
        EXPECT_EQ(p->getReferenceCount(), 1u) << c.file;
        p->release();
    }
    EXPECT_EQ(ParticleSystem::createdFiles(), (std::vector<std::string>{"fx/burst.plist", "fx/none.plist"}));
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(EffectsTest, ParticlesEndlessRestartAndStop) {
    FileUtils::instance().setOverlayFile("fx/loop.plist", R"({"duration": -1, "life": 0.5})");
    Scene* scene = runScene();
    ParticleSystem* endless = ParticleSystem::create("fx/loop.plist");
    endless->setAutoRemoveOnFinish(true);
    scene->addChild(endless);
    ParticleSystem* kept = ParticleSystem::create("fx/none.plist");  // 1 s + 1 s, no auto-remove
    scene->addChild(kept);
    ParticleSystem* sparks = ParticleSystem::create("fx/none.plist");
    sparks->setAutoRemoveOnFinish(true);
    // Replaces the 1 s emission that a missing file gives.
    sparks->setDuration(3.0f);
    scene->addChild(sparks);
    endless->retain();  // kept alive to look at them once removed
    sparks->retain();
    dir->advance(1.0);
    // Without this restart, sparks would be finished at 4 s in total. With it, emission ends at
    // that moment and the last particles still have 1 s to live.
    sparks->resetSystem();  // 3 s emission + 1 s life from now
    dir->advance(3.0);
    EXPECT_FALSE(sparks->isActive());
    EXPECT_FALSE(sparks->isFinished());
    EXPECT_EQ(sparks->getParent(), scene);
    dir->advance(1.0);
    EXPECT_EQ(sparks->getParent(), nullptr);
    // Finished after 2 s, yet still in the scene, since auto-removal was not switched on.
    EXPECT_TRUE(kept->isFinished());
    EXPECT_EQ(kept->getParent(), scene);
    dir->advance(100);
    EXPECT_EQ(endless->getParent(), scene);
    EXPECT_TRUE(endless->isActive());

    // Stopped: the particles out live their life, then it goes.
    endless->stopSystem();
    // The 0.5 s life from the file, counted from the stop.
    dir->advance(0.5);
    EXPECT_EQ(endless->getParent(), nullptr);
    endless->release();
    sparks->release();

    // Never started (stopped at once): nothing to die out; restarted, it runs again.
    kept->resetSystem();
    EXPECT_TRUE(kept->isActive());
    ParticleSystem* idle = ParticleSystem::create("fx/none.plist");
    // Stopped before any time has passed, it has no particles to wait for and is finished at once.
    idle->stopSystem();
    EXPECT_TRUE(idle->isFinished());
}

TEST_F(EffectsTest, MotionStreakRecordsItsParameters) {
    // Lists fx/streak.png with its size, which is enough for it to get a texture; fx/none.png is
    // left out on purpose.
    FileUtils::instance().setOverlayFile("images.json", R"({"fx/streak.png": [32, 32]})");
    Scene* scene = runScene();
    MotionStreak* m = MotionStreak::create(0.3f, 5, 50, Color3B::WHITE, "fx/streak.png");
    ASSERT_NE(m, nullptr);
    scene->addChild(m);
    EXPECT_FLOAT_EQ(m->getFadeTime(), 0.3f);
    EXPECT_FLOAT_EQ(m->getMinSeg(), 5);
    EXPECT_FLOAT_EQ(m->getStroke(), 50);
    EXPECT_EQ(m->getColor(), Color3B::WHITE);
    EXPECT_EQ(m->getBlendFunc(), (BlendFunc{BLEND_ONE, BLEND_ONE}));
    ASSERT_NE(m->getTexture(), nullptr);

    // Without a texture the streak is still created, and it keeps the file name it was asked for.
    MotionStreak* bare = MotionStreak::create(0.7f, 5, 30, Color3B(255, 0, 0), "fx/none.png");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTexture(), nullptr);
    EXPECT_EQ(bare->getTextureFile(), "fx/none.png");
    EXPECT_EQ(MotionStreak::createdTextures(), (std::vector<std::string>{"fx/streak.png", "fx/none.png"}));

    Renderer::instance().renderScene(scene);
    // One command, for the streak in the scene; bare was never added to it.
    ASSERT_EQ(Renderer::instance().commands().size(), 1u);
    EXPECT_EQ(Renderer::instance().commands()[0].blend, BlendFunc::ADDITIVE);
}
