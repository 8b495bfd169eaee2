#pragma once
// The test harness: every test that derives from GameTest runs on a fresh engine
// in its own temporary profile folder, with a set local date and time, an empty
// queue of scripted random draws (a draw nobody scripted fails the test), a
// recording Java side, a view and a running scene. Helpers step time, tap nodes
// through the real touch dispatch, and read back what was stored, posted, played,
// drawn, sent and logged. At teardown the engine is reset and every engine object
// still alive fails the test as a leak.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/JavaBridge.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace engine {
class Director;
class GLView;
class KeyValueStore;
class Node;
class Scene;
}  // namespace engine

namespace mjtest {

struct LocalDateTime {
    int year = 2026, month = 1, day = 1, hour = 10, minute = 0, second = 0;
};

class GameTest : public ::testing::Test {
protected:
    // What SetUp prepares. A derived fixture may change these in its constructor.
    struct Setup {
        LocalDateTime date;       // the test clock's local date and time
        bool tallScreen = false;  // design height 1440 instead of 1280
        bool createView = true;
        bool createScene = true;  // an empty running Scene (needs the view for taps)
        bool checkLeaks = true;
    };
    Setup setup;

    void SetUp() override;
    void TearDown() override;

    // ---- the fresh engine
    const std::string& profileDir() const { return profileDir_; }
    engine::Director* director() const;
    engine::Scene* scene() const;  // the running scene, or null
    engine::GLView* view() const;
    // Brings the engine back to a new process on the same profile folder, as a
    // restart of the app would: the store reads its file again (write it first
    // with store().flush() to keep pending changes). The clock, the Java side and
    // (when createView / createScene are set) a view and an empty scene are set up
    // again.
    void restartEngine();

    // ---- time
    void step(int frames = 1);
    // Whole frames of 1/60 s: round(seconds * 60) of them.
    void advance(double seconds);
    void setDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void advanceClock(double seconds);
    // The test clock moves by dt with every director step.
    void followDirector(bool follow);

    // ---- random draws
    void scriptRand(const std::vector<int>& values);
    void scriptRandomDevice(const std::vector<uint32_t>& values);

    // ---- the tree and touches
    // A chain of direct-child lookups from the running scene ("6/7/Text"); null
    // (and a test failure naming the missing child) when not found.
    engine::Node* find(const std::string& path);
    // Taps the world centre of the node's content box through the view. Fails,
    // tapping nothing, when the node is missing, hidden, disabled or covered.
    ::testing::AssertionResult tapNode(const std::string& path);
    ::testing::AssertionResult tapNode(engine::Node* node);
    // Taps a world point through the view.
    ::testing::AssertionResult tapAt(const engine::Vec2& world);
    // Single touch events at world points, through the view.
    ::testing::AssertionResult touchBegin(const engine::Vec2& world);
    ::testing::AssertionResult touchMove(const engine::Vec2& world);
    ::testing::AssertionResult touchEnd(const engine::Vec2& world);
    ::testing::AssertionResult touchCancel(const engine::Vec2& world);
    // Touch down at from, `moves` evenly spaced moves ending at to, touch up at to;
    // no frames pass in between (step between touchMove calls for that).
    ::testing::AssertionResult drag(const engine::Vec2& from, const engine::Vec2& to, int moves);
    // A key press and release (the back key of a phone is KEY_BACK).
    void keyRelease(engine::EventKeyboard::KeyCode code);
    // The tree below node (default: the running scene), one line per node.
    std::string dumpTree(const engine::Node* node = nullptr) const;

    // ---- what happened
    engine::KeyValueStore& store() const;
    engine::RecordingJavaSide& java() const { return *java_; }
    // Every call through the Java bridge, in order, with class, name, signature, arguments.
    std::vector<engine::JavaCall> javaCalls() const;
    const std::vector<engine::NotificationCenter::PostRecord>& posts() const;
    std::vector<std::string> postedNames() const;
    const std::vector<engine::AudioEngine::Record>& soundRecords() const;
    // The paths of the sounds played (successfully or not), in order.
    std::vector<std::string> playedPaths() const;
    // Draws the running scene now and answers the commands, in draw order.
    const std::vector<engine::RenderCommand>& drawn() const;
    std::vector<std::string> logged() const;

private:
    void prepareEngine();

    std::string profileDir_;
    std::shared_ptr<engine::RecordingJavaSide> java_;
    long baseline_ = 0;
};

}  // namespace mjtest
