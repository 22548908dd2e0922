/*
 * Plays effects and music through the audio manager with silent clips and checks which objects,
 * volumes and names are left. Each effect is a child object of the manager named after its clip,
 * so the tests count children by name, while music has one source of its own on a child called
 * LoopSound. Fades and clean-up move on only when the test steps frames, so the numbers of seconds
 * stepped are chosen against clip lengths and a one-second fade. The manager and the player's
 * settings are static, hence the reset around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "game/audio/AudioAdaper.h"
#include "game/audio/AudioManager.h"
#include "game/data/Define.h"
#include "engine/core/Statics.h"
#include "game/data/PlayerSystem.h"
#include "platform/headless/TestProcess.h"

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the flag and the clips, so that these are laid over the reset state.
        eng::Statics::ResetAll();
        PlayerSystem::IsAudio = true;  // as a first start leaves it
        // The lengths matter: Gold is over within a 0.6 s step, while PlayerSwordSkill far
        // outlasts the few frames stepped with it.
        Clip("Gold", 0.5f);
        Clip("Button", 0.2f);
        Clip("PlayerSwordSkill", 3.0f);
        Clip("BarbecueFire", 2.0f);
        // Lets a test demand that the log is still empty.
        eng::Log::ClearRecent();
    }
    void TearDown() override { eng::Statics::ResetAll(); }

    static void Clip(const std::string& name, float seconds) {
        eng::Resources::Register<eng::AudioClip>("Audios/" + name, eng::AudioClip::Silence(name, seconds));
    }
    // Counts the manager's children of that name. It reads Instance and not GetInstance, so
    // counting never creates the manager. A stopped effect stays in the child list until its
    // queued destruction is carried out, so queued objects are left out.
    static int Playing(const std::string& name) {
        int n = 0;
        if (!AudioManager::Instance) return 0;
        for (eng::Transform* c : AudioManager::Instance->transform()->children())
            n += c->gameObject()->name() == name && !c->gameObject()->IsDestroyQueued();
        return n;
    }
    // Needs an existing manager; the result is null once the music has been stopped and faded out.
    static eng::AudioSource* Music() { return AudioManager::Instance->bgmAudioSource.get(); }

    // As a member it is built before SetUp and destroyed after TearDown, both of which use the
    // engine.
    eng::TestProcess proc;
};

TEST_F(AudioTest, ManagerIsMadeOnFirstUseAndKeptAcrossScenes) {
    EXPECT_EQ(AudioManager::Instance, nullptr);
    AudioManager* m = AudioManager::GetInstance();
    EXPECT_EQ(m->gameObject()->name(), "AudioManager");
    EXPECT_EQ(AudioManager::GetInstance(), m);
    eng::SceneManager::RegisterBuilder("Other", [] {});
    eng::SceneManager::LoadScene("Other");
    // Gives the requested scene change a frame to happen; the manager must come through it as the
    // same object.
    proc.StepFrames(1);
    EXPECT_EQ(AudioManager::Instance, m);
}

TEST_F(AudioTest, OverlappingEffectsEachGetAnObjectAndStopByNameTakesOne) {
    AudioManager* m = AudioManager::GetInstance();
    for (int i = 0; i < 3; ++i) m->SoundPlay(Define::Audio::Gold, false);
    EXPECT_EQ(Playing("Gold"), 3);
    // Points at the source of the effect started last.
    EXPECT_TRUE(m->lastAudioSource->isPlaying());
    m->SoundStop("Gold");
    EXPECT_EQ(Playing("Gold"), 2);
    // The stopped effect was only queued for destruction; after this frame the child list itself
    // is down to two.
    proc.StepFrames(1);
    EXPECT_EQ(m->transform()->childCount(), 2);
    m->SoundStop("NotPlaying");  // nothing to stop
    // played out: their objects go
    proc.StepSeconds(0.6f);
    EXPECT_EQ(m->transform()->childCount(), 0);
}

TEST_F(AudioTest, LoopingEffectStaysUntilStopped) {
    AudioManager* m = AudioManager::GetInstance();
    m->SoundPlay(Define::Audio::Gold, true);
    // Four times the clip's length, so an effect played once would be long gone.
    proc.StepSeconds(2);
    EXPECT_EQ(Playing("Gold"), 1);
    m->SoundStop("Gold");
    proc.StepFrames(1);
    EXPECT_EQ(Playing("Gold"), 0);
}

TEST_F(AudioTest, MissingSoundPlaysNothingAndSaysNothing) {
    AudioManager* m = AudioManager::GetInstance();
    m->SoundPlay("NoSuchSound", false);
    m->BGMPlay("NoSuchMusic");
    EXPECT_EQ(m->transform()->childCount(), 0);
    // A sound that doesn't exist is no error: neither call may leave a log line.
    EXPECT_TRUE(eng::Log::Recent().empty());
    EXPECT_EQ(m->GetBGMName(), "");
    // The clips are registered as resources, so the same name is found as CLIP but not as AB.
    EXPECT_EQ(m->GetAudioClip("Gold", AudioManager::eResType::AB), nullptr);
    EXPECT_NE(m->GetAudioClip("Gold", AudioManager::eResType::CLIP), nullptr);
}

TEST_F(AudioTest, AudioSwitchedOffPlaysNothingNewButLetsMusicRun) {
    AudioManager* m = AudioManager::GetInstance();
    m->BGMPlay(Define::Audio::BarbecueFire);
    // Switched off only after the music has started: what plays goes on, but the next effect and
    // the next music are both ignored, so the name stays BarbecueFire.
    PlayerSystem::IsAudio = false;
    m->SoundPlay(Define::Audio::Gold, false);
    m->BGMPlay("Button");
    EXPECT_EQ(Playing("Gold"), 0);
    EXPECT_EQ(m->GetBGMName(), "BarbecueFire");
    EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(AudioTest, SoundOffSilencesEffectsOnly) {
    PlayerSystem::IsSoundOff = true;
    AudioManager* m = AudioManager::GetInstance();
    m->SoundPlay(Define::Audio::Gold, false);
    EXPECT_EQ(Playing("Gold"), 0);
    // Unlike IsAudio, this setting still lets new music start.
    m->BGMPlay(Define::Audio::BarbecueFire);
    EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(AudioTest, MusicOffStartsTheMusicSilentAndPaused) {
    PlayerSystem::IsMusicOff = true;
    AudioManager* m = AudioManager::GetInstance();
    m->BGMPlay(Define::Audio::BarbecueFire);
    EXPECT_EQ(PlayerSystem::Volume, 0.0f);
    ASSERT_NE(Music(), nullptr);
    // The source is made all the same, but held at volume 0 and paused.
    EXPECT_TRUE(Music()->isPaused());
    EXPECT_EQ(Music()->gameObject()->name(), "LoopSound");
}

TEST_F(AudioTest, StopThenPlayFadesInFromSilenceOverOneSecond) {
    AudioManager* m = AudioManager::GetInstance();
    m->BGMPlay(Define::Audio::BarbecueFire);
    EXPECT_EQ(m->GetBGMName(), "BarbecueFire");
    EXPECT_TRUE(Music()->loop);
    m->BGMStop();
    // Halfway through the one-second fade from 1 to 0, the volume is near 0.5; the margin allows
    // for a few frames.
    proc.StepSeconds(0.5f);
    EXPECT_NEAR(PlayerSystem::Volume, 0.5f, 0.05f);
    EXPECT_NEAR(Music()->volume, PlayerSystem::Volume, 1e-6f);
    // Brings the total to 1.05 s, just past the end of the fade. Only then do the source and its
    // name go, so Music() is null from here until the next play.
    proc.StepSeconds(0.55f);
    EXPECT_EQ(PlayerSystem::Volume, 0.0f);
    EXPECT_EQ(m->bgmAudioSource.get(), nullptr);
    EXPECT_EQ(m->GetBGMName(), "");
    EXPECT_FALSE(m->isPlay);

    m->BGMPlay(Define::Audio::BarbecueFire);
    // After a stop the volume starts from 0, so half a second of the fade-in gives about 0.5.
    proc.StepSeconds(0.5f);
    EXPECT_NEAR(Music()->volume, 0.5f, 0.05f);
    proc.StepSeconds(0.55f);
    EXPECT_EQ(PlayerSystem::Volume, 1.0f);
    EXPECT_EQ(Music()->volume, 1.0f);
    EXPECT_TRUE(Music()->isPlaying());
}

TEST_F(AudioTest, PauseFadesOutThenReplayFadesBackIn) {
    AudioManager* m = AudioManager::GetInstance();
    m->BGMPlay(Define::Audio::BarbecueFire);
    proc.StepFrames(2);
    m->BGMPause();
    proc.StepSeconds(0.5f);
    // The music goes on playing while it fades and is paused only at the end. Unlike after a stop,
    // its source is kept.
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_NEAR(PlayerSystem::Volume, 0.5f, 0.05f);
    proc.StepSeconds(0.55f);
    EXPECT_TRUE(Music()->isPaused());
    EXPECT_EQ(PlayerSystem::Volume, 0.0f);

    m->BGMReplay();
    // Replay resumes the source at once, before a frame is stepped; the volume then climbs from 0.
    EXPECT_FALSE(Music()->isPaused());
    proc.StepSeconds(0.5f);
    EXPECT_NEAR(Music()->volume, 0.5f, 0.05f);
    proc.StepSeconds(0.55f);
    EXPECT_EQ(Music()->volume, 1.0f);
}

TEST_F(AudioTest, ReplayDuringThePauseFadeBringsTheMusicBack) {
    AudioManager* m = AudioManager::GetInstance();
    m->BGMPlay(Define::Audio::BarbecueFire);
    m->BGMPause();
    proc.StepSeconds(0.4f);
    m->BGMReplay();  // from about 0.6 up again
    // The missing 0.4 takes about 0.4 s at the fade's pace. The step also runs past the moment
    // when the pause fade would have ended, so it would show if that fade were still running.
    proc.StepSeconds(1.0f);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_FALSE(Music()->isPaused());
    EXPECT_EQ(Music()->volume, 1.0f);
}

TEST_F(AudioTest, PlayingWhileTheSameMusicPlaysRestartsIt) {
    AudioManager* m = AudioManager::GetInstance();
    m->BGMPlay(Define::Audio::BarbecueFire);
    // A Ref turns empty when its object is destroyed, so the old source can be tested after it is
    // gone.
    eng::Ref<eng::AudioSource> first = Music();
    proc.StepSeconds(0.5f);
    m->BGMPlay(Define::Audio::BarbecueFire);
    proc.StepFrames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(Music(), nullptr);
    // The new source starts from the beginning; the old one had already played for half a second.
    EXPECT_LT(Music()->time(), 0.1f);
    EXPECT_EQ(Playing("LoopSound"), 1);
}

TEST_F(AudioTest, StartingMusicDoesNotStrandPlayingEffects) {
    AudioManager* m = AudioManager::GetInstance();
    m->SoundPlay(Define::Audio::Gold, false);
    m->BGMPlay(Define::Audio::BarbecueFire);  // stops the music's fades, not the effect's clean-up
    proc.StepSeconds(0.6f);
    EXPECT_EQ(Playing("Gold"), 0);
    // No Gold is left, so this call must leave the music's object alone.
    m->SoundStop("Gold");
    EXPECT_EQ(Playing("LoopSound"), 1);
}

TEST_F(AudioTest, AtTimeScaleZeroAnEffectGoesOnTheNextFrame) {
    AudioManager* m = AudioManager::GetInstance();
    eng::Time::SetTimeScale(0);
    m->SoundPlay(Define::Audio::PlayerSwordSkill, false);
    EXPECT_EQ(Playing("PlayerSwordSkill"), 1);
    // With time standing still the clip's three seconds would never pass, yet the effect must not
    // stay for good: it is gone within these frames.
    proc.StepFrames(2);
    EXPECT_EQ(Playing("PlayerSwordSkill"), 0);
    // The time scale is engine-wide, so the test puts it back itself.
    eng::Time::SetTimeScale(1);
}

TEST_F(AudioTest, PauseLastAndPauseAllAndTheGlobalPause) {
    AudioManager* m = AudioManager::GetInstance();
    m->SoundPlay(Define::Audio::PlayerSwordSkill, false);
    m->SoundPlay(Define::Audio::Gold, false);
    // The name has no effect: the source started last is paused, here Gold.
    m->SoundPause("ignored");
    EXPECT_TRUE(m->lastAudioSource->isPaused());
    m->BGMPlay(Define::Audio::BarbecueFire);
    proc.StepFrames(1);
    m->SoundAllPause();
    EXPECT_TRUE(Music()->isPaused());
    // The music's source is among these children, so one call pauses music and effects alike.
    for (eng::AudioSource* s : m->gameObject()->GetComponentsInChildren<eng::AudioSource>()) EXPECT_TRUE(s->isPaused());

    // The global pause is a flag on the listener, apart from the sources' own; both Reset and
    // SetGameSound clear it.
    AudioAdaper::Pause();
    EXPECT_TRUE(eng::AudioListener::pause());
    AudioAdaper::Reset();
    EXPECT_FALSE(eng::AudioListener::pause());
    AudioAdaper::Pause();
    AudioAdaper::SetGameSound();
    EXPECT_FALSE(eng::AudioListener::pause());
}

TEST_F(AudioTest, SetVolumeAndNameWithoutMusic) {
    AudioManager* m = AudioManager::GetInstance();
    m->BGMSetVolume(0.3f);  // no music: nothing happens
    m->BGMPause();
    m->BGMStop();
    m->BGMReplay();
    // Replay came last, so isPlay is true although there is no music.
    EXPECT_TRUE(m->isPlay);
    EXPECT_EQ(m->GetBGMName(), "");
    m->BGMPlay(Define::Audio::BarbecueFire);
    m->BGMSetVolume(0.3f);
    // Takes effect at once, with no fade and no frame stepped.
    EXPECT_FLOAT_EQ(Music()->volume, 0.3f);
    m->BGMPlay("");  // no name: the music goes and nothing new starts
    proc.StepFrames(1);
    EXPECT_EQ(m->GetBGMName(), "");
}

}  // namespace
