#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/services/InterstitiaUtil.h"
#include "game/services/NubrixAdManager.h"
#include "game/services/NubrixAdOverlay.h"
#include "game/services/NubrixManager.h"
#include "game/services/SDKManager.h"
#include "game/services/ServicesFixture.h"

namespace {

// Starts the advert tests from an initialised facade with one-second adverts, and keeps the pacing
// clock's start so that a test can tell a restarted clock from an untouched one.
class AdFacade : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Get hands out the live settings, so writing through it changes what the next advert
        // does.
        ServiceConfig::Get().videoSeconds = 1.0f;
        ServiceConfig::Get().interstitialSeconds = 1.0f;
        NubrixManager::Instance()->Init();
        // Copied after Init, so it holds the start time the facade begins with.
        begin = InterstitiaUtil::BeginTime;
        // Without this gap a restarted clock could hold the same time as an untouched one, and the
        // checks on BeginTime could not tell them apart.
        eng::Clock::AdvanceFake(30);  // half a minute into the run
    }
    eng::DateTime Now() const { return eng::Clock::Now(); }
    // What BeginTime must still equal after an advert that failed or was cancelled.
    eng::DateTime begin;
};

// ---------------------------------------------------------------- pacing

struct Pacing {
    // The stage has to be above the logged limit of 3, so 4 is the first that passes.
    int stage;
    // Seconds between InterBegin and the question; 60 is already enough.
    int secondsSinceAdvert;
    bool canShow;
};
class AdPacing : public ServicesTest, public ::testing::WithParamInterface<Pacing> {};

// Both conditions must hold. Stage 3 after 600 seconds is refused for its stage, stage 4 after 59
// seconds for its time, and stage 4 after 60 seconds is let through.
TEST_P(AdPacing, InterstitialsFromStageFourOnceSixtySecondsHavePassed) {
    PlayerSystem::Stage = GetParam().stage;
    InterstitiaUtil::InterBegin();
    eng::Clock::AdvanceFake(GetParam().secondsSinceAdvert);
    EXPECT_EQ(InterstitiaUtil::InterstitiaCanShow(), GetParam().canShow);
    // The limit is logged in each case, also where the advert is refused.
    EXPECT_TRUE(eng::Log::Contains("nubrix upload AD_STAGE: 3"));
}

// The pairs 3 and 4 and 59 and 60 sit on either side of the two limits; a slip from "at least" to
// "more than" fails one of them.
INSTANTIATE_TEST_SUITE_P(Stages, AdPacing,
                         ::testing::Values(Pacing{1, 600, false}, Pacing{3, 600, false}, Pacing{4, 59, false},
                                           Pacing{4, 60, true}, Pacing{12, 61, true}, Pacing{4, 0, false}));

TEST_F(ServicesTest, PacingClockLogsItsTimes) {
    eng::Clock::SetFake({2026, 6, 15, 12, 0, 0});
    InterstitiaUtil::InterBegin();
    // Log lines are compared as text, so a changed dash or space in the message breaks this test.
    EXPECT_TRUE(eng::Log::Contains("nubrix upload 开始计时/重置计时-------2026-06-15 12:00:00"));
    eng::Clock::AdvanceFake(75);
    // 75 seconds have passed against an interval of 60. The call also logs both times and leaves
    // the moment of asking in EndTime, which is read below.
    EXPECT_TRUE(InterstitiaUtil::IsTimeOut());
    EXPECT_TRUE(eng::Log::Contains("nubrix upload AD_INTERVAL: 60 nubrix upload  BeginTime -----2026-06-15 12:00:00"
                                   "------EndTime2026-06-15 12:01:15----------间隔秒数-----75"));
    EXPECT_EQ(InterstitiaUtil::EndTime, (eng::DateTime{2026, 6, 15, 12, 1, 15}));
}

// ---------------------------------------------------------------- rewarded videos

