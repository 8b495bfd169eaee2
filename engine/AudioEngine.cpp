/*
 * Simulates playback as a table of sounds keyed by id. A sound stays in the table exactly while it
 * is playing or paused, so an id that is not found reads as NONE. The calls that start, stop,
 * pause or resume sounds change the table and append to a log of records. Time moves only in
 * update(), which is also where a sound that does not loop reaches its end and leaves the table.
 */
#include "engine/AudioEngine.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;
}

AudioEngine& AudioEngine::instance() {
    static AudioEngine a;
    return a;
}

// Copies the fields out of s, so a record outlives its sound. The path argument counts only when s
// is null.
void AudioEngine::add(Call call, int id, const Sound* s, AudioState before, AudioState after, const std::string& path) {
    Record r;
    r.time = time_;
    r.call = call;
    r.id = id;
    if (s) {
        r.path = s->path;
        r.loop = s->loop;
        r.volume = s->volume;
    } else {
        r.path = path;
    }
    r.before = before;
    r.after = after;
    records_.push_back(std::move(r));
}

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    if (path.empty() || !FileUtils::instance().isFileExist(path)) {
        log("AudioEngine: no such sound file: %s", path.c_str());
        // Filled in here because add() without a sound would not record loop and volume. The call
        // and both states keep their defaults, Play and NONE, and no id is used up.
        Record r;
        r.time = time_;
        r.path = path;
        r.loop = loop;
        r.volume = volume;
        records_.push_back(std::move(r));
        return INVALID_AUDIO_ID;
    }
    const int id = nextId_++;
    Sound s;
    s.path = path;
    s.loop = loop;
    s.volume = volume;
    // The duration is fixed at this point: a later setDuration() affects only later plays of the
    // file.
    auto it = durations_.find(path);
    if (it != durations_.end()) s.duration = it->second;
    Sound& placed = sounds_.emplace(id, std::move(s)).first->second;
    add(Call::Play, id, &placed, AudioState::NONE, AudioState::PLAYING);
    return id;
}

void AudioEngine::stop(int id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) {
        add(Call::Stop, id, nullptr, AudioState::NONE, AudioState::NONE);
        return;
    }
    // Recorded before the erase, which destroys the sound that add() reads.
    add(Call::Stop, id, &it->second, it->second.state, AudioState::NONE);
    sounds_.erase(it);
}

void AudioEngine::stopAll() {
    if (sounds_.empty()) {
        add(Call::StopAll, INVALID_AUDIO_ID, nullptr, AudioState::NONE, AudioState::NONE);
        return;
    }
    for (const auto& kv : sounds_) add(Call::StopAll, kv.first, &kv.second, kv.second.state, AudioState::NONE);
    sounds_.clear();
}

void AudioEngine::changeAll(Call call, AudioState from, AudioState to) {
    bool any = false;
    for (auto& kv : sounds_) {
        if (kv.second.state != from) continue;
        kv.second.state = to;
        add(call, kv.first, &kv.second, from, to);
        any = true;
    }
    if (!any) add(call, INVALID_AUDIO_ID, nullptr, AudioState::NONE, AudioState::NONE);
}

void AudioEngine::pauseAll() { changeAll(Call::PauseAll, AudioState::PLAYING, AudioState::PAUSED); }

void AudioEngine::resumeAll() { changeAll(Call::ResumeAll, AudioState::PAUSED, AudioState::PLAYING); }

AudioState AudioEngine::getState(int id) const {
    auto it = sounds_.find(id);
    return it == sounds_.end() ? AudioState::NONE : it->second.state;
}

void AudioEngine::update(double dt) {
    time_ += dt;
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        Sound& s = it->second;
        if (s.state == AudioState::PLAYING && !s.loop) {
            s.elapsed += dt;
            // The tolerance absorbs rounding in the summed steps: 60 steps of 1/60 end a 1 s sound
            // on the 60th even if the sum falls just short of 1.
            if (s.elapsed >= s.duration - kEpsilon) {
                add(Call::Ended, it->first, &s, AudioState::PLAYING, AudioState::NONE);
                it = sounds_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void AudioEngine::setDuration(const std::string& path, double seconds) { durations_[path] = seconds; }

void AudioEngine::reset() {
    sounds_.clear();
    durations_.clear();
    records_.clear();
    nextId_ = 0;
    time_ = 0;
}

}  // namespace engine
