// The timed-event state through a small event built on it: loading and saving the
// list, the window, the reset and gate pieces, and what a restart forgets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/TimedEvent.h"
#include "engine/KeyValueStore.h"
#include "tests/support/GameTest.h"

namespace {

// The shape of the header's example: slot 3 survives a reset, slot 5 records when
// the home queue last offered the event.
class ExampleEvent : public TimedEvent<ExampleEvent> {
public:
    static constexpr const char* kConfigKey = "example_config";
    static constexpr size_t kConfigSlots = 6;
    static constexpr const char* kEndKey = "example_endtime";
    static constexpr int kWindow = 86400;

    static void reset() {
        resetConfigs({3});
        configs[0] = 10;
        SecretConfigs();
    }
    static bool canGate() { return running() && secondsSince(5) > 1200; }
    static void StickShowed() { stampNow(5); }
    static int boostLeft() { return slotLeft(4, 3600); }
};

class TimedEventTest : public mjtest::GameTest {};

TEST_F(TimedEventTest, TheListLoadsOnFirstUsePaddedAndIsWrittenBackWhole) {
    struct Case {
        const char* stored;
        std::vector<int> loaded;
    };
    const Case cases[] = {
        {"", {0, 0, 0, 0, 0, 0}},
        {"7", {0, 0, 0, 0, 0, 0}},  // one field is no list
        {"1*2", {1, 2, 0, 0, 0, 0}},
        {"1*2*3*4*5*6*7", {1, 2, 3, 4, 5, 6, 7}},  // extra slots are kept
    };
    for (const Case& c : cases) {
        store().setString("example_config", c.stored);
        ExampleEvent::configs.clear();
        EXPECT_EQ(ExampleEvent::config(1), c.loaded[1]) << c.stored;
        EXPECT_EQ(ExampleEvent::configs, c.loaded) << c.stored;
    }
    ExampleEvent::setConfig(2, -5);
    ExampleEvent::setConfig(9, 1);  // beyond the list: nothing
    EXPECT_EQ(store().getString("example_config"), "1*2*-5*4*5*6*7");
    EXPECT_EQ(ExampleEvent::config(9), 0);
}

TEST_F(TimedEventTest, TheWindowRunsWhileOneToItsDurationSecondsAreLeft) {
    struct Case {
        int64_t offset;  // stored end minus now
        int left;
    };
    // No end stored: it loads as 0, and nothing runs.
    EXPECT_EQ(ExampleEvent::loadedEndTime(), 0);
    EXPECT_EQ(ExampleEvent::TriangulationLeftTime(), -1);

    const Case cases[] = {{0, -1}, {1, 1}, {86400, 86400}, {86401, -1}, {-5, -1}};
    for (const Case& c : cases) {
        store().setDouble("example_endtime", static_cast<double>(getLoopSecs() + c.offset) + 0.75);
        ExampleEvent::endTime = -1;
        EXPECT_EQ(ExampleEvent::TriangulationLeftTime(), c.left) << "end at now + " << c.offset;
        EXPECT_EQ(ExampleEvent::running(), c.left > 0);
    }

    // Loaded once: a later change of the key is not seen until the next load.
    store().setDouble("example_endtime", getLoopSecs() + 100.0);
    EXPECT_EQ(ExampleEvent::TriangulationLeftTime(), -1);

    // An end stored as an integer reads as that number.
    ExampleEvent::endTime = -1;
    store().setInt("example_endtime", getLoopSecs() + 50);
    EXPECT_EQ(ExampleEvent::TriangulationLeftTime(), 50);

    // The scheduler's start: the member and the double key both.
    ExampleEvent::startWindow(getLoopSecs() + 86400);
    EXPECT_EQ(ExampleEvent::TriangulationLeftTime(), 86400);
    EXPECT_EQ(store().getDouble("example_endtime"), static_cast<double>(getLoopSecs() + 86400));
}

TEST_F(TimedEventTest, ResetKeepsItsSlotsAndTheGateFollowsTheOfferStamp) {
    store().setString("example_config", "1*2*3*4*5*6*7*8");
    ExampleEvent::reset();
    EXPECT_EQ(store().getString("example_config"), "10*0*0*4*0*0");

    ExampleEvent::startWindow(getLoopSecs() + 50000);
    EXPECT_TRUE(ExampleEvent::canGate());  // never offered: slot 5 is 0
    ExampleEvent::StickShowed();
    EXPECT_EQ(ExampleEvent::config(5), getLoopSecs());
    advanceClock(1200);
    EXPECT_FALSE(ExampleEvent::canGate());
    advanceClock(1);
    EXPECT_TRUE(ExampleEvent::canGate());
    advanceClock(50000);
    EXPECT_FALSE(ExampleEvent::canGate());  // the window has closed

    // A timer kept in a slot: 1..window seconds ahead counts, else 0.
    ExampleEvent::setConfig(4, getLoopSecs() + 3600);
    EXPECT_EQ(ExampleEvent::boostLeft(), 3600);
    ExampleEvent::setConfig(4, getLoopSecs() + 3601);
    EXPECT_EQ(ExampleEvent::boostLeft(), 0);
}

TEST_F(TimedEventTest, ARestartForgetsTheLoadedState) {
    store().setString("example_config", "4*5");
    store().setDouble("example_endtime", getLoopSecs() + 10.0);
    ASSERT_EQ(ExampleEvent::config(0), 4);
    ASSERT_EQ(ExampleEvent::TriangulationLeftTime(), 10);
    store().setString("example_config", "6*7");
    store().setDouble("example_endtime", getLoopSecs() + 20.0);
    ASSERT_TRUE(store().flush());
    restartEngine();
    EXPECT_TRUE(ExampleEvent::configs.empty());
    EXPECT_EQ(ExampleEvent::endTime, -1);
    EXPECT_EQ(ExampleEvent::config(0), 6);
    EXPECT_EQ(ExampleEvent::TriangulationLeftTime(), 20);
}

}  // namespace
