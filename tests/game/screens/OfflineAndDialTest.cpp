// Gold earned while away, offered on the first lobby of a run, and the lucky dial's spin.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/util/Clock.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/MainPlayer.h"
#include "game/screens/DialPanel.h"
#include "game/screens/LobbyFixture.h"
#include "game/screens/OfflineManager.h"
#include "platform/headless/TestProcess.h"

namespace {

const eng::DateTime kLeft{2026, 6, 15, 12, 0, 0};
const std::string kOffline = "Canvas/OfflinePanel/";

// ---------------------------------------------------------------- offline earnings

struct Away {
    const char* what;
    int seconds;  // from the quit time of the last run to this one's start
    int offered;  // 0: no screen
};

class OfflineEarnings : public LobbyTest, public ::testing::WithParamInterface<Away> {};

// A new profile earns 10 gold per five minutes away (its Offline level 1), at most ten periods.
TEST_P(OfflineEarnings, OfferedOnTheFirstLobbyOfARun) {
    SaveProfile({}, {}, kLeft);  // that run quit at kLeft
    OpenLobby(Opts(kLeft.AddSeconds(GetParam().seconds)));
    EXPECT_EQ(Active("Canvas/OfflinePanel"), GetParam().offered > 0);
    if (GetParam().offered > 0) EXPECT_EQ(game().Text(kOffline + "Gold"), std::to_string(GetParam().offered));
}

INSTANTIATE_TEST_SUITE_P(Minutes, OfflineEarnings,
                         ::testing::Values(Away{"fourMinutes", 4 * 60, 0}, Away{"fiveMinutes", 5 * 60, 10},
                                           Away{"fiveMinutesLessHalf", 4 * 60 + 30, 0},  // 4.5 rounds to even: 4
                                           Away{"fiftyFourMinutes", 54 * 60, 100},
                                           Away{"threeDays", 3 * 24 * 3600, 100},
                                           Away{"clockSetBack", -3600, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LobbyTest, CollectComesAfterThreeSecondsAndPaysOnce) {
    SaveProfile({}, {}, kLeft);
    OpenLobby(Opts(kLeft.AddSeconds(20 * 60)));
    ASSERT_TRUE(Active("Canvas/OfflinePanel"));
    EXPECT_EQ(game().Text(kOffline + "Gold"), "40");
    EXPECT_TRUE(Active(kOffline + "TribleButton"));
    EXPECT_FALSE(Active(kOffline + "CollectButton"));
    game().StepSeconds(2.9f);
    EXPECT_FALSE(Active(kOffline + "CollectButton"));
    game().StepSeconds(0.2f);
    ASSERT_TRUE(Tap(kOffline + "CollectButton"));
    EXPECT_FALSE(Active("Canvas/OfflinePanel"));
    EXPECT_EQ(Stored("Gold"), 40);
    EXPECT_EQ(game().Text(Lobby("Gold/Text")), "40");

    // a lobby later in the same run offers nothing more
    ASSERT_TRUE(game().LoadScene("Main"));
    game().Step(3);
    EXPECT_FALSE(Active("Canvas/OfflinePanel"));
}

TEST_F(LobbyTest, TripleByVideoPaysThreeTimesAndTheLobbyTakesTheNewGold) {
    SaveProfile({{"Gold", 80}}, {}, kLeft);
    OpenLobby(Opts(kLeft.AddSeconds(10 * 60)));
    EXPECT_TRUE(Get<eng::Image>(Lobby("EnergyButton"))->material());  // 80 < 90: gray
    ASSERT_TRUE(Tap(kOffline + "TribleButton"));
    WatchVideo();
    EXPECT_FALSE(Active("Canvas/OfflinePanel"));
    EXPECT_EQ(Stored("Gold"), 80 + 3 * 20);
    EXPECT_EQ(game().Text(Lobby("Gold/Text")), "140");
    EXPECT_FALSE(Get<eng::Image>(Lobby("EnergyButton"))->material());  // laid out again: affordable
}

TEST_F(LobbyTest, AVideoThatEndsAfterTheLobbyIsGonePaysNothing) {
    SaveProfile({}, {}, kLeft);
    OpenLobby(Opts(kLeft.AddSeconds(10 * 60)));
    ASSERT_TRUE(Tap(kOffline + "TribleButton"));
    ASSERT_TRUE(game().LoadScene("1"));  // the scene changes under the advert
    WatchVideo();
    EXPECT_EQ(Stored("Gold"), 0);
}

TEST_F(LobbyTest, TheQuitTimeIsKeptAtEveryPauseAndAtTheEnd) {
    OpenLobby(Opts(kLeft));
    eng::Clock::AdvanceFake(90);
    eng::Runtime::Get().SetApplicationPaused(true);
    EXPECT_EQ(eng::Prefs::GetString("ApplicationQuitTime"), kLeft.AddSeconds(90).ToString());
    eng::Clock::AdvanceFake(30);
    eng::Runtime::Get().SetApplicationPaused(false);
    EXPECT_EQ(eng::Prefs::GetString("ApplicationQuitTime"), kLeft.AddSeconds(120).ToString());
    eng::Clock::AdvanceFake(600);
    game_.reset();  // the game quits
    OpenLobby(Opts(kLeft.AddSeconds(720 + 4 * 60)));  // four minutes later
    EXPECT_FALSE(Active("Canvas/OfflinePanel"));
}

// ---------------------------------------------------------------- the lucky dial

TEST_F(LobbyTest, ANewWeaponSpinsTheDialOnceToTheNextSlotAndEquipsIt) {
    // the settlement left a second weapon and the free spin
    SaveProfile({{"Weapon2", 1}, {"IsHaveNewWeaponUnlock", 1}});
    OpenLobby();
    ASSERT_TRUE(Active("Canvas/DialPanel"));
    EXPECT_FALSE(Active(Lobby("Dial")));  // the small wheel is lifted into the large one
    const double opened = eng::Time::time();
    game().StepSeconds(0.6f);
    EXPECT_NEAR(Get<eng::Image>("Canvas/DialPanel/Background")->color.a, 128 / 255.0f, 0.01f);  // the lobby in shade
    double equipped = -1;
    for (int frame = 0; frame < 12 * 60 && Active("Canvas/DialPanel"); ++frame) {
        game().Step(1);
        if (equipped < 0 && PlayerSystem::WeaponID == 2) equipped = eng::Time::time() - opened;
    }
    EXPECT_NEAR(equipped, 7.7, 0.6);  // a second's wait, two of spinning, the slow-down, a second's pause
    EXPECT_EQ(Stored("WeaponID"), 2);
    EXPECT_EQ(Stored("DialWeightIndex"), 1);
    EXPECT_EQ(Stored("IsHaveNewWeaponUnlock"), 0);
    EXPECT_FALSE(Active("Canvas/DialPanel"));
    EXPECT_TRUE(Active(Lobby("Dial")));  // back, with the sword in its centre
    EXPECT_EQ(Get<eng::Image>(Lobby("Dial/Select/SelectWeapon"))->sprite->name, "Sword");
    EXPECT_TRUE(SentDesign("click_Getweapon_2"));
    EXPECT_TRUE(SentDesign("impression_Turntable"));
    // the hero figure took the sword
    EXPECT_NE(eng::GameObject::Find("Player")->transform()->Find(std::string(MainPlayer::RightHandPath) + "/Sword"), nullptr);

    OpenLobby();  // the next lobby does not spin again
    EXPECT_FALSE(Active("Canvas/DialPanel"));
}

TEST_F(LobbyTest, ALayOutDuringASpinNeitherRestartsNorReopensIt) {
    SaveProfile({{"Weapon2", 1}, {"IsHaveNewWeaponUnlock", 1}, {"DialWeightIndex", 5}});
    OpenLobby();
    game().StepSeconds(2.0f);
    DialPanel* dial = Get<DialPanel>("Canvas/DialPanel");
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(dial->CurrentDialState(), Define::DialState::None);
    const float end = dial->EndAngle();
    EXPECT_LE(end, -720.0f);
    EXPECT_GE(end, -1080.0f);
    PlayerSystem::OnRefreshMainPanel();  // another screen asks the lobby to lay itself out
    game().Step(1);
    EXPECT_EQ(dial->EndAngle(), end);
    EXPECT_NE(dial->CurrentDialState(), Define::DialState::None);
    game().StepSeconds(9.0f);
    // from the last slot round to the first: record 0's weapon, index 0
    EXPECT_EQ(Stored("DialWeightIndex"), 0);
    EXPECT_EQ(Stored("WeaponID"), 1);
    EXPECT_FALSE(Active("Canvas/DialPanel"));
}

TEST_F(LobbyTest, TheWheelShowsWithTwoWeaponsAndAVideoSpinsIt) {
    SaveProfile({{"Weapon2", 1}});
    OpenLobby();
    EXPECT_FALSE(Active("Canvas/DialPanel"));
    ASSERT_TRUE(Active(Lobby("Dial")));
    ASSERT_TRUE(Tap(Lobby("Dial/VideoButton")));
    WatchVideo();
    EXPECT_TRUE(Active("Canvas/DialPanel"));
    EXPECT_TRUE(SentDesign("click_Turntable"));
    game().StepSeconds(9.0f);
    EXPECT_EQ(Stored("WeaponID"), 2);
    EXPECT_EQ(Stored("DialWeightIndex"), 1);
}

TEST(DialAngles, TheStopIsAtLeastTwoTurnsRoundWhateverTheAngle) {
    eng::TestProcess proc;
    DialPanel* dial = eng::GameObject::Create("Dial")->AddComponent<DialPanel>();
    for (float v : {0.0f, 285.5f, 325.5f, -14.5f, 359.9f, 725.0f}) {
        dial->SetEndAngle(v);
        EXPECT_LE(dial->EndAngle(), -720.0f) << v;
        EXPECT_GT(dial->EndAngle(), -1080.0f) << v;
    }
    dial->SetEndAngle(-300);
    EXPECT_FLOAT_EQ(dial->EndAngle(), -1020.0f);
}

TEST(OfflineRule, PeriodsOfFiveMinutesUpToTen) {
    struct Case {
        int minutes, gold;
    };
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{4, 0}, Case{5, 20}, Case{9, 20}, Case{50, 200}, Case{54, 200},
                          Case{55, 200}, Case{100000, 200}})
        EXPECT_EQ(OfflineManager::OfflineGold(c.minutes, 20), c.gold) << c.minutes;
    EXPECT_EQ(OfflineManager::MinutesAway(kLeft, kLeft.AddSeconds(150)), 2);  // 2.5 to even
    EXPECT_EQ(OfflineManager::MinutesAway(kLeft, kLeft.AddSeconds(210)), 4);  // 3.5 to even
    EXPECT_EQ(OfflineManager::MinutesAway(kLeft, kLeft.AddSeconds(-90)), -2);
}

}  // namespace
