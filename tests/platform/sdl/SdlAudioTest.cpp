#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "platform/headless/TestProcess.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/platform/sdl/WindowFixture.h"

namespace {

using eng::AudioClip;
using eng::SdlAudioDevice;
using eng::VoiceParams;

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(dev.Open(err)) << err;
    }
    bbtest::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    SdlAudioDevice dev;
};

std::shared_ptr<AudioClip> Tone(float seconds, int rate = 22050, int channels = 1) {
    std::vector<float> s(static_cast<size_t>(seconds * rate) * channels);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.25f * std::sin(static_cast<float>(i) * 0.05f);
    return AudioClip::FromFloat("tone", std::move(s), channels, rate);
}

TEST_F(SdlAudio, OpensOnTheDummyDriver) {
    EXPECT_TRUE(dev.isOpen());
    EXPECT_EQ(dev.driver(), "dummy");
    EXPECT_GT(dev.frequency(), 0);
    EXPECT_GT(dev.channels(), 0);
}

TEST(SdlAudioNoDevice, SaysSoInOneMessage) {
    bbtest::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudioDevice dev;
    std::string err;
    EXPECT_FALSE(dev.Open(err));
    EXPECT_EQ(err.rfind("no audio device (", 0), 0u) << err;
    // a closed device takes every call quietly
    auto clip = Tone(0.1f);
    dev.Start(1, *clip, {});
    dev.SetAllPaused(true);
    dev.Stop(1);
    EXPECT_EQ(dev.activeVoices(), 0);
}

// The window opens the mixer on a thread; what the game starts meanwhile is heard once it is open.
TEST(SdlAudioInBackground, VoicesAskedForWhileOpeningPlayWhenItIsOpen) {
    struct Case {
        const char* driver;
        bool opens;
    };
    for (const Case& c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.driver);
        bbtest::ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        SdlAudioDevice dev;
        auto clip = Tone(2.0f);
        dev.OpenInBackground();
        dev.Start(1, *clip, {});
        dev.Start(2, *clip, VoiceParams{0.5f, 1.0f, true, 0});
        dev.Start(3, *clip, {});
        dev.SetPaused(2, true);
        dev.Stop(3);
        for (int i = 0; i < 500 && dev.opening(); ++i) {
            dev.EndFrame();  // the frame's end looks whether it is done
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(dev.opening());
        EXPECT_EQ(dev.isOpen(), c.opens);
        EXPECT_EQ(dev.Audible(1), c.opens);
        EXPECT_FALSE(dev.Audible(2));  // paused while waiting
        EXPECT_FALSE(dev.Audible(3));  // stopped while waiting
        EXPECT_EQ(dev.activeVoices(), c.opens ? 2 : 0);
        dev.Close();  // also right after a background open that is still running
    }
    bbtest::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioDevice dev;
    dev.OpenInBackground();
    dev.Close();
    EXPECT_FALSE(dev.isOpen());
}

TEST_F(SdlAudio, VoicesStartPauseAndStop) {
    auto clip = Tone(2.0f);
    dev.Start(1, *clip, {});
    dev.Start(2, *clip, VoiceParams{0.5f, 1.0f, true, 0});
    EXPECT_EQ(dev.activeVoices(), 2);
    EXPECT_TRUE(dev.Audible(1));
    dev.SetPaused(1, true);
    EXPECT_FALSE(dev.Audible(1));
    EXPECT_TRUE(dev.Audible(2));
    // the global pause holds everything; lifting it does not wake a voice paused on its own
    dev.SetAllPaused(true);
    EXPECT_FALSE(dev.Audible(2));
    dev.Start(3, *clip, {});
    EXPECT_FALSE(dev.Audible(3));  // started while held
    dev.SetAllPaused(false);
    EXPECT_TRUE(dev.Audible(2));
    EXPECT_TRUE(dev.Audible(3));
    EXPECT_FALSE(dev.Audible(1));
    dev.SetPaused(1, false);
    EXPECT_TRUE(dev.Audible(1));
    dev.Stop(1);
    dev.Stop(99);  // unknown voices are ignored
    EXPECT_EQ(dev.activeVoices(), 2);
    EXPECT_EQ(dev.chunkCount(), 1);  // one conversion for the clip
}