TEST_F(AdFacade, VideoSuccessThenCloseGrantsOnceAndRestartsTheClock) {
    int granted = 0;
    NubrixManager::Instance()->PlayRewardAd("Revive", [&] { ++granted; });
    NubrixAdOverlay* overlay = NubrixAdManager::Instance()->overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(eng::AudioListener::pause());
    EXPECT_FALSE(NubrixAdManager::Instance()->IsReadyVideo());  // one at a time
    // Half of the one-second video. The 0.5 seconds left are shown as 1, so the countdown rounds
    // up and does not show 0 while the player still waits.
    proc.StepSeconds(0.5f);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(overlay->countdownText()->text(), "Reward in 1");
    // 0.5 and 0.6 make 1.1 seconds, just past the end of the video.
    proc.StepSeconds(0.6f);
    // Statuses are delivered on frames, so a few are stepped before the result and the overlay's
    // removal are checked.
    proc.StepFrames(2);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(eng::AudioListener::pause());
    // A watched video counts for pacing too: the next interstitial has to wait its full interval
    // from here.
    EXPECT_EQ(InterstitiaUtil::BeginTime, Now());
    EXPECT_EQ(NubrixAdManager::Instance()->overlay(), nullptr);
    EXPECT_EQ(eng::GameObject::Find("NubrixAdOverlay"), nullptr);
    // Time goes on after the close to show that no second status pays the reward again.
    proc.StepSeconds(2);
    EXPECT_EQ(granted, 1);

    auto ads = LinesOfKind("ad");
    std::vector<std::string> statuses;
    for (auto& a : ads) statuses.push_back(a["status"]);
    // SUCCESS comes before CLOSE, and the two together must lead to one grant.
    EXPECT_EQ(statuses, (std::vector<std::string>{"SHOW", "SUCCESS", "CLOSE"}));
    EXPECT_EQ(ads[1]["place"], "Revive");
    EXPECT_EQ(ads[1]["placement"], "local-rewarded");
}

TEST_F(AdFacade, VideoClosedEarlyIsCancelledGrantsNothingAndLeavesTheClock) {
    int granted = 0;
    NubrixManager::Instance()->PlayRewardAd("DoubleReward", [&] { ++granted; });
    // 0.3 of 1 second: the reward has not been earned when the close button is tapped.
    proc.StepSeconds(0.3f);
    // the player taps the close button (through the event system, as a finger would)
    proc.Platform().Script().Tap(0, {970, 1810});
    proc.StepFrames(4);
    EXPECT_EQ(NubrixAdManager::Instance()->overlay(), nullptr);
    // Runs well past the video's full length, so a reward left on a timer would show up here.
    proc.StepSeconds(2);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(InterstitiaUtil::BeginTime, begin);
    EXPECT_FALSE(eng::AudioListener::pause());
    auto ads = LinesOfKind("ad");
    ASSERT_EQ(ads.size(), 2u);
    // The cancel is the last of two lines, so no SUCCESS or CLOSE was recorded for this advert.
    EXPECT_EQ(ads[1]["status"], "CANCEL");
}

struct VideoOutcome {
    // Written into the settings as videoOutcome.
    const char* outcome;
    // The name ToString gives the last status received.
    const char* status;
};
class AdVideoOutcome : public AdFacade, public ::testing::WithParamInterface<VideoOutcome> {};

