#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace eng

/// The game's sound effects and its one music track. A persistent singleton (created on first use,
/// kept across scene loads). Every effect plays on a short-lived child object named after the
/// sound, so a running effect can be stopped by name; the music plays on one looping child
/// "LoopSound" and fades at one volume unit per second from the shared PlayerSystem::Volume.
/// The profile's IsAudio, IsSoundOff and IsMusicOff gate what plays.
class AudioManager : public eng::PersistentSingleton<AudioManager> {
public:
    enum class eResType { AB = 0, CLIP = 1 };
    static constexpr const char* ResourcePath = "Audios/";

    /// Plays an effect on a new child object named after it (overlapping plays each get their own).
    /// A missing sound plays nothing and says nothing.
    void SoundPlay(const std::string& audioname, bool isLoop);
    /// Pauses the most recent effect (the name is not used).
    void SoundPause(const std::string& audioname);
    /// Pauses every audio source that plays in the scene.
    void SoundAllPause();
    /// Stops one playing effect of that name (the oldest).
    void SoundStop(const std::string& audioname);

    /// Starts the music (looping), fading in from the current Volume.
    void BGMPlay(const std::string& bgmName);
    /// Fades the music out and pauses it.
    void BGMPause();
    /// Fades the music out, stops and discards it.
    void BGMStop();
    /// Resumes paused music with a fade-in.
    void BGMReplay();
    void BGMSetVolume(float volume);
    /// The music clip's name, or "" when there is no music.
    std::string GetBGMName() const;

    eng::AudioClip* GetResAudioClip(const std::string& name) const;
    eng::AudioClip* GetAudioClip(const std::string& name, eResType type) const;

    eng::Ref<eng::AudioSource> bgmAudioSource;
    eng::Ref<eng::AudioSource> lastAudioSource;
    bool isPlay = false;


private:
    void PlayClip(eng::AudioClip* clip, float volume, const std::string& name, bool isLoop);
    eng::Routine PlayMusic(eng::AudioClip* clip, bool loop, std::string objectName);
    eng::Routine FadeIn();
    eng::Routine FadeOutThenPause();
    eng::Routine FadeOutThenStop();
};

/// Removes a non-looping effect's object once its clip has played. It lives on the effect itself,
/// so stopping the music's fades never leaves an effect object behind.
class SoundClipLife : public eng::Component {
public:
    void Begin(float seconds);

private:
    eng::Routine End(float seconds);
};
