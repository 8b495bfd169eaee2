// Node tree, ownership, scheduler and scene replacement; two-phase creation and
// the saturating integer helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Saturate.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

// The director is a singleton, so it is reset on both sides of a test to keep scenes and nodes
// from leaking into the next one.
struct CoreTest : ::testing::Test {
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
    Director* dir = Director::getInstance();
    // The returned pointer is not retained for the caller: the director keeps the scene alive
    // while it runs.
    Scene* runScene() {
        Scene* s = Scene::create();
        dir->runWithScene(s);
        return s;
    }
};

// A node that reports its destruction.
struct Probe : Node {
    // The new node's single reference is handed to the autorelease pool, so it dies at the next
    // drain unless a parent or a retain() holds it. The flag must outlive the node, because the
    // destructor writes through it.
    static Probe* create(bool* flag) {
        auto* p = new Probe();
        p->flag = flag;
        p->autorelease();
        return p;
    }
    ~Probe() override {
        if (flag) *flag = true;
    }
    bool* flag = nullptr;
};

// A node that notes when it is drawn.
struct DrawProbe : Node {
    // The nodes of one test share a single list, so its contents are the draw order across the
    // whole tree. The list must be set before the first visit.
    static DrawProbe* create(std::vector<const Node*>* drawn) {
        DrawProbe* p = createObject<DrawProbe>();
        p->drawn = drawn;
        return p;
    }
    void draw(Renderer*, const Affine&, uint32_t) override { drawn->push_back(this); }
    std::vector<const Node*>* drawn = nullptr;
};

}  // namespace

TEST_F(CoreTest, RemovedNodeIsFreedWhenNothingRetainsIt) {
    Scene* s = runScene();
    bool freed = false;
    Probe* p = Probe::create(&freed);
    s->addChild(p);
    // Draining drops the pool's reference and leaves the parent's, hence a count of 1 and
    // immediate destruction on removal.
    drainPool();
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->removeFromParent();
    EXPECT_TRUE(freed);

    bool freed2 = false;
    Probe* q = Probe::create(&freed2);
    // With the test's own reference the count is 2 after the drain, so removal leaves 1 and the
    // node survives until release().
    q->retain();
    s->addChild(q);
    drainPool();
    q->removeFromParent();
    EXPECT_FALSE(freed2);
    q->release();
    EXPECT_TRUE(freed2);
}

TEST_F(CoreTest, AutoreleasedNodeNeverAddedIsFreedAtEndOfStep) {
    runScene();
    bool freed = false;
    // The pool holds the sole reference. Nothing is freed until the step drains the pool.
    Probe::create(&freed);
    EXPECT_FALSE(freed);
    dir->step(1.0 / 60);
    EXPECT_TRUE(freed);
}

TEST_F(CoreTest, ChildrenKeepZThenArrivalOrderAndLookupIsDirectOnly) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    // The z values 1, 0, 1 sort to b, a, c: a stays ahead of c because it arrived first.
    root->addChild(a, 1, "a");
    root->addChild(b, 0, "b");
    root->addChild(c, 1, "c");
    ASSERT_EQ(root->getChildren().size(), 3u);
    EXPECT_EQ(root->getChildren()[0], b);
    EXPECT_EQ(root->getChildren()[1], a);
    EXPECT_EQ(root->getChildren()[2], c);
    // Changing z reorders a child that is already attached: 5 is above both others, so b moves
    // from first to last.
    b->setLocalZOrder(5);
    EXPECT_EQ(root->getChildren()[2], b);

    Node* deep = Node::create();
    a->addChild(deep, 0, "deep");
    // getChildByName() looks one level down, while findDescendant() searches the whole subtree.
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->findDescendant("deep"), deep);
    EXPECT_EQ(root->getChildByName("a")->getChildByName("deep"), deep);
    root->removeChildByName("nothing");  // a no-op
    EXPECT_EQ(root->getChildrenCount(), 3u);
    drainPool();
}

