/*
 * Plays sound effects on child objects that remove themselves and runs one music track through
 * coroutines. Starting, pausing, stopping and resuming the music each set isPlay to the wanted
 * direction, cancel the running coroutines and start one new routine, so a single fade at a time
 * moves the shared PlayerSystem::Volume. The fade loops test isPlay on each step, so it has to be
 * set before they start. They also check bgmAudioSource each time, since the track can disappear
 * while they wait.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/data/PlayerSystem.h"

eng::AudioClip* AudioManager::GetResAudioClip(const std::string& name) const {
    return eng::Resources::Load<eng::AudioClip>(std::string(ResourcePath) + name);
}

eng::AudioClip* AudioManager::GetAudioClip(const std::string& name, eResType type) const {
    return type == eResType::CLIP ? GetResAudioClip(name) : nullptr;
}

// ------------------------------------------------------------------ effects

void AudioManager::SoundPlay(const std::string& audioname, bool isLoop) {
    if (!PlayerSystem::IsAudio || PlayerSystem::IsSoundOff) return;
    eng::AudioClip* clip = GetAudioClip(audioname, eResType::CLIP);
    if (!clip) return;
    PlayClip(clip, 1.0f, audioname, isLoop);
}

void AudioManager::PlayClip(eng::AudioClip* clip, float volume, const std::string& name, bool isLoop) {
    eng::GameObject* go = eng::GameObject::Create(name.empty() ? "SoundClip" : name, transform());
    auto* source = go->AddComponent<eng::AudioSource>();
    // at time scale 0 the wait is 0 and the object goes on the next frame
    if (!isLoop) go->AddComponent<SoundClipLife>()->Begin(clip->length() * eng::Time::timeScale());
    source->pitch = 1.0f;
    source->volume = volume;
    source->SetClip(clip);
    source->loop = isLoop;
    source->Play();
    lastAudioSource = source;
}

void AudioManager::SoundPause(const std::string&) {
    if (lastAudioSource) lastAudioSource->Pause();
}

void AudioManager::SoundAllPause() {
    auto* system = eng::Runtime::Get().FindSystem<eng::AudioSystem>();
    if (!system) return;
    // The loop walks its own copy, so a change to the system's list during it does no harm, and
    // sources gone by then are skipped.
    std::vector<eng::Ref<eng::AudioSource>> all(system->sources().begin(), system->sources().end());
    for (auto& s : all)
        if (s) s->Pause();
}

void AudioManager::SoundStop(const std::string& audioname) {
    for (eng::Transform* child : transform()->children()) {
        eng::GameObject* go = child->gameObject();
        // Destruction is queued, so a stopped effect can still be among the children; skipping it
        // lets two stops in a row end two overlapping effects.
        if (go->name() == audioname && !go->IsDestroyQueued()) {
            eng::Destroy(go);
            return;
        }
    }
}

void SoundClipLife::Begin(float seconds) { StartCoroutine(End(seconds)); }

eng::Routine SoundClipLife::End(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    eng::Destroy(gameObject());
}

// ------------------------------------------------------------------ music

void AudioManager::BGMPlay(const std::string& bgmName) {
    if (!PlayerSystem::IsAudio) return;
    // With music off the shared volume drops to 0, so PlayMusic creates a silent, paused source
    // that BGMReplay can bring back with a fade from 0.
    if (PlayerSystem::IsMusicOff) PlayerSystem::Volume = 0;
    if (bgmAudioSource) {
        eng::Destroy(bgmAudioSource->gameObject());
        bgmAudioSource.Reset();
    }
    if (bgmName.empty()) return;
    eng::AudioClip* clip = GetAudioClip(bgmName, eResType::CLIP);
    if (!clip) return;
    isPlay = true;
    // A fade-out still running would see isPlay true, leave its loop and pause or destroy the new
    // track, so it is cancelled first.
    StopAllCoroutines();
    StartCoroutine(PlayMusic(clip, true, "LoopSound"));
}

// objectName comes by value, so the string lives in the coroutine's frame and outlasts the
// caller's temporary.
eng::Routine AudioManager::PlayMusic(eng::AudioClip* clip, bool loop, std::string objectName) {
    eng::GameObject* go = eng::GameObject::Create(objectName, transform());
    auto* source = go->AddComponent<eng::AudioSource>();
    source->SetClip(clip);
    source->loop = loop;
    source->pitch = 1.0f;
    source->volume = PlayerSystem::Volume;
    source->Play();
    bgmAudioSource = source;
    if (PlayerSystem::IsMusicOff) {
        source->Pause();
        co_return;
    }
    co_await FadeIn();
}

eng::Routine AudioManager::FadeIn() {
    // Starts wherever Volume stands: from 0.4 the fade takes about 0.6 seconds. The last step can
    // overshoot 1, so the source gets a capped value and Volume is set to 1 afterwards.
    while (PlayerSystem::Volume <= 1.0f && isPlay) {
        PlayerSystem::Volume += eng::Time::deltaTime();
        if (bgmAudioSource) bgmAudioSource->volume = std::min(PlayerSystem::Volume, 1.0f);
        co_await eng::NextFrame{};
    }
    PlayerSystem::Volume = 1.0f;
    if (bgmAudioSource) bgmAudioSource->volume = 1.0f;
}

eng::Routine AudioManager::FadeOutThenPause() {
    while (PlayerSystem::Volume > 0 && !isPlay) {
        PlayerSystem::Volume -= eng::Time::deltaTime();
        if (bgmAudioSource) bgmAudioSource->volume = std::max(PlayerSystem::Volume, 0.0f);
        co_await eng::NextFrame{};
    }
    PlayerSystem::Volume = 0;
    if (bgmAudioSource) bgmAudioSource->Pause();
}

eng::Routine AudioManager::FadeOutThenStop() {
    while (PlayerSystem::Volume > 0 && !isPlay) {
        PlayerSystem::Volume -= eng::Time::deltaTime();
        if (bgmAudioSource) bgmAudioSource->volume = std::max(PlayerSystem::Volume, 0.0f);
        co_await eng::NextFrame{};
    }
    PlayerSystem::Volume = 0;
    if (bgmAudioSource) {
        bgmAudioSource->Stop();
        eng::Destroy(bgmAudioSource->gameObject());
        // The reference is cleared at once, so GetBGMName and the next BGMPlay see no music before
        // the object is really gone.
        bgmAudioSource.Reset();
    }
}

void AudioManager::BGMPause() {
    if (!bgmAudioSource) return;
    // Set before the fade starts: with isPlay still true the loop would be skipped and the sound
    // cut off at once.
    isPlay = false;
    StopAllCoroutines();
    StartCoroutine(FadeOutThenPause());
}

void AudioManager::BGMStop() {
    if (!bgmAudioSource) return;
    isPlay = false;
    StopAllCoroutines();
    StartCoroutine(FadeOutThenStop());
}

void AudioManager::BGMReplay() {
    isPlay = true;
    if (!bgmAudioSource) return;
    // a pause still fading out would otherwise pause the music we are bringing back
    StopAllCoroutines();
    if (bgmAudioSource->isPaused()) bgmAudioSource->UnPause();
    else if (!bgmAudioSource->isPlaying()) bgmAudioSource->Play();
    StartCoroutine(FadeIn());
}

void AudioManager::BGMSetVolume(float volume) {
    if (bgmAudioSource) bgmAudioSource->volume = volume;
}

std::string AudioManager::GetBGMName() const {
    if (!bgmAudioSource || !bgmAudioSource->clip) return "";
    const eng::AudioClip& c = *bgmAudioSource->clip;
    if (!c.name.empty()) return c.name;
    auto slash = c.assetPath.find_last_of('/');
    // A clip without a name reports the last part of its asset path: "Audios/Fire" gives "Fire".
    return slash == std::string::npos ? c.assetPath : c.assetPath.substr(slash + 1);
}
