// Notification centre: one registration per (target, name), order of delivery, and
// registrations changing while a post runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NotificationCenter.h"

using namespace engine;

namespace {

// The test target: it appends its name to a log owned by the fixture, and its destructor drops all
// its registrations, so the centre keeps no pointer to a dead observer when a test's locals go out
// of scope.
struct Obs : Ref {
    explicit Obs(std::string n, std::vector<std::string>* l) : name(std::move(n)), calls(l) {}
    ~Obs() override { NotificationCenter::instance().removeAllObservers(this); }
    void onPing(Ref*) { calls->push_back(name); }
    std::string name;
    std::vector<std::string>* calls;
};

// The centre is one shared instance, so it is reset on both sides of each test; checks such as
// posts()[0] count from an empty record.
struct NotificationTest : ::testing::Test {
    NotificationCenter& nc = NotificationCenter::instance();
    std::vector<std::string> calls;
    void SetUp() override { nc.reset(); }
    void TearDown() override { nc.reset(); }
    // Registers a lambda with o as its target, so removal by &o finds it just like a member
    // callback. The name is logged before extra runs, so an observer that removes itself still
    // shows up. The lambda keeps its own copy of extra but only a reference to o, which must
    // outlive the registration.
    void observe(Obs& o, const std::string& name, std::function<void()> extra = nullptr) {
        nc.addObserver(
            &o,
            [this, &o, extra](Ref*) {
                calls.push_back(o.name);
                if (extra) extra();
            },
            name);
    }
};

}  // namespace

TEST_F(NotificationTest, DeliversInRegistrationOrderAndIgnoresASecondRegistration) {
    Obs a("a", &calls), b("b", &calls), c("c", &calls);
    nc.addObserver(&b, &Obs::onPing, "ping");
    nc.addObserver(&a, &Obs::onPing, "ping");
    nc.addObserver(&c, &Obs::onPing, "ping");
    nc.addObserver(&b, &Obs::onPing, "ping");   // ignored
    observe(a, "ping");                         // ignored too: same (target, name)
    nc.addObserver(&a, &Obs::onPing, "other");  // another name is a new registration

    nc.postNotification("ping", &c);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "c"}));
    ASSERT_EQ(nc.posts().size(), 1u);
    EXPECT_EQ(nc.posts()[0].name, "ping");
    EXPECT_EQ(nc.posts()[0].sender, &c);
    // Five registrations were tried for "ping" and two were ignored, which leaves three.
    EXPECT_EQ(nc.posts()[0].observersReached, 3u);

    // Removal matches the pair, so a's registration for "other" survives and answers below.
    nc.removeObserver(&a, "ping");
    calls.clear();
    nc.postNotification("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
    calls.clear();
    nc.postNotification("other");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

    // A post that reaches nobody is still recorded, with a count of 0.
    nc.postNotification("nobody_listens");
    EXPECT_EQ(nc.posts().back().observersReached, 0u);
}

TEST_F(NotificationTest, RemovalDuringAPostIsSafe) {
    Obs a("a", &calls), b("b", &calls), c("c", &calls), d("d", &calls);
    // a removes itself, then b (not yet reached); c removes everything of d.
    observe(a, "n", [&] {
        nc.removeObserver(&a, "n");
        nc.removeObserver(&b, "n");
    });
    observe(b, "n");
    observe(c, "n", [&] { nc.removeAllObservers(&d); });
    observe(d, "n");

    nc.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    // Four were registered when the post began; the count covers only those called, a and c.
    EXPECT_EQ(nc.posts()[0].observersReached, 2u);
    EXPECT_EQ(nc.observerCount("n"), 1u);

    calls.clear();
    nc.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST_F(NotificationTest, AnObserverDestroyedDuringAPostIsNeverCalled) {
    Obs killer("killer", &calls);
    Obs* victim = new Obs("victim", &calls);
    // The killer registers first, so the delete runs before the victim's turn comes.
    observe(killer, "n", [&] {
        delete victim;  // its destructor unregisters it
        victim = nullptr;
    });
    nc.addObserver(victim, &Obs::onPing, "n");
    nc.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
    EXPECT_EQ(victim, nullptr);
}

TEST_F(NotificationTest, AddedDuringAPostWaitsForTheNextAndPostsNest) {
    Obs a("a", &calls), b("b", &calls), c("c", &calls);
    observe(a, "outer", [&] {
        observe(b, "outer");           // not called by this post
        nc.postNotification("inner");  // nested
    });
    // This removes a while a's own callback is still running, further up the stack.
    observe(c, "inner", [&] { nc.removeObserver(&a, "outer"); });

    nc.postNotification("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    ASSERT_EQ(nc.posts().size(), 2u);
    // The outer post comes first although the inner one finishes earlier: records stand in the
    // order the posts began.
    EXPECT_EQ(nc.posts()[0].name, "outer");
    EXPECT_EQ(nc.posts()[0].depth, 0);
    EXPECT_EQ(nc.posts()[1].name, "inner");
    EXPECT_EQ(nc.posts()[1].depth, 1);

    calls.clear();
    nc.postNotification("outer");
    // By now a is gone, and b, added during the first post, gets its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationTest, RemovedThenAddedAgainDuringAPost) {
    Obs a("a", &calls), b("b", &calls);
    observe(a, "n", [&] {
        nc.removeObserver(&b, "n");
        observe(b, "n");  // a new registration: not called by this post
    });
    observe(b, "n");
    nc.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    // Removing b first keeps the second registration from being ignored as a duplicate, so a and
    // the new b remain.
    EXPECT_EQ(nc.observerCount("n"), 2u);
}
