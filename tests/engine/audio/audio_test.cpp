/*
 * Plays sources through simulated time and checks two views of the same sound: what the source
 * reports about itself and what the headless device was told to do. A test creates a TestProcess
 * first, puts sources on new game objects, calls Play, then steps seconds or frames before it
 * compares the two. Pause and volume on AudioListener are static and act on all sources at once,
 * so the last test checks that a new process begins with them unpaused and at full volume.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
// Nothing sounds until the caller calls Play, which leaves room to set pitch or volume first. The
// source's clip takes over the shared reference that was passed in, and the returned pointer is
// not the caller's to delete.
AudioSource* MakeSource(const char* name, std::shared_ptr<AudioClip> clip, bool loop = false) {
    GameObject* go = GameObject::Create(name);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
}
HeadlessAudioDevice& Device() { return AudioSystem::Headless(); }
}  // namespace

// Both times count in seconds from Play. A clip lasts length / pitch, so 0.5 s at pitch 0.5 ends
// at 1.0 s, and the two checks sit 0.05 s before and after that end.
struct ClipEndCase {
    float length, pitch, stillPlayingAt, stoppedBy;
};
class AudioClipEnd : public ::testing::TestWithParam<ClipEndCase> {};

TEST_P(AudioClipEnd, SourceStopsAtItsClipsEnd) {
    TestProcess proc;
    const ClipEndCase& c = GetParam();
    AudioSource* s = MakeSource("Bomb", AudioClip::Silence("Bomb", c.length, 1, 8000));
    s->pitch = c.pitch;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Device().audibleCount(), 1);
    proc.StepSeconds(c.stillPlayingAt);
    EXPECT_TRUE(s->isPlaying());
    // time() is the position within the clip, not the time since Play: at pitch 2, 0.45 s of
    // stepping reads about 0.9.
    EXPECT_NEAR(s->time(), c.stillPlayingAt * c.pitch, 0.05f);
    // Stepping is relative to the current time, so only the difference is stepped to arrive at
    // stoppedBy.
    proc.StepSeconds(c.stoppedBy - c.stillPlayingAt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(Device().voices().empty());  // the device was told to stop
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioClipEnd,
                         ::testing::Values(ClipEndCase{1.0f, 1.0f, 0.95f, 1.05f},   // plain
                                           ClipEndCase{1.0f, 2.0f, 0.45f, 0.55f},   // twice as fast, half as long
                                           ClipEndCase{0.5f, 0.5f, 0.95f, 1.05f})); // half speed, twice as long

TEST(AudioSource, LoopingKeepsGoingAndOneShotsLayerOnTop) {
    TestProcess proc;
    AudioSource* bgm = MakeSource("LoopSound", AudioClip::Silence("BarbecueFire", 0.5f), true);
    bgm->Play();
    proc.StepSeconds(1.2f);
    EXPECT_TRUE(bgm->isPlaying());
    // 1.2 s in a 0.5 s loop leaves 1.2 - 2 * 0.5 = 0.2 s.
    EXPECT_NEAR(bgm->time(), 0.2f, 0.05f);  // wrapped twice
    // Starting the clip anew at each wrap would list its name three times here.
    EXPECT_EQ(Device().started(), (std::vector<std::string>{"BarbecueFire"}));  // the device loops it itself

    bgm->PlayOneShot(AudioClip::Silence("Gold", 0.3f), 0.5f);
    bgm->PlayOneShot(AudioClip::Silence("Gold", 0.6f));
    EXPECT_EQ(bgm->oneShotCount(), 2);
    // The loop keeps its own voice and each one-shot adds another, even with two clips of the same
    // name.
    EXPECT_EQ(Device().voices().size(), 3u);
    // 0.4 s is past the 0.3 s one-shot but short of the 0.6 s one; the next 0.3 s makes 0.7 s and
    // ends that too.
    proc.StepSeconds(0.4f);
    EXPECT_EQ(bgm->oneShotCount(), 1);
    proc.StepSeconds(0.3f);
    EXPECT_EQ(bgm->oneShotCount(), 0);
    EXPECT_TRUE(bgm->isPlaying());

    // a source that is switched off falls silent
    bgm->gameObject()->SetActive(false);
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_TRUE(Device().voices().empty());
}

TEST(AudioSource, GlobalPauseHoldsEverySource) {
    TestProcess proc;
    AudioSource* a = MakeSource("PlayerSwordSkill", AudioClip::Silence("PlayerSwordSkill", 1.0f));
    AudioSource* b = MakeSource("LoopSound", AudioClip::Silence("BarbecueFire", 3.0f), true);
    a->Play();
    b->Play();
    proc.StepSeconds(0.5f);
    AudioListener::SetPause(true);  // an advert is shown
    EXPECT_TRUE(Device().allPaused());
    EXPECT_EQ(Device().audibleCount(), 0);
    const float ta = a->time(), tb = b->time();
    proc.StepSeconds(5.0f);
    // Under the global pause isPlaying stays true, whereas a source's own Pause turns it false.
    // The 5 s outlast both clips, so a clock that ran on would have ended the one that does not
    // loop.
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(a->time(), ta);
    EXPECT_EQ(b->time(), tb);

    // a sound started during the pause waits too
    AudioSource* c = MakeSource("Button", AudioClip::Silence("Button", 0.2f));
    c->Play();
    // Five times the length of the clip, so it could not still be playing unless it was held.
    proc.StepSeconds(1.0f);
    EXPECT_TRUE(c->isPlaying());

    AudioListener::SetPause(false);
    EXPECT_EQ(Device().audibleCount(), 3);
    // The first source has 0.5 s of its 1.0 s left and the button its whole 0.2 s, so 0.55 s ends
    // both while the loop goes on.
    proc.StepSeconds(0.55f);  // each goes on from where it was held
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(b->isPlaying());
}

TEST(AudioSource, PauseResumeStopVolumeAndMute) {
    TestProcess proc;
    AudioSource* s = MakeSource("Music", AudioClip::Silence("Music", 2.0f));
    s->Play();
    proc.StepSeconds(0.5f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    proc.StepSeconds(1.0f);
    // Only the 0.5 s before Pause counts; the second spent paused adds nothing.
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Device().audibleCount(), 1);

    // volume changes reach the device at the next frame
    s->volume = 0.25f;
    proc.StepFrames(1);
    EXPECT_FLOAT_EQ(Device().voices().begin()->second.params.volume, 0.25f);
    AudioListener::SetVolume(0.5f);
    proc.StepFrames(1);
    // The device gets the product of both volumes, 0.25 * 0.5 = 0.125. Reading the first voice is
    // enough because this source has the only one.
    EXPECT_FLOAT_EQ(Device().voices().begin()->second.params.volume, 0.125f);
    s->mute = true;
    proc.StepFrames(1);
    EXPECT_EQ(Device().audibleCount(), 0);
    EXPECT_TRUE(s->isPlaying());  // muted still plays on

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->UnPause();  // nothing to resume
    EXPECT_FALSE(s->isPlaying());
    s->clip = nullptr;
    s->Play();  // no clip plays nothing
    EXPECT_FALSE(s->isPlaying());

    // the game's time scale does not stretch sound
    AudioSource* fx = MakeSource("Hit", AudioClip::Silence("Hit", 0.5f));
    fx->Play();
    Time::SetTimeScale(0);
    // Longer than the 0.5 s clip, so the sound ends on real time although game time stands still.
    proc.StepSeconds(0.6f);
    EXPECT_FALSE(fx->isPlaying());
    Time::SetTimeScale(1);
}

TEST(AudioSource, ClipsFromResourcesAndPlayOnAwakeFromData) {
    TestProcess proc;
    Resources::SetLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        if (path != "Audios/Victory") return nullptr;
        // 0.25 s of a stereo int16 tone at 16 kHz
        std::vector<int16_t> pcm(4000 * 2, 1000);
        return AudioClip::FromInt16("Victory", pcm, 2, 16000);
    });
    AudioClip* clip = Resources::Load<AudioClip>("Audios/Victory");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    // samples() counts per channel: 8000 values over 2 channels make 4000, and 4000 / 16000 Hz
    // gives the 0.25 s below.
    EXPECT_EQ(clip->samples(), 4000);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    EXPECT_NEAR(clip->Sample(10, 1), 1000 / 32768.0f, 1e-6f);
    EXPECT_EQ(clip->Sample(4000, 0), 0.0f);  // past the end reads silence
    auto f = AudioClip::FromFloat("Tone", {2.0f, -0.5f}, 1, 100);
    // 2.0 is limited to the largest int16, and -0.5 * 32768 gives -16384.
    EXPECT_EQ(f->ToInt16(), (std::vector<int16_t>{32767, -16384}));  // clipped, not wrapped

    TextAssets::Register("Prefabs/Fanfare", R"({"name": "Fanfare", "components": [
        {"type": "AudioSource", "clip": "Audios/Victory", "volume": 0.8, "playOnAwake": true}]})");
    GameObject* go = InstantiatePath("Prefabs/Fanfare");
    auto* s = go->GetComponent<AudioSource>();
    // Already playing with no call to Play and no frame stepped: playOnAwake takes effect during
    // instantiation.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume, 0.8f);
    proc.StepSeconds(0.3f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Device().started(), (std::vector<std::string>{"Victory"}));
}

TEST(AudioSource, PauseStateStartsCleanInEachProcess) {
    {
        // The inner scope ends this process with the pause and the low volume still set, so the
        // values read below can only come from a reset between the two processes.
        TestProcess proc;
        AudioListener::SetPause(true);
        AudioListener::SetVolume(0.2f);
    }
    TestProcess proc;
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}
