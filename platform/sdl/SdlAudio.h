#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL_mixer.h>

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
};

}  // namespace eng
