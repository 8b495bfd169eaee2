#pragma once
// Plays the sound effect "scientist/<name>.ogg" unless effects are off ("asound" != 0,
// then -1). Returns the audio engine's id (or its error id for a missing file).
int playScreenEffect(const char* name, bool loop = false);
