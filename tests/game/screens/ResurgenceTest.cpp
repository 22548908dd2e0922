// The revive screen a fallen hero opens: the countdown to the lobby, give-up, the revive video, and
// videos whose screen is gone by the time they end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/data/GlobalConfig.h"
#include "game/heroes/BasePlayer.h"
#include "game/screens/ScreensFixture.h"
#include "game/ui/UIManager.h"

using namespace eng;

namespace {
const std::string kRevive = "Canvas/ResurgencePanel";
std::string At(const std::string& child) { return kRevive + "/" + child; }
}  // namespace

class ResurgenceTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ASSERT_TRUE(EnterBattle("1"));
        game.StepSeconds(5);  // the first wave is out
        PlayerSystem::EventResurgence.Add([this] { ++revived; });
    }
    /// The hero's health reached 0: it asks for the revive screen.
    void HeroFalls() {
        UIManager::ShowPanel("ResurgencePanel");
        game.Step(1);
    }
    int revived = 0;
};

// Ten seconds without a tap lose the battle: the lobby loads 600 frames after the screen opened.
TEST_F(ResurgenceTest, TheCountdownEndsTheBattleAfterTenSeconds) {
    const size_t before = Analytics().size();
    UIManager::ShowPanel("ResurgencePanel");
    EXPECT_EQ(game.Text(At("Countdown")), "10");
    EXPECT_EQ(Sent(before), (std::vector<std::string>{"token ReviveShown", "publisher Ad/impression/Revive",
                                                      "publisher Stage/fail_level/1", "token GamePlayed",
                                                      "design fail_level", "design Failed_Level1_1", "design Failed_Level1",
                                                      "design Failed_Level1_Weapon_1"}));
    std::vector<std::string> shown;
    const int frames = FramesUntil(
        [&] {
            if (InLobby()) return true;
            if (shown.empty() || shown.back() != game.Text(At("Countdown"))) shown.push_back(game.Text(At("Countdown")));
            return false;
        },
        700);
    EXPECT_NEAR(frames, 600, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(revived, 0);
}

// Give-up comes after three seconds and leaves at once; a second death in the battle shows it at once.
TEST_F(ResurgenceTest, GiveUpShowsAfterThreeSecondsAndLeaves) {
    HeroFalls();
    EXPECT_FALSE(game.Tap(At("GiveUpButton")));
    EXPECT_NEAR(FramesUntil([] { return Shown(At("GiveUpButton")); }, 300), 179, 2);
    ASSERT_TRUE(Tap(At("ResurgenceButton")));
    ASSERT_TRUE(StepUntil([&] { return revived == 1; }, 120));
    EXPECT_FALSE(Shown(kRevive));

    HeroFalls();
    EXPECT_TRUE(Shown(At("GiveUpButton"))) << "its clock runs from the first death of the battle";
    EXPECT_EQ(game.Text(At("Countdown")), "10") << "the countdown starts again";
    PlayerSystem::IsRotate = true;
    const size_t before = Analytics().size();
    ASSERT_TRUE(Tap(At("GiveUpButton")));
    EXPECT_TRUE(InLobby()) << "stage 1: no interstitial";
    EXPECT_FALSE(PlayerSystem::IsRotate);
    EXPECT_EQ(Sent(before), std::vector<std::string>{"design Level_Qui"});
}

// A revive by video gets the hero up once and closes the screen; the countdown waits while the video
// plays, so the lobby cannot load under it.
TEST_F(ResurgenceTest, ARevivingVideoStopsTheCountdownAndRevivesOnce) {
    HeroFalls();
    game.StepSeconds(9.5f);
    ASSERT_EQ(game.Text(At("Countdown")), "0") << "half a second left";
    const size_t before = Analytics().size();
    ASSERT_TRUE(Tap(At("ResurgenceButton")));
    ASSERT_TRUE(Shown("NubrixAdOverlay"));
    game.StepSeconds(0.9f);
    EXPECT_FALSE(InLobby()) << "the video holds the countdown";
    ASSERT_TRUE(StepUntil([&] { return revived > 0; }, 120));
    game.StepSeconds(1);
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(Shown(kRevive));
    EXPECT_FALSE(InLobby());
    std::vector<std::string> sent = Sent(before);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "token ReviveEarned"), sent.end());
    // stage 1, and the wave the party has reached by now
    const std::string design = "design Revive_Level1_" + std::to_string(PlayerSystem::Wave);
    EXPECT_NE(std::find(sent.begin(), sent.end(), design), sent.end());
}

