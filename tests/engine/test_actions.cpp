// Action forms, eases and their timing in a stepped scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/ActionEase.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Percent.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Durations turn into step counts at 60 steps a second: 0.5 s is 30 steps and 0.1 s is 6. The
// expected numbers below are worked out this way.
constexpr double kFrame = 1.0 / 60;

// Gives each test a director that has just been reset and an empty running scene, and checks
// afterwards that no reference-counted object was left behind.
struct ActionsTest : ::testing::Test {
    void SetUp() override {
        // The reset comes before the count, so objects left in the director are not part of the
        // baseline. The scene is made after the count because the reset in TearDown is expected to
        // free it too.
        dir->reset();
        baseline = Ref::liveCount();
        scene = Scene::create();
        dir->runWithScene(scene);
    }
    // Every action and node made by a test is gone once the director resets.
    void TearDown() override {
        dir->reset();
        EXPECT_EQ(Ref::liveCount(), baseline);
    }

    // Without a parent the node goes under the scene. The parent owns it, so the returned pointer
    // is good only while the node stays attached, unless the test retains it.
    Node* addNode(Node* parent = nullptr) {
        Node* n = Node::create();
        (parent ? parent : scene)->addChild(n);
        return n;
    }
    // Steps one frame at a time; answers the 1-based step on which done() first
    // held, or 0 when it did not within maxSteps.
    int stepUntil(const std::function<bool()>& done, int maxSteps) {
        for (int i = 1; i <= maxSteps; ++i) {
            dir->step(kFrame);
            if (done()) return i;
        }
        return 0;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) dir->step(kFrame);
    }

    Director* dir = Director::getInstance();
    Scene* scene = nullptr;
    long baseline = 0;
};

// A node with a percent, standing in for loading bars and progress timers.
struct PercentNode : Node, PercentHolder {
    static PercentNode* create() { return createObject<PercentNode>(); }
    float getProgressPercent() const override { return percent; }
    void setProgressPercent(float p) override { percent = p; }
    float percent = 0;
};

// A node that reports its destruction.
struct Probe : Node {
    // The flag belongs to the caller and must outlive the node, since the destructor writes to it.
    static Probe* create(bool* flag) {
        Probe* p = createObject<Probe>();
        p->flag = flag;
        return p;
    }
    ~Probe() override {
        // Null until create has set it, as the flag is assigned after construction.
        if (flag) *flag = true;
    }
    bool* flag = nullptr;
};

}  // namespace