TEST_P(AdVideoOutcome, GrantsNothingAndLeavesTheClock) {
    ServiceConfig::Get().videoOutcome = GetParam().outcome;
    std::vector<NubrixVideoStatus> got;
    int granted = 0;
    NubrixManager::Instance()->PlayRewardAd("Speedup", [&] { ++granted; });
    // PlayRewardAd tells its caller of a reward and nothing else, so a direct request is made as
    // well to collect the statuses themselves.
    NubrixAdManager::Instance()->ShowVideo([&](NubrixVideoStatus s) { got.push_back(s); }, {"a", "b", "c"});
    proc.StepSeconds(2);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(InterstitiaUtil::BeginTime, begin);
    EXPECT_FALSE(eng::AudioListener::pause());
    // Has to stop the test when nothing came, because back() on an empty vector is undefined.
    ASSERT_FALSE(got.empty());
    EXPECT_STREQ(ToString(got.back()), GetParam().status);
    for (NubrixVideoStatus s : got) EXPECT_NE(s, NubrixVideoStatus::SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdVideoOutcome,
                         ::testing::Values(VideoOutcome{"fail", "FAIL"}, VideoOutcome{"cancel", "CANCEL"}));

// An unready video leaves no overlay, no callback and not even a failed line in the log, so the
// caller cannot wait for an answer.
TEST_F(AdFacade, NoReadyVideoMeansNothingHappensAtAll) {
    ServiceConfig::Get().videoReady = false;
    int granted = 0;
    NubrixManager::Instance()->PlayRewardAd("Getmeat", [&] { ++granted; });
    proc.StepSeconds(2);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(NubrixAdManager::Instance()->overlay(), nullptr);
    EXPECT_TRUE(LinesOfKind("ad").empty());
}

// A caller can finish its own work after ShowVideo before any status reaches it. Here the list is
// empty straight after the call and holds FAIL one frame later.
TEST_F(AdFacade, StatusesArriveBetweenFramesNotInsideTheCall) {
    ServiceConfig::Get().videoOutcome = "fail";
    std::vector<NubrixVideoStatus> got;
    NubrixAdManager::Instance()->ShowVideo([&](NubrixVideoStatus s) { got.push_back(s); }, {});
    EXPECT_TRUE(got.empty());
    proc.StepFrames(1);
    EXPECT_EQ(got, std::vector<NubrixVideoStatus>{NubrixVideoStatus::FAIL});
}

// ---------------------------------------------------------------- interstitials

TEST_F(AdFacade, InterstitialClosesWithSoundBackFirstAndRestartsTheClock) {
    int continued = 0;
    // Starts as true, so the check below fails if the callback never runs or runs while the sound
    // is still paused.
    bool pausedInCallback = true;
    NubrixManager::Instance()->PlayInterstitialAd("Claim", [&] {
        ++continued;
        pausedInCallback = eng::AudioListener::pause();
    });
    ASSERT_NE(NubrixAdManager::Instance()->overlay(), nullptr);
    EXPECT_TRUE(eng::AudioListener::pause());
    // Presses the button directly, without going through touch input, so the close does not depend
    // on where the button lies.
    NubrixAdManager::Instance()->overlay()->closeButton()->Press();  // closed by the player
    proc.StepFrames(2);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(pausedInCallback);
    EXPECT_EQ(InterstitiaUtil::BeginTime, Now());
    auto clicks = LinesOfKind("publisher");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["sort"], "Ad");
    EXPECT_EQ(clicks[0]["type"], "click");
    // The position is the name given to PlayInterstitialAd, which ties the click to its place in
    // the game.
    EXPECT_EQ(clicks[0]["position"], "Claim");
    EXPECT_EQ(clicks[0]["extra"], "");
    EXPECT_EQ(LinesOfKind("ad").back()["placement"], "local-interstitial");
}

TEST_F(AdFacade, InterstitialClosesByItselfHeadless) {
    int continued = 0;
    NubrixManager::Instance()->PlayInterstitialAd("BackHome", [&] { ++continued; });
    // Longer than the one second set for interstitials, with nobody pressing the close button.
    proc.StepSeconds(1.2f);
    EXPECT_EQ(continued, 1);
}

// Unlike a rewarded video, an interstitial runs its callback even when it fails, because the
// callback carries the game on and not a reward. The clock stays as it was, since no advert was
// seen.
TEST_F(AdFacade, FailedInterstitialStillContinuesWithoutTouchingTheClock) {
    ServiceConfig::Get().interstitialOutcome = "fail";
    int continued = 0;
    NubrixManager::Instance()->PlayInterstitialAd("Continue", [&] { ++continued; });
    EXPECT_FALSE(eng::AudioListener::pause());
    proc.StepFrames(2);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(InterstitiaUtil::BeginTime, begin);
}

TEST_F(AdFacade, InterstitialForAnUnknownPlacementFails) {
    std::vector<NubrixIntersitialStatus> got;
    // The id is not the configured interstitial placement, so the request ends in FAIL, again on a
    // frame and not inside the call.
    NubrixAdManager::Instance()->ShowInterstitial("other", [&](NubrixIntersitialStatus s) { got.push_back(s); }, "");
    proc.StepFrames(1);
    EXPECT_EQ(got, std::vector<NubrixIntersitialStatus>{NubrixIntersitialStatus::FAIL});
    EXPECT_TRUE(eng::Log::Contains("no interstitial placement 'other'"));
}

