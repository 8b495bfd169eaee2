// The physics world of a scene: gravity per body, filters and contact tests,
// combined restitution, kinematic bodies that follow moving parents, contact-begins
// delivered after the step, and the same run twice giving the same result.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Physics.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

struct PhysicsTest : ::testing::Test {
    void SetUp() override {
        Director::getInstance()->reset();
        drainPool();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        drainPool();
    }
    Scene* physicsScene(Vec2 gravity = Vec2(0, -500)) {
        Scene* s = Scene::createWithPhysics();
        s->getPhysicsWorld()->setGravity(gravity);
        Director::getInstance()->runWithScene(s);
        return s;
    }
    // A ball of radius 10 centred at p.
    static Node* ball(Node* parent, Vec2 p, float restitution = 0.5f) {
        Node* n = Node::create();
        n->setContentSize(Size(20, 20));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(p);
        n->setTag(0);
        n->setPhysicsBody(PhysicsBody::createCircle(10, PhysicsMaterial{1, restitution, 0.5f}));
        parent->addChild(n);
        return n;
    }
    // A static floor segment from (0, y) to (720, y) on a node at the origin.
    static Node* floor(Node* parent, float y, float restitution = 0.5f, int tag = 7) {
        Node* n = Node::create();
        n->setTag(tag);
        const Vec2 pts[] = {Vec2(0, y), Vec2(720, y)};
        n->setPhysicsBody(PhysicsBody::createEdgeChain(pts, 2, PhysicsMaterial{1, restitution, 0.5f}, 2));
        parent->addChild(n);
        return n;
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->step(1.0 / 60);
    }
};

TEST_F(PhysicsTest, GravityIsPerBodyAndTheNodeFollowsItsBody) {
    Scene* s = physicsScene();
    Node* b = ball(s, Vec2(100, 600));
    b->getPhysicsBody()->setGravityEnable(false);
    steps(30);
    EXPECT_FLOAT_EQ(b->getPositionY(), 600);

    b->getPhysicsBody()->setGravityEnable(true);
    steps(60);  // one second: y = 600 - 500 / 2
    EXPECT_NEAR(b->getPositionY(), 350, 3);
    EXPECT_NEAR(b->getPhysicsBody()->getVelocity().y, -500, 1);

    // A game move carries the body along; the velocity set to 0 holds it there.
    b->getPhysicsBody()->setGravityEnable(false);
    b->getPhysicsBody()->setVelocity(Vec2::ZERO);
    b->setPosition(Vec2(65, 121));
    steps(2);
    EXPECT_NEAR(b->getPhysicsBody()->getPosition().x, 65, 1e-3);
    EXPECT_NEAR(b->getPositionY(), 121, 1e-3);
}

TEST_F(PhysicsTest, FiltersDecideCollisionAndContactTestsDecideReports) {
    struct Case {
        uint32_t ballCat, ballCol, ballTest, floorCat, floorCol, floorTest;
        bool collides, reported;
    };
    const Case cases[] = {
        {~0u, ~0u, 1, ~0u, ~0u, 1, true, true},   // both test: reported
        {~0u, ~0u, 1, ~0u, ~0u, 0, true, false},  // the default test mask 0 on one side
        {~0u, ~0u, 0, ~0u, ~0u, 1, true, false},
        {1, 2, 1, 1, 1, 1, false, false},  // the ball's collision mask misses the floor
        {2, 1, 1, 1, 2, 1, true, false},   // each category in the other's mask; the floor tests 1 only
        {2, 1, 1, 1, 2, 2, true, true},    // each test holds the other's category
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ballCat << "/" << c.ballCol << "/" << c.ballTest << " vs " << c.floorCat
                                        << "/" << c.floorCol << "/" << c.floorTest);
        Director::getInstance()->reset();
        Scene* s = physicsScene();
        Node* b = ball(s, Vec2(100, 300), 0);
        Node* f = floor(s, 200, 0);
        PhysicsBody* bb = b->getPhysicsBody();
        PhysicsBody* fb = f->getPhysicsBody();
        bb->setCategoryBitmask(c.ballCat);
        bb->setCollisionBitmask(c.ballCol);
        bb->setContactTestBitmask(c.ballTest);
        fb->setCategoryBitmask(c.floorCat);
        fb->setCollisionBitmask(c.floorCol);
        fb->setContactTestBitmask(c.floorTest);
        int reports = 0;
        s->getPhysicsWorld()->addContactListener(s, [&](PhysicsContact&) {
            ++reports;
            return true;
        });
        steps(90);
        EXPECT_EQ(b->getPositionY() > 190, c.collides);
        EXPECT_EQ(reports > 0, c.reported);
    }
}