// Random mixes of additions, z-order changes, removals and re-additions on one
// parent. Whatever reads the children next (the list, a lookup, the draw) sees
// the order a full sort gives: z, then arrival, kept here beside the tree.
TEST_F(CoreTest, ChildOrderAfterMixedChangesEqualsAFullSort) {
    // The seed is fixed, so a failure reported with its trial and op numbers can be reproduced by
    // running the test again.
    std::mt19937 rng(20261227);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    struct Child {
        Node* node;
        int z;
    };
    std::vector<const Node*> drawn;
    for (int trial = 0; trial < 30; ++trial) {
        DrawProbe* root = DrawProbe::create(&drawn);
        // Keeps root alive independently of the pool. The children need no retain, since the pool
        // is not drained before the trial ends and so holds them even while they are detached.
        root->retain();
        std::vector<Child> model;  // the root's children in order of arrival
        // The sort must be stable, as model is in arrival order and equal z values have to keep
        // it. Arrivals with z 1, 0, 1 come out as second, first, third.
        auto expected = [&] {
            std::vector<Child> sorted = model;
            std::stable_sort(sorted.begin(), sorted.end(), [](const Child& a, const Child& b) { return a.z < b.z; });
            std::vector<Node*> order;
            for (const Child& c : sorted) order.push_back(c.node);
            return order;
        };
        for (int op = 0; op < 150; ++op) {
            // With no children an addition is the one possible step. Otherwise three draws in ten
            // add, four change z, one removes and two add again.
            const int what = model.empty() ? 0 : pick(0, 9);
            if (what <= 2) {  // a new child, by either form of addChild
                Node* n = DrawProbe::create(&drawn);
                // Five tags for many children make duplicates likely, so a lookup by tag must
                // return the first match in sorted order, not just any match.
                n->setTag(pick(0, 4));
                const int z = pick(-3, 3);
                if (what == 0) {
                    root->addChild(n, z);
                } else {
                    // The z is set while the node has no parent; addChild() without a z argument
                    // must then take over the node's own value.
                    n->setLocalZOrder(z);
                    root->addChild(n);
                }
                model.push_back({n, z});
                continue;
            }
            const size_t i = size_t(pick(0, int(model.size()) - 1));
            if (what <= 6) {  // a z-order change, sometimes to the same value
                model[i].z = pick(-3, 3);
                model[i].node->setLocalZOrder(model[i].z);
            } else if (what == 7) {
                model[i].node->removeFromParent();
                model.erase(model.begin() + long(i));
            } else {  // added again: it arrives anew
                // Copied before the erase, which destroys or overwrites the entry at i. The node
                // is still attached when it is passed to addChild(), and it must go behind
                // siblings of equal z even if its z did not change.
                Child c = model[i];
                c.z = pick(-3, 3);
                model.erase(model.begin() + long(i));
                root->addChild(c.node, c.z);
                model.push_back(c);
            }
            // Read back through one of the readers, now and then.
            switch (pick(0, 5)) {
                case 0: ASSERT_EQ(root->getChildren(), expected()) << "trial " << trial << " op " << op; break;
                case 1: {
                    const int tag = pick(0, 4);
                    // Stays null when no child has the tag, which is also what the lookup must
                    // return.
                    Node* first = nullptr;
                    for (Node* n : expected())
                        if (n->getTag() == tag) {
                            first = n;
                            break;
                        }
                    ASSERT_EQ(root->getChildByTag(tag), first) << "trial " << trial << " op " << op;
                    break;
                }
                case 2: {
                    // Drawn: the children below z 0, the root, then the rest.
                    std::vector<const Node*> want;
                    const std::vector<Node*> order = expected();
                    size_t k = 0;
                    // Both loops share k, so the second resumes where the first stopped. With z
                    // values -2, 0 and 3 the result is the first child, the root, then the other
                    // two.
                    for (; k < order.size() && order[k]->getLocalZOrder() < 0; ++k) want.push_back(order[k]);
                    want.push_back(root);
                    for (; k < order.size(); ++k) want.push_back(order[k]);
                    // The list is shared by the trials and still holds the previous visit, so it
                    // has to be emptied first.
                    drawn.clear();
                    root->visit();
                    ASSERT_EQ(drawn, want) << "trial " << trial << " op " << op;
                    break;
                }
                // Half of the draws read nothing, so several changes can pile up before the order
                // is next needed. That exercises any sorting put off until a read.
                default: break;
            }
        }
        // A last comparison regardless of the draws, in case the final changes were not followed
        // by a read.
        EXPECT_EQ(root->getChildren(), expected());
        root->release();
        drainPool();
    }
}

