/*
 * Holds the state shared by all sound: the installed device, the voice counter, the global pause
 * and the master volume. Each frame Update passes unscaled time to Advance, which moves the
 * sources, lets them report changed parameters and then closes the device's frame.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
AudioDevice* g_device = nullptr;
// The reset below leaves this alone, so ids keep rising. The first one handed out is 1, which
// leaves 0 to mean no voice.
uint64_t g_nextVoice = 0;
bool g_pause = false;
float g_volume = 1.0f;

void ResetAudioStatics() {
    AudioSystem::Headless().Reset();
    // An installed device is released before g_pause is cleared, since the test reads it.
    if (g_pause && g_device) g_device->SetAllPaused(false);
    g_pause = false;
    g_volume = 1.0f;
}
// Initialising this constant is what registers the reset.
const bool g_hooked = [] {
    Statics::AddReset(&ResetAudioStatics);
    return true;
}();
}  // namespace

// ---------------------------------------------------------------- listener

bool AudioListener::pause() { return g_pause; }

void AudioListener::SetPause(bool paused) {
    if (g_pause == paused) return;
    g_pause = paused;
    AudioSystem::Device().SetAllPaused(paused);
}

float AudioListener::volume() { return g_volume; }
void AudioListener::SetVolume(float v) { g_volume = std::clamp(v, 0.0f, 1.0f); }

// ---------------------------------------------------------------- system

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(AudioDevice* device) {
    g_device = device;
    // A device installed during a pause has not heard of it, so it is told the current state.
    if (g_device) g_device->SetAllPaused(g_pause);
}

HeadlessAudioDevice& AudioSystem::Headless() {
    static HeadlessAudioDevice device;
    return device;
}

AudioDevice& AudioSystem::Device() { return g_device ? *g_device : Headless(); }

uint64_t AudioSystem::NextVoiceId() { return ++g_nextVoice; }

void AudioSystem::Add(AudioSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    auto it = std::find(sources_.begin(), sources_.end(), s);
    if (it == sources_.end()) return;
    if (advancing_) *it = nullptr;  // a hole while the list is walked, closed after the walk
    else sources_.erase(it);
}

void AudioSystem::Update(float) {
    // sound runs in real time: a slowed or frozen game does not stretch it
    Advance(Time::unscaledDeltaTime());
}

void AudioSystem::Advance(double dt) {
    (void)g_hooked;
    // walked in place, not copied: a frame of sound allocates nothing
    advancing_ = true;
    // Indexing with a size read anew each time survives an Add that reallocates the list.
    // Parameters are still synced during a pause, so volume changes get through.
    if (!g_pause)
        for (size_t i = 0; i < sources_.size(); ++i)
            if (AudioSource* s = sources_[i]) s->Advance(dt);
    for (AudioSource* s : sources_)
        if (s) s->SyncParams();
    advancing_ = false;
    std::erase(sources_, nullptr);
    Device().EndFrame();
}

}  // namespace eng
