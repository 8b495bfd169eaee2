/*
 * Gives each test its own engine state and wraps engine calls as short fixture helpers. SetUp
 * makes the profile folder, resets the engine to record how many objects are alive, and then has
 * prepareEngine configure the engine from `setup`; a restart goes through prepareEngine again with
 * the same folder. The helpers look up the engine's shared instances on each call instead of
 * keeping pointers, so they follow a restart. Touch helpers hand an error back to the caller as an
 * assertion result, while find records the failure itself. TearDown must reset the engine before
 * it counts leaks, and removes the folder last.
 */
#include "tests/support/GameTest.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/View.h"

#ifndef MJ_ASSET_DIR
#error "MJ_ASSET_DIR must name the build's asset tree"
#endif

namespace mjtest {

namespace {

// TMPDIR counts only when it is an absolute path; unset, empty or relative values fall back to
// /tmp. mkdtemp overwrites the six X characters in place, so it needs a writable, zero-terminated
// buffer rather than the string itself. An empty result means failure, with errno still holding
// the reason for SetUp to print.
std::string makeTempProfile() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = (tmp && tmp[0] == '/') ? tmp : "/tmp";
    std::string pattern = base + "/mj-test-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return "";
    return buf.data();
}

}  // namespace

void GameTest::SetUp() {
    profileDir_ = makeTempProfile();
    ASSERT_FALSE(profileDir_.empty()) << "cannot create a temporary profile folder: " << std::strerror(errno);
    // The count is taken after a reset with an empty configuration and before prepareEngine, so
    // the view and scene made there also count as leaks if they outlive the reset in TearDown.
    engine::resetEngine({});
    baseline_ = engine::liveObjectCount();
    prepareEngine();
}

// Shared by SetUp and restartEngine, so whatever is set here returns to its `setup` value on a
// restart, including a date changed by setDate. A new Java side is made each time: values a test
// set on the earlier one do not carry over, and java() must be called again to reach the current
// one.
void GameTest::prepareEngine() {
    engine::resetEngine({profileDir_, MJ_ASSET_DIR});
    const LocalDateTime& d = setup.date;
    engine::platform::useTest();
    engine::platform::setLocalDateTime(d.year, d.month, d.day, d.hour, d.minute, d.second);
    java_ = std::make_shared<engine::RecordingJavaSide>();
    // This value and the height below both follow tallScreen and must agree: 1 goes with 1440, 0
    // with 1280.
    java_->setValue(1, setup.tallScreen ? 1 : 0);
    java_->setValue(3, 0);
    engine::JavaBridge::instance().installJavaSide(java_);

    engine::Director* dir = director();
    float height = setup.tallScreen ? 1440 : 1280;
    if (setup.createView) {
        // The view and the design resolution get the same size, so EXACT_FIT stretches neither
        // axis and a design point keeps its coordinates in the view.
        dir->setOpenGLView(engine::GLView::createWithRect("test", engine::Rect(0, 0, 720, height), 1.0f));
        dir->setDesignResolutionSize(720, height, engine::ResolutionPolicy::EXACT_FIT);
    }
    if (setup.createScene) dir->runWithScene(engine::Scene::create());
    engine::drainPool();
}

void GameTest::restartEngine() { prepareEngine(); }

// The order matters: pooled objects go first, then the bridge lets go of the Java side, then the
// engine is reset, and only then are live objects compared with the baseline. Counting earlier
// would report the running scene and the view.
void GameTest::TearDown() {
    engine::drainPool();
    engine::JavaBridge::instance().installJavaSide(nullptr);
    engine::resetEngine({});
    java_.reset();
    if (setup.checkLeaks) {
        std::string leak = engine::leakReport(baseline_);
        // A non-fatal failure, so the profile folder below is still removed.
        if (!leak.empty()) ADD_FAILURE() << "leak check: " << leak;
    }
    // The name is empty when SetUp stopped at the folder; googletest calls TearDown even after a
    // fatal failure in SetUp.
    if (!profileDir_.empty()) {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(profileDir_, ec);
        if (ec) ADD_FAILURE() << "cannot remove the temporary profile " << profileDir_ << ": " << ec.message();
    }
}

engine::Director* GameTest::director() const { return engine::Director::getInstance(); }
engine::Scene* GameTest::scene() const { return director()->getRunningScene(); }
engine::GLView* GameTest::view() const { return director()->getOpenGLView(); }

void GameTest::step(int frames) {
    for (int i = 0; i < frames; ++i) director()->step(1.0 / 60);
}

void GameTest::advance(double seconds) { director()->advance(seconds); }

void GameTest::setDate(int year, int month, int day, int hour, int minute, int second) {
    engine::platform::setLocalDateTime(year, month, day, hour, minute, second);
}

