// The ways out of a battle that may show an interstitial first (from stage 4, a minute after the
// last advert): the lobby loads only once it has gone, and the screen's own countdown waits for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/util/Clock.h"
#include "game/screens/ScreensFixture.h"
#include "game/ui/UIManager.h"

class InterstitialTest;

namespace {
struct WayOut {
    const char* adsKey;
    /// Brings the screen up; returns the button that leaves.
    std::function<std::string(InterstitialTest&)> reach;
};
}  // namespace

class InterstitialTest : public ScreensTest, public ::testing::WithParamInterface<WayOut> {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        PlayerSystem::SetStage(4);
        ServiceConfig::Get().interstitialSeconds = 2;
        ASSERT_TRUE(EnterBattle("1"));
    }

public:
    // what the cases do to bring their screen up
    bool Win() { return FightToSettlement(); }
    void Wait(float seconds) { game.StepSeconds(seconds); }
    bool WaitFor(const std::function<bool()>& done, int frames) { return StepUntil(done, frames); }
};

TEST_P(InterstitialTest, TheLobbyWaitsForTheInterstitial) {
    const std::string button = GetParam().reach(*this);
    ASSERT_FALSE(button.empty());
    eng::Clock::AdvanceFake(61);  // a minute since the last advert
    const size_t before = Analytics().size();
    ASSERT_TRUE(Tap(button));
    ASSERT_TRUE(Shown("NubrixAdOverlay")) << "the interstitial first";
    EXPECT_FALSE(InLobby());
    std::vector<std::string> sent = Sent(before);
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::string("publisher Ad/click/") + GetParam().adsKey), sent.end());
    game.StepSeconds(1.5f);
    EXPECT_FALSE(InLobby()) << "still showing";
    EXPECT_TRUE(StepUntil(InLobby, 120)) << "the lobby once it has closed";
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, InterstitialTest,
    ::testing::Values(
        WayOut{"Claim",
               [](InterstitialTest& t) {
                   if (!t.Win()) return std::string();
                   t.WaitFor([] { return eng::GameObject::Find("Canvas/SettlementPanel/ClaimButton") != nullptr; }, 180);
                   return std::string("Canvas/SettlementPanel/ClaimButton");
               }},
        WayOut{"Continue",
               [](InterstitialTest& t) {
                   UIManager::ShowPanel("ResurgencePanel");  // the hero fell
                   t.Wait(3.2f);
                   return std::string("Canvas/ResurgencePanel/GiveUpButton");
               }},
        WayOut{"BackHome",
               [](InterstitialTest& t) {
                   UIManager::ShowPanel("LeaveHuntPanel");  // the back button asked
                   t.Wait(0.1f);
                   return std::string("Canvas/LeaveHuntPanel/YesButton");
               }}),
    [](const ::testing::TestParamInfo<WayOut>& i) { return std::string(i.param.adsKey); });

// Without a video ready the revive button does nothing and the countdown runs on.
TEST_F(ScreensTest, WithoutAVideoTheReviveCountdownRunsOn) {
    ServiceConfig::Get().videoReady = false;
    ASSERT_TRUE(EnterBattle("1"));
    UIManager::ShowPanel("ResurgencePanel");
    game.StepSeconds(2);
    ASSERT_TRUE(Tap("Canvas/ResurgencePanel/ResurgenceButton"));
    EXPECT_FALSE(Shown("NubrixAdOverlay"));
    EXPECT_NEAR(FramesUntil(InLobby, 600), 8 * 60 - 2, 2);
}
