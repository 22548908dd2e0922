/*
 * Keeps voices in a map and started clip names in a list instead of making sound, so a run can be
 * inspected afterwards. Stop, SetPaused and Update ignore an id that is not in the map.
 */
#include "engine/audio/AudioDevice.h"

namespace eng {

void HeadlessAudioDevice::Start(uint64_t voice, const AudioClip& clip, const VoiceParams& params) {
    voices_[voice] = Voice{clip.name, params, false};
    started_.push_back(clip.name);
}

void HeadlessAudioDevice::Stop(uint64_t voice) { voices_.erase(voice); }

void HeadlessAudioDevice::SetPaused(uint64_t voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void HeadlessAudioDevice::Update(uint64_t voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

int HeadlessAudioDevice::audibleCount() const {
    // The global pause leaves the voices' own paused flags alone, so lifting it brings back the
    // earlier count.
    if (allPaused_) return 0;
    int n = 0;
    for (const auto& [id, v] : voices_)
        if (!v.paused && v.params.volume > 0) ++n;
    return n;
}

void HeadlessAudioDevice::Reset() {
    voices_.clear();
    started_.clear();
    allPaused_ = false;
}

}  // namespace eng