TEST_F(SdlAudio, TheWindowsHoldAndTheGamesPauseDoNotUndoEachOther) {
    auto clip = Tone(2.0f);
    dev.Start(1, *clip, {});
    dev.SetSystemHold(true);  // minimised
    EXPECT_FALSE(dev.Audible(1));
    dev.SetAllPaused(true);   // the game pauses meanwhile (an advert)
    dev.SetSystemHold(false); // restored: the game's pause still holds
    EXPECT_FALSE(dev.Audible(1));
    dev.SetAllPaused(false);
    EXPECT_TRUE(dev.Audible(1));
    dev.SetSystemHold(true);
    dev.Start(2, *clip, {});  // started while held
    EXPECT_FALSE(dev.Audible(2));
    dev.SetSystemHold(false);
    EXPECT_TRUE(dev.Audible(2));
}

TEST_F(SdlAudio, MoreVoicesThanChannelsStillPlay) {
    auto clip = Tone(2.0f);
    for (uint64_t v = 1; v <= 48; ++v) dev.Start(v, *clip, {});
    EXPECT_EQ(dev.activeVoices(), 48);
}

TEST_F(SdlAudio, StoppingAVoiceThatRanOutLeavesTheChannelsNewVoiceAlone) {
    auto blip = Tone(0.01f);
    auto longer = Tone(2.0f);
    dev.Start(1, *blip, {});
    // the dummy driver mixes in real time; let the blip run out
    for (int i = 0; i < 100 && dev.Audible(1); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(dev.Audible(1));
    dev.Start(2, *longer, {});  // takes the free channel
    dev.Stop(1);                 // the engine's late stop of the first voice
    EXPECT_TRUE(dev.Audible(2));
}

TEST_F(SdlAudio, APitchedVoicePlaysAResampledCopy) {
    auto clip = Tone(1.0f);
    dev.Start(1, *clip, VoiceParams{1, 1, true, 0});
    EXPECT_EQ(dev.chunkCount(), 1);
    dev.Update(1, VoiceParams{0.8f, 1.5f, true, 0.2});
    EXPECT_EQ(dev.chunkCount(), 2);
    EXPECT_TRUE(dev.Audible(1));
    // an offset past the end leaves nothing to hear
    dev.Start(2, *clip, VoiceParams{1, 1, false, 5.0});
    EXPECT_FALSE(dev.Audible(2));
}

TEST_F(SdlAudio, ClipsFromOtherFormatsAreConverted) {
    for (int rate : {8000, 22050, 48000})
        for (int ch : {1, 2}) {
            auto clip = Tone(0.5f, rate, ch);
            uint64_t v = static_cast<uint64_t>(rate * 10 + ch);
            dev.Start(v, *clip, {});
            EXPECT_TRUE(dev.Audible(v)) << rate << " Hz, " << ch << " channels";
        }
    auto empty = AudioClip::FromInt16("empty", {}, 1, 22050);
    dev.Start(7, *empty, {});
    EXPECT_FALSE(dev.Audible(7));
}

TEST_F(SdlAudio, EngineSourcesReachTheMixer) {
    eng::TestProcess proc;
    eng::AudioSystem::SetDevice(&dev);
    auto* go = eng::GameObject::Create("Speaker");
    auto* src = go->AddComponent<eng::AudioSource>();
    src->SetClip(Tone(2.0f));
    src->loop = true;
    src->Play();
    proc.StepFrames(2);
    ASSERT_NE(src->voiceId(), 0u);
    EXPECT_TRUE(dev.Audible(src->voiceId()));
    eng::AudioListener::SetPause(true);
    EXPECT_FALSE(dev.Audible(src->voiceId()));
    eng::AudioListener::SetPause(false);
    EXPECT_TRUE(dev.Audible(src->voiceId()));
    uint64_t voice = src->voiceId();
    src->Stop();
    proc.StepFrames(1);
    EXPECT_FALSE(dev.Audible(voice));
    eng::AudioSystem::SetDevice(nullptr);
}

}  // namespace