TEST_F(AdFacade, AdvertSurvivesASceneLoadUnderIt) {
    eng::SceneManager::RegisterBuilder("Elsewhere", [] {});
    int granted = 0;
    NubrixManager::Instance()->PlayRewardAd("Turntable", [&] { ++granted; });
    // The scene changes with the video still running. The overlay and its callback have to outlive
    // the old scene, or the player would lose the reward.
    eng::SceneManager::LoadScene("Elsewhere");
    proc.StepSeconds(1.5f);
    EXPECT_EQ(granted, 1);
}

// ---------------------------------------------------------------- analytics

TEST_F(ServicesTest, EveryKindOfEventIsOneJsonLine) {
    // Init writes the session line, which is why the six calls below make seven lines in all.
    NubrixManager::Instance()->Init();
    NubrixManager::Instance()->ImpressionLogEventByNubrix("Revive");
    // The four arguments land in sort, type, position and extra, in that order.
    NubrixAnalyticsManager::Instance()->LogEventByNubrix("Stage", "pass_level", "7", "");
    NubrixAnalyticsManager::Instance()->LogEventToken(ServiceConfig::EventToken("GamePlayed"));
    NubrixAnalyticsManager::Instance()->LogEvent("level", "enter", "3");
    SDKManager::GetInstance()->SetAnalytics("Enter_Level4_2");
    // outside text with quotes, a line break and a broken byte stays one valid line
    SDKManager::GetInstance()->SetAnalytics(std::string("name \"x\"\nnext \xff"));

    auto lines = AnalyticsLines();
    // Stops here if the count is off, as the fixed indexes below would read the wrong line or past
    // the end.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["kind"], "session");
    EXPECT_EQ(lines[0]["appKey"], "local-analytics");
    EXPECT_EQ(lines[1]["kind"], "publisher");
    EXPECT_EQ(lines[1]["type"], "impression");
    EXPECT_EQ(lines[1]["position"], "Revive");
    EXPECT_EQ(lines[2]["sort"], "Stage");
    EXPECT_EQ(lines[2]["position"], "7");
    EXPECT_EQ(lines[3]["kind"], "token");
    EXPECT_EQ(lines[3]["token"], ServiceConfig::EventToken("GamePlayed"));
    EXPECT_EQ(lines[4]["kind"], "event");
    EXPECT_EQ(lines[4]["logType"], "level");
    EXPECT_EQ(lines[4]["eventName"], "enter");
    EXPECT_EQ(lines[4]["label"], "3");
    EXPECT_EQ(lines[5]["kind"], "design");
    EXPECT_EQ(lines[5]["name"], "Enter_Level4_2");
    EXPECT_EQ(lines[5]["value"], 1.0);
    // The first 14 characters are all that comes before the broken byte. What stands in for that
    // byte is left open.
    EXPECT_EQ(lines[6]["name"].get<std::string>().substr(0, 14), "name \"x\"\nnext ");
    // No time passes in this test, so each line must carry the same stamp from the fake clock.
    for (auto& l : lines) EXPECT_EQ(l["time"], "2026-06-15 12:00:00");
}

// ---------------------------------------------------------------- vibration and singletons

struct Vibration {
    // The player's own setting, held in the profile.
    bool profileOn;
    // The SDK's switch, separate from the profile's; either one alone is enough to silence
    // VibrateOnce.
    bool available;
    int milliseconds;
    std::vector<int> once;  // what VibrateOnce asks of the vibrator
};
class SdkVibration : public ServicesTest, public ::testing::WithParamInterface<Vibration> {};

TEST_P(SdkVibration, VibrateOnceHonoursTheSwitches) {
    const Vibration& v = GetParam();
    PlayerSystem::IsVibrate = v.profileOn;
    SDKManager* sdk = SDKManager::GetInstance();
    sdk->SetVibrateAvailable(v.available);
    sdk->VibrateOnce(v.milliseconds);
    // Compares the whole list, so an extra request fails as well as a missing or wrong one.
    EXPECT_EQ(eng::SilentVibrator::Instance().requests(), v.once);
}