TEST_F(CoreTest, WorldAndNodeSpaceConversions) {
    Scene* s = runScene();
    Node* parent = Node::create();
    // Half the size times the scale of 2 gives the offset from the anchor to the corner: 50 * 2 =
    // 100 across and 25 * 2 = 50 up.
    parent->setContentSize(Size(100, 50));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(200, 300);
    parent->setScale(2);
    s->addChild(parent);
    Node* child = Node::create();
    child->setPosition(10, 20);
    parent->addChild(child);
    // parent's bottom-left sits at (200 - 100, 300 - 50)
    Vec2 w = child->getParent()->convertToWorldSpace(child->getPosition());
    EXPECT_FLOAT_EQ(w.x, 120);
    EXPECT_FLOAT_EQ(w.y, 290);
    Vec2 back = parent->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 20, 1e-4);
    // The AR form measures from the anchor point instead of the corner, so its origin is the
    // node's position, 200.
    EXPECT_FLOAT_EQ(parent->convertToWorldSpaceAR(Vec2(0, 0)).x, 200);

    parent->setScale(1);
    parent->setRotation(90);  // clockwise: local +x points down
    // Turned clockwise by 90 degrees, (10, 0) becomes (0, -10), which lands at (200, 290).
    Vec2 r = parent->convertToWorldSpaceAR(Vec2(10, 0));
    EXPECT_NEAR(r.x, 200, 1e-4);
    EXPECT_NEAR(r.y, 290, 1e-4);
    drainPool();
}

TEST_F(CoreTest, IntervalCallbackFirstFiresOneIntervalAfterSchedulingAndCarriesRemainder) {
    Scene* s = runScene();
    int calls = 0;
    s->schedule([&](float) { ++calls; }, 1.0f, "tick");
    // 59 frames stop one short of the interval: scheduling itself does not trigger a call.
    dir->advance(59.0 / 60);
    EXPECT_EQ(calls, 0);
    dir->step(1.0 / 60);
    EXPECT_EQ(calls, 1);
    // The 2.5 s hold two whole intervals, bringing calls to 3, and leave 0.5 s over. The next 0.5
    // s completes that interval for the fourth call.
    dir->step(2.5);  // a long step fires once per whole interval
    EXPECT_EQ(calls, 3);
    dir->step(0.5);
    EXPECT_EQ(calls, 4);
}

TEST_F(CoreTest, SchedulesOnOneNodeRepeatCountAndUnscheduleInside) {
    Scene* s = runScene();
    int a = 0, b = 0, c = 0;
    s->schedule([&](float) { ++a; }, 0.5f, "a");
    s->schedule([&](float) { ++b; }, 1.0f, "b");
    // The repeat count excludes the first call, so 119 repeats mean 120 calls. The 180 frames
    // advanced below would allow more, which shows that the limit holds.
    s->schedule([&](float) { ++c; }, 1.0f / 60, 119, 0.0f, "c");  // 120 calls in all
    // The callback removes its own entry while the scheduler is running it, so the scheduler has
    // to cope with its entries changing during the walk.
    s->schedule([&](float) { s->unschedule("self"); }, 0.1f, "self");
    dir->advance(3.0);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 120);
    EXPECT_FALSE(s->isScheduled("self"));
    EXPECT_TRUE(s->isScheduled("a"));
}