void GameTest::advanceClock(double seconds) { engine::platform::advanceClock(seconds); }
void GameTest::followDirector(bool follow) { engine::platform::setFollowDirector(follow); }
void GameTest::scriptRand(const std::vector<int>& values) { engine::platform::scriptRand(values); }
void GameTest::scriptRandomDevice(const std::vector<uint32_t>& values) { engine::platform::scriptRandomDevice(values); }

// The failure is recorded but does not stop the test, so a caller must check for null before using
// the node.
engine::Node* GameTest::find(const std::string& path) {
    std::string error;
    engine::Node* n = engine::findByPath(scene(), path, &error);
    if (!n) ADD_FAILURE() << "find(\"" << path << "\"): " << error;
    return n;
}

::testing::AssertionResult GameTest::tapNode(const std::string& path) {
    engine::TapResult r = engine::tapPath(path);
    // The outcome is returned, not recorded: a failed tap fails the test only when the caller
    // asserts it, and a test can expect a tap to be refused with EXPECT_FALSE.
    if (r.ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tapNode(\"" << path << "\"): " << r.error;
}

::testing::AssertionResult GameTest::tapNode(engine::Node* node) {
    engine::TapResult r = engine::tapNode(node);
    if (r.ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tapNode: " << r.error;
}

::testing::AssertionResult GameTest::tapAt(const engine::Vec2& world) {
    std::string error;
    if (engine::tapAt(world, &error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tapAt: " << error;
}

namespace {

::testing::AssertionResult touch(engine::TouchPhase phase, const engine::Vec2& world, const char* what) {
    // The four public touch helpers differ only in phase; `what` puts the name of the one called
    // in front of the engine's error.
    std::string error;
    if (engine::touchAt(phase, world, &error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": " << error;
}

}  // namespace

::testing::AssertionResult GameTest::touchBegin(const engine::Vec2& world) {
    return touch(engine::TouchPhase::Began, world, "touchBegin");
}
::testing::AssertionResult GameTest::touchMove(const engine::Vec2& world) {
    return touch(engine::TouchPhase::Moved, world, "touchMove");
}
::testing::AssertionResult GameTest::touchEnd(const engine::Vec2& world) {
    return touch(engine::TouchPhase::Ended, world, "touchEnd");
}
::testing::AssertionResult GameTest::touchCancel(const engine::Vec2& world) {
    return touch(engine::TouchPhase::Cancelled, world, "touchCancel");
}

::testing::AssertionResult GameTest::drag(const engine::Vec2& from, const engine::Vec2& to, int moves) {
    ::testing::AssertionResult r = touchBegin(from);
    // Testing r in the condition stops the drag at the first refused event. With 4 moves from x 0
    // to x 100 the points are 25, 50, 75 and 100. With 0 moves the loop is skipped, so nothing is
    // divided by zero and the touch goes from down straight to up.
    for (int i = 1; r && i <= moves; ++i) {
        float t = float(i) / float(moves);
        r = touchMove(from + (to - from) * t);
    }
    // The touch up is sent only when everything before it succeeded, so r still carries the first
    // error.
    if (r) r = touchEnd(to);
    return r;
}

void GameTest::keyRelease(engine::EventKeyboard::KeyCode code) {
    engine::EventDispatcher::instance().dispatchKeyPressed(code);
    engine::EventDispatcher::instance().dispatchKeyReleased(code);
}

std::string GameTest::dumpTree(const engine::Node* node) const { return engine::dumpTree(node ? node : scene()); }

engine::KeyValueStore& GameTest::store() const { return engine::KeyValueStore::instance(); }

std::vector<engine::JavaCall> GameTest::javaCalls() const { return engine::JavaBridge::instance().calls(); }

const std::vector<engine::NotificationCenter::PostRecord>& GameTest::posts() const {
    return engine::NotificationCenter::instance().posts();
}

std::vector<std::string> GameTest::postedNames() const {
    std::vector<std::string> out;
    for (const auto& p : posts()) out.push_back(p.name);
    return out;
}

const std::vector<engine::AudioEngine::Record>& GameTest::soundRecords() const {
    return engine::AudioEngine::instance().records();
}

std::vector<std::string> GameTest::playedPaths() const {
    std::vector<std::string> out;
    for (const auto& r : soundRecords())
        if (r.call == engine::AudioEngine::Call::Play) out.push_back(r.path);
    return out;
}

const std::vector<engine::RenderCommand>& GameTest::drawn() const {
    // Each call renders the scene again, so a result describes the scene at the time of the call;
    // copy the commands to compare two moments.
    engine::Renderer::instance().renderScene(scene());
    return engine::Renderer::instance().commands();
}

std::vector<std::string> GameTest::logged() const { return engine::logLines(); }

}  // namespace mjtest
