// The barbecue scene played through its screen: grills that turn meat into gold over real time.
#include <filesystem>
#include <string>
#include <vector>

#include "BarbecueFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/TestTempDir.h"
#include "game/audio/AudioManager.h"
#include "game/barbecue/BarbecuePlayer.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/services/NubrixAdManager.h"

using barbecue::Piles;

namespace {

// One level whose batch takes 4909 s, worth 25 gold x 1.5 and 10 experience; one stage costing 5 meat.
constexpr const char* kLongLevel = R"([{"ID": 1, "Level": 1, "NeedExp": 100, "Exp": 10, "Gold": 25, "Time": 4909}])";
constexpr const char* kOneStage = R"([{"ID": 1, "Meat": 5, "Level": 0, "GoldMultiplier": 1.5}])";

std::vector<std::string> FigureStates() {
    std::vector<std::string> out;
    for (int i = 1; i <= 6; ++i)
        if (eng::GameObject* g = eng::GameObject::Find("Player" + std::to_string(i) + "/Player"))
            out.push_back(g->GetComponent<eng::Animator>()->GetCurrentStateName());
    return out;
}
bool AllIn(const std::vector<std::string>& states, const std::string& prefix) {
    for (const auto& s : states)
        if (s.rfind(prefix, 0) != 0) return false;
    return states.size() == 6;
}
/// Whether the scene shows grill i (1 to 4); hidden ones are roots no name search finds.
bool GrillShows(int i) {
    for (eng::GameObject* r : eng::GameObject::Roots())
        if (r->name() == "Barbecue" + std::to_string(i)) return r->activeSelf();
    return false;
}
int PlayingEffects(const std::string& name) {
    eng::GameObject* audio = eng::GameObject::Find("AudioManager");
    int n = 0;
    if (audio)
        for (eng::Transform* c : audio->transform()->children()) n += c->name() == name;
    return n;
}

TEST_F(BarbecueTest, AGrillStartsIsSpedUpOnceFinishesAndPays) {
    UseGrillTables(kLongLevel, kOneStage);
    Open();
    EXPECT_TRUE(Shows("GetMeatButton"));
    EXPECT_FALSE(Shows("SpeedUpButton"));
    EXPECT_EQ(Text("CountdownSlider/Countdown"), "00:00:00");
    EXPECT_EQ(Text("MeatCount"), "x0");
    EXPECT_TRUE(AllIn(FigureStates(), "Sad")) << "nothing grills";

    ASSERT_TRUE(TapScreen("GetMeatButton"));
    WatchVideo();  // one batch's worth of meat, which starts it at once
    EXPECT_EQ(PlayerSystem::GetMeat(), 0);
    EXPECT_TRUE(PlayerSystem::GetIsHaveBarbecue());
    EXPECT_TRUE(Shows("SpeedUpButton"));
    EXPECT_FALSE(Shows("GetMeatButton"));
    EXPECT_TRUE(AllIn(FigureStates(), "Dance"));
    EXPECT_EQ(AudioManager::GetInstance()->GetBGMName(), "BarbecueFire");

    Later(1000);
    EXPECT_EQ(Text("CountdownSlider/Countdown"), "01:05:09");
    Later(2909);
    EXPECT_EQ(Text("CountdownSlider/Countdown"), "00:16:40");
    ASSERT_TRUE(TapScreen("SpeedUpButton"));
    WatchVideo();
    EXPECT_EQ(Text("CountdownSlider/Countdown"), "00:03:20") << "a fifth of the 1000 s left";
    EXPECT_EQ(Text("SpeedUpButton/Text"), "5x Speed");
    EXPECT_TRUE(Shows("SpeedUpButton/FiveTimes"));
    EXPECT_FALSE(Shows("SpeedUpButton/Video"));
    EXPECT_EQ(PlayerSystem::GetDailyMission(Define::DailyMissionType::SpeedupGrill5Times), 1);

    ASSERT_TRUE(TapScreen("SpeedUpButton"));  // once per batch: no second video
    EXPECT_EQ(NubrixAdManager::Instance()->overlay(), nullptr);

    Later(199);
    EXPECT_EQ(PlayerSystem::GetBarbecueGold(), 0);
    Later(1);
    EXPECT_EQ(PlayerSystem::GetBarbecueGold(), 38) << "25 x 1.5 = 37.5, halves to even";
    EXPECT_EQ(PlayerSystem::GetGrillExp(), 10);
    EXPECT_EQ(PlayerSystem::GetDailyMission(Define::DailyMissionType::Grill5Times), 1);
    EXPECT_FALSE(PlayerSystem::GetIsSpeedUp());
    EXPECT_EQ(Text("CountdownSlider/Countdown"), "00:00:00");
    EXPECT_TRUE(Shows("GetMeatButton")) << "the meat is gone";
    EXPECT_EQ(Piles().size(), 6u);
    game.Step(1);
    EXPECT_TRUE(Shows("HookButton/RedPoint")) << "gold waits";
    EXPECT_TRUE(AllIn(FigureStates(), "Sad"));
    game.StepSeconds(1.2f);
    EXPECT_EQ(AudioManager::GetInstance()->GetBGMName(), "") << "the fire's music has faded out";
}

// A level-up can make batches longer than the one that just burned; with the meat gone nothing
// burns, and neither the screen's clock nor a later opening may pay for a batch again.
TEST_F(BarbecueTest, NoBatchIsPaidAfterALevelUpWithTheMeatGone) {
    UseGrillTables(R"([{"ID": 1, "Level": 1, "NeedExp": 10, "Exp": 10, "Gold": 25, "Time": 600},
                       {"ID": 2, "Level": 2, "NeedExp": 20, "Exp": 5, "Gold": 15, "Time": 3600}])",
                   kOneStage);
    Open();
    ASSERT_TRUE(TapScreen("GetMeatButton"));
    WatchVideo();
    Later(600);
    ASSERT_EQ(PlayerSystem::GetBarbecueGold(), 38);
    ASSERT_EQ(PlayerSystem::GetGrillLevel(), 2);
    EXPECT_EQ(Text("Level"), "Lv.2/2");
    for (long long step : {1000LL, 2000LL, 3600LL}) {
        Later(step);
        EXPECT_EQ(Text("CountdownSlider/Countdown"), "00:00:00") << step;
    }
    Open();  // laid out anew
    Later(86400);
    EXPECT_EQ(PlayerSystem::GetBarbecueGold(), 38);
    EXPECT_EQ(PlayerSystem::GetGrillExp(), 10);
    EXPECT_EQ(PlayerSystem::GetDailyMission(Define::DailyMissionType::Grill5Times), 1);
}

