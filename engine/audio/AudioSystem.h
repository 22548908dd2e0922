#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace eng {

/// Advances every enabled audio source once a frame in unscaled time (sound does not slow with
/// the game's time scale) and tells the device what starts and stops.
class AudioSystem : public Subsystem {
public:
    static AudioSystem& Get() { return Runtime::Get().System<AudioSystem>(); }
    ~AudioSystem() override;
    void Update(float dt) override;

    /// Installs the backend's device (not owned; null goes back to the headless one).
    static void SetDevice(AudioDevice* device);
    static AudioDevice& Device();
    /// The built-in device used when none is installed (tests read it).
    static HeadlessAudioDevice& Headless();
    static uint64_t NextVoiceId();

    /// Every enabled source on an active object, in the order they were enabled (during Advance,
    /// one removed meanwhile reads as null).
    const std::vector<AudioSource*>& sources() const { return sources_; }
    /// Advances all sources by `dt` seconds (Update does this with the frame's unscaled time).
    void Advance(double dt);

    void Add(AudioSource* s);
    void Remove(AudioSource* s);

private:
    std::vector<AudioSource*> sources_;
    bool advancing_ = false;
};

}  // namespace eng
