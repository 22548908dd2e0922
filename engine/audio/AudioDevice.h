#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

/// How a voice should sound right now.
struct VoiceParams {
    float volume = 1;   // final gain 0..1 (source volume x listener volume, 0 when muted)
    float pitch = 1;    // playback rate
    bool loop = false;
    double offset = 0;  // seconds into the clip to start from
};

/// The sound output a backend provides (SDL_mixer in the window, nothing when headless).
/// The engine keeps time itself: it decides when a voice ends and calls Stop; the device only
/// plays what it is told. Voice ids are chosen by the engine and never reused in a run.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Start(uint64_t voice, const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetPaused(uint64_t voice, bool paused) = 0;
    /// Volume, pitch or loop changed while playing.
    virtual void Update(uint64_t voice, const VoiceParams& params) = 0;
    /// The global pause: every voice held (or released) at once.
    virtual void SetAllPaused(bool paused) = 0;
    /// Once a frame after the sources were advanced (a backend may flush commands here).
    virtual void EndFrame() {}
};

/// The device used when no backend installed one: plays nothing, but keeps what would be
/// heard, so tests can ask what is playing.
class HeadlessAudioDevice : public AudioDevice {
public:
    struct Voice {
        std::string clip;
        VoiceParams params;
        bool paused = false;
    };
    void Start(uint64_t voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(uint64_t voice) override;
    void SetPaused(uint64_t voice, bool paused) override;
    void Update(uint64_t voice, const VoiceParams& params) override;
    void SetAllPaused(bool paused) override { allPaused_ = paused; }

    const std::map<uint64_t, Voice>& voices() const { return voices_; }
    bool allPaused() const { return allPaused_; }
    /// Voices that are sounding (not paused, no global pause).
    int audibleCount() const;
    /// Clip names of every start, in order (the whole run).
    const std::vector<std::string>& started() const { return started_; }
    void Reset();

private:
    std::map<uint64_t, Voice> voices_;
    std::vector<std::string> started_;
    bool allPaused_ = false;
};

}  // namespace eng