TEST_F(BarbecueTest, ASpeedUpRewardArrivingAfterTheBatchEndedDoesNothing) {
    UseGrillTables(kLongLevel, kOneStage);
    Open();
    ASSERT_TRUE(TapScreen("GetMeatButton"));
    WatchVideo();
    Later(4900);
    ASSERT_TRUE(TapScreen("SpeedUpButton"));
    Later(20);  // the batch ends while the video plays
    ASSERT_EQ(PlayerSystem::GetBarbecueGold(), 38);
    WatchVideo();
    EXPECT_FALSE(PlayerSystem::GetIsSpeedUp());
    EXPECT_EQ(PlayerSystem::GetDailyMission(Define::DailyMissionType::SpeedupGrill5Times), 0);
}

// 120 gold on the ground and 1000 in hand: the counter shows 1000 until 2 s, counts to 1120 in the
// next second, and one tap makes one sound and one count-up however many piles lie about.
TEST_F(BarbecueTest, OneTapCollectsAllTheGoldOnceAndTheCounterCountsUp) {
    UseGrillTables(R"([{"ID": 1, "Level": 1, "NeedExp": 100, "Exp": 10, "Gold": 40, "Time": 60}])",
                   R"([{"ID": 1, "Meat": 5, "Level": 0, "GoldMultiplier": 3.0}])");
    PlayerSystem::SetGold(1000);  // a player who has saved up 1000
    Open();
    ASSERT_TRUE(TapScreen("GetMeatButton"));
    WatchVideo();
    Later(60);
    ASSERT_EQ(PlayerSystem::GetBarbecueGold(), 120);
    ASSERT_EQ(Piles().size(), 6u);

    TapWorld({0, 0, -9});  // the ground in front of the grills
    EXPECT_EQ(PlayerSystem::GetBarbecueGold(), 120) << "a tap beside the piles collects nothing";

    int collects = 0;
    PlayerSystem::EventCollectGold.Add([&] { ++collects; });
    ASSERT_TRUE(TapAPile());
    EXPECT_EQ(collects, 1) << "one collection for one tap, not one per pile";
    EXPECT_EQ(PlayerSystem::GetGold(), 1120);
    EXPECT_EQ(PlayerSystem::GetBarbecueGold(), 0);
    EXPECT_FALSE(Shows("HookButton/RedPoint"));
    EXPECT_TRUE(Piles().empty()) << "every pile flies to the counter";
    EXPECT_TRUE(AllIn(FigureStates(), "Cheer"));

    // the tap's frames are past; follow the counter frame by frame from here
    std::vector<int> shown;
    int sounds = 0;
    for (int frame = 2; frame <= 4 * 60; ++frame) {
        game.Step(1);
        shown.push_back(std::stoi(Text("Gold/Text")));
        sounds = std::max(sounds, PlayingEffects("Gold"));
    }
    EXPECT_EQ(sounds, 1) << "one coin sound for one tap";
    const size_t at2s = 2 * 60 - 2, at3s = 3 * 60 - 2;
    for (size_t i = 0; i < at2s - 1; ++i) ASSERT_EQ(shown[i], 1000) << "frame " << i + 2;
    for (size_t i = at2s; i < shown.size(); ++i) ASSERT_GE(shown[i], shown[i - 1]) << "frame " << i + 2;
    EXPECT_GT(shown[at2s + 30], 1000);
    EXPECT_LT(shown[at2s + 30], 1120);
    EXPECT_EQ(shown[at3s + 1], 1120);
    EXPECT_EQ(shown.back(), 1120);
    EXPECT_TRUE(AllIn(FigureStates(), "Idle")) << "four cheers, then they stand";

    // the next batch lays out piles again, spinning
    ASSERT_TRUE(TapScreen("GetMeatButton"));
    WatchVideo();
    Later(60);
    ASSERT_EQ(Piles().size(), 6u);
    const float angle = Piles()[0]->angle;
    game.Step(30);
    EXPECT_NEAR(Piles()[0]->angle - angle, 5.0f, 0.2f) << "ten degrees a second";
}