// Each case runs `build(fire)` on a fresh node and expects `fire` to be called
// exactly once, on the given step of 1/60 s.
TEST_F(ActionsTest, CallbacksFireOnTheStatedStep) {
    using Build = std::function<Action*(std::function<void()>)>;
    // The expected step is the total duration times 60, so a third of a second gives 20. An action
    // without duration still needs one step to run and gives 1.
    struct Case {
        const char* name;
        Build build;
        int step;
    };
    // The delays with four decimals end a hair before a frame boundary: 0.4333 s is 25.998 frames,
    // 0.7833 s is 46.998 and 1.4833 s is 88.998. They must fire on frames 26, 47 and 89, neither
    // one earlier nor one later.
    const std::vector<Case> cases = {
        {"delay 1/3", [](auto f) { return Sequence::create(DelayTime::create(1.0 / 3), CallFunc::create(f)); }, 20},
        {"MoveTo 0.2 then 0.3",
         [](auto f) {
             // The second move has to begin in the frame where the first ends. A frame lost at the
             // handover would give 31 instead of 30.
             return Sequence::create(MoveTo::create(0.2, Vec2(10, 0)), MoveTo::create(0.3, Vec2(0, 10)),
                                     CallFunc::create(f));
         },
         30},
        {"BezierTo 1 s",
         [](auto f) {
             return Sequence::create(BezierTo::create(1.0, {Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}),
                                     CallFunc::create(f));
         },
         60},
        {"delay 0.4333", [](auto f) { return Sequence::create(DelayTime::create(0.4333), CallFunc::create(f)); }, 26},
        {"delay 0.7833", [](auto f) { return Sequence::create(DelayTime::create(0.7833), CallFunc::create(f)); }, 47},
        {"delay 1.4833", [](auto f) { return Sequence::create(DelayTime::create(1.4833), CallFunc::create(f)); }, 89},
        {"zero-time steps", [](auto f) { return Sequence::create(MoveTo::create(0, Vec2(5, 5)), CallFunc::create(f)); },
         1},
        {"top-level CallFunc", [](auto f) { return CallFunc::create(f); }, 1},
        {"eased sequence",
         [](auto f) { return EaseSineIn::create(Sequence::create(DelayTime::create(0.5), CallFunc::create(f))); }, 30},
        {"RunOn adds no time",
         [](auto f) {
             // The one-second delay runs on another node, so the sequence goes on at 0.1 s, which
             // is step 6.
             return Sequence::create(DelayTime::create(0.1), RunOn::create(Node::create(), DelayTime::create(1)),
                                     CallFunc::create(f));
         },
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        int calls = 0;
        int firedOn = 0;
        int current = 0;
        // The callback reads current through a reference, so it records the step in progress when
        // it fires, not the value at the time of building.
        n->runAction(c.build([&] {
            ++calls;
            firedOn = current;
        }));
        // Five steps beyond the expected one leave room for a late or a second call to be seen.
        for (current = 1; current <= c.step + 5; ++current) dir->step(kFrame);
        EXPECT_EQ(firedOn, c.step);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, SequenceOfDelaysRemovesOnEachStatedInstant) {
    Node* holder = addNode();
    std::vector<Node*> tiles;
    for (int i = 0; i < 5; ++i) tiles.push_back(addNode());
    std::vector<int> removedOn;
    int current = 0;
    std::vector<FiniteTimeAction*> chain;
    // The first wait is 0.3 s, or 18 steps, and the later ones 0.5 s, or 30 steps, which gives 18,
    // 48, 78, 108 and 138.
    double delay = 0.3;
    for (Node* tile : tiles) {
        chain.push_back(DelayTime::create(delay));
        // The tile is copied into the callback because the loop variable is gone when it runs; the
        // list and the step counter outlive the action and are shared by reference.
        chain.push_back(CallFunc::create([&, tile] {
            removedOn.push_back(current);
            tile->removeFromParent();
        }));
        delay = 0.5;
    }
    holder->runAction(Sequence::create(chain));
    for (current = 1; current <= 150; ++current) dir->step(kFrame);
    EXPECT_EQ(removedOn, (std::vector<int>{18, 48, 78, 108, 138}));
    // The holder, which ran the chain and was never removed itself, is what remains.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// One long frame runs every step that ends within it, in order, instants included.
TEST_F(ActionsTest, LongFrameRunsEveryStepThatEndsWithinIt) {
    Node* n = addNode();
    std::string log;
    // The log is shared by reference, but the letter is copied, since the parameter no longer
    // exists when the callback runs.
    auto mark = [&](char c) { return CallFunc::create([&log, c] { log += c; }); };
    n->runAction(Sequence::create(DelayTime::create(0.3), mark('a'), MoveBy::create(0.3, Vec2(10, 0)), mark('b'),
                                  DelayTime::create(0.3), mark('c')));
    // 0.75 s covers the first delay and the move, 0.6 s together, and leaves 0.15 s inside the
    // last delay. Both a and b must come out of this single step.
    dir->step(0.75);
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
    // Brings the total to 0.9 s, exactly the sum of the three parts: reaching the end of a step is
    // enough to complete it.
    dir->step(0.15);
    EXPECT_EQ(log, "abc");
}

// The 1-s and 0.5-s children end on their exact values while the 1-s child goes on.
TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestChild) {
    Node* n = addNode();
    // The nested sequence lasts 0.25 + 0.25 = 0.5 s, so after 30 steps it and the move are done
    // while the scale is half-way from 1 to 2, at 1.5.
    Action* spawn = n->runAction(Spawn::create(MoveTo::create(0.5, Vec2(100, 0)), ScaleTo::create(1.0, 2.0f),
                                               Sequence::create(DelayTime::create(0.25), FadeOut::create(0.25))));
    steps(30);
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_NEAR(n->getScale(), 1.5f, 1e-4);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // The spawn pointer is read while the action still runs; the manager keeps it alive until
    // then.
    EXPECT_NEAR(spawn->timeLeft(), 0.5, 1e-9);
    steps(30);
    EXPECT_EQ(n->getScale(), 2.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The pending-label effect: an ease wrapping a Spawn that holds a Sequence.
TEST_F(ActionsTest, EaseDrivesSpawnAndSequenceInside) {
    Node* n = addNode();
    n->runAction(EaseCubicOut::create(
        Spawn::create(MoveBy::create(2, Vec2(0, 50)), Sequence::create(DelayTime::create(1.5), FadeOut::create(0.5)))));
    steps(60);  // u = 0.5, eased 0.875: 1.75 s into the spawn
    // The move has 1.75 of its 2 s behind it: 50 * 0.875 = 43.75. The fade began at 1.5 s and is
    // half done, so 127.5 is cut to 127.
    EXPECT_NEAR(n->getPositionY(), 43.75f, 1e-3);
    EXPECT_EQ(n->getOpacity(), 127);
    steps(60);
    EXPECT_EQ(n->getPosition(), Vec2(0, 50));
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// A 0.025-s move is 1.5 frames: leftover time runs into the next iteration, and
// each iteration starts where the last ended.
TEST_F(ActionsTest, RepeatCarriesLeftoverAndMovesAddUp) {
    Node* n = addNode();
    n->runAction(Repeat::create(MoveBy::create(0.025, Vec2(1, 0)), 8));
    std::vector<float> xs;
    // One frame is two thirds of an iteration. The second frame finishes the first move and goes a
    // third into the next, for 4/3; the third ends the second move at exactly 2.
    for (int i = 0; i < 3; ++i) {
        dir->step(kFrame);
        xs.push_back(n->getPositionX());
    }
    EXPECT_NEAR(xs[0], 2.0f / 3, 1e-5);
    EXPECT_NEAR(xs[1], 4.0f / 3, 1e-5);
    EXPECT_NEAR(xs[2], 2.0f, 1e-5);
    // Makes 12 steps, or 0.2 s, which is eight iterations of 0.025 s. The end is compared exactly,
    // so rounding must not add up over the repeats.
    steps(9);
    EXPECT_EQ(n->getPositionX(), 8.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    Node* m = addNode();
    m->runAction(RepeatForever::create(MoveBy::create(0.025, Vec2(1, 0))));
    steps(120);  // 2 s = 80 iterations
    // Eighty relative moves may round a little, so a tolerance is allowed here. The action is
    // still counted as running because it has no end.
    EXPECT_NEAR(m->getPositionX(), 80.0f, 1e-3);
    EXPECT_EQ(m->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, RepeatForeverKeepsTimeAndRunsZeroTimeChildOncePerStep) {
    Node* spinner = addNode();
    Action* spin = spinner->runAction(RepeatForever::create(RotateBy::create(10, 360)));
    // One and a half turns of 360 degrees make 540: the angle keeps growing and is not brought
    // back under 360.
    steps(900);  // 15 s
    EXPECT_NEAR(spinner->getRotation(), 540.0f, 1e-3);
    // -1 is the answer for an action that never ends.
    EXPECT_EQ(spin->timeLeft(), -1);

    Node* ticker = addNode();
    int calls = 0;
    // A child without duration uses up no time, so repeating it until the frame's time is spent
    // would never stop. It runs once a step instead.
    ticker->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    steps(5);
    EXPECT_EQ(calls, 5);
    ticker->stopAllActions();
    steps(5);
    EXPECT_EQ(calls, 5);
}

// A child of a Sequence captures its start values when it begins, not at runAction.
TEST_F(ActionsTest, SequenceChildCapturesStartWhenItBegins) {
    Node* n = addNode();
    n->runAction(Sequence::create(DelayTime::create(0.1), MoveBy::create(0.1, Vec2(10, 0))));
    steps(3);
    // Moves the node at 0.05 s, still inside the delay. The relative move must start from 50 and
    // end at 60; had it captured its start at runAction, it would end at 10.
    n->setPosition(50, 0);
    steps(9);
    EXPECT_EQ(n->getPosition(), Vec2(60, 0));
}

// A callback that removes its own node or that node's parent ends the whole action
// at once: nothing after it runs, not even an instant due in the same frame, and
// the nodes are freed after the step.
TEST_F(ActionsTest, RemovingTheRunningNodeFromInsideIsSafe) {
    using Wrap = std::function<Action*(FiniteTimeAction * removal, FiniteTimeAction * after)>;
    // The wrap places a removal and a later callback in one action form. Each form is tried with
    // three kinds of removal, and the later callback must not run in any of them.
    struct Case {
        const char* name;
        Wrap wrap;
    };
    const std::vector<Case> cases = {
        {"sequence", [](auto r, auto a) { return Sequence::create(DelayTime::create(0.1), r, a); }},
        {"spawn",
         [](auto r, auto a) {
             // Both branches are due in the same frame, so this asks that a removal in the first
             // branch keep the second from running in that frame.
             return Spawn::create(Sequence::create(DelayTime::create(0.1), r),
                                  Sequence::create(DelayTime::create(0.1), a));
         }},
        {"repeat", [](auto r, auto a) { return Repeat::create(Sequence::create(DelayTime::create(0.1), r, a), 3); }},
        {"repeat forever",
         [](auto r, auto a) { return RepeatForever::create(Sequence::create(DelayTime::create(0.1), r, a)); }},
        {"eased nested sequence",
         [](auto r, auto a) {
             // The outer callback has no wait of its own and falls due at the very instant of the
             // removal inside the nested sequence.
             return EaseSineOut::create(Sequence::create(Sequence::create(DelayTime::create(0.1), r), a));
         }},
    };
    for (const Case& c : cases) {
        for (int who = 0; who < 3; ++who) {  // 0: CallFunc removes self, 1: its parent, 2: RemoveSelf
            SCOPED_TRACE(std::string(c.name) + " / " + std::to_string(who));
            // Declared per pass and before the probes, so that the flags are there whenever a
            // probe is destroyed.
            bool parentFreed = false, childFreed = false;
            Probe* parent = Probe::create(&parentFreed);
            scene->addChild(parent);
            Probe* child = Probe::create(&childFreed);
            parent->addChild(child);
            FiniteTimeAction* removal = nullptr;
            if (who == 0) removal = CallFunc::create([child] { child->removeFromParent(); });
            if (who == 1) removal = CallFunc::create([parent] { parent->removeFromParent(); });
            if (who == 2) removal = RemoveSelf::create();
            bool after = false;
            child->runAction(c.wrap(removal, CallFunc::create([&] { after = true; })));
            // The removal comes at 0.1 s, on step 6. The steps after it give the later callback,
            // or another repeat, a chance to run by mistake.
            steps(10);
            EXPECT_TRUE(childFreed);
            // Removing the parent takes the child along, but removing the child leaves the parent
            // in the scene.
            EXPECT_EQ(parentFreed, who == 1);
            EXPECT_FALSE(after);
            // The pointer may be used only while the parent lives, which is why the flag is asked
            // first.
            if (!parentFreed) parent->removeFromParent();
        }
    }
}

TEST_F(ActionsTest, RemovingANodeStopsItsActionsAndItsChildren) {
    Node* parent = addNode();
    Node* child = addNode(parent);
    // Keeps the parent, and with it the child, alive after the removal so that both can be put
    // back into the scene.
    parent->retain();
    int calls = 0;
    parent->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { ++calls; })));
    child->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { ++calls; })));
    steps(10);
    parent->removeFromParent();
    // The counts are zero straight after the removal, without a step in between, for the child as
    // well as for the parent.
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    // Putting the nodes back must not resume the old actions. The 60 steps that follow run well
    // past the 0.5 s at which they would have fired.
    scene->addChild(parent);
    steps(60);
    EXPECT_EQ(calls, 0);
    // Gives back the reference taken above, without which the live count in TearDown would not
    // match.
    parent->release();
}

// Callbacks that stop actions, or start them, in the middle of a step. Each
// case gives nodes 0 and 1 their actions in start order and lists what ran, as
// "step:name", over three steps.
TEST_F(ActionsTest, ActionsStoppedOrStartedFromCallbacksDuringAStep) {
    using Log = std::vector<std::string>;
    // The builder gets the step counter by reference because its callbacks read it later, when the
    // loop over the steps has moved it on.
    struct Case {
        const char* name;
        std::function<void(Node* const* n, Log& log, const int& step)> build;
        Log expected;
    };
    // Holds references to the log and the step, so both must outlive the action. The text is a
    // pointer to a literal and stays valid.
    auto note = [](Log& log, const int& step, const char* what) {
        return CallFunc::create([&log, &step, what] { log.push_back(std::to_string(step) + ":" + what); });
    };
    // Runs at the end of a one-frame wait: once in every step.
    auto ticking = [](Action* call) {
        // The cast is unchecked, so a caller must pass a finite action. The wait gives the
        // repeated child a duration of one frame.
        return RepeatForever::create(Sequence::create(DelayTime::create(kFrame), static_cast<FiniteTimeAction*>(call)));
    };
    const std::vector<Case> cases = {
        {"a later action stopped before its turn does not run",
         [&](Node* const* n, Log& log, const int& step) {
             // Made before the stopper so that the stopper can name it, but started after it,
             // which puts its turn second in the step.
             Action* later = note(log, step, "later");
             n[0]->runAction(CallFunc::create([&log, &step, n, later] {
                 log.push_back(std::to_string(step) + ":stopper");
                 n[0]->stopAction(later);
             }));
             n[0]->runAction(later);
         },
         {"1:stopper"}},
        {"an earlier action stopped after its turn ran this step only",
         [&](Node* const* n, Log& log, const int& step) {
             // Started first, the tick has its turn before the stopper. The stop on step 2
             // therefore comes after that step's tick and prevents the one on step 3.
             Action* tick = n[0]->runAction(ticking(note(log, step, "tick")));
             n[0]->runAction(Sequence::create(DelayTime::create(2 * kFrame),
                                              CallFunc::create([n, tick] { n[0]->stopAction(tick); })));
         },
         {"1:tick", "2:tick"}},
        {"stopping all of its own node's actions ends them, itself included",
         [&](Node* const* n, Log& log, const int& step) {
             // The node's second action is stopped before its turn, so it never logs. The other
             // node's action follows in the same step and goes on undisturbed.
             n[0]->runAction(ticking(CallFunc::create([&log, &step, n] {
                 log.push_back(std::to_string(step) + ":all");
                 n[0]->stopAllActions();
             })));
             n[0]->runAction(ticking(note(log, step, "same node")));
             n[1]->runAction(ticking(note(log, step, "other node")));
         },
         {"1:all", "1:other node", "2:other node", "3:other node"}},
        {"stopping by tag ends the first running action with that tag",
         [&](Node* const* n, Log& log, const int& step) {
             // Started before the tagged actions, so the stop on step 1 comes before their turn.
             // Two carry tag 7, and only the one started first goes.
             n[0]->runAction(CallFunc::create([n] { n[1]->stopActionByTag(7); }));
             for (const char* name : {"tag 7 first", "tag 8", "tag 7 second"}) {
                 Action* a = ticking(note(log, step, name));
                 // The character at index 4 is the digit in the name, so the tag always agrees
                 // with the text that is logged.
                 a->setTag(name[4] == '7' ? 7 : 8);
                 n[1]->runAction(a);
             }
         },
         {"1:tag 8", "1:tag 7 second", "2:tag 8", "2:tag 7 second", "3:tag 8", "3:tag 7 second"}},
        {"an action started during a step first runs in the next",
         [&](Node* const* n, Log& log, const int& step) {
             // The array pointer is copied because it is a parameter of the builder, which has
             // returned by the time the callback runs.
             n[0]->runAction(CallFunc::create([&, n] {
                 log.push_back(std::to_string(step) + ":starter");
                 n[1]->runAction(note(log, step, "started"));
             }));
         },
         {"1:starter", "2:started"}},
        {"a callback that removes the other node ends its actions",
         [&](Node* const* n, Log& log, const int& step) {
             // The removal comes on step 2 ahead of the other node's turn, so that node has logged
             // on step 1 only.
             n[0]->runAction(
                 Sequence::create(DelayTime::create(2 * kFrame), CallFunc::create([n] { n[1]->removeFromParent(); })));
             n[1]->runAction(ticking(note(log, step, "removed node")));
         },
         {"1:removed node"}},
        {"an action stopped and started again in its own callback runs anew next step",
         [&](Node* const* n, Log& log, const int& step) {
             // The callback outlives this builder, so it holds the action through
             // a shared cell rather than a reference to a local.
             auto self = std::make_shared<Action*>(nullptr);
             *self = ticking(CallFunc::create([&log, &step, n, self] {
                 log.push_back(std::to_string(step) + ":again");
                 // Restarting is limited to the first step, so that steps 2 and 3 show the new
                 // order undisturbed.
                 if (step == 1) {
                     (*self)->retain();
                     // Stopping drops the manager's hold on the action whose callback is running
                     // right now. The reference taken just before keeps it alive until it has been
                     // started again.
                     n[0]->stopAction(*self);
                     // A restart places the action last in the start order, which is why "after"
                     // comes first from step 2 on.
                     n[0]->runAction(*self);
                     (*self)->release();
                 }
             }));
             n[0]->runAction(*self);
             n[0]->runAction(ticking(note(log, step, "after")));
         },
         {"1:again", "1:after", "2:after", "2:again", "3:after", "3:again"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* nodes[2] = {addNode(), addNode()};
        // Retained so that the pointers stay good for the clean-up, even in the case whose
        // callback removes a node.
        for (Node* n : nodes) n->retain();
        Log log;
        int step = 0;
        c.build(nodes, log, step);
        // The loop counter is the very variable the callbacks print, so it must be this one that
        // counts the steps.
        for (step = 1; step <= 3; ++step) dir->step(kFrame);
        EXPECT_EQ(log, c.expected);
        for (Node* n : nodes) {
            n->removeFromParent();
            n->release();
        }
    }
}

// Actions on many nodes step in start order across the whole manager, also while
// stopped ones leave gaps that are swept only some steps later: a callback that
// runs first in every step stops some actions and starts new ones, and each step
// must run exactly the live actions in the order they were started.
TEST_F(ActionsTest, StepOrderHoldsAcrossStoppedGapsAndTheirSweep) {
    std::vector<std::string> log;
    int step = 0;
    std::vector<Action*> ticks;      // by name index, retained
    std::vector<size_t> startOrder;  // the model: live ticks in start order
    // The name has to equal the index the action gets in ticks, so callers pass the current size.
    // A separate node per tick makes the order depend on the whole manager and not on one node's
    // list.
    auto startTick = [&](size_t name) {
        Node* n = addNode();
        Action* a = n->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(kFrame), CallFunc::create([&log, &step, name] {
                                 log.push_back(std::to_string(step) + ":t" + std::to_string(name));
                             }))));
        // Keeps a stopped tick readable, so that the clean-up can still ask it for its target.
        a->retain();
        ticks.push_back(a);
        startOrder.push_back(name);
    };
    // Per step: the ticks the first callback stops, and how many it starts.
    const std::vector<std::pair<std::vector<size_t>, int>> plan = {{{2}, 1}, {{5}, 1},     {{8, 9}, 1},
                                                                   {{}, 0},  {{0, 13}, 2}, {{}, 0}};
    // Steps count from 1, hence one slot more than the plan has entries.
    std::vector<std::vector<size_t>> expected(plan.size() + 1);
    // Started before the ticks, so its callback comes first in a step and can stop ticks that have
    // not had their turn.
    Node* driver = addNode();
    driver->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(kFrame), CallFunc::create([&] {
                             if (step < 1 || size_t(step) > plan.size()) return;
                             const auto& [stops, starts] = plan[size_t(step) - 1];
                             // The names in the plan are still live when their step comes: 13, for
                             // instance, is started on step 2 and stopped on step 5.
                             for (size_t name : stops) {
                                 ticks[name]->getTarget()->stopAction(ticks[name]);
                                 startOrder.erase(std::find(startOrder.begin(), startOrder.end(), name));
                             }
                             // What runs after this callback in this step: the live ticks started
                             // before the step; the ones started now first run in the next step.
                             expected[size_t(step)] = startOrder;
                             // The size is read anew for each start, so names run on from 12:
                             // steps 1 to 3 add 12, 13 and 14, and step 5 adds 15 and 16.
                             for (int i = 0; i < starts; ++i) startTick(ticks.size());
                         }))));
    for (size_t name = 0; name < 12; ++name) startTick(name);
    std::vector<std::string> want;
    for (step = 1; step <= int(plan.size()); ++step) {
        dir->step(kFrame);
        // Collected after the step, because the driver fills in the expected list while the step
        // runs.
        for (size_t name : expected[size_t(step)]) want.push_back(std::to_string(step) + ":t" + std::to_string(name));
    }
    EXPECT_EQ(log, want);
    // The gaps were swept: only the live actions remain, the driver included.
    EXPECT_EQ(ActionManager::instance().size(), startOrder.size() + 1);
    for (Action* a : ticks) {
        // A stopped action has no target any more, so the ones stopped by the plan are merely
        // released.
        if (a->getTarget()) a->getTarget()->stopAction(a);
        a->release();
    }
    // The driver's callback refers to locals of this test and must not run after they are gone.
    driver->stopAllActions();
}

