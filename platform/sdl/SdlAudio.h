#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_thread.h>

namespace eng {

/// The engine's audio device on SDL_mixer: each voice plays on a mixer channel from a chunk
/// converted once per clip (and per pitch: the mixer has no rate control, so a pitched voice
/// plays a resampled copy).
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Opens the mixer. False with `error` when there is no audio device; the game then runs silent.
    bool Open(std::string& error);
    /// Opens the mixer on a thread of its own: where there is no sound card the drivers are
    /// probed for a tenth of a second, which the first frame should not wait for. Voices asked
    /// for meanwhile are kept and start once it is open, from where they would be by then;
    /// if it cannot open, that is logged once and the game runs silent.
    void OpenInBackground();
    /// Takes voices from now on and keeps them for the open that OpenInBackground starts later
    /// (the first scene is built before SDL can open the mixer).
    void ExpectOpen();
    /// A background open still going (it is finished at the end of a frame).
    bool opening() const { return opening_; }
    /// Waits for a background open to finish (tests; closing).
    void FinishOpening(bool wait);
    void Close();
    bool isOpen() const { return open_; }
    /// What the mixer opened with.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::string& driver() const { return driver_; }

    void Start(uint64_t voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(uint64_t voice) override;
    void SetPaused(uint64_t voice, bool paused) override;
    void Update(uint64_t voice, const VoiceParams& params) override;
    void SetAllPaused(bool paused) override;
    /// The window's own hold (minimised): silent without touching the engine's global pause.
    void SetSystemHold(bool held);
    void EndFrame() override;

    /// Voices on a mixer channel right now, paused ones included (tests).
    int activeVoices() const;
    /// Whether `voice` sounds now: on a channel that plays and is not held.
    bool Audible(uint64_t voice) const;
    int chunkCount() const { return static_cast<int>(chunks_.size()); }

private:
    struct Converted {
        std::vector<uint8_t> pcm;  // in the mixer's format
        std::weak_ptr<const AudioClip> owner;
        const AudioClip* raw = nullptr;
        float pitch = 1;
    };
    struct VoiceState {
        int channel = -1;
        bool paused = false;
        uint64_t chunkKey = 0;
        float pitch = 1;
        std::unique_ptr<Mix_Chunk> chunk;  // points into a Converted buffer (never owns it)
    };
    /// The mixer itself; fills the format fields but leaves open_ to the caller's thread.
    bool OpenMixer(std::string& error);
    uint64_t ChunkFor(const AudioClip& clip, float pitch);
    void HaltVoice(VoiceState& v);
    void Sweep();

    bool open_ = false;
    bool allPaused_ = false;
    bool held_ = false;
    bool Silenced() const { return allPaused_ || held_; }
    void ApplyPause();
    int frequency_ = 0;
    int channels_ = 0;
    uint16_t format_ = 0;
    int mixChannels_ = 0;
    std::string driver_;
    uint64_t nextClipKey_ = 1;
    std::unordered_map<uint64_t, Converted> chunks_;  // by (clip key, pitch) key
    std::unordered_map<uint64_t, uint64_t> clipKeys_;  // AudioClip::backendHandle -> chunk keys base
    std::map<uint64_t, VoiceState> voices_;
    std::vector<uint64_t> channelVoice_;  // which voice each channel plays (0: none)
    int framesSinceSweep_ = 0;

    // a background open and what was asked for while it ran
    struct Waiting {
        uint64_t voice = 0;
        std::weak_ptr<const AudioClip> clip;
        VoiceParams params;
        bool paused = false;
        uint64_t askedAt = 0;  // steady clock, nanoseconds
    };
    void JoinOpener();
    SDL_Thread* opener_ = nullptr;
    std::atomic<bool> openDone_{false};
    bool opening_ = false;
    bool openOk_ = false;        // written by the opener before openDone_
    std::string openError_;      // likewise
    std::vector<Waiting> waiting_;
};

}  // namespace eng
