// The lobby through its screen: what a new profile sees, the upgrade cards' looks and purchases,
// starting a battle, the tabs, the drawer, renaming, red points and the grill kept burning.
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "game/data/ConfigRecords.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/MainPlayer.h"
#include "game/screens/DeveloperPanel.h"
#include "game/screens/LobbyFixture.h"
#include "game/screens/MainPanel.h"
#include "game/screens/ScreenParts.h"

using eng::Color;

namespace {

using Saved = LobbyTest::Saved;

bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}
using screens::Rgb;
std::string Card(const std::string& card, const std::string& part = "") {
    return "Canvas/MainPanel/" + card + (part.empty() ? "" : "/" + part);
}

// ---------------------------------------------------------------- a new profile

struct FirstLook {
    const char* language;
    const char* theme;
    const char* start;
    const char* tabs[3];
    const char* level;
};

class NewProfileLobby : public LobbyTest, public ::testing::WithParamInterface<FirstLook> {};

TEST_P(NewProfileLobby, ShowsStageOneItsBackdropAndGrayCards) {
    const FirstLook& want = GetParam();
    OpenLobby(Opts({2026, 6, 15, 12, 0, 0}, want.language));
    EXPECT_EQ(game().Text(Lobby("Gold/Text")), "0");
    EXPECT_EQ(game().Text(Lobby("Scene/ThemeName")), want.theme);
    EXPECT_EQ(game().Text(Lobby("TaptoStartButton/Text")), want.start);
    EXPECT_EQ(game().Text(Lobby("WeaponsButton/Text")), want.tabs[0]);
    EXPECT_EQ(game().Text(Lobby("GameLandButton/Text")), want.tabs[1]);
    EXPECT_EQ(game().Text(Lobby("HookButton/Text")), want.tabs[2]);

    // the first of five dots is the current stage, the others lie ahead
    for (int i = 0; i < 5; ++i) {
        auto* dot = Get<eng::Image>(Lobby("Scene/Stages/" + std::to_string(i)));
        ASSERT_NE(dot, nullptr);
        EXPECT_TRUE(Near(dot->color, i == 0 ? Rgb(255, 201, 14) : Color::White())) << i;
        EXPECT_EQ(dot->rectTransform()->sizeDelta().y, i == 0 ? 80 : 50) << i;
        EXPECT_EQ(dot->transform()->localPosition().y, i == 0 ? 14 : 0) << i;
    }
    EXPECT_TRUE(Active(Lobby("Scene/NextScene")));
    // the jungle backdrop in its three-colour light
    EXPECT_TRUE(Active("Scene1"));
    for (const char* other : {"Scene2", "Scene3", "Scene4", "Scene5"}) EXPECT_FALSE(Active(other)) << other;
    EXPECT_EQ(eng::RenderSettings::ambientMode, eng::AmbientMode::Trilight);
    EXPECT_TRUE(Near(eng::RenderSettings::ambientSkyColor, Rgb(241, 198, 126)));
    EXPECT_TRUE(Near(eng::RenderSettings::ambientGroundColor, Rgb(53, 0, 154)));

    // no gold and no battle yet: every card gray, its price in gray, no video offered
    for (const char* card : {"EnergyButton", "DamageButton", "OfflineButton"}) {
        SCOPED_TRACE(card);
        EXPECT_EQ(game().Text(Card(card, "Level")), want.level);
        EXPECT_TRUE(Near(Get<eng::Text>(Card(card, "Title"))->color, Rgb(128, 128, 128)));
        EXPECT_NE(Get<eng::Image>(Card(card))->material(), nullptr);
        EXPECT_FALSE(Active(Card(card, "Video")));
        EXPECT_TRUE(Active(Card(card, "GoldIcon")));
    }
    EXPECT_EQ(game().Text(Card("EnergyButton", "Gold")), "90");
    EXPECT_EQ(game().Text(Card("DamageButton", "Gold")), "100");
    EXPECT_EQ(game().Text(Card("OfflineButton", "Gold")), "120");
    // one weapon: no wheel; the daily and sign-in screens are not reachable
    EXPECT_FALSE(Active(Lobby("Dial")));
    EXPECT_FALSE(Active(Lobby("DailyMissionButton")));
    EXPECT_FALSE(Active(Lobby("SignButton")));
    EXPECT_FALSE(Active(Lobby("GMConfigButton")));
    // the hero figure in the default skin, holding its bow
    ASSERT_TRUE(Active("Player"));
    EXPECT_NE(eng::GameObject::Find("Player")->transform()->Find(std::string(MainPlayer::LeftHandPath) + "/Bow"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, NewProfileLobby,
                         ::testing::Values(FirstLook{"en_US", "1.Jungle Gate", "Tap to Start", {"Weapons", "Hunt", "Barbecue"}, "Lv.1"},
                                           FirstLook{"zh_CN", "1.丛林入口", "点击开始", {"武器", "狩猎", "烧烤"}, "等级1"}));

// ---------------------------------------------------------------- the cards

struct CardCase {
    const char* what;
    Saved saved;
    const char* card;
    // the look
    bool video, goldIcon, gray;
    const char* price;
    // a tap on it (a video is watched to its end)
    int goldAfter;
    const char* levelKey;
    int levelAfter;
};

class UpgradeCards : public LobbyTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(UpgradeCards, LookAndBuy) {
    const CardCase& c = GetParam();
    SaveProfile(c.saved);
    OpenLobby();
    EXPECT_EQ(Active(Card(c.card, "Video")), c.video);
    EXPECT_EQ(Active(Card(c.card, "GoldIcon")), c.goldIcon);
    EXPECT_EQ(Get<eng::Image>(Card(c.card))->material() != nullptr, c.gray);
    EXPECT_EQ(game().Text(Card(c.card, "Gold")), c.price);
    ASSERT_TRUE(Tap(Card(c.card)));
    WatchVideo();
    EXPECT_EQ(PlayerSystem::Gold, c.goldAfter);
    EXPECT_EQ(Stored("Gold"), c.goldAfter);
    EXPECT_EQ(Stored(c.levelKey), c.levelAfter);
    EXPECT_EQ(game().Text(Lobby("Gold/Text")), std::to_string(c.goldAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Looks, UpgradeCards,
    ::testing::Values(
        // exactly the price: bought, nothing left
        CardCase{"affordable", {{"Gold", 90}}, "EnergyButton", false, true, false, "90", 0, "EnergyLevel", 2},
        // too little gold after a first battle: a video raises the level and takes no gold
        CardCase{"video", {{"Gold", 50}, {"IsEnterGameLand", 1}}, "DamageButton", true, false, false, "Free", 50, "DamageLevel", 2},
        // too little gold before any battle: gray, and a tap does nothing
        CardCase{"gray", {{"Gold", 119}}, "OfflineButton", false, true, true, "120", 119, "OfflineLevel", 1},
        // the top level: "MAX", no badge, no coin, and a tap does nothing
        CardCase{"maximum", {{"Gold", 100000}, {"EnergyLevel", 30}}, "EnergyButton", false, false, false, "MAX", 100000,
                 "EnergyLevel", 30}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LobbyTest, APurchaseSendsItsEventsCountsItsMissionAndSurvivesARestart) {
    SaveProfile({{"Gold", 1000}});
    OpenLobby();
    ASSERT_TRUE(Tap(Card("DamageButton")));
    EXPECT_EQ(PlayerSystem::Gold, 900);
    EXPECT_EQ(game().Text(Card("DamageButton", "Level")), "Lv.2");
    EXPECT_EQ(game().Text(Card("DamageButton", "Gold")), "120");
    EXPECT_TRUE(Active(Card("DamageButton", "LevelUp")));
    EXPECT_FALSE(Active(Card("EnergyButton", "LevelUp")));
    EXPECT_TRUE(SentDesign("ClickDamage_1"));
    EXPECT_EQ(PlayerSystem::GetDailyMission(Define::DailyMissionType::UpgradeTheSpeedLevel5Times), 1);
    bool publisher = false;
    for (const auto& j : Analytics("publisher"))
        publisher |= j["sort"] == "Main" && j["type"] == "click" && j["position"] == "Damage_1";
    EXPECT_TRUE(publisher);

    OpenLobby();  // the game started again over its save
    EXPECT_EQ(game().Text(Lobby("Gold/Text")), "900");
    EXPECT_EQ(game().Text(Card("DamageButton", "Level")), "Lv.2");
    EXPECT_FALSE(Active(Card("DamageButton", "LevelUp")));
}

// ---------------------------------------------------------------- starting a battle

TEST_F(LobbyTest, StartGivesEachRobotItsOwnNicknameAndLoadsTheStagesScene) {
    SaveProfile({{"Stage", 7}});
    OpenLobby();
    EXPECT_EQ(game().Text(Lobby("Scene/ThemeName")), "2.Lava River");
    EXPECT_TRUE(Active("Scene2"));
    EXPECT_EQ(eng::RenderSettings::ambientMode, eng::AmbientMode::Skybox);
    ASSERT_TRUE(Tap(Lobby("TaptoStartButton")));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "2");
    const int a = Stored("NickName2"), b = Stored("NickName3");
    EXPECT_GE(a, 1);
    EXPECT_GE(b, 1);
    EXPECT_NE(a, b);
    EXPECT_FALSE(PlayerSystem::IsGameOver);
    EXPECT_TRUE(SentDesign("enter_level"));
}

struct StageCase {
    const char* what;
    Saved saved;
    const char* theme;  // what the lobby shows
    const char* scene;  // what the start loads
    int stageAfter;     // the stage of the run after the start
    bool logged;        // a stage above the table is said in the log
};

class StagesShownAndStarted : public LobbyTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StagesShownAndStarted, ClampedToTheStageRows) {
    const StageCase& c = GetParam();
    SaveProfile(c.saved);
    app::Scenario::Options o = Opts();
    o.developerTools = true;  // the overrides are read only with the developer tools on
    OpenLobby(o);
    EXPECT_EQ(game().Text(Lobby("Scene/ThemeName")), c.theme);
    ASSERT_TRUE(Tap(Lobby("TaptoStartButton")));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), c.scene);
    EXPECT_EQ(PlayerSystem::Stage, c.stageAfter);
    EXPECT_EQ(eng::Log::Contains("has no stage row"), c.logged);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StagesShownAndStarted,
    ::testing::Values(StageCase{"zero", {{"Stage", 0}}, "1.Jungle Gate", "1", 0, false},
                      StageCase{"beyondTheTable", {{"Stage", 99}}, "5.Heart of the Isles", "5", 99, true},
                      StageCase{"override", {{"Stage", 2}, {"IsPlayerConfig", 1}, {"IsStageConfig", 1}, {"StageConfig", 12}},
                                "1.Fern Trail", "3", 12, false},
                      StageCase{"overrideAbove100", {{"Stage", 2}, {"IsPlayerConfig", 1}, {"IsStageConfig", 1}, {"StageConfig", 101}},
                                "1.Fern Trail", "1", 2, false},
                      StageCase{"overrideBeyondTheTable", {{"Stage", 2}, {"IsPlayerConfig", 1}, {"IsStageConfig", 1}, {"StageConfig", 60}},
                                "1.Fern Trail", "5", 25, true}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------- tabs, drawer, name

TEST_F(LobbyTest, TabsSwitchTheirLooksAndTheChoiceLastsAcrossScenes) {
    OpenLobby();
    ASSERT_TRUE(Tap(Lobby("WeaponsButton")));
    EXPECT_EQ(PlayerSystem::ButtonType, Define::ButtonType::Weapons);
    EXPECT_TRUE(Active(Lobby("WeaponPanel")));
    EXPECT_FALSE(Active(Card("EnergyButton")));
    EXPECT_EQ(Get<eng::Image>(Lobby("WeaponsButton"))->sprite->name, "Frame1");
    EXPECT_EQ(Get<eng::Image>(Lobby("GameLandButton"))->sprite->name, "Frame2");
    EXPECT_TRUE(Near(Get<eng::Text>(Lobby("GameLandButton/Text"))->color, Rgb(78, 195, 246)));
    EXPECT_EQ(Get<eng::Text>(Lobby("WeaponsButton/Text"))->transform()->localPosition().y, 44);
    // the chosen tab's white label stands on a dark shadow, which the yellow frame needs
    EXPECT_TRUE(Active(Lobby("WeaponsButton/Shadow")));
    EXPECT_EQ(game().Text(Lobby("WeaponsButton/Shadow")), "Weapons");
    EXPECT_FALSE(Active(Lobby("GameLandButton/Shadow")));

    ASSERT_TRUE(game().LoadScene("Main"));  // back from somewhere: the tab is as it was left
    game().Step(2);
    EXPECT_TRUE(Active(Lobby("WeaponPanel")));
    EXPECT_FALSE(Active(Card("EnergyButton")));

    // a drag turns the figure; the hunt tab turns it back to the camera
    eng::Transform* figure = eng::GameObject::Find("Player")->transform();
    game().Drag({100, 500}, {200, 500}, 10);
    EXPECT_GT(std::abs(eng::math::Repeat360(figure->eulerAngles().y) - 180.0f), 20.0f);
    ASSERT_TRUE(Tap(Lobby("GameLandButton")));
    EXPECT_TRUE(Active(Card("EnergyButton")));
    EXPECT_FALSE(Active(Lobby("WeaponPanel")));
    EXPECT_NEAR(eng::math::Repeat360(figure->eulerAngles().y), 180.0f, 0.5f);

    ASSERT_TRUE(Tap(Lobby("HookButton")));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Barbecue");
}

TEST_F(LobbyTest, TheDrawerSlidesAndItsSwitchesLastOnlyThisRun) {
    OpenLobby();
    ASSERT_TRUE(Tap(Lobby("SetupButton")));
    game().StepSeconds(0.6f);
    EXPECT_NEAR(eng::GameObject::Find(Lobby("SetupButton/SetupMask/Move"))->transform()->localPosition().y, 0, 0.01f);
    ASSERT_TRUE(Tap(Lobby("SetupButton/SetupMask/Move/AudioButton")));
    ASSERT_TRUE(Tap(Lobby("SetupButton/SetupMask/Move/VibrateButton")));
    EXPECT_FALSE(PlayerSystem::IsAudio);
    EXPECT_FALSE(PlayerSystem::IsVibrate);
    EXPECT_EQ(Get<eng::Image>(Lobby("SetupButton/SetupMask/Move/AudioButton"))->sprite->name, "AudioShut");
    EXPECT_EQ(Get<eng::Image>(Lobby("SetupButton/SetupMask/Move/VibrateButton"))->sprite->name, "VibrateShut");
    EXPECT_EQ(Stored("IsAudio"), 1);  // never saved: the next run starts with sound on
    EXPECT_EQ(Stored("IsVibrate"), 1);
    ASSERT_TRUE(Tap(Lobby("SetupButton/SetupMask/Move/PrivacyURLButton")));
    EXPECT_TRUE(eng::Log::Contains("OpenURL (headless, not opened): " + ServiceConfig::Get().privacyUrl));
    ASSERT_TRUE(Tap(Lobby("SetupButton")));
    game().StepSeconds(0.6f);
    EXPECT_NEAR(eng::GameObject::Find(Lobby("SetupButton/SetupMask/Move"))->transform()->localPosition().y, 300, 0.01f);
    EXPECT_FALSE(Tap(Lobby("SetupButton/SetupMask/Move/AudioButton")));  // hidden under its mask

    OpenLobby();
    EXPECT_TRUE(PlayerSystem::IsAudio);
    EXPECT_EQ(Get<eng::Image>(Lobby("SetupButton/SetupMask/Move/AudioButton"))->sprite->name, "Audio");
}

struct RenameCase {
    const char* typed;
    const char* shown;  // and saved
};
class Renaming : public LobbyTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(Renaming, TrimmedCappedPlainAndNeverBlank) {
    OpenLobby();
    ASSERT_TRUE(Tap(Lobby("RenameInputField")));
    EXPECT_FALSE(Get<eng::Text>(Lobby("Rename/Text"))->enabled());  // what is typed shows over the plate
    game().Type(GetParam().typed);
    game().Press(eng::KeyCode::Return);
    EXPECT_EQ(game().Text(Lobby("Rename/Text")), GetParam().shown);
    EXPECT_TRUE(Get<eng::Text>(Lobby("Rename/Text"))->enabled());
    EXPECT_FALSE(Get<eng::Text>(Lobby("Rename/Text"))->supportRichText);
    EXPECT_EQ(eng::Prefs::GetString("PlayerName"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Names, Renaming,
                         ::testing::Values(RenameCase{"  Robin  ", "Robin"}, RenameCase{"   ", "Hunter"},
                                           RenameCase{"<b>Bo</b>", "<b>Bo</b>"},
                                           RenameCase{"Maximilianus the Great", "Maximilianus"}));

TEST(PlayerNames, OnlyPrintableTrimmedAndShortEnough) {
    struct Case {
        std::string in;
        std::optional<std::string> out;
    };
    const std::vector<Case> cases = {
        {"Robin", "Robin"},
        {"\t Ro\nbin \r", "Robin"},                        // control characters go, spaces round it too
        {"\xE3\x80\x80猎人\xE3\x80\x80", "猎人"},            // ideographic spaces
        {"", std::nullopt},
        {" \xC2\xA0 ", std::nullopt},                      // spaces of every kind only
        {"一二三四五六七八九十一二三四", "一二三四五六七八九十一二"},  // twelve characters, not bytes
        {"abcdefghijk lmn", "abcdefghijk"},                // cut, and no space left at the end
        {"Bad\xFF", "Bad\xEF\xBF\xBD"},                    // a broken byte shows as a replacement
    };
    for (const Case& c : cases) EXPECT_EQ(MainPanel::CleanPlayerName(c.in), c.out) << c.in;
}

// ---------------------------------------------------------------- other screens

TEST_F(LobbyTest, TheGuidedFirstBattleStartsFromAnAlmostEmptyLobby) {
    SaveProfile({{"IsCompleteNoviceGuideStage", 0}, {"IsCompleteNoviceGuideUpgradeWeapon", 0}});
    OpenLobby();
    for (const char* hidden : {"Gold", "Scene", "Rename", "RenameInputField", "SkinButton", "EnergyButton", "SetupButton"})
        EXPECT_FALSE(Active(Lobby(hidden))) << hidden;
    EXPECT_TRUE(Active(Lobby("Logo")));
    EXPECT_TRUE(Active(Lobby("TaptoStartButton")));
    EXPECT_FALSE(Active("Canvas/NoviceGuidePanel")) << "its battle steps come first";

    // after the guided battle, the guide's lobby steps open over the whole lobby
    SaveProfile({{"IsCompleteNoviceGuideStage", 1}, {"IsCompleteNoviceGuideUpgradeWeapon", 0}});
    OpenLobby();
    EXPECT_TRUE(Active("Canvas/NoviceGuidePanel/WeaponsButton"));
    EXPECT_TRUE(Active(Lobby("Gold")));
    EXPECT_FALSE(Active(Lobby("Logo")));
    EXPECT_FALSE(Active("Canvas/OfflinePanel"));  // never during the guide
}

// ---------------------------------------------------------------- developer panel

std::string Dev(const std::string& row) { return "Canvas/MainPanel/GMConfig/Window/Viewport/Content/" + row; }

TEST_F(LobbyTest, WithoutTheDeveloperToolsTheOverridesStayOff) {
    SaveProfile({{"IsPlayerConfig", 1}, {"IsStageConfig", 1}, {"StageConfig", 5}});
    OpenLobby();
    EXPECT_FALSE(Active(Lobby("GMConfigButton")));
    EXPECT_FALSE(PlayerSystem::IsPlayerConfig);
    ASSERT_TRUE(Tap(Lobby("TaptoStartButton")));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "1");  // stage 1, not the override's 5
}

TEST_F(LobbyTest, TheGuideSwitchGivesTheNextStartsTheGuideAgain) {
    app::Scenario::Options o = Opts();
    o.developerTools = true;
    OpenLobby(o);
    ASSERT_TRUE(Tap(Lobby("GMConfigButton")));
    ASSERT_TRUE(Tap(Dev("PlayerConfig")));
    game().Drag({270, 300}, {270, 700}, 20);  // the last rows scroll into view
    ASSERT_TRUE(Tap(Dev("NoviceGuideConfig")));
    ASSERT_TRUE(Tap(Lobby("GMConfig/Window/CloseButton")));
    EXPECT_TRUE(Active(Lobby("Gold"))) << "this run keeps its lobby";

    OpenLobby(o);  // started again: the first battle is guided from an almost empty lobby
    EXPECT_FALSE(Active(Lobby("Gold")));
    EXPECT_TRUE(Active(Lobby("Logo")));
    EXPECT_EQ(Stored("IsCompleteNoviceGuideStage"), 0);
}

TEST_F(LobbyTest, TheDeveloperPanelWritesTheOverridesAndKeepsANumberThatDoesNotParse) {
    SaveProfile({{"StageConfig", 3}, {"IsRobotConfig", 1}});
    app::Scenario::Options o = Opts();
    o.developerTools = true;
    OpenLobby(o);
    EXPECT_FALSE(Active(Lobby("GMConfig")));
    ASSERT_TRUE(Tap(Lobby("GMConfigButton")));
    ASSERT_TRUE(Active(Lobby("GMConfig")));
    // every switch shows its saved value
    EXPECT_TRUE(Get<eng::Toggle>(Dev("RobotConfig"))->isOn());
    EXPECT_FALSE(Get<eng::Toggle>(Dev("PlayerConfig"))->isOn());
    EXPECT_EQ(game().Text(Dev("StageConfig/InputField")), "3");

    ASSERT_TRUE(Tap(Dev("PlayerConfig")));
    EXPECT_EQ(Stored("IsPlayerConfig"), 1);
    ASSERT_TRUE(Tap(Dev("RobotConfig")));
    EXPECT_EQ(Stored("IsRobotConfig"), 0);

    struct Typed {
        const char* text;
        int stored;
    };
    for (const Typed& t : {Typed{"7", 7}, Typed{"-", 7}, Typed{"99999999999", 7}, Typed{"", 0}, Typed{"-2", -2}}) {
        ASSERT_TRUE(Tap(Dev("StageConfig/InputField")));
        for (int i = 0; i < 12; ++i) game().Press(eng::KeyCode::Backspace);
        game().Type(t.text);
        game().Press(eng::KeyCode::Return);
        EXPECT_EQ(Stored("StageConfig"), t.stored) << t.text;
        EXPECT_EQ(game().Text(Dev("StageConfig/InputField")), std::to_string(t.stored)) << t.text;
    }

    ASSERT_TRUE(Tap(Dev("ResourcesConfig")));
    EXPECT_EQ(Stored("Gold"), 100000);
    EXPECT_EQ(Stored("Diamond"), 10000);
    ASSERT_TRUE(Tap(Lobby("GMConfig/Window/CloseButton")));
    EXPECT_FALSE(Active(Lobby("GMConfig")));
    EXPECT_EQ(game().Text(Lobby("Gold/Text")), "100000");
    EXPECT_FALSE(Get<eng::Image>(Card("EnergyButton"))->material());  // affordable now
}

TEST(DeveloperNumbers, BlankIsZeroAndOnlyWholeNumbersThatFit) {
    EXPECT_EQ(DeveloperPanel::ParseNumber(""), 0);
    EXPECT_EQ(DeveloperPanel::ParseNumber(" 42 "), 42);
    EXPECT_EQ(DeveloperPanel::ParseNumber("-7"), -7);
    for (const char* bad : {"-", "4x", "1.5", "2147483648", "abc"}) EXPECT_EQ(DeveloperPanel::ParseNumber(bad), std::nullopt) << bad;
}

// ---------------------------------------------------------------- red points, grill

TEST_F(LobbyTest, RedPointsShowWhatCanBeDone) {
    OpenLobby();
    EXPECT_FALSE(Active(Lobby("WeaponsButton/RedPoint")));
    EXPECT_FALSE(Active(Lobby("HookButton/RedPoint")));
    // the bow's next level costs 60 gold and 4 bow fragments; the grill holds gold
    SaveProfile({{"Gold", 60}, {"BowFragment", 4}, {"BarbecueGold", 25}});
    OpenLobby();
    EXPECT_TRUE(Active(Lobby("WeaponsButton/RedPoint")));
    EXPECT_TRUE(Active(Lobby("HookButton/RedPoint")));
}

TEST_F(LobbyTest, TheGrillBurnsWhileTheLobbyShowsAndOnlyABurningBatchPays) {
    // a batch of five meat goes on at the lay-out and pays 40 gold when its minute is up
    SaveProfile({{"Meat", 7}});
    OpenLobby();
    EXPECT_EQ(Stored("Meat"), 2);
    EXPECT_EQ(Stored("IsHaveBarbecue"), 1);
    game().Step(30);
    EXPECT_EQ(Stored("BarbecueGold"), 0);
    eng::Clock::AdvanceFake(60);
    game().Step(1);
    EXPECT_EQ(Stored("BarbecueGold"), 40);
    EXPECT_EQ(Stored("GrillExp"), 10);
    EXPECT_EQ(Stored("IsHaveBarbecue"), 0);  // two meat left: no next batch
    EXPECT_EQ(PlayerSystem::GetDailyMission(Define::DailyMissionType::Grill5Times), 1);
    game().Step(1);
    EXPECT_TRUE(Active(Lobby("HookButton/RedPoint")));

}

TEST_F(LobbyTest, AGrillThatLevelledUpWithTheMeatGoneNeverPaysForABatchThatDidNotBurn) {
    // the last batch was credited 30 s ago; level 2 takes 90 s a batch, and there is no meat left
    SaveProfile({{"GrillExp", 30}, {"Meat", 0}, {"IsHaveBarbecue", 0}}, {{"LastBarbecueTime", "2026-06-15 11:59:30"}});
    OpenLobby();
    for (int i = 0; i < 4; ++i) {
        eng::Clock::AdvanceFake(60);
        game().Step(2);
    }
    EXPECT_EQ(Stored("BarbecueGold"), 0);
    EXPECT_EQ(Stored("GrillExp"), 30);
    EXPECT_EQ(PlayerSystem::GetDailyMission(Define::DailyMissionType::Grill5Times), 0);
}

}  // namespace