// With both switches on, 100 is passed through while 0 and -5 become the default length. With
// either switch off the list stays empty.
INSTANTIATE_TEST_SUITE_P(
    Switches, SdkVibration,
    ::testing::Values(Vibration{true, true, 100, {100}}, Vibration{true, true, 0, {eng::Vibrator::kDefaultMilliseconds}},
                      Vibration{true, true, -5, {eng::Vibrator::kDefaultMilliseconds}}, Vibration{false, true, 100, {}},
                      Vibration{true, false, 100, {}}));

TEST_F(ServicesTest, VibrationSwitchedOffStillLetsTheLongVibrationThrough) {
    PlayerSystem::IsVibrate = false;
    SDKManager* sdk = SDKManager::GetInstance();
    // Without a length the call obeys the profile's switch; with one, as below, it does not ask.
    sdk->Vibrate();
    EXPECT_TRUE(eng::SilentVibrator::Instance().requests().empty());
    sdk->Vibrate(2000);
    EXPECT_EQ(eng::SilentVibrator::Instance().requests(), std::vector<int>{2000});
}

TEST_F(ServicesTest, VibratorStateAndAbsenceAreLogged) {
    SDKManager* sdk = SDKManager::GetInstance();
    EXPECT_TRUE(sdk->vibrateAvailable());
    sdk->SetVibrateAvailable(false);
    EXPECT_TRUE(eng::Log::Contains("VibrateSystem State: False"));
    sdk->SetVibrateAvailable(true);
    EXPECT_TRUE(eng::Log::Contains("VibrateSystem State: True"));
    EXPECT_FALSE(sdk->HasVibrator());  // headless: no motor
    EXPECT_TRUE(eng::Log::Contains("VibrateSystem: Can't fint Vibrator on this platform."));
}

// The first GetInstance or Instance call makes the object and later ones return the same pointer,
// across scene loads too.
TEST_F(ServicesTest, PersistentSingletonsAreMadeOnceAndSurviveSceneLoads) {
    eng::SceneManager::RegisterBuilder("A", [] {});
    eng::SceneManager::RegisterBuilder("B", [] {});
    eng::SceneManager::LoadScene("A");
    proc.StepFrames(1);
    SDKManager* sdk = SDKManager::GetInstance();
    NubrixManager* nubrix = NubrixManager::Instance();
    EXPECT_EQ(SDKManager::GetInstance(), sdk);
    EXPECT_EQ(NubrixManager::Instance(), nubrix);
    EXPECT_EQ(sdk->gameObject()->name(), "SDKManager");
    EXPECT_EQ(nubrix->gameObject()->name(), "NubrixManager");
    eng::SceneManager::LoadScene("B");
    proc.StepFrames(1);
    // Reads the plain field, because GetInstance could make a new object and hide that the old one
    // was lost.
    EXPECT_EQ(SDKManager::Instance, sdk);
    EXPECT_EQ(NubrixManager::Instance(), nubrix);
    EXPECT_TRUE(sdk->gameObject()->IsPersistent());
    eng::Destroy(sdk->gameObject());
    // Destruction takes effect with the frame, and the field must then be cleared so that nobody
    // is handed a dead pointer.
    proc.StepFrames(1);
    EXPECT_EQ(SDKManager::Instance, nullptr);
}

TEST_F(ServicesTest, ProfileStartUpInitialisesTheFacadeThroughItsHook) {
    InstallAdFacade();
    // The profile code knows just the hook, so this one call has to bring up adverts, analytics
    // and the pacing clock.
    PlayerSystem::InitAdsHook();
    EXPECT_TRUE(NubrixAdManager::Instance()->IsInit());
    EXPECT_TRUE(NubrixAnalyticsManager::Instance()->IsInit());
    EXPECT_EQ(InterstitiaUtil::BeginTime, eng::Clock::Now());
    // The hook is static and would otherwise stay set for the tests that follow.
    PlayerSystem::InitAdsHook = nullptr;
}

}  // namespace
