// Audio engine: ids, missing files, sounds ending after their duration, loops,
// pause and resume, and the record of calls.
#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"

using namespace engine;

namespace {

// One frame at 60 per second: 30 frames make 0.5 s and 60 make 1 s, which the frame counts in
// these tests rely on.
constexpr double kFrame = 1.0 / 60;

struct AudioTest : ::testing::Test {
    AudioEngine& au = AudioEngine::instance();
    void SetUp() override {
        // With a root that does not exist, just the overlay files below can be found, so a test
        // decides exactly which sounds are present.
        FileUtils::instance().reset("/nonexistent-root");
        for (const char* f : {"scientist/tap.ogg", "scientist/win.ogg", "scientist/aab_cof_city.mp3"})
            FileUtils::instance().setOverlayFile(f, std::string("ogg"));
        // Restarts the ids at 0 and empties the record, which tests expecting a first id of 0
        // depend on.
        au.reset();
    }
    void TearDown() override {
        au.reset();
        FileUtils::instance().reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) au.update(kFrame);
    }
};

}  // namespace

TEST_F(AudioTest, IdsAreNeverReusedAndMissingFilesGiveMinusOne) {
    const int a = au.play2d("scientist/tap.ogg");
    const int b = au.play2d("scientist/win.ogg");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    au.stop(a);
    // Two seconds outlast both sounds, so neither is active any more, and the next id is still 2
    // rather than a recycled 0 or 1.
    frames(120);
    EXPECT_EQ(au.play2d("scientist/tap.ogg"), 2);

    EXPECT_EQ(au.play2d("scientist/absent.ogg"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(au.play2d(""), AudioEngine::INVALID_AUDIO_ID);
    // This file played a moment ago. Marking it missing must override both the overlay and
    // whatever the engine remembered about it.
    FileUtils::instance().markMissing("scientist/win.ogg");
    EXPECT_EQ(au.play2d("scientist/win.ogg"), -1);
    EXPECT_EQ(au.getState(-1), AudioState::NONE);

    // A failed play is recorded too, with id -1 and the path that was asked for.
    const auto& r = au.records().back();
    EXPECT_EQ(r.call, AudioEngine::Call::Play);
    EXPECT_EQ(r.id, -1);
    EXPECT_EQ(r.path, "scientist/win.ogg");
}

// The engine keeps what it learnt of a sound file only while the files stay as
// they were: one that appears after a miss plays.
TEST_F(AudioTest, ASoundFileThatAppearsAfterAMissPlays) {
    // The miss uses up no id: the first successful play below still gets 0.
    EXPECT_EQ(au.play2d("scientist/late.ogg"), AudioEngine::INVALID_AUDIO_ID);
    FileUtils::instance().setOverlayFile("scientist/late.ogg", std::string("ogg"));
    EXPECT_EQ(au.play2d("scientist/late.ogg"), 0);
}

TEST_F(AudioTest, ASoundEndsAfterItsDuration) {
    // Set before playing. The tap sound gets no duration here and ends after 1 s, the length the
    // engine assumes in this test.
    au.setDuration("scientist/win.ogg", 0.5);
    const int oneSecond = au.play2d("scientist/tap.ogg");
    const int half = au.play2d("scientist/win.ogg", false, 0.4f);
    // 29 frames are about 0.483 s, just short of 0.5 s; the 30th frame reaches the end. The ended
    // sound then reports NONE, the same state as an id that was never given out.
    frames(29);
    EXPECT_EQ(au.getState(half), AudioState::PLAYING);
    frames(1);
    EXPECT_EQ(au.getState(half), AudioState::NONE);
    // 30 + 29 = 59 frames, one short of the full second.
    frames(29);
    EXPECT_EQ(au.getState(oneSecond), AudioState::PLAYING);
    frames(1);
    EXPECT_EQ(au.getState(oneSecond), AudioState::NONE);

    const auto& r = au.records().back();
    EXPECT_EQ(r.call, AudioEngine::Call::Ended);
    EXPECT_EQ(r.id, oneSecond);
    // The record carries the engine's own clock, which has added up 60 frames since reset(), hence
    // a tolerance instead of equality.
    EXPECT_NEAR(r.time, 1.0, 1e-9);
    EXPECT_EQ(r.before, AudioState::PLAYING);
    EXPECT_EQ(r.after, AudioState::NONE);
}

TEST_F(AudioTest, ALoopPlaysUntilStopped) {
    const int music = au.play2d("scientist/aab_cof_city.mp3", true);
    // Ten seconds, far beyond the 1 s after which an unlooped sound ends here.
    frames(600);
    EXPECT_EQ(au.getState(music), AudioState::PLAYING);
    // Stopping the invalid id or an unknown one is harmless and leaves other sounds playing.
    au.stop(-1);
    au.stop(12345);
    EXPECT_EQ(au.getState(music), AudioState::PLAYING);
    au.stop(music);
    EXPECT_EQ(au.getState(music), AudioState::NONE);

    const int a = au.play2d("scientist/aab_cof_city.mp3", true);
    const int b = au.play2d("scientist/tap.ogg");
    au.stopAll();
    EXPECT_EQ(au.getState(a), AudioState::NONE);
    EXPECT_EQ(au.getState(b), AudioState::NONE);
}

TEST_F(AudioTest, PauseFreezesAndResumeContinues) {
    const int s = au.play2d("scientist/tap.ogg");
    const int music = au.play2d("scientist/aab_cof_city.mp3", true, 0.5f);
    // The unlooped sound has used 0.5 s of its 1 s, so 30 frames remain after the pause.
    frames(30);
    au.pauseAll();
    EXPECT_EQ(au.getState(s), AudioState::PAUSED);
    EXPECT_EQ(au.getState(music), AudioState::PAUSED);
    // Five seconds of updates while paused must not count towards the duration; otherwise the
    // sound would be over long before resumeAll().
    frames(300);
    EXPECT_EQ(au.getState(s), AudioState::PAUSED);
    au.resumeAll();
    // 30 frames before the pause and 29 after make 59; one more ends the sound, while the loop
    // goes on.
    frames(29);
    EXPECT_EQ(au.getState(s), AudioState::PLAYING);
    frames(1);
    EXPECT_EQ(au.getState(s), AudioState::NONE);
    EXPECT_EQ(au.getState(music), AudioState::PLAYING);

    // pauseAll changed two sounds at 0.5 s: one record each.
    std::vector<AudioEngine::Record> pauses;
    // The record also holds the plays and other calls, so the entries are filtered by kind before
    // they are counted.
    for (const auto& r : au.records())
        if (r.call == AudioEngine::Call::PauseAll) pauses.push_back(r);
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_NEAR(pauses[0].time, 0.5, 1e-9);
    // The entries follow the order in which the sounds were started, so the music comes second.
    EXPECT_EQ(pauses[1].id, music);
    EXPECT_EQ(pauses[1].path, "scientist/aab_cof_city.mp3");
    EXPECT_TRUE(pauses[1].loop);
    EXPECT_EQ(pauses[1].volume, 0.5f);
    EXPECT_EQ(pauses[1].before, AudioState::PLAYING);
    EXPECT_EQ(pauses[1].after, AudioState::PAUSED);
}