TEST_F(PhysicsTest, RestitutionIsTheProductOfBothShapes) {
    // Dropped from 100 above the floor: the bounce reaches e² of the fall, e = ball × floor.
    struct Case {
        float ball, floor, expectedRise;
    };
    const Case cases[] = {{1.0f, 0.5f, 25}, {1.1f, 0.8f, 77.4f}, {1.1f, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ball << " x " << c.floor);
        Director::getInstance()->reset();
        Scene* s = physicsScene();
        Node* b = ball(s, Vec2(100, 311), c.ball);  // bottom at 301, floor top at 201
        floor(s, 200, c.floor);
        bool fell = false;
        float top = 0;
        for (int i = 0; i < 240; ++i) {
            steps(1);
            const float vy = b->getPhysicsBody()->getVelocity().y;
            if (!fell && vy > 0) fell = true;
            if (fell) top = std::max(top, b->getPositionY() - 211);
        }
        EXPECT_NEAR(top, c.expectedRise, 6);
    }
}

TEST_F(PhysicsTest, KinematicBodiesFollowARotatingParentAndPushWhatTheyTouch) {
    Scene* s = physicsScene(Vec2::ZERO);
    Node* arm = Node::create();
    arm->setPosition(Vec2(360, 400));
    s->addChild(arm);
    Node* paddle = Node::create();
    paddle->setPosition(Vec2(100, 0));
    paddle->setTag(43);
    const Vec2 pts[] = {Vec2(-20, -20), Vec2(20, -20), Vec2(20, 20), Vec2(-20, 20)};
    PhysicsBody* pb = PhysicsBody::createEdgePolygon(pts, 4, PHYSICSBODY_MATERIAL_DEFAULT, 2);
    pb->setType(PhysicsBody::Type::Kinematic);
    paddle->setPhysicsBody(pb);
    arm->addChild(paddle);
    arm->runAction(RotateBy::create(1.0f, 90));  // clockwise: the paddle goes to (360, 300)
    steps(30);
    const Vec2 mid = paddle->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(pb->getPosition().x, mid.x, 1e-2);
    EXPECT_NEAR(pb->getPosition().y, mid.y, 1e-2);
    steps(31);
    EXPECT_NEAR(pb->getPosition().x, 360, 1e-2);
    EXPECT_NEAR(pb->getPosition().y, 300, 1e-2);

    // A cup moved by an action carries a resting ball sideways.
    Scene* s2 = physicsScene();
    Node* cup = Node::create();
    cup->setPosition(Vec2(200, 200));
    const Vec2 cupPts[] = {Vec2(-30, 30), Vec2(-30, 0), Vec2(30, 0), Vec2(30, 30)};
    PhysicsBody* cb = PhysicsBody::createEdgeChain(cupPts, 4, PhysicsMaterial{1, 0, 0.5f}, 2);
    cb->setType(PhysicsBody::Type::Kinematic);
    cup->setPhysicsBody(cb);
    s2->addChild(cup);
    Node* b = ball(cup->getParent(), Vec2(200, 212), 0);
    steps(30);
    cup->runAction(MoveBy::create(1.0f, Vec2(200, 0)));
    steps(70);
    EXPECT_NEAR(b->getPositionX(), 400, 20);  // still inside the cup
    EXPECT_NEAR(b->getPositionY(), 212, 3);
}

TEST_F(PhysicsTest, ContactsArriveAfterTheStepAndHandlersMayRemoveBodies) {
    Scene* s = physicsScene();
    Node* b = ball(s, Vec2(100, 230), 0.5f);
    b->getPhysicsBody()->setContactTestBitmask(1);
    floor(s, 200)->getPhysicsBody()->setContactTestBitmask(1);
    Node* owner = Node::create();
    s->addChild(owner);
    std::vector<int> tags;
    s->getPhysicsWorld()->addContactListener(owner, [&](PhysicsContact& c) {
        Node* a = c.getShapeA()->getBody()->getNode();
        Node* other = c.getShapeB()->getBody()->getNode();
        tags.push_back(a->getTag() + other->getTag());
        // The ball's node already shows where the step left it.
        EXPECT_LT(b->getPositionY(), 230);
        b->removeFromParent();
        return true;
    });
    steps(60);
    ASSERT_EQ(tags, std::vector<int>{7});

    // The listener goes with its owner.
    Node* b2 = ball(s, Vec2(300, 230));
    b2->getPhysicsBody()->setContactTestBitmask(1);
    owner->removeFromParent();
    tags.clear();
    steps(60);
    EXPECT_TRUE(tags.empty());
}

TEST_F(PhysicsTest, TheSameInputsGiveTheSameRun) {
    auto run = [this] {
        Director::getInstance()->reset();
        Scene* s = physicsScene();
        for (int i = 0; i < 10; ++i) {
            Node* peg = Node::create();
            peg->setPosition(Vec2(80.0f + 55 * float(i), 300.0f + 37 * float(i % 3)));
            peg->setPhysicsBody(PhysicsBody::createCircle(6, PhysicsMaterial{1, 0.8f, 0.5f}));
            peg->getPhysicsBody()->setDynamic(false);
            s->addChild(peg);
        }
        floor(s, 100, 0.8f);
        Node* b = ball(s, Vec2(318, 700), 1.1f);
        steps(300);
        return b->getPosition();
    };
    const Vec2 first = run();
    const Vec2 second = run();
    EXPECT_EQ(first, second);
}

}  // namespace
