#pragma once
// The audio engine, headless: it keeps the state of every sound instead of playing
// it, and records each call for tests.
//
// - play2d gives an id >= 0, never reused until reset(), or -1 when the file is missing
//   (decided through FileUtils, so a test can mark a file missing).
// - A sound that does not loop stays PLAYING for its duration (a per-file table,
//   1 s by default) of update() time, then ends (NONE). A loop plays until stopped.
//   Paused sounds do not advance.
// - update(dt) is called by the director once per step; the engine's own clock is
//   the sum of those dt and stamps every record.
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class AudioState { NONE, PLAYING, PAUSED };

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    enum class Call { Play, Stop, StopAll, PauseAll, ResumeAll, Ended };
    // One record: a call, or a sound ending. A call that changes several sounds gives
    // one record per sound; a call that changes none gives one record with id -1
    // (a play of a missing file: id -1 and its path).
    struct Record {
        double time = 0;
        Call call = Call::Play;
        int id = INVALID_AUDIO_ID;
        std::string path;
        bool loop = false;
        float volume = 1.0f;
        AudioState before = AudioState::NONE;
        AudioState after = AudioState::NONE;
    };

    static AudioEngine& instance();

    int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    void stop(int id);
    void stopAll();
    void pauseAll();
    void resumeAll();
    AudioState getState(int id) const;
    void update(double dt);

    // ---- tests
    void setDuration(const std::string& path, double seconds);
    double time() const { return time_; }
    const std::vector<Record>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    // Back to a new process: no sounds, ids from 0, clock 0, no durations, no records.
    void reset();

private:
    AudioEngine() = default;
    struct Sound {
        std::string path;
        bool loop = false;
        float volume = 1.0f;
        AudioState state = AudioState::PLAYING;
        double duration = 1.0;
        double elapsed = 0;
    };
    void add(Call call, int id, const Sound* s, AudioState before, AudioState after, const std::string& path = "");
    // Moves every sound in state from to state to, recording each change as call.
    void changeAll(Call call, AudioState from, AudioState to);

    std::map<int, Sound> sounds_;
    std::map<std::string, double> durations_;
    std::vector<Record> records_;
    int nextId_ = 0;
    double time_ = 0;
};

}  // namespace engine
