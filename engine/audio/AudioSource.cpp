/*
 * Keeps the clocks of one main clip and a list of one-shots, and orders the device to start, hold
 * and end the matching voices. Play, SetTime and an expired delay go through StartMain, which
 * gives the main clip a fresh voice; EndMain drops it and rewinds. Once enabled, a source is
 * registered with the audio system, which calls Advance to move the clocks and end finished
 * voices, then SyncParams to pass on edits to the public fields.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"

namespace eng {

void AudioSource::SetClip(AudioClip* c) { clip = SharedFrom(c); }

float AudioSource::effectiveVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * AudioListener::volume();
}

VoiceParams AudioSource::MainParams() const {
    VoiceParams p;
    p.volume = effectiveVolume();
    p.pitch = pitch;
    p.loop = loop;
    p.offset = time_;
    return p;
}

// Needs a non-null clip. A voice still held is stopped first, because its id is overwritten here
// and could not be stopped later. What was sent is kept in sentMain_ for SyncParams to compare
// against.
void AudioSource::StartMain() {
    if (voiceId_) AudioSystem::Device().Stop(voiceId_);
    voiceId_ = AudioSystem::NextVoiceId();
    sentMain_ = MainParams();
    AudioSystem::Device().Start(voiceId_, *clip, sentMain_);
    state_ = State::Playing;
}

void AudioSource::EndMain() {
    if (voiceId_) AudioSystem::Device().Stop(voiceId_);
    voiceId_ = 0;
    state_ = State::Stopped;
    time_ = 0;
}

void AudioSource::Play() {
    if (!clip) return;
    // a stopped source starts where `time` was set; anything else starts over
    if (state_ != State::Stopped) time_ = 0;
    // A start time at or past the end would finish at once, so it goes back to the beginning.
    if (time_ >= clip->length()) time_ = 0;
    delay_ = 0;
    StartMain();
}

void AudioSource::PlayDelayed(float seconds) {
    if (!clip) return;
    if (seconds <= 0) {
        Play();
        return;
    }
    if (voiceId_) AudioSystem::Device().Stop(voiceId_);
    voiceId_ = 0;
    time_ = 0;
    delay_ = seconds;
    state_ = State::Delayed;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) return;
    Voice v;
    v.clip = std::move(c);
    v.volumeScale = std::max(volumeScale, 0.0f);
    v.id = AudioSystem::NextVoiceId();
    VoiceParams p;
    p.volume = effectiveVolume() * v.volumeScale;
    p.pitch = pitch;
    AudioSystem::Device().Start(v.id, *v.clip, p);
    // A one-shot added to a paused source must be held like the others; UnPause then releases them
    // together.
    if (state_ == State::Paused) AudioSystem::Device().SetPaused(v.id, true);
    oneShots_.push_back(std::move(v));
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) { PlayOneShot(SharedFrom(c), volumeScale); }

void AudioSource::Pause() {
    if (state_ != State::Playing && state_ != State::Delayed && oneShots_.empty()) return;
    if (voiceId_) AudioSystem::Device().SetPaused(voiceId_, true);
    for (const Voice& v : oneShots_) AudioSystem::Device().SetPaused(v.id, true);
    // Pausing twice, possible while one-shots exist, must not record Paused as the state to return
    // to.
    pausedFrom_ = state_ == State::Paused ? pausedFrom_ : state_;
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    if (voiceId_) AudioSystem::Device().SetPaused(voiceId_, false);
    for (const Voice& v : oneShots_) AudioSystem::Device().SetPaused(v.id, false);
    // A source paused only for its one-shots has no main voice, so it returns to Stopped rather
    // than Playing.
    state_ = pausedFrom_ == State::Delayed ? State::Delayed : (voiceId_ ? State::Playing : State::Stopped);
}

void AudioSource::Stop() {
    EndMain();
    delay_ = 0;
    for (const Voice& v : oneShots_) AudioSystem::Device().Stop(v.id);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return state_ == State::Playing || state_ == State::Delayed; }

void AudioSource::SetTime(float seconds) {
    const double len = clip ? clip->length() : 0.0;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, len);
    if (state_ == State::Playing || (state_ == State::Paused && voiceId_)) {
        // the device restarts the voice at the new place
        const bool wasPaused = state_ == State::Paused;
        StartMain();
        // StartMain leaves the source Playing, so the pause is put back on both the new voice and
        // the state.
        if (wasPaused) {
            AudioSystem::Device().SetPaused(voiceId_, true);
            state_ = State::Paused;
        }
    }
}

void AudioSource::Advance(double dt) {
    if (dt <= 0 || state_ == State::Paused) return;
    // A negative pitch counts as 0: the clocks stand still and the voices do not end by
    // themselves.
    const double rate = std::max(0.0, static_cast<double>(pitch));
    if (state_ == State::Delayed) {
        delay_ -= dt;
        if (delay_ > 0) return;
        // The part of the step beyond the delay is played straight away. With 0.01 s left and a
        // step of 0.03, delay_ becomes -0.02 and the clip advances by 0.02 s times the rate.
        const double late = -delay_;
        delay_ = 0;
        time_ = 0;
        StartMain();
        dt = late;
    }
    if (state_ == State::Playing && clip) {
        const double len = clip->length();
        time_ += dt * rate;
        if (time_ >= len) {
            // Wrapping keeps the overshoot: a 2 s clip at 1.9 s, advanced by 0.25 at pitch 1,
            // reaches 2.15 and goes on from 0.15. The voice is not restarted, as the device was
            // given the loop flag. An empty clip ends even when looping.
            if (loop && len > 0) time_ = std::fmod(time_, len);
            else EndMain();
        }
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        it->time += dt * rate;
        if (it->time >= it->clip->length()) {
            AudioSystem::Device().Stop(it->id);
            it = oneShots_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSource::SyncParams() {
    if (voiceId_) {
        VoiceParams now = MainParams();
        // The offset is left out of the comparison because it moves with the clock and would cause
        // an update every frame.
        if (now.volume != sentMain_.volume || now.pitch != sentMain_.pitch || now.loop != sentMain_.loop) {
            sentMain_ = now;
            AudioSystem::Device().Update(voiceId_, now);
        }
    }
    const float vol = effectiveVolume();
    // sentVolume_ starts at -1, which no effective volume can equal, so the first call always
    // counts as a change.
    if (vol != sentVolume_) {
        sentVolume_ = vol;
        for (const Voice& v : oneShots_) {
            VoiceParams p;
            p.volume = vol * v.volumeScale;
            p.pitch = pitch;
            p.offset = v.time;
            AudioSystem::Device().Update(v.id, p);
        }
    }
}


void AudioSource::OnEnable() {
    AudioSystem::Get().Add(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // a disabled source falls silent, as a deactivated object would
    Stop();
    // Remove may be reached while the system is walking its sources; it then leaves a null in the
    // list instead of shifting it.
    if (Runtime::Exists())
        if (auto* s = Runtime::Get().FindSystem<AudioSystem>()) s->Remove(this);
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
