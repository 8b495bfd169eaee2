// Java bridge: lookups, the four call shapes, missing and throwing methods, and calls
// from a second thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "engine/JavaBridge.h"

using namespace engine;
using namespace engine::java;

namespace {

// The bridge is one shared instance, so it is reset before and after each test: handlers, missing
// or throwing marks and recorded calls would otherwise carry over. A fresh recorder stands in for
// Java each time.
struct JavaTest : ::testing::Test {
    JavaBridge& jb = JavaBridge::instance();
    std::shared_ptr<RecordingJavaSide> side = std::make_shared<RecordingJavaSide>();
    void SetUp() override {
        jb.reset();
        jb.installJavaSide(side);
    }
    void TearDown() override { jb.reset(); }

    // The game's query: -1 when the method cannot be found.
    int query(int key) {
        // The lookup is repeated on every call, so marks set between two queries take effect at
        // once. -1 also comes back when the method is found but the call itself fails.
        auto m = jb.findStaticMethod(kCJni, kGameGetValue, kSigIntInt);
        return m ? jb.callStaticInt(*m, key) : -1;
    }
    void send(int code) {
        if (auto m = jb.findStaticMethod(kCJni, kGameSendMessage, kSigVoidInt)) jb.callStaticVoid(*m, code);
    }
};

}  // namespace

TEST_F(JavaTest, CallsReachTheJavaSideAndAreRecorded) {
    side->setValue(1, 1);
    side->setValue(3, 7);
    send(51);
    EXPECT_EQ(query(1), 1);
    EXPECT_EQ(query(3), 7);
    EXPECT_EQ(query(9), 0);  // no scripted answer
    auto ev = jb.findStaticMethod(kCJni, kOnEventNew, kSigVoidStringString);
    ASSERT_TRUE(ev);
    jb.callStaticVoid(*ev, "a_game_start", "lang@3#screen0");
    auto lg = jb.findStaticMethod(kCJni, kLogString, kSigVoidString);
    ASSERT_TRUE(lg);
    jb.callStaticVoid(*lg, "héllo");

    EXPECT_EQ(side->messages(), std::vector<int>{51});
    EXPECT_EQ(side->queries(), (std::vector<int>{1, 3, 9}));
    ASSERT_EQ(side->events().size(), 1u);
    EXPECT_EQ(side->events()[0], std::make_pair(std::string("a_game_start"), std::string("lang@3#screen0")));
    EXPECT_EQ(side->logs(), std::vector<std::string>{"héllo"});

    auto calls = jb.calls();
    // Six calls: one send, three queries, one event and one log line, in the order made. So
    // calls[2] is the query for 3 and calls[4] the event; lookups are not listed.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].className, "org/mahjongvilla/game/CJni");
    EXPECT_EQ(calls[0].name, "gameSendMessage");
    EXPECT_EQ(calls[0].signature, "(I)V");
    EXPECT_EQ(calls[0].args, std::vector<JavaArg>{JavaArg(51)});
    EXPECT_EQ(calls[2].result, 7);
    EXPECT_EQ(calls[4].args,
              (std::vector<JavaArg>{JavaArg(std::string("a_game_start")), JavaArg(std::string("lang@3#screen0"))}));
    for (const auto& c : calls) EXPECT_FALSE(c.threw);
}

