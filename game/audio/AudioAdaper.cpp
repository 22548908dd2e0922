/*
 * Flips the engine listener's global pause flag; Reset and SetGameSound have the same effect.
 */
#include "game/audio/AudioAdaper.h"

#include "engine/audio/AudioListener.h"

void AudioAdaper::Pause() { eng::AudioListener::SetPause(true); }
void AudioAdaper::Reset() { eng::AudioListener::SetPause(false); }
void AudioAdaper::SetGameSound() { eng::AudioListener::SetPause(false); }