TEST_F(CoreTest, DetachedNodeNeitherTicksNorAccumulates) {
    Scene* s = runScene();
    Node* n = Node::create();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 1.0f, "t");
    // Five seconds outside the running scene are not saved up; after attaching, the node still
    // needs a full second before its first call.
    dir->advance(5);
    EXPECT_EQ(calls, 0);
    s->addChild(n);
    dir->advance(59.0 / 60);
    EXPECT_EQ(calls, 0);
    dir->step(1.0 / 60);
    EXPECT_EQ(calls, 1);
    // Removal drops the parent's reference, so the test holds one until the node has been added
    // again.
    n->retain();
    // Passing false detaches the node without dropping its schedule, which pauses here and carries
    // on after the next addChild(). The plain removal at the end of the test clears it.
    n->removeFromParentAndCleanup(false);
    dir->advance(3);
    EXPECT_EQ(calls, 1);
    s->addChild(n);
    n->release();
    dir->advance(1);
    EXPECT_EQ(calls, 2);
    n->removeFromParent();  // cleanup drops the schedule
    EXPECT_EQ(Scheduler::instance().entryCount(), 0u);
}

struct UpdateProbe : Node {
    int updates = 0;
    void update(float) override { ++updates; }
};

TEST_F(CoreTest, FadeKeepsOldSceneRunningThenReleasesIt) {
    Scene* old = runScene();
    bool oldFreed = false;
    // The probe belongs to the old scene, so its destruction reveals when that scene lets its
    // children go.
    old->addChild(Probe::create(&oldFreed));
    int oldTicks = 0;
    old->schedule([&](float) { ++oldTicks; }, 0.1f, "t");
    Scene* next = Scene::create();
    dir->replaceScene(TransitionFade::create(0.6f, next));
    // The new scene counts as running from the moment of replacement; the old one is kept
    // separately as outgoing until the fade ends.
    EXPECT_EQ(dir->getRunningScene(), next);
    EXPECT_EQ(dir->outgoingScene(), old);
    EXPECT_TRUE(next->isRunning());
    dir->advance(0.5);
    EXPECT_EQ(oldTicks, 5);
    EXPECT_FALSE(oldFreed);
    // This completes the 0.6 s. The old scene still gets its sixth tick before it is released.
    dir->advance(0.1);
    EXPECT_EQ(dir->outgoingScene(), nullptr);
    EXPECT_TRUE(oldFreed);
    EXPECT_EQ(oldTicks, 6);
}

TEST_F(CoreTest, ReplaceDuringFadeIsHeldAndTheLastRequestWins) {
    runScene();
    Scene* a = Scene::create();
    dir->replaceScene(TransitionFade::create(0.6f, a));
    // One frame into the first fade, so the two replacements below arrive while it is under way.
    dir->step(1.0 / 60);
    Scene* b = Scene::create();
    bool bFreed = false;
    b->addChild(Probe::create(&bFreed));
    Scene* c = Scene::create();
    dir->replaceScene(TransitionFade::create(0.6f, b));
    // Only one request is held at a time: this one displaces b, which is freed without having
    // become the running scene.
    dir->replaceScene(TransitionFade::create(0.6f, c));
    EXPECT_EQ(dir->getRunningScene(), a);
    // The first fade ends within this time and the held one starts at once, so c is running and a
    // is now the outgoing scene.
    dir->advance(0.6);
    EXPECT_TRUE(bFreed);
    EXPECT_EQ(dir->getRunningScene(), c);
    EXPECT_EQ(dir->outgoingScene(), a);
    dir->advance(0.6);
    EXPECT_EQ(dir->outgoingScene(), nullptr);
    EXPECT_EQ(dir->getRunningScene(), c);
}