TEST_F(BarbecueTest, TheNextStageOpensWhenItsLevelIsReached) {
    Open();  // the shipped stages: each asks only that the one before it is reached
    for (int stage = 1; stage <= 3; ++stage) {
        ASSERT_TRUE(Shows("NextStageButton")) << stage;
        EXPECT_FALSE(Shows("ExpSlider"));
        ASSERT_TRUE(TapScreen("NextStageButton"));
        EXPECT_EQ(PlayerSystem::GetGrillStageLevel(), stage + 1);
    }
    EXPECT_FALSE(Shows("NextStageButton")) << "no stage after the fourth";
    EXPECT_TRUE(Shows("ExpSlider"));
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(GrillShows(i)) << i;

    UseGrillTables(kLongLevel, R"([{"ID": 1, "Meat": 5, "Level": 0, "GoldMultiplier": 1},
                                   {"ID": 2, "Meat": 5, "Level": 2, "GoldMultiplier": 1},
                                   {"ID": 3, "Meat": 5, "Level": 1, "GoldMultiplier": 1}])");
    PlayerSystem::SetGrillStageLevel(1);
    Open();
    ASSERT_TRUE(Shows("NextStageButton"));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(GrillShows(i), i == 1) << i;
    ASSERT_TRUE(TapScreen("NextStageButton"));
    EXPECT_EQ(PlayerSystem::GetGrillStageLevel(), 1) << "stage 2 asks for stage 2";
}

