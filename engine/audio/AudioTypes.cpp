// Audio components as data files know them.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/AssetJson.h"

namespace eng {

// AssetRefs does the conversion both ways. This specialisation has to stand before the
// registration below, which uses the clip field's type.
template <>
struct JsonConvert<std::shared_ptr<AudioClip>> {
    static bool Read(const Json& j, std::shared_ptr<AudioClip>& o, std::string& e) { return AssetRefs<AudioClip>::ReadPath(j, o, e); }
    static Json Write(const std::shared_ptr<AudioClip>& v) { return AssetRefs<AudioClip>::Write(v); }
};

// Only settings are listed; playback state such as the clock and voice id stays out of the data.
void RegisterAudioTypes() {
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("pitch", &AudioSource::pitch)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend);
    // It has no fields because pause and volume are static, not held per object.
    ComponentRegistry::Register<AudioListener>("AudioListener");
}

}  // namespace eng