// Random starts and stops (by the action, by tag, all of a node's, and by
// finishing) on a few nodes, against a list in start order kept beside them:
// every node answers its actions, their count and its tag lookups as the list
// does, through enough stops that the stopped entries are swept several times.
TEST_F(ActionsTest, StartsAndStopsMatchAStartOrderList) {
    // One entry of the model: the action, the node it runs on and how many steps it has left. The
    // entries are kept in start order, the order in which the manager must answer.
    struct Running {
        Node* node;
        Action* action;
        int stepsLeft;  // -1: never ends
    };
    // A fixed seed repeats the same operations on the next run, so the operation number in a
    // failure message can be found again.
    std::mt19937 rng(99);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<Node*> nodes;
    for (int i = 0; i < 4; ++i) nodes.push_back(addNode());
    std::vector<Action*> made;  // every action made, retained, so any can be run again
    std::vector<Running> model;
    auto isRunning = [&](const Action* a) {
        return std::any_of(model.begin(), model.end(), [a](const Running& r) { return r.action == a; });
    };
    for (int op = 0; op < 3000; ++op) {
        Node* node = nodes[size_t(pick(0, 3))];
        // Out of ten draws, three start a new action, one each runs an old one, stops one, stops
        // by tag and stops all, and the remaining three step the director.
        switch (pick(0, 9)) {
            case 0:
            case 1:
            case 2: {
                // Ends after 1 to 3 steps, or never.
                const int steps = pick(0, 3);
                // The delay ends a little before its frame boundary, so rounding cannot push it to
                // the next step: two steps become about 0.0332 s. A draw of 0 makes the endless
                // kind.
                Action* a = steps ? static_cast<Action*>(DelayTime::create(steps * kFrame - 1e-4))
                                  : RepeatForever::create(DelayTime::create(kFrame));
                // Only four tags are in use, so one node often has several actions with the same
                // tag and the lookup has to choose.
                a->setTag(pick(0, 3));
                a->retain();
                made.push_back(a);
                node->runAction(a);
                model.push_back({node, a, steps ? steps : -1});
                break;
            }
            case 3: {  // an action made before: running (a no-op), stopped or finished
                Action* a = made[size_t(pick(0, int(made.size()) - 1))];
                if (dynamic_cast<RepeatForever*>(a) == nullptr) break;  // a finished delay would run again at 0
                // An action already running keeps its node and its place in the order, even when
                // another node is asked to run it, so the model gains an entry only for one that
                // is not running.
                if (!isRunning(a)) model.push_back({node, a, -1});
                node->runAction(a);
                break;
            }
            case 4: {
                Action* a = made.empty() ? nullptr : made[size_t(pick(0, int(made.size()) - 1))];
                // The node asked is a random one and need not be the one running the action, yet
                // the action must stop. With nothing made so far the argument is null and must
                // change nothing.
                node->stopAction(a);
                model.erase(std::remove_if(model.begin(), model.end(), [a](const Running& r) { return r.action == a; }),
                            model.end());
                break;
            }
            case 5: {
                const int tag = pick(0, 3);
                node->stopActionByTag(tag);
                // The model is in start order, so the first match is the oldest action with the
                // tag on this node, and one at most is removed.
                auto it = std::find_if(model.begin(), model.end(),
                                       [&](const Running& r) { return r.node == node && r.action->getTag() == tag; });
                if (it != model.end()) model.erase(it);
                break;
            }
            case 6:
                node->stopAllActions();
                model.erase(std::remove_if(model.begin(), model.end(),
                                           [node](const Running& r) { return r.node == node; }),
                            model.end());
                break;
            default:
                dir->step(kFrame);
                // An action made to last two steps reaches 0 on the second step after its start
                // and leaves the model there. The endless ones stay at -1.
                for (Running& r : model)
                    if (r.stepsLeft > 0) --r.stepsLeft;
                model.erase(std::remove_if(model.begin(), model.end(),
                                           [](const Running& r) { return r.stepsLeft == 0; }),
                            model.end());
                break;
        }
        // Compared after every operation, so stopped entries still waiting to be swept must not be
        // counted.
        ASSERT_EQ(ActionManager::instance().size(), model.size()) << "op " << op;
        for (Node* n : nodes) {
            std::vector<Action*> want;
            for (const Running& r : model)
                if (r.node == n) want.push_back(r.action);
            ASSERT_EQ(ActionManager::instance().actionsOf(n), want) << "op " << op;
            ASSERT_EQ(n->getNumberOfRunningActions(), want.size());
            for (int tag = 0; tag < 4; ++tag) {
                // Stays null when the node runs no action with this tag, which is then also the
                // expected answer.
                Action* first = nullptr;
                for (Action* a : want)
                    if (a->getTag() == tag) {
                        first = a;
                        break;
                    }
                ASSERT_EQ(n->getActionByTag(tag), first) << "op " << op << " tag " << tag;
            }
        }
    }
    // Stopped first, so that the manager lets go of the actions before the test gives up its own
    // references.
    for (Node* n : nodes) n->stopAllActions();
    for (Action* a : made) a->release();
}