TEST_F(CoreTest, PerFrameUpdateRunsWhileRunningAndStopsOnCleanup) {
    Scene* s = runScene();
    auto* u = new UpdateProbe();
    u->autorelease();
    s->addChild(u);
    u->scheduleUpdate();
    dir->advance(0.5);
    // advance() works in frames of 1/60 s, so half a second gives 30 updates.
    EXPECT_EQ(u->updates, 30);
    dir->stopAnimation();
    dir->advance(0.5);
    EXPECT_EQ(u->updates, 30);
    dir->startAnimation();
    // The animation runs again by now, so a count that stays at 30 is due to the unscheduling
    // alone.
    u->unscheduleUpdate();
    dir->advance(0.5);
    EXPECT_EQ(u->updates, 30);
}

namespace {

// A node with a named initialiser that may refuse.
struct Picky : Node {
    // A return of false is how an initialiser refuses: createObject() then deletes the node and
    // returns null. Zero and negative counts are refused.
    bool initWithCount(int n) {
        count = n;
        return Node::init() && n > 0;
    }
    int count = 0;
};

}  // namespace

namespace {

// On entering, takes a later sibling out of the parent (it must stay alive
// and unentered until the walk is over) and adds a subtree of its own (entered
// at once, by a walk that nests inside the parent's).
struct Meddler : Node {
    static Meddler* create() { return createObject<Meddler>(); }
    // The base call comes first so that this node is already running when the subtree is added;
    // addChild() then enters that subtree straight away.
    void onEnter() override {
        Node::onEnter();
        ++entered;
        if (victim) {
            // The pointer is cleared right after the removal, because the victim may be freed once
            // the walk is over.
            victim->removeFromParent();
            victim = nullptr;
        }
        if (growth) {
            Node* sub = Node::create();
            // The children are attached before sub joins the tree, so a single nested walk has to
            // enter the whole group.
            for (int i = 0; i < growth; ++i) sub->addChild(Node::create());
            addChild(sub);
            growth = 0;
        }
    }
    int entered = 0;
    Node* victim = nullptr;
    int growth = 0;
};

}  // namespace

TEST_F(CoreTest, EnterWalkCopesWithChildrenTakenAndAddedOnTheWay) {
    Scene* s = runScene();
    // One child, a few, and more than a few: each size of list the walk copies.
    for (int count : {1, 5, 20}) {
        Node* parent = Node::create();
        std::vector<Meddler*> kids;
        for (int i = 0; i < count; ++i) {
            kids.push_back(Meddler::create());
            parent->addChild(kids.back());
        }
        bool freed = false;
        Probe* victim = Probe::create(&freed);
        // Added last, so the walk would reach it after the Meddlers, and the first of them takes
        // it out while it is still waiting its turn.
        parent->addChild(victim);
        kids.front()->victim = victim;
        // With a count of 1 the front and the back are the same node, which then both removes the
        // victim and grows.
        kids.back()->growth = 30;
        // Draining would otherwise free the parent, which belongs to no scene yet. Once the scene
        // has taken it, this reference is given back.
        parent->retain();
        drainPool();  // the parent holds the only reference to the victim
        s->addChild(parent);
        parent->release();
        // The walk may keep the victim alive while it runs, but must not hold on to it after
        // addChild() has returned.
        EXPECT_TRUE(freed) << count;
        EXPECT_EQ(parent->getChildrenCount(), size_t(count)) << count;
        // One entry each: changing the list on the way must neither skip a child nor enter it
        // twice.
        for (Meddler* k : kids) EXPECT_EQ(k->entered, 1) << count;
        Node* sub = kids.back()->getChildren().back();
        ASSERT_EQ(sub->getChildrenCount(), 30u) << count;
        EXPECT_TRUE(std::all_of(sub->getChildren().begin(), sub->getChildren().end(), [](const Node* n) {
            return n->isRunning();
        })) << count;
        parent->removeFromParent();
    }
}