TEST_F(JavaTest, AMissingMethodAnswersMinusOneAndSendsNothing) {
    auto stale = jb.findStaticMethod(kCJni, kGameGetValue, kSigIntInt);
    ASSERT_TRUE(stale);
    jb.setMethodMissing(kCJni, kGameGetValue, kSigIntInt, true);
    jb.setMethodMissing(kCJni, kGameSendMessage, kSigVoidInt, true);
    EXPECT_FALSE(jb.findStaticMethod(kCJni, kGameGetValue, kSigIntInt));
    EXPECT_EQ(query(1), -1);
    send(3);
    // A handle found before the method went away sends nothing either.
    EXPECT_EQ(jb.callStaticInt(*stale, 1), -1);
    EXPECT_TRUE(side->queries().empty());
    EXPECT_TRUE(side->messages().empty());
    EXPECT_TRUE(jb.calls().empty());
    // The three are the direct lookup, the one inside query and the one inside send. Calling
    // through the stale handle does no lookup and is not counted.
    EXPECT_EQ(jb.failedLookups(), 3);

    // A wrong signature or class is not found; with no Java side nothing is.
    EXPECT_FALSE(jb.findStaticMethod(kCJni, kGameSendMessage, "(J)V"));
    EXPECT_FALSE(jb.findStaticMethod("org/other/CJni", kLogString, kSigVoidString));
    jb.installJavaSide(nullptr);
    EXPECT_FALSE(jb.findStaticMethod(kCJni, kLogString, kSigVoidString));
}

TEST_F(JavaTest, AThrowingMethodIsCaughtAndCleared) {
    jb.setMethodThrows(kCJni, kGameGetValue, kSigIntInt, true);
    side->setValue(1, 1);
    EXPECT_EQ(query(1), -1);
    // The method is still found, but the throw comes in place of its handler, so the recorder sees
    // no query. Unlike a call to a missing method, this one is still recorded, with threw set.
    EXPECT_TRUE(side->queries().empty());

    // A handler that throws on its own counts as a Java exception too.
    jb.registerStaticMethod(kCJni, kGameSendMessage, kSigVoidInt,
                            [](const std::vector<JavaArg>&) -> int { throw std::runtime_error("billing down"); });
    EXPECT_NO_THROW(send(51));
    // The thrown value is a plain int, not a std::exception, so the bridge has to catch
    // everything.
    jb.registerStaticMethod("org/x/Q", "ask", kSigIntInt, [](const std::vector<JavaArg>&) -> int { throw 5; });
    auto ask = jb.findStaticMethod("org/x/Q", "ask", kSigIntInt);
    ASSERT_TRUE(ask);
    EXPECT_EQ(jb.callStaticInt(*ask, 2), -1);

    auto calls = jb.calls();
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& c : calls) EXPECT_TRUE(c.threw);
    EXPECT_EQ(calls[0].result, -1);
    EXPECT_EQ(calls[2].result, -1);

    jb.setMethodThrows(kCJni, kGameGetValue, kSigIntInt, false);
    EXPECT_EQ(query(1), 1);
}

TEST_F(JavaTest, ACallOfTheWrongShapeIsRefused) {
    auto m = jb.findStaticMethod(kCJni, kGameSendMessage, kSigVoidInt);
    ASSERT_TRUE(m);
    // The handle is for a void method taking an int. Asking it for an int gives -1, and passing it
    // a string does nothing; neither counts as a call.
    EXPECT_EQ(jb.callStaticInt(*m, 3), -1);
    jb.callStaticVoid(*m, std::string("text"));
    EXPECT_TRUE(side->messages().empty());
    EXPECT_TRUE(jb.calls().empty());
}

TEST_F(JavaTest, CallsFromTwoThreadsAreAllRecorded) {
    constexpr int kEach = 2000;
    auto worker = [&](int base) {
        for (int i = 0; i < kEach; ++i) send(base + i);
    };
    std::thread t(worker, 100000);
    worker(0);
    t.join();
    EXPECT_EQ(jb.calls().size(), 2u * kEach);
    auto msgs = side->messages();
    ASSERT_EQ(msgs.size(), 2u * kEach);
    // Threads interleave in no fixed order, so the messages are sorted first. Bases 0 and 100000
    // keep the two runs apart: 0 to 1999 fill the first half, 100000 to 101999 the second, and a
    // lost or doubled message would break the match.
    std::sort(msgs.begin(), msgs.end());
    for (int i = 0; i < kEach; ++i) {
        EXPECT_EQ(msgs[i], i);
        EXPECT_EQ(msgs[kEach + i], 100000 + i);
    }
}
