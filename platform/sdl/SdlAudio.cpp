/*
 * Plays engine voices on SDL_mixer channels from clips converted to the mixer's own format. Start
 * gets the converted samples from ChunkFor, points a Mix_Chunk into them and links voice and
 * channel both ways through voices_ and channelVoice_. While a background open is pending,
 * requests collect in waiting_ instead, and FinishOpening replays them once the mixer is ready.
 * EndFrame has to be called regularly, as it both completes that open and sweeps out conversions
 * whose clips are gone. Only the opener thread's results cross threads, published through
 * openDone_.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/util/Log.h"

namespace eng {

namespace {
// nanoseconds of a steady clock: voices may be asked for before SDL has started (the first scene
// is built while the window opens), so the waiting list keeps its own time
uint64_t Now() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;
constexpr int kSweepEveryFrames = 300;

/// Clip keys are unique for the whole process, so a clip keeps its key across devices.
std::atomic<uint64_t> g_nextClipKey{1};

// Pitch in whole hundredths: 1.0 gives 100, and the clamp keeps results between 5 and 1000, which
// fits the 12 bits ChunkKey leaves free.
uint64_t PitchBucket(float pitch) {
    long b = std::lround(std::clamp(pitch, 0.05f, 10.0f) * 100.0f);
    return static_cast<uint64_t>(b);
}
// Clip key 3 at pitch 1.5 gives 3 * 4096 + 150 = 12438. Clip keys start at 1, so no chunk key is 0
// and ChunkFor can return 0 for failure.
uint64_t ChunkKey(uint64_t clipKey, float pitch) { return (clipKey << 12) | PitchBucket(pitch); }

/// A clip nobody held in a shared_ptr has no owner to watch; it stays until the device closes.
bool NeverShared(const std::weak_ptr<const AudioClip>& w) {
    // expired() is true both for a pointer that was never set and for one whose clip has died;
    // comparing ownership with an empty pointer tells the two apart.
    std::weak_ptr<const AudioClip> empty;
    return !w.owner_before(empty) && !empty.owner_before(w);
}

int MixVolume(float v) { return std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }
}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

// A background open that is already running is waited for here, so the mixer is not opened twice.
bool SdlAudioDevice::Open(std::string& error) {
    if (open_) return true;
    if (opening_) {
        FinishOpening(true);
        if (!open_) error = openError_;
        return open_;
    }
    if (!OpenMixer(error)) return false;
    open_ = true;
    allPaused_ = false;
    return true;
}

// Sets opening_ without starting a thread, which is enough to make Start queue its voices. With
// openDone_ false, the per-frame FinishOpening(false) leaves the queue alone.
void SdlAudioDevice::ExpectOpen() {
    if (open_ || opening_) return;
    opening_ = true;
    openDone_.store(false);
}

void SdlAudioDevice::OpenInBackground() {
    // opening_ alone does not stop the call, because ExpectOpen may have set it earlier. Together
    // with openDone_ it means an open has ended and still waits to be collected.
    if (open_ || opener_ || (opening_ && openDone_.load())) return;
    opening_ = true;
    openDone_.store(false);
    // an SDL thread, so SDL frees what it keeps per thread (its error text) when it ends
    auto run = [](void* self) -> int {
        auto* d = static_cast<SdlAudioDevice*>(self);
        std::string e;
        d->openOk_ = d->OpenMixer(e);
        d->openError_ = std::move(e);
        // The release store pairs with the acquire load in FinishOpening, so whoever sees true
        // also sees openOk_, openError_ and the format fields written before it.
        d->openDone_.store(true, std::memory_order_release);
        return 0;
    };
    opener_ = SDL_CreateThread(run, "audio-open", this);
    if (!opener_) {
        // no thread to be had: open here and now
        std::string e;
        openOk_ = OpenMixer(e);
        openError_ = std::move(e);
        // opening_ stays set, so the next FinishOpening collects this result just as it would a
        // thread's.
        openDone_.store(true);
    }
}

void SdlAudioDevice::FinishOpening(bool wait) {
    if (!opening_) return;
    if (!wait && !openDone_.load(std::memory_order_acquire)) return;
    JoinOpener();
    // Start queues while opening_ is set and ignores voices while open_ is false, so both flags
    // must change before the waiting voices are replayed.
    opening_ = false;
    if (!openOk_) {
        BB_LOG_WARN("{}; the game runs silent", openError_);
        waiting_.clear();
        return;
    }
    open_ = true;
    BB_LOG_INFO("audio: {} at {} Hz", driver_, frequency_);
    // what was asked for meanwhile starts now, from where it would be
    const uint64_t now = Now();
    std::vector<Waiting> waiting = std::move(waiting_);
    waiting_.clear();
    if (Silenced()) ApplyPause();
    for (Waiting& w : waiting) {
        // The lock keeps the clip alive during Start; a voice whose clip has died meanwhile is
        // dropped.
        auto clip = w.clip.lock();
        if (!clip) continue;
        VoiceParams p = w.params;
        // Offsets count seconds of the clip, not of listening: a voice asked for 2 s ago at pitch
        // 1.5 starts 3 s further in. For a paused voice, SetPaused has already added the time it
        // ran.
        if (!w.paused) p.offset += static_cast<double>(now - w.askedAt) * 1e-9 * std::max(0.05f, p.pitch);
        Start(w.voice, *clip, p);
        if (w.paused) SetPaused(w.voice, true);
    }
}

void SdlAudioDevice::JoinOpener() {
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
}

bool SdlAudioDevice::OpenMixer(std::string& error) {
    error.clear();
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device (") + SDL_GetError() + ")";
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int freq = 0, ch = 0;
    Uint16 fmt = 0;
    // The device may not open exactly as requested, so conversions and offsets use the values read
    // back here.
    Mix_QuerySpec(&freq, &fmt, &ch);
    frequency_ = freq;
    channels_ = ch;
    format_ = fmt;
    const char* drv = SDL_GetCurrentAudioDriver();
    driver_ = drv ? drv : "";
    mixChannels_ = Mix_AllocateChannels(kFirstChannels);
    // channelVoice_ has one slot per mixer channel, and it grows along with them in Start.
    channelVoice_.assign(static_cast<size_t>(mixChannels_), 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (opening_) {
        // the mixer may have opened by now; it is closed like any other
        JoinOpener();
        opening_ = false;
        waiting_.clear();
        open_ = openOk_;
    }
    if (!open_) return;
    // Channels stop first, because the mixer reads Mix_Chunks owned by voices_ and samples owned
    // by chunks_.
    Mix_HaltChannel(-1);
    voices_.clear();
    chunks_.clear();
    channelVoice_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

// Returns the key of a conversion in chunks_, making it if needed. If only the pitched copy fails,
// the caller gets the unpitched one; if that fails too, 0.
uint64_t SdlAudioDevice::ChunkFor(const AudioClip& clip, float pitch) {
    uint64_t clipKey = clip.backendHandle;
    if (clipKey != 0) {
        auto it = chunks_.find(ChunkKey(clipKey, 1.0f));
        // a key from another device (or a clip freed and a new one at its address) is not ours
        if (it == chunks_.end() || it->second.raw != &clip) clipKey = 0;
    }
    if (clipKey == 0) {
        clipKey = g_nextClipKey++;
        clip.backendHandle = clipKey;
    }
    uint64_t key = ChunkKey(clipKey, pitch);
    if (chunks_.count(key)) return key;

    // Always keep the unpitched conversion too: it marks the clip as known to this device.
    auto convert = [&](float p) -> bool {
        uint64_t k = ChunkKey(clipKey, p);
        if (chunks_.count(k)) return true;
        Converted c;
        c.raw = &clip;
        c.owner = clip.weak_from_this();
        c.pitch = p;
        std::vector<int16_t> src = clip.ToInt16();
        int srcChannels = std::clamp(clip.channels(), 1, 8);
        // Pitch is made by misstating the source rate: a 44100 Hz clip at 1.5 is declared as 66150
        // Hz, so at 44100 Hz output it has two thirds of the frames and sounds shorter and higher.
        int srcRate = std::max(1, static_cast<int>(std::lround(clip.frequency() * static_cast<double>(PitchBucket(p)) / 100.0)));
        if (!src.empty()) {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(srcChannels), srcRate, format_,
                                  static_cast<Uint8>(channels_), frequency_) < 0) {
                BB_LOG_WARN("audio: clip '{}' cannot be converted ({})", clip.name, SDL_GetError());
                return false;
            }
            size_t bytes = src.size() * sizeof(int16_t);
            // SDL converts in place and may need len_mult times the input size on the way; len_cvt
            // is the size that remains.
            std::vector<uint8_t> buf(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
            std::memcpy(buf.data(), src.data(), bytes);
            cvt.len = static_cast<int>(bytes);
            cvt.buf = buf.data();
            if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
                BB_LOG_WARN("audio: clip '{}' cannot be converted ({})", clip.name, SDL_GetError());
                return false;
            }
            buf.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes);
            c.pcm = std::move(buf);
        }
        // An empty clip is stored too, with no samples; Start then finds nothing to play.
        chunks_.emplace(k, std::move(c));
        return true;
    };
    if (!convert(1.0f)) return 0;
    if (PitchBucket(pitch) != 100 && !convert(pitch)) return ChunkKey(clipKey, 1.0f);
    return key;
}

// Call this while the voice is still in voices_: the ownership check looks it up there. Erasing
// the entry is left to the caller.
void SdlAudioDevice::HaltVoice(VoiceState& v) {
    if (v.channel >= 0 && v.channel < static_cast<int>(channelVoice_.size())) {
        uint64_t owner = channelVoice_[static_cast<size_t>(v.channel)];
        // the channel may already play a later voice once this one ran out
        auto it = voices_.find(owner);
        if (it != voices_.end() && &it->second == &v) {
            Mix_HaltChannel(v.channel);
            channelVoice_[static_cast<size_t>(v.channel)] = 0;
        }
    }
    v.channel = -1;
}

void SdlAudioDevice::Start(uint64_t voice, const AudioClip& clip, const VoiceParams& params) {
    if (opening_) {
        std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
        // a clip nobody holds in a shared_ptr could be gone by the time the mixer opens
        if (!NeverShared(clip.weak_from_this()))
            waiting_.push_back({voice, clip.weak_from_this(), params, false, Now()});
        return;
    }
    if (!open_) return;
    // Starting an id again replaces its voice. The halt comes before the erase, which frees the
    // Mix_Chunk the channel may be reading.
    if (auto old = voices_.find(voice); old != voices_.end()) {
        HaltVoice(old->second);
        voices_.erase(old);
    }
    uint64_t key = ChunkFor(clip, params.pitch);
    auto cit = chunks_.find(key);
    if (key == 0 || cit == chunks_.end() || cit->second.pcm.empty()) return;
    const std::vector<uint8_t>& pcm = cit->second.pcm;
    const int frameBytes = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8);
    size_t start = 0;
    // The mixer loops the chunk as given, so skipping into a looping voice would cut its beginning
    // from every pass; loops therefore start at 0.
    if (params.offset > 0 && !params.loop) {
        // Pitched copies are shorter, hence the division: 3 s at pitch 1.5 and 44100 Hz is frame
        // 88200, or byte 352800 in 16-bit stereo. Rounding to whole frames before multiplying
        // keeps the channels from swapping.
        double frames = params.offset * frequency_ / std::max(0.05, static_cast<double>(params.pitch));
        start = static_cast<size_t>(frames) * static_cast<size_t>(frameBytes);
        if (start >= pcm.size()) return;  // nothing left to hear
    }
    VoiceState v;
    v.chunkKey = key;
    v.pitch = params.pitch;
    v.chunk = std::make_unique<Mix_Chunk>();
    v.chunk->allocated = 0;
    // The samples stay owned by chunks_, and allocated = 0 tells the mixer so. Entries of an
    // unordered_map do not move on rehash, so the pointer holds until Sweep or Close erases the
    // entry.
    v.chunk->abuf = const_cast<Uint8*>(pcm.data() + start);
    v.chunk->alen = static_cast<Uint32>(pcm.size() - start);
    v.chunk->volume = MIX_MAX_VOLUME;

    int ch = Mix_PlayChannel(-1, v.chunk.get(), params.loop ? -1 : 0);
    // When all channels are busy their number doubles, 32 to 64 and so on up to 256, and the play
    // is tried once more. At the limit the new voice is dropped.
    if (ch < 0 && mixChannels_ < kMostChannels) {
        mixChannels_ = Mix_AllocateChannels(std::min(mixChannels_ * 2, kMostChannels));
        channelVoice_.resize(static_cast<size_t>(mixChannels_), 0);
        ch = Mix_PlayChannel(-1, v.chunk.get(), params.loop ? -1 : 0);
    }
    if (ch < 0) {
        BB_LOG_DEBUG("audio: no free channel for '{}'", clip.name);
        return;
    }
    Mix_Volume(ch, MixVolume(params.volume));
    if (static_cast<size_t>(ch) >= channelVoice_.size()) channelVoice_.resize(static_cast<size_t>(ch) + 1, 0);
    // a voice that ran out on this channel earlier no longer owns it
    if (uint64_t prev = channelVoice_[static_cast<size_t>(ch)]; prev != 0)
        if (auto pit = voices_.find(prev); pit != voices_.end()) pit->second.channel = -1;
    channelVoice_[static_cast<size_t>(ch)] = voice;
    v.channel = ch;
    if (Silenced()) Mix_Pause(ch);
    // Moving the state leaves the heap-allocated Mix_Chunk at the address the mixer was given.
    voices_.emplace(voice, std::move(v));
}

void SdlAudioDevice::Stop(uint64_t voice) {
    if (opening_) std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    HaltVoice(it->second);
    voices_.erase(it);
}

void SdlAudioDevice::SetPaused(uint64_t voice, bool paused) {
    if (opening_)
        for (Waiting& w : waiting_)
            if (w.voice == voice) {
                // time held does not count: restart the clock from where it stands
                const uint64_t now = Now();
                // Banks the time run so far: 1 s at pitch 2 adds 2 s of clip. A second pause adds
                // nothing.
                if (paused && !w.paused)
                    w.params.offset += static_cast<double>(now - w.askedAt) * 1e-9 * std::max(0.05f, w.params.pitch);
                w.askedAt = now;
                w.paused = paused;
            }
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    VoiceState& v = it->second;
    v.paused = paused;
    if (v.channel < 0) return;
    // During a global pause or system hold a resume is only recorded in v.paused; ApplyPause acts
    // on it once both are lifted.
    if (paused) Mix_Pause(v.channel);
    else if (!Silenced()) Mix_Resume(v.channel);
}

void SdlAudioDevice::Update(uint64_t voice, const VoiceParams& params) {
    if (opening_)
        for (Waiting& w : waiting_)
            if (w.voice == voice) {
                w.params.volume = params.volume;
                w.params.loop = params.loop;
                w.params.pitch = params.pitch;
            }
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    VoiceState& v = it->second;
    // Pitches are compared by bucket, so going from 1.001 to 1.004 makes no new copy and only the
    // volume is set.
    if (PitchBucket(params.pitch) != PitchBucket(v.pitch) && v.channel >= 0) {
        // a new rate needs the resampled copy: carry on from where the engine says the voice is
        const AudioClip* clip = nullptr;
        if (auto c = chunks_.find(v.chunkKey); c != chunks_.end())
            if (NeverShared(c->second.owner) || !c->second.owner.expired()) clip = c->second.raw;
        // Read before Start, which erases the old entry and leaves v dangling; the new voice
        // begins unpaused.
        bool paused = v.paused;
        if (clip) {
            Start(voice, *clip, params);
            if (paused) SetPaused(voice, true);
        }
        return;
    }
    if (v.channel >= 0) Mix_Volume(v.channel, MixVolume(params.volume));
}

void SdlAudioDevice::SetAllPaused(bool paused) {
    if (opening_) {
        allPaused_ = paused;  // applied when it opens
        return;
    }
    if (!open_ || paused == allPaused_) return;
    allPaused_ = paused;
    ApplyPause();
}

// Kept apart from allPaused_, so lifting the hold does not undo a pause set by the engine, nor the
// other way round.
void SdlAudioDevice::SetSystemHold(bool held) {
    if (opening_) {
        held_ = held;
        return;
    }
    if (!open_ || held == held_) return;
    held_ = held;
    ApplyPause();
}

// Brings each channel in line with both global flags and the voice's own pause, so voices paused
// one by one stay paused when the global flags clear.
void SdlAudioDevice::ApplyPause() {
    for (auto& [id, v] : voices_) {
        if (v.channel < 0) continue;
        if (Silenced() || v.paused) Mix_Pause(v.channel);
        else Mix_Resume(v.channel);
    }
}

void SdlAudioDevice::EndFrame() {
    FinishOpening(false);
    if (!open_) return;
    if (++framesSinceSweep_ >= kSweepEveryFrames) {
        framesSinceSweep_ = 0;
        Sweep();
    }
}

void SdlAudioDevice::Sweep() {
    // Conversions of clips that are gone (and that nothing plays) are let go.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool gone = !NeverShared(it->second.owner) && it->second.owner.expired();
        // A voice that ran out still counts until it is stopped or replaced, since its Mix_Chunk
        // points into this buffer.
        bool inUse = false;
        if (gone)
            for (auto& [id, v] : voices_)
                if (v.chunkKey == it->first) inUse = true;
        if (gone && !inUse) it = chunks_.erase(it);
        else ++it;
    }
}

bool SdlAudioDevice::Audible(uint64_t voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.channel < 0) return false;
    int ch = it->second.channel;
    // Mix_Playing is also true for a paused channel, hence the second test. Start sets a finished
    // voice's channel to -1 when another takes it over, so this does not report the newcomer's
    // sound.
    return Mix_Playing(ch) && !Mix_Paused(ch);
}

int SdlAudioDevice::activeVoices() const {
    int n = 0;
    for (const auto& [id, v] : voices_)
        if (v.channel >= 0 && Mix_Playing(v.channel)) ++n;
    return n;
}

}  // namespace eng