// End values are exact; a few forms are also checked part-way.
TEST_F(ActionsTest, FormsEndOnTheirExactValues) {
    Node* n = addNode();
    n->setPosition(10, 20);
    n->runAction(JumpBy::create(1, Vec2(100, 0), 40, 2));
    steps(15);  // u = 0.25: f = 0.5, top of the first hop
    // A quarter of the way is 10 + 25 = 35 across, and the first of two hops is at its full
    // height, 20 + 40 = 60.
    EXPECT_NEAR(n->getPositionX(), 35.0f, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 60.0f, 1e-3);
    steps(45);
    EXPECT_EQ(n->getPosition(), Vec2(110, 20));

    // Coordinates that have no exact binary form show whether the last update sets the target
    // itself or a computed value close to it. 0.7 s is 42 steps.
    n->runAction(JumpTo::create(0.7, Vec2(-3.3f, 7.1f), 30, 3));
    steps(42);
    EXPECT_EQ(n->getPosition(), Vec2(-3.3f, 7.1f));

    n->runAction(JumpBy::create(0.5, Vec2(0, 0), 25, 1));  // hop in place
    steps(15);
    EXPECT_NEAR(n->getPositionY(), 7.1f + 25, 1e-3);
    steps(15);
    EXPECT_EQ(n->getPosition(), Vec2(-3.3f, 7.1f));

    // The last of the three points is where the curve ends; the other two only bend it.
    n->runAction(BezierTo::create(0.8, {Vec2(0, 300), Vec2(200, 300), Vec2(123.4f, 56.7f)}));
    steps(48);
    EXPECT_EQ(n->getPosition(), Vec2(123.4f, 56.7f));

    // Slightly less than 25 frames, so the move must be complete on step 25 and land on the plain
    // float sum.
    n->runAction(MoveBy::create(0.41666666, Vec2(0.1f, 0.2f)));
    steps(25);
    EXPECT_EQ(n->getPosition(), Vec2(123.4f + 0.1f, 56.7f + 0.2f));

    // A single number sets both axes. ScaleBy multiplies what the step before it left: 0.3 becomes
    // 0.6 and 1.7 becomes 3.4.
    n->runAction(Sequence::create(ScaleTo::create(0.5, -1), ScaleTo::create(0.5, 0.3f, 1.7f), ScaleBy::create(0.5, 2)));
    steps(30);
    EXPECT_EQ(n->getScaleX(), -1.0f);
    steps(60);
    EXPECT_EQ(n->getScaleX(), 0.6f);
    EXPECT_EQ(n->getScaleY(), 3.4f);

    // Linear, not normalised: from 350 down to 10 passes 180 half-way.
    n->setRotation(350);
    n->runAction(RotateTo::create(1, 10));
    steps(30);
    EXPECT_NEAR(n->getRotation(), 180.0f, 1e-3);
    steps(30);
    EXPECT_EQ(n->getRotation(), 10.0f);
    // Nested eases leave the duration alone: 3.9 s is 234 steps. The target is 4320 - 135 = 4185
    // and is kept as it is, several full turns included.
    n->runAction(EaseSineOut::create(EaseSineOut::create(RotateTo::create(3.9, 4320 - 45 * 3))));
    steps(234);
    EXPECT_EQ(n->getRotation(), 4185.0f);
    // Both rotations run at the same time without touching each other: the vector form changes the
    // 3D rotation and the plain form the flat angle. The second ends after 18 of the 84 steps.
    n->runAction(RotateBy::create(1.4, Vec3(2160, 1440, 1440)));
    n->runAction(RotateTo::create(0.3, 17.5f));
    steps(84);
    EXPECT_EQ(n->getRotation3D(), Vec3(2160, 1440, 1440));
    EXPECT_EQ(n->getRotation(), 17.5f);

    n->runAction(TintTo::create(1, 0, 0, 0));
    steps(30);
    EXPECT_EQ(n->getColor(), Color3B(127, 127, 127));  // 127.5 truncated
    steps(30);
    n->runAction(TintTo::create(0.5, 130, 255, 255));
    steps(30);
    EXPECT_EQ(n->getColor(), Color3B(130, 255, 255));

    // A duration of zero still takes effect on the next step, not at runAction.
    n->runAction(FadeOut::create(0));
    steps(1);
    EXPECT_EQ(n->getOpacity(), 0);
    n->runAction(Sequence::create(FadeTo::create(0.3, 150), FadeIn::create(0.2)));
    steps(18);
    EXPECT_EQ(n->getOpacity(), 150);
    steps(12);
    EXPECT_EQ(n->getOpacity(), 255);

    // Two instants in a row are both done within one step.
    n->runAction(Sequence::create(Hide::create(), Place::create(Vec2(1, 2))));
    steps(1);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(1, 2));
    n->runAction(Show::create());
    steps(1);
    EXPECT_TRUE(n->isVisible());

    float value = -1;
    n->runAction(ActionFloat::create(0.5, 3, 77.7f, [&](float v) { value = v; }));
    steps(15);
    // Half-way from 3 to 77.7 is 3 + 37.35 = 40.35.
    EXPECT_NEAR(value, 40.35f, 1e-3);
    steps(15);
    EXPECT_EQ(value, 77.7f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ProgressAndCameraActionsReachTheirTargets) {
    PercentNode* bar = PercentNode::create();
    scene->addChild(bar);
    bar->percent = 20;
    // The first action starts from the percent found on the bar: half-way from 20 to 80 is 50. The
    // second sets its own start of 100, whatever the first one left.
    bar->runAction(Sequence::create(ProgressTo::create(0.3, 80), ProgressFromTo::create(0.5, 100, 33.3f)));
    steps(9);
    EXPECT_NEAR(bar->percent, 50.0f, 1e-3);
    steps(9);  // the second child begins in the frame where the first ends
    EXPECT_EQ(bar->percent, 100.0f);
    steps(1);
    // One of its 30 steps has passed, so a thirtieth of the 66.7 between 100 and 33.3 is gone.
    EXPECT_NEAR(bar->percent, 100 - 66.7f / 30, 1e-3);
    steps(29);
    EXPECT_EQ(bar->percent, 33.3f);

    Node* plain = addNode();
    plain->runAction(Sequence::create(ProgressTo::create(0.1, 50), MoveBy::create(0.1, Vec3(1, 2, 3))));
    steps(12);  // not a percent holder, not a camera: left alone
    EXPECT_EQ(plain->getPosition(), Vec2(0, 0));

    Camera* cam = Camera::create();
    scene->addChild(cam);
    cam->setPosition3D(Vec3(360, 640, 1000));
    // Vector moves change a camera's 3D position: the relative one leads from 640 to 540 and from
    // 1000 to 1050. The flat position is a separate value and stays at zero.
    cam->runAction(Sequence::create(MoveBy::create(0.5, Vec3(0, -100, 50)), MoveTo::create(0.5, Vec3(1, 2, 3))));
    steps(30);
    EXPECT_EQ(cam->getPosition3D(), Vec3(360, 540, 1050));
    steps(30);
    EXPECT_EQ(cam->getPosition3D(), Vec3(1, 2, 3));
    EXPECT_EQ(cam->getPosition(), Vec2(0, 0));
}