TEST_F(CoreTest, LiveCountAddsUpObjectsOfEveryThread) {
    const long before = Ref::liveCount();
    Node* made = nullptr;
    // Plain new without autorelease leaves one reference, which this test owns and drops below.
    // The join comes before made is read, so the write is complete and visible.
    std::thread other([&] { made = new Node(); });
    other.join();
    // The count must include an object whose creating thread has already ended.
    EXPECT_EQ(Ref::liveCount(), before + 1);
    made->release();  // dropped on this thread
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(CoreTest, ComponentsAreFoundFirstAddedFirstAndFreedWithTheirNode) {
    const long before = Ref::liveCount();
    Node* n = Node::create();
    // The first argument is the name used for lookup and the second a custom property. Two
    // components share a name here, to show that the earlier one wins.
    Component* a = Component::create("ComExtensionData", "a");
    Component* b = Component::create("other");
    Component* c = Component::create("ComExtensionData", "c");
    for (Component* x : {a, b, c}) n->addComponent(x);
    EXPECT_EQ(n->getComponent("ComExtensionData"), a);
    EXPECT_EQ(n->getComponent(std::string("ComExtensionData")), a);
    EXPECT_EQ(n->getComponent("other"), b);
    EXPECT_EQ(n->getComponent("missing"), nullptr);
    EXPECT_EQ(c->getName(), "ComExtensionData");
    EXPECT_EQ(c->getCustomProperty(), "c");
    // A node that was given no components answers null as well. It is autoreleased, so the drain
    // below frees it along with n.
    EXPECT_EQ(Node::create()->getComponent("other"), nullptr);
    drainPool();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(CoreTest, CreateObjectWithANamedInitialiserAutoreleasesOrDeletes) {
    const long before = Ref::liveCount();
    // The initialiser is passed as a member function pointer followed by its arguments, for types
    // whose set-up needs more than init().
    Picky* ok = createObject<Picky>(&Picky::initWithCount, 3);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->count, 3);
    EXPECT_TRUE(AutoreleasePool::instance().contains(ok));
    EXPECT_EQ(createObject<Picky>(&Picky::initWithCount, 0), nullptr);  // refused: deleted at once
    // Checked before the drain: one extra object means the refused one is gone already and did not
    // wait in the pool.
    EXPECT_EQ(Ref::liveCount(), before + 1);
    drainPool();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(SaturateTest, SumsAndConversionsStopAtTheEnds) {
    struct Case {
        int a, b, lo, hi, sum;
    };
    // Each row gives two operands, the allowed range and the expected sum. 3 + -5 is -2, raised to
    // the lower end 0; 2 + 2 is 4, cut to the upper end 3. The first two rows would overflow in
    // plain int arithmetic.
    const Case cases[] = {
        {INT_MAX, 1, INT_MIN, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN, INT_MAX, INT_MIN},
        {3, -5, 0, INT_MAX, 0},
        {-4, 1, INT_MIN, INT_MAX, -3},
        {2, 2, 0, 3, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(saturatingAdd(c.a, c.b, c.lo, c.hi), c.sum) << c.a << " + " << c.b;
    // The product is formed in 64 bits, where it fits, and is limited only when narrowed to int.
    EXPECT_EQ(clampToInt(int64_t(INT_MAX) * 60), INT_MAX);
    EXPECT_EQ(clampToInt(-int64_t(INT_MAX) * 60), INT_MIN);
    // Truncation goes towards zero, so -7.9 gives -7, where rounding down would give -8.
    EXPECT_EQ(truncateToInt(-7.9), -7);
    EXPECT_EQ(truncateToInt(3e12), INT_MAX);
    EXPECT_EQ(truncateToInt(-3e12), INT_MIN);
    // NaN compares false with both limits, so clamping by comparison alone would let it through to
    // a cast that is undefined in C++; the expected result is 0.
    EXPECT_EQ(truncateToInt(std::nan("")), 0);
}
