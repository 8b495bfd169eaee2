/*
 * Builds an effect's path from its bare name and plays it at full volume; the off switch is
 * checked before the name.
 */
#include "core/SoundEffects.h"

#include <string>

#include "core/StoredValues.h"
#include "engine/AudioEngine.h"

int playScreenEffect(const char* name, bool loop) {
    if (getDefaultCall("asound", 0) != 0) return -1;
    if (!name) return engine::AudioEngine::INVALID_AUDIO_ID;
    return engine::AudioEngine::instance().play2d(std::string("scientist/") + name + ".ogg", loop, 1.0f);
}