TEST_F(ActionsTest, EasesMapZeroToZeroAndOneToOne) {
    struct Case {
        const char* name;
        std::function<ActionEase*(ActionInterval*)> make;
        // The eased value expected at half time.
        double half;
    };
    // The sine and the cosine of 45 degrees, which is where the sine eases stand at half time.
    const double s = std::sqrt(0.5);
    const double pi = std::acos(-1.0);
    // The cubic forms give 0.5 cubed, 0.125, and 1 less that. The back ease gives about 1.088,
    // above 1, since it overshoots before it settles.
    const std::vector<Case> cases = {
        {"sine in", [](auto a) { return EaseSineIn::create(a); }, 1 - s},
        {"sine out", [](auto a) { return EaseSineOut::create(a); }, s},
        {"sine out twice", [](auto a) { return EaseSineOut::create(EaseSineOut::create(a)); }, std::sin(s * pi / 2)},
        {"sine in-out", [](auto a) { return EaseSineInOut::create(a); }, 0.5},
        {"cubic in", [](auto a) { return EaseCubicIn::create(a); }, 0.125},
        {"cubic out", [](auto a) { return EaseCubicOut::create(a); }, 0.875},
        {"cubic in-out", [](auto a) { return EaseCubicInOut::create(a); }, 0.5},
        {"back out", [](auto a) { return EaseBackOut::create(a); }, 0.25 * (1.70158 - 2.70158 / 2) + 1},
    };
    Node* n = addNode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1;
        // The inner action runs from 0 to 1, so the value it reports is the eased progress itself.
        ActionEase* e = c.make(ActionFloat::create(1, 0, 1, [&](float v) { value = v; }));
        // Driven by hand instead of by the director, so the target must be set before the first
        // update and stop called at the end.
        e->startWithTarget(n);
        e->update(0);
        // The ends are compared exactly, as an action must land on its target; only the middle has
        // a tolerance.
        EXPECT_EQ(value, 0.0f);
        e->update(0.5);
        EXPECT_NEAR(value, c.half, 1e-6);
        e->update(1);
        EXPECT_EQ(value, 1.0f);
        e->stop();
    }
}