// While the next-stage button shows, the button and the level text blink; laying the screen out
// again (a reward, a finished batch) must not start another pair of endless loops each time.
TEST_F(BarbecueTest, LayingOutAgainStartsNoMoreBlinking) {
    UseGrillTables(R"([{"ID": 1, "Level": 1, "NeedExp": 100, "Exp": 10, "Gold": 40, "Time": 60}])",
                   R"([{"ID": 1, "Meat": 5, "Level": 0, "GoldMultiplier": 1}, {"ID": 2, "Meat": 5, "Level": 1, "GoldMultiplier": 1}])");
    Open();
    ASSERT_TRUE(Shows("NextStageButton"));
    game.StepSeconds(1);
    const int tweens = eng::DOTween::ActiveCount();
    for (int batch = 0; batch < 3; ++batch) {
        ASSERT_TRUE(TapScreen("GetMeatButton"));
        WatchVideo();
        Later(60);
        game.StepSeconds(1);  // the press animation is over
        EXPECT_EQ(eng::DOTween::ActiveCount(), tweens) << batch;
    }
}

// The game is closed with a sped-up batch burning and started again two days later.
TEST(BarbecueRestart, TheGrillAndItsGoldOutliveTheGameAndTimeAwayCounts) {
    testutil::TempDir dir;
    app::Scenario::Options first;
    first.dataDir = dir.Path();
    {
        app::Scenario game(first);
        PlayerSystem::SetMeat(10);  // two batches' worth, from earlier hunts
        ASSERT_TRUE(barbecue::Open(game));
        ASSERT_TRUE(PlayerSystem::GetIsHaveBarbecue());
        EXPECT_EQ(PlayerSystem::GetMeat(), 5);
        ASSERT_TRUE(game.Tap(barbecue::Screen + "SpeedUpButton"));
        game.StepSeconds(ServiceConfig::Get().videoSeconds + 0.3f);
        ASSERT_TRUE(PlayerSystem::GetIsSpeedUp());
    }
    app::Scenario::Options twoDaysLater = first;
    twoDaysLater.now = first.now.AddSeconds(2 * 86400);
    {
        app::Scenario game(twoDaysLater);
        ASSERT_TRUE(barbecue::Open(game));
        EXPECT_EQ(PlayerSystem::GetBarbecueGold(), 40) << "one batch for the time away, not one per minute";
        EXPECT_EQ(PlayerSystem::GetGrillExp(), 10);
        EXPECT_EQ(PlayerSystem::GetMeat(), 0) << "the next batch started";
        EXPECT_EQ(PlayerSystem::GetLastBarbecueTime(), twoDaysLater.now) << "from the opening, not from the last end";
        EXPECT_EQ(game.Text(barbecue::Screen + "CountdownSlider/Countdown"), "00:01:00");
        EXPECT_FALSE(PlayerSystem::GetIsSpeedUp()) << "the new batch may be sped up again";
        EXPECT_EQ(game.Text(barbecue::Screen + "SpeedUpButton/Text"), "Speed Up");
        EXPECT_EQ(Piles().size(), 6u);
    }
    {
        app::Scenario game(twoDaysLater);
        EXPECT_EQ(PlayerSystem::Gold, 0);
        EXPECT_EQ(PlayerSystem::BarbecueGold, 40);
        EXPECT_TRUE(PlayerSystem::IsHaveBarbecue);
        EXPECT_EQ(PlayerSystem::LastBarbecueTime, twoDaysLater.now);
        EXPECT_EQ(PlayerSystem::GrillExp, 10);
    }
}

// The advert outlives the scene under it; its reward must not reach a screen that is gone.
TEST_F(BarbecueTest, AVideoThatEndsAfterTheSceneIsGoneGivesNothing) {
    Open();
    ASSERT_TRUE(TapScreen("GetMeatButton"));
    eng::SceneManager::LoadScene("Main");  // the game moves on while the video plays
    WatchVideo();
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(PlayerSystem::GetMeat(), 0);
    EXPECT_FALSE(PlayerSystem::GetIsHaveBarbecue());
}