// A video closed early gives nothing; the countdown goes on from where it waited.
TEST_F(ResurgenceTest, AVideoClosedEarlyRevivesNothingAndTheCountdownGoesOn) {
    HeroFalls();
    game.StepSeconds(4);
    ASSERT_TRUE(Tap(At("ResurgenceButton")));
    game.StepSeconds(0.3f);
    ASSERT_TRUE(Tap("NubrixAdOverlay/CloseButton"));
    EXPECT_EQ(game.Text(At("Countdown")), "6");
    EXPECT_NEAR(FramesUntil(InLobby, 600), 6 * 60, 3);
    EXPECT_EQ(revived, 0);
}

// A video that ends after its screen and scene are gone: its reward is dropped, nothing is touched.
TEST_F(ResurgenceTest, AVideoEndingAfterItsSceneIsGoneIsDropped) {
    HeroFalls();
    ASSERT_TRUE(Tap(At("ResurgenceButton")));
    SceneManager::LoadScene("Main");  // the battle goes while the video plays
    game.Step(1);
    ASSERT_TRUE(InLobby());
    ASSERT_TRUE(Shown("NubrixAdOverlay")) << "the advert outlives the scene";
    game.StepSeconds(2);
    EXPECT_FALSE(Shown("NubrixAdOverlay"));
    EXPECT_EQ(revived, 0);
}

// The same for the double reward: the lobby is there before the video ends, and nothing doubles.
TEST_F(ScreensTest, ADoubleRewardEndingAfterItsSceneIsGoneIsDropped) {
    ASSERT_TRUE(EnterBattle("1"));
    ASSERT_TRUE(FightToSettlement());
    const int gold = PlayerSystem::GetGold();
    ASSERT_TRUE(Tap("Canvas/SettlementPanel/DoubleRewardButton"));
    SceneManager::LoadScene("Main");
    game.StepSeconds(2);
    EXPECT_TRUE(InLobby());
    EXPECT_EQ(PlayerSystem::GetGold(), gold);
}

// The real hero, brought down by a monster's blow (as the monsters deliver it, through the hub):
// it opens the revive screen itself, and the lobby loads 600 frames later; or a video gets it up
// with full health.
class FallenHeroTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ASSERT_TRUE(EnterBattle("1"));
        ASSERT_TRUE(StepUntil([] { return PlayerSystem::IsStartBattle; }, 120));
        game.StepSeconds(1);
        hero = PlayerSystem::GetPlayer();
        ASSERT_NE(hero, nullptr);
        PlayerSystem::OnPlayerAttacked(hero, GlobalConfig::GetSkillReference(12071), 100000);
        ASSERT_TRUE(StepUntil([] { return Shown(kRevive); }, 10 * 60)) << "the fallen hero opens the revive screen";
    }
    BasePlayer* hero = nullptr;
};

TEST_F(FallenHeroTest, TheBattleEndsOnTheCountdown) {
    EXPECT_TRUE(hero->isDead);
    EXPECT_EQ(game.Text("Canvas/GamePanel/PlayerHpSlider/Hp"), "0/" + std::to_string(hero->hp));
    EXPECT_NEAR(FramesUntil(InLobby, 700), 600, 1);
}

TEST_F(FallenHeroTest, AReviveByVideoGetsTheHeroUp) {
    ASSERT_TRUE(Tap(At("ResurgenceButton")));
    ASSERT_TRUE(StepUntil([&] { return !hero->isDead; }, 240)) << "the video's reward revives the hero";
    EXPECT_FALSE(Shown(kRevive));
    EXPECT_EQ(hero->currentHp, static_cast<float>(hero->hp));
    EXPECT_EQ(game.Text("Canvas/GamePanel/PlayerHpSlider/Hp"), std::to_string(hero->hp) + "/" + std::to_string(hero->hp));
    game.StepSeconds(11);
    EXPECT_FALSE(InLobby()) << "no countdown left behind";
}