// A copy runs on its own: changing or stopping one does not touch the other.
TEST_F(ActionsTest, CloneIsADeepCopy) {
    int calls = 0;
    Sequence* seq =
        Sequence::create(MoveBy::create(0.5, Vec2(10, 0)), Repeat::create(CallFunc::create([&] { ++calls; }), 2));
    Node* a = addNode();
    Node* b = addNode();
    b->setPosition(100, 0);
    a->runAction(seq);
    // Cloned after the original was started, so the copy must not take over any of the progress or
    // the target of the first.
    b->runAction(EaseCubicIn::create(seq->clone()));
    steps(15);
    // The original stops at half its move, at 5, before it reaches its callbacks.
    a->stopAllActions();
    steps(15);
    EXPECT_EQ(b->getPosition(), Vec2(110, 0));
    // Both copies would count into the same variable, as the callback holds a reference to it. The
    // 2 calls therefore come from the clone alone.
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(a->getPositionX(), 5.0f, 1e-4);
}

TEST_F(ActionsTest, RunOnStartsTheActionOnTheOtherNodeFromTheNextStep) {
    Node* tile = addNode();
    Node* inner = addNode(tile);
    tile->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1), RunOn::create(inner, FadeOut::create(0.05)),
                                                    FadeIn::create(0)),
                                   2));
    // At 0.1 s the fade has been handed to the inner node but has not advanced: one action is
    // running and the opacity is still full.
    steps(6);
    EXPECT_EQ(inner->getOpacity(), 255);
    EXPECT_EQ(inner->getNumberOfRunningActions(), 1u);
    steps(1);
    // One frame is a third of the 0.05 s fade, which leaves two thirds of 255.
    EXPECT_NEAR(inner->getOpacity(), 170, 1);
    steps(2);
    EXPECT_EQ(inner->getOpacity(), 0);
    // The first fade ended at 0, so the opacity is put back to make a second one visible.
    inner->setOpacity(255);
    // Reaches step 13. The second iteration hands over its fade on step 12, so again one frame of
    // it has passed.
    steps(4);  // the second iteration starts a copy
    EXPECT_NEAR(inner->getOpacity(), 170, 1);
}

TEST_F(ActionsTest, BadInputIsRefused) {
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    EXPECT_EQ(ActionFloat::create(1, 0, 1, nullptr), nullptr);
    // Actions that wrap another refuse a null child when they are created, so the caller gets null
    // instead of an action that fails once it runs.
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(Repeat::create(DelayTime::create(1), -1), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(RunOn::create(nullptr, Show::create()), nullptr);
    EXPECT_EQ(JumpBy::create(1, Vec2(), 10, -1), nullptr);
    // Null entries are skipped wherever they stand, not taken as the end of the list: both delays
    // remain and add up to 1.5 s.
    Sequence* seq = Sequence::create(DelayTime::create(1), nullptr, DelayTime::create(0.5), nullptr);
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getActions().size(), 2u);
    EXPECT_EQ(seq->getDuration(), 1.5);
    // These actions were never run, so nothing but the pool holds them, and draining it lets them
    // go.
    drainPool();
}