struct TabCase {
    const char* tab;
    Define::ButtonType opens;
    const char* lobbyShows;  // what the lobby shows on that tab
};
class BarbecueTabs : public BarbecueTest, public ::testing::WithParamInterface<TabCase> {};

// The lobby's hook tab opens the barbecue on its own tab; the barbecue's tabs lead back to the
// lobby on the tab tapped, the grill burning on.
TEST_P(BarbecueTabs, TheLobbysHookTabOpensTheBarbecueAndItsTabsLeadBack) {
    UseGrillTables(kLongLevel, kOneStage);
    ASSERT_TRUE(game.LoadScene("Main"));
    game.Step(2);
    ASSERT_TRUE(Tap("Canvas/MainPanel/HookButton"));
    game.Step(1);  // the barbecue opens its screen on its first frame
    ASSERT_EQ(eng::SceneManager::ActiveSceneName(), "Barbecue");
    ASSERT_TRUE(Shows("HookButton"));
    EXPECT_EQ(eng::GameObject::Find(barbecue::Screen + "HookButton")->GetComponent<eng::Image>()->sprite->name, "Frame1");
    ASSERT_TRUE(TapScreen("GetMeatButton"));
    WatchVideo();
    ASSERT_EQ(AudioManager::GetInstance()->GetBGMName(), "BarbecueFire");
    ASSERT_TRUE(TapScreen("HookButton"));  // this screen's own tab
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Barbecue");
    EXPECT_EQ(PlayerSystem::ButtonType, Define::ButtonType::Hook);

    ASSERT_TRUE(TapScreen(GetParam().tab));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Main");
    game.Step(2);  // the lobby lays itself out
    EXPECT_EQ(PlayerSystem::ButtonType, GetParam().opens);
    const std::string lobby = "Canvas/MainPanel/";
    EXPECT_EQ(eng::GameObject::Find(lobby + GetParam().tab)->GetComponent<eng::Image>()->sprite->name, "Frame1");
    EXPECT_NE(eng::GameObject::Find(lobby + GetParam().lobbyShows), nullptr) << GetParam().lobbyShows;
    EXPECT_TRUE(PlayerSystem::GetIsHaveBarbecue()) << "the batch burns on";
    game.StepSeconds(1.2f);
    EXPECT_EQ(AudioManager::GetInstance()->GetBGMName(), "") << "the fire's music has faded out";
    ASSERT_TRUE(Tap(lobby + "HookButton"));  // and round again
    game.Step(1);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Barbecue");
    EXPECT_EQ(Text("CountdownSlider/Countdown"), "01:21:49") << "the batch started in the barbecue";
}

INSTANTIATE_TEST_SUITE_P(Tabs, BarbecueTabs,
                         ::testing::Values(TabCase{"WeaponsButton", Define::ButtonType::Weapons, "WeaponPanel/UpgradeButton"},
                                           TabCase{"GameLandButton", Define::ButtonType::GameLand, "EnergyButton"}));

struct LanguageCase {
    const char* language;
    const char* title;
    const char* getMeat;
    float buttonWidth;
};
class BarbecueLanguages : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(BarbecueLanguages, TextsAndButtonsFollowTheLanguage) {
    app::Scenario::Options o;
    o.language = GetParam().language;
    app::Scenario game(o);
    ASSERT_TRUE(barbecue::Open(game));
    const std::string& screen = barbecue::Screen;
    EXPECT_EQ(game.Text(screen + "Title"), GetParam().title);
    EXPECT_EQ(game.Text(screen + "GetMeatButton/Text"), GetParam().getMeat);
    EXPECT_EQ(game.Text(screen + "Level"), GlobalConfig::GetLanguageText(9) + "1/12");
    auto* button = eng::RectTransform::Of(eng::GameObject::Find(screen + "GetMeatButton"));
    EXPECT_FLOAT_EQ(button->sizeDelta().x, GetParam().buttonWidth);
}

INSTANTIATE_TEST_SUITE_P(Languages, BarbecueLanguages,
                         ::testing::Values(LanguageCase{"en_US", "BBQ Party", "Get Meat", 240},
                                           LanguageCase{"zh_CN", "烧烤派对", "获取肉", 201}));

}  // namespace
