#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace eng {

/// Plays clips on its object: one main clip (Play/Pause/Stop, looping, time) and any number of
/// one-shots layered on top. Sources are advanced by the audio system every frame in unscaled
/// time; the device (SDL_mixer, or none when headless) is told what starts, pauses and stops.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float pitch = 1.0f;   // rate; 2 plays twice as fast and ends in half the time
    float volume = 1.0f;  // 0..1
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0;  // kept for data; our mix is flat

    void SetClip(std::shared_ptr<AudioClip> c) { clip = std::move(c); }
    void SetClip(AudioClip* c);

    void Play();
    /// Starts the main clip after `seconds` (unscaled).
    void PlayDelayed(float seconds);
    /// Plays `c` once on top of whatever plays, at `volumeScale` times the source volume.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1.0f);
    void PlayOneShot(AudioClip* c, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    /// Stops the main clip and the one-shots.
    void Stop();

    /// The main clip is playing or waiting for its delay. A source held by the global pause
    /// still counts as playing (it goes on where it was when the pause ends).
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused; }
    /// Seconds into the main clip.
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
    /// The volume the device should use now: 0 when muted, else volume times the listener volume.
    float effectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// A one-shot voice.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double time = 0;
        float volumeScale = 1;
        uint64_t id = 0;  // device voice id
    };
    const std::vector<Voice>& oneShots() const { return oneShots_; }

    enum class State { Stopped, Delayed, Playing, Paused };
    State state() const { return state_; }
    /// Device voice id of the main clip (0 when not playing).
    uint64_t voiceId() const { return voiceId_; }

    /// Advances by `dt` seconds (the audio system calls it; held while the listener is paused).
    void Advance(double dt);

private:
    friend class AudioSystem;
    void StartMain();
    void EndMain();
    /// Tells the device about volume or pitch changes made through the public fields.
    void SyncParams();
    VoiceParams MainParams() const;
    VoiceParams sentMain_;
    float sentVolume_ = -1;
    State state_ = State::Stopped;
    State pausedFrom_ = State::Stopped;
    double time_ = 0;
    double delay_ = 0;
    uint64_t voiceId_ = 0;
    std::vector<Voice> oneShots_;
    bool registered_ = false;
};

}  // namespace eng
