/*
 * Exercises the saved player profile: what a first start puts into the key-value store, what a
 * later run reads back, and how flags, dates and numbers are encoded. The tests share static
 * state, since the profile, the store and the fake clock are all reached through statics. A second
 * process is imitated by clearing the statics while the store stays, after which start-up loads
 * the profile again. Tests that rely on loaded defaults run InitGameData first, and changes to the
 * clock, the language or the tables have to be made before that call.
 */
#include "game/data/PlayerSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "DataFixture.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"

namespace {

using eng::DateTime;
using eng::Prefs;

using PlayerSystemTest = DataTest;

// Turns "2,3,4" into {2, 3, 4}. An empty text gives an empty list, but an empty piece between two
// commas reaches std::stoi, which throws, so a malformed list fails the calling test instead of
// being skipped.
std::vector<int> SplitIds(const std::string& text) {
    std::vector<int> ids;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) ids.push_back(std::stoi(part));
    return ids;
}

/// A second run of the game on the same store: statics back to a fresh process, the store kept.
void NewRun() {
    // The reset has to come first: InitGameData does not load again while its guard static is set,
    // so the old working copy would stay in memory.
    eng::Statics::ResetAll();
    PlayerSystem::InitGameData();
}

TEST_F(PlayerSystemTest, FreshStoreAfterFirstStart) {
    PlayerSystem::InitGameData();

    EXPECT_TRUE(PlayerSystem::IsInitDataConfig);
    EXPECT_TRUE(PlayerSystem::IsInitGameData);
    EXPECT_TRUE(PlayerSystem::IsBackToMainScene);
    // Both marks must be written. A store that holds the first without the second is erased at
    // start-up, so a fresh start that left the second out would lose the player's progress on the
    // next run.
    EXPECT_EQ(Prefs::GetInt("IsInitGameData"), 1);
    EXPECT_EQ(Prefs::GetInt("IsSecondInitGameData"), 1);

    EXPECT_EQ(PlayerSystem::Stage, 1);
    EXPECT_EQ(PlayerSystem::EnergyLevel, 1);
    EXPECT_EQ(PlayerSystem::Damage, 1);
    EXPECT_EQ(PlayerSystem::OfflineLevel, 1);
    // The field is called Damage but its store key is DamageLevel, so the two are checked
    // separately.
    EXPECT_EQ(Prefs::GetInt("DamageLevel"), 1);
    EXPECT_EQ(PlayerSystem::GrillStageLevel, 1);
    EXPECT_EQ(PlayerSystem::WeaponID, 1);  // the hero's default weapon
    EXPECT_TRUE(PlayerSystem::GetWeapon(1));
    EXPECT_FALSE(PlayerSystem::GetWeapon(2));
    EXPECT_EQ(PlayerSystem::SelectSkin, 101);  // the default skin
    EXPECT_TRUE(PlayerSystem::GetSkin(101));
    EXPECT_TRUE(PlayerSystem::IsAudio);
    EXPECT_TRUE(PlayerSystem::IsVibrate);
    // Without the developer switches a new player counts as having finished the guide.
    EXPECT_TRUE(PlayerSystem::IsCompleteNoviceGuideStage);
    EXPECT_TRUE(PlayerSystem::IsCompleteNoviceGuideUpgradeWeapon);
    EXPECT_TRUE(PlayerSystem::IsCompleteNoviceGuideChangeWeapon);
    EXPECT_EQ(PlayerSystem::PlayerName, "Hunter");
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Hunter");
    EXPECT_EQ(PlayerSystem::Gold, 0);
    EXPECT_EQ(PlayerSystem::LastBarbecueTime, (DateTime{1970, 1, 1, 0, 0, 0}));
    EXPECT_EQ(Prefs::GetString("LastBarbecueTime"), "1970-01-01 00:00:00");
    // The quit time defaults to the current time, unlike the barbecue time above, which defaults
    // to the epoch. An epoch here would make a first start look like decades spent offline.
    EXPECT_EQ(PlayerSystem::ApplicationQuitTime, kStart);

    // three missions drawn, none of them the first row (ID 1), at the current time
    const std::vector<int> ids = SplitIds(Prefs::GetString("DailyMissionIDs"));
    // The size is asserted first; the set then drops duplicates, so its size is 3 as well only if
    // the three ids differ.
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1), 0);
    EXPECT_EQ(Prefs::GetString("LastRandomDailyMissionsTime"), "2024-05-01 12:00:00");
    EXPECT_EQ(PlayerSystem::LastRandomDailyMissionsTime, kStart);
}

TEST_F(PlayerSystemTest, DefaultNameFollowsTheDeviceLanguage) {
    // The override must be in place before InitGameData, because the default name is picked during
    // that call.
    eng::Locale::SetOverride("zh_TW");
    PlayerSystem::InitGameData();
    EXPECT_EQ(PlayerSystem::PlayerName, "猎人");
    EXPECT_EQ(PlayerSystem::Language, eng::SystemLanguage::ChineseTraditional);
}

TEST_F(PlayerSystemTest, SoundAndVibrationSwitchesLastOneRunOnly) {
    PlayerSystem::InitGameData();
    PlayerSystem::IsAudio = false;  // the lobby's switch changes memory only
    NewRun();
    EXPECT_TRUE(PlayerSystem::IsAudio);
}

TEST_F(PlayerSystemTest, ProgressSurvivesARunAndLaterCallsDoNotReload) {
    PlayerSystem::InitGameData();
    PlayerSystem::SetGold(1234);
    PlayerSystem::SetStage(7);
    PlayerSystem::SetPlayerName("Robin");
    PlayerSystem::SetLastBarbecueTime({2024, 5, 1, 11, 59, 58});

    // The lobby lays itself out again: nothing is read back over the working copy.
    Prefs::SetInt("Gold", 5);
    PlayerSystem::InitGameData();
    EXPECT_EQ(PlayerSystem::Gold, 1234);

    NewRun();
    // The 5 written straight to the store shows up now that the reset has dropped the 1234 from
    // memory. Stage, name and date return as their setters saved them.
    EXPECT_EQ(PlayerSystem::Gold, 5);
    EXPECT_EQ(PlayerSystem::Stage, 7);
    EXPECT_EQ(PlayerSystem::PlayerName, "Robin");
    EXPECT_EQ(PlayerSystem::LastBarbecueTime, (DateTime{2024, 5, 1, 11, 59, 58}));
}

TEST_F(PlayerSystemTest, StoreMarkedOnlyByTheFirstGenerationIsErasedOnce) {
    // With the first mark alone the store is taken for an old one: everything in it goes, the
    // owned skin 102 included, and the defaults are filled in as on a first start.
    Prefs::SetInt("IsInitGameData", 1);
    Prefs::SetInt("Gold", 999);
    Prefs::SetInt("Stage", 12);
    Prefs::SetInt("Skin102", 1);

    PlayerSystem::InitGameData();
    EXPECT_EQ(PlayerSystem::Gold, 0);
    EXPECT_EQ(PlayerSystem::Stage, 1);
    EXPECT_FALSE(PlayerSystem::GetSkin(102));
    EXPECT_TRUE(PlayerSystem::GetSkin(101));
    EXPECT_EQ(PlayerSystem::PlayerName, "Hunter");
    EXPECT_EQ(Prefs::GetInt("IsSecondInitGameData"), 1);

    PlayerSystem::SetGold(50);
    // The first pass has written the second mark, so this run keeps the 50 gold.
    NewRun();
    EXPECT_EQ(PlayerSystem::Gold, 50) << "the next run does not erase again";
}

// The rule goes by elapsed time. Missions drawn at 23:00:00 on 1 May are kept after 2 hours and
// after 23:59:59, and replaced after exactly 24 hours, so the limit itself already counts.
TEST_F(PlayerSystemTest, MissionsAreRedrawnAfter24HoursNotAtMidnight) {
    eng::Clock::SetFake({2024, 5, 1, 23, 0, 0});
    PlayerSystem::InitGameData();
    const std::string drawn = Prefs::GetString("DailyMissionIDs");
    // SetDailyMission takes a mission id and adds one to its progress. The progress and the
    // claimed reward serve as markers because a redraw clears them, whereas newly drawn ids could
    // happen to equal the old ones.
    PlayerSystem::SetDailyMission(4);
    PlayerSystem::SetIsGetDailyMissionReward(4, true);

    eng::Clock::SetFake({2024, 5, 2, 1, 0, 0});  // next day, 2 hours later
    NewRun();
    // The stored time remains that of the draw. If each start moved it forward, someone who plays
    // more often than every 24 hours would keep the same missions for good.
    EXPECT_EQ(Prefs::GetString("LastRandomDailyMissionsTime"), "2024-05-01 23:00:00");
    EXPECT_EQ(PlayerSystem::GetDailyMission(4), 1);
    EXPECT_TRUE(PlayerSystem::GetIsGetDailyMissionReward(4));

    eng::Clock::SetFake({2024, 5, 2, 22, 59, 59});  // one second short
    NewRun();
    EXPECT_EQ(PlayerSystem::GetDailyMission(4), 1);

    eng::Clock::SetFake({2024, 5, 2, 23, 0, 0});
    NewRun();
    EXPECT_EQ(Prefs::GetString("LastRandomDailyMissionsTime"), "2024-05-02 23:00:00");
    EXPECT_EQ(PlayerSystem::GetDailyMission(4), 0);
    EXPECT_FALSE(PlayerSystem::GetIsGetDailyMissionReward(4));
    EXPECT_EQ(SplitIds(Prefs::GetString("DailyMissionIDs")).size(), 3u);
    (void)drawn;
}

TEST_F(PlayerSystemTest, ClockSetBackDoesNotRedraw) {
    PlayerSystem::InitGameData();
    PlayerSystem::SetDailyMission(2);
    // This is 30 days before the draw, so the elapsed time is negative and must not pass for 24
    // hours gone by.
    eng::Clock::SetFake({2024, 4, 1, 12, 0, 0});
    NewRun();
    EXPECT_EQ(PlayerSystem::GetDailyMission(2), 1);
}

TEST_F(PlayerSystemTest, ProgressCountsForAnyMissionAndIdsDefaultWhenEmpty) {
    PlayerSystem::InitGameData();
    PlayerSystem::SetDailyMissionIDs("2,3,4");
    PlayerSystem::SetDailyMission(9);  // not among today's
    PlayerSystem::SetDailyMission(9);
    // Progress is kept per id whether or not the mission was drawn: two calls give 2, and
    // InitDailyMission puts that one counter back to 0.
    EXPECT_EQ(PlayerSystem::GetDailyMission(9), 2);
    PlayerSystem::InitDailyMission(9);
    EXPECT_EQ(PlayerSystem::GetDailyMission(9), 0);

    PlayerSystem::SetDailyMissionIDs("");
    EXPECT_EQ(PlayerSystem::GetDailyMissionIDS(), "1,2,3");
    // The default list ends up in the store too, so code that reads the key directly sees the same
    // three missions.
    EXPECT_EQ(Prefs::GetString("DailyMissionIDs"), "1,2,3");
}

TEST_F(PlayerSystemTest, SignInCountsByCalendarDate) {
    // Here the calendar date decides, not 24 hours as for the missions: 23:55:00 and 23:59:59
    // share 1 May, while 00:00:00 belongs to 2 May.
    PlayerSystem::SetLastSignTime({2024, 5, 1, 23, 55, 0});
    eng::Clock::SetFake({2024, 5, 1, 23, 59, 59});
    EXPECT_TRUE(PlayerSystem::GetIsReceivedToday());
    eng::Clock::SetFake({2024, 5, 2, 0, 0, 0});  // five minutes later, a new day
    EXPECT_FALSE(PlayerSystem::GetIsReceivedToday());
    // A missing key reads as the epoch, a date that cannot be today, so a player who has not
    // signed in yet can do so.
    Prefs::DeleteKey("LastSignTime");
    EXPECT_EQ(PlayerSystem::GetLastSignTime(), (DateTime{1970, 1, 1, 0, 0, 0}));
}

TEST_F(PlayerSystemTest, StoreEncodings) {
    PlayerSystem::SetIsHaveBarbecue(true);
    EXPECT_EQ(Prefs::GetInt("IsHaveBarbecue"), 1);
    PlayerSystem::SetIsHaveBarbecue(false);
    EXPECT_EQ(Prefs::GetInt("IsHaveBarbecue"), 0);
    Prefs::SetInt("IsSpeedUp", 2);  // only 1 reads as true
    EXPECT_FALSE(PlayerSystem::GetIsSpeedUp());

    // The 7 seconds check the padding: the text must end in 07 and parse back to the same time.
    PlayerSystem::SetApplicationQuitTime({2031, 12, 31, 23, 59, 7});
    EXPECT_EQ(Prefs::GetString("ApplicationQuitTime"), "2031-12-31 23:59:07");
    EXPECT_EQ(PlayerSystem::GetApplicationQuitTime(), (DateTime{2031, 12, 31, 23, 59, 7}));

    PlayerSystem::SetDamageLevel(4);
    EXPECT_EQ(PlayerSystem::Damage, 4);
    Prefs::SetInt("DamageLevel", 6);
    EXPECT_EQ(PlayerSystem::GetDamageLevel(), 6) << "read from the store";

    // Numbered entries are stored under the name followed directly by the id, as in WeaponGrade2.
    // Changing that form would cut existing saves off from their values.
    PlayerSystem::SetWeaponGrade(2, 3);
    PlayerSystem::SetWeaponFragment(202, 11);
    PlayerSystem::SetSkinFragment(103, 4);
    PlayerSystem::SetNickName(3, 2);
    EXPECT_EQ(Prefs::GetInt("WeaponGrade2"), 3);
    EXPECT_EQ(Prefs::GetInt("WeaponFragment202"), 11);
    EXPECT_EQ(Prefs::GetInt("SkinFragment103"), 4);
    EXPECT_EQ(Prefs::GetInt("NickName3"), 2);
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetStageConfig(42);
    EXPECT_EQ(Prefs::GetInt("IsPlayerConfig"), 1);
    EXPECT_EQ(PlayerSystem::GetStageConfig(), 42);
}

// The lobby's developer panel loads each switch into the profile and the battle reads the fields.
TEST_F(PlayerSystemTest, DeveloperOverridesAreProfileFieldsStoredUnderTheirOwnNames) {
    // Ties a store key to its field, setter and getter, so that one loop can put every switch
    // through the same steps and a row wired to the wrong field or key fails under its own name.
    struct BoolSwitch {
        const char* key;
        bool* field;
        void (*set)(bool);
        bool (*get)();
    };
    using P = PlayerSystem;
    const BoolSwitch bools[] = {
        {"IsPlayerConfig", &P::IsPlayerConfig, P::SetIsPlayerConfig, P::GetIsPlayerConfig},
        {"IsStageConfig", &P::IsStageConfig, P::SetIsStageConfig, P::GetIsStageConfig},
        {"IsPlayerHpConfig", &P::IsPlayerHpConfig, P::SetIsPlayerHpConfig, P::GetIsPlayerHpConfig},
        {"IsRobotConfig", &P::IsRobotConfig, P::SetIsRobotConfig, P::GetIsRobotConfig},
        {"IsNormalMonsterHpConfig", &P::IsNormalMonsterHpConfig, P::SetIsNormalMonsterHpConfig,
         P::GetIsNormalMonsterHpConfig},
        {"IsWaveConfig", &P::IsWaveConfig, P::SetIsWaveConfig, P::GetIsWaveConfig},
        {"IsLevelConfig", &P::IsLevelConfig, P::SetIsLevelConfig, P::GetIsLevelConfig},
        {"IsResourcesConfig", &P::IsResourcesConfig, P::SetIsResourcesConfig, P::GetIsResourcesConfig},
        {"IsPlayerNotResurgenceConfig", &P::IsPlayerNotResurgenceConfig, P::SetIsPlayerNotResurgenceConfig,
         P::GetIsPlayerNotResurgenceConfig},
        {"IsDinosaurHpConfig", &P::IsDinosaurHpConfig, P::SetIsDinosaurHpConfig, P::GetIsDinosaurHpConfig},
        {"IsOneMonsterConfig", &P::IsOneMonsterConfig, P::SetIsOneMonsterConfig, P::GetIsOneMonsterConfig},
        {"IsHiddenScreensConfig", &P::IsHiddenScreensConfig, P::SetIsHiddenScreensConfig, P::GetIsHiddenScreensConfig},
        {"IsNoviceGuideConfig", &P::IsNoviceGuideConfig, P::SetIsNoviceGuideConfig, P::GetIsNoviceGuideConfig},
    };
    for (const auto& b : bools) {
        // The test has not called InitGameData yet, so this looks at the initial value of the
        // static itself.
        EXPECT_FALSE(*b.field) << b.key;
        b.set(true);
        EXPECT_TRUE(*b.field) << b.key;
        EXPECT_EQ(Prefs::GetInt(b.key), 1) << b.key;
        *b.field = false;  // the lobby may clear the field for the run only
        EXPECT_TRUE(b.get()) << b.key << " reads the store";
        b.set(false);
        EXPECT_EQ(Prefs::GetInt(b.key), 0) << b.key;
    }

    struct IntSwitch {
        const char* key;
        int* field;
        void (*set)(int);
        int (*get)();
    };
    const IntSwitch ints[] = {
        {"StageConfig", &P::StageConfig, P::SetStageConfig, P::GetStageConfig},
        {"PlayerHpConfig", &P::PlayerHpConfig, P::SetPlayerHpConfig, P::GetPlayerHpConfig},
        {"NormalMonsterHpConfig", &P::NormalMonsterHpConfig, P::SetNormalMonsterHpConfig, P::GetNormalMonsterHpConfig},
        {"WaveConfig", &P::WaveConfig, P::SetWaveConfig, P::GetWaveConfig},
        {"LevelConfig", &P::LevelConfig, P::SetLevelConfig, P::GetLevelConfig},
        {"DinosaurHpConfig", &P::DinosaurHpConfig, P::SetDinosaurHpConfig, P::GetDinosaurHpConfig},
    };
    for (const auto& i : ints) {
        EXPECT_EQ(*i.field, 0) << i.key;
        i.set(42);
        EXPECT_EQ(*i.field, 42) << i.key;
        EXPECT_EQ(Prefs::GetInt(i.key), 42) << i.key;
        // The field still holds 42 from the setter, so a getter that returned the field would fail
        // here.
        Prefs::SetInt(i.key, 7);
        EXPECT_EQ(i.get(), 7) << i.key << " reads the store";
    }

    // A new run starts with every switch off in memory, whatever the store holds.
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetStageConfig(3);
    // Start-up leaves these fields at false and 0; the saved values have to be fetched through the
    // getters and copied into the fields by whoever wants them in force.
    NewRun();
    EXPECT_FALSE(PlayerSystem::IsPlayerConfig);
    EXPECT_EQ(PlayerSystem::StageConfig, 0);
    EXPECT_TRUE(PlayerSystem::GetIsPlayerConfig());
    EXPECT_EQ(PlayerSystem::GetStageConfig(), 3);
}

TEST_F(PlayerSystemTest, TheGuideDeveloperSwitchGivesEveryRunTheGuideToDo) {
    PlayerSystem::InitGameData();
    auto flags = [] {
        return std::vector<bool>{PlayerSystem::IsCompleteNoviceGuideStage, PlayerSystem::IsCompleteNoviceGuideUpgradeWeapon,
                                 PlayerSystem::IsCompleteNoviceGuideChangeWeapon};
    };
    // This switch does nothing alone. Once IsPlayerConfig is stored as well, the next start sets
    // all three completion flags to false.
    PlayerSystem::SetIsNoviceGuideConfig(true);
    NewRun();
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, true})) << "only with the developer tools' master switch";

    PlayerSystem::SetIsPlayerConfig(true);
    NewRun();
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(PlayerSystem::GetIsCompleteNoviceGuideStage()) << "saved, as the guide itself saves them";

    // played through (the guide and the battle set them again), then the switch goes off
    PlayerSystem::SetIsCompleteNoviceGuideStage(true);
    PlayerSystem::SetIsCompleteNoviceGuideUpgradeWeapon(true);
    PlayerSystem::SetIsCompleteNoviceGuideChangeWeapon(true);
    PlayerSystem::SetIsNoviceGuideConfig(false);
    NewRun();
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, true}));
}

TEST_F(PlayerSystemTest, UnreadableDateReadsAsItsFallbackAndIsLogged) {
    Prefs::SetString("LastRandomDailyMissionsTime", "yesterday");
    // Each key has its own fallback: the epoch here, which makes a new draw due, and the current
    // time for the quit time below, which makes the time away zero. The 30 February has the right
    // form but no such day exists, so the digits alone are not enough.
    EXPECT_EQ(PlayerSystem::GetLastRandomDailyMissionsTime(), (DateTime{1970, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(eng::Log::Contains("LastRandomDailyMissionsTime"));
    Prefs::SetString("ApplicationQuitTime", "2024-02-30 10:00:00");
    EXPECT_EQ(PlayerSystem::GetApplicationQuitTime(), kStart) << "no offline gold for a broken time";
}

struct GrillCase {
    int exp;
    int level;
};

class GrillLevelTest : public DataTest, public ::testing::WithParamInterface<GrillCase> {};

TEST_P(GrillLevelTest, WalksTheRunningSumOfNeedExp) {
    ASSERT_TRUE(Conf::InitConfSettings());  // NeedExp 10, 20, 30 for levels 1, 2, 3
    // Only the tables are loaded, not the profile, so no saved experience replaces the value set
    // here.
    PlayerSystem::GrillExp = GetParam().exp;
    EXPECT_EQ(PlayerSystem::GetGrillLevel(), GetParam().level) << "GrillExp " << GetParam().exp;
}

// The sums of NeedExp are 10, 30 and 60. 9 stays at level 1 and 10 enters level 2; 29 stays at 2
// and 30 enters 3. At 60 the last row is filled too, but there is no level 4, so 60 and 1000
// remain at 3.
INSTANTIATE_TEST_SUITE_P(Walk, GrillLevelTest,
                         ::testing::Values(GrillCase{0, 1}, GrillCase{9, 1}, GrillCase{10, 2}, GrillCase{29, 2},
                                           GrillCase{30, 3}, GrillCase{59, 3}, GrillCase{60, 3}, GrillCase{1000, 3}));

TEST_F(PlayerSystemTest, GrillLevelWithoutRowsIsZeroAndCurrentExpIsWithinTheLevel) {
    ASSERT_TRUE(Conf::InitConfSettings());
    // Levels 1 and 2 use up 10 + 20 = 30 of the 35, which leaves 5 within level 3. At level 1
    // nothing has been used, so 7 stays 7.
    EXPECT_EQ(PlayerSystem::GetGrillCurrentExp(35, 3), 5);
    EXPECT_EQ(PlayerSystem::GetGrillCurrentExp(7, 1), 7);
    Conf::GrillLevelReference.Clear();
    // Without rows the result is 0, so callers cannot count on a level of at least 1.
    EXPECT_EQ(PlayerSystem::GetGrillLevel(), 0);
}

TEST_F(PlayerSystemTest, UnlockCounts) {
    PlayerSystem::InitGameData();
    EXPECT_EQ(PlayerSystem::GetSkinUnlockCount(), 1);
    // Despite its name this lists the skins not owned yet, and it is empty once 102 and 103 are
    // owned. The count above goes the other way and counts owned skins.
    EXPECT_EQ(PlayerSystem::GetUnlockSkins(), (std::vector<int>{102, 103}));
    EXPECT_EQ(PlayerSystem::GetUnlockWeaponCount(), 1);
    PlayerSystem::SetSkin(103, true);
    PlayerSystem::SetSkin(102, true);
    PlayerSystem::SetWeapon(2, true);
    EXPECT_EQ(PlayerSystem::GetSkinUnlockCount(), 3);
    EXPECT_TRUE(PlayerSystem::GetUnlockSkins().empty());
    EXPECT_EQ(PlayerSystem::GetUnlockWeaponCount(), 2);
}

TEST_F(PlayerSystemTest, StartUpHooksRunOnceAtTheFirstLoad) {
    std::vector<std::string> calls;
    // The hooks record what they find: the atlas hook has to run before IsInitGameData is set, the
    // ads hook after the stage has been loaded. A wrong order puts "atlas-late" or "ads-early"
    // into the list.
    PlayerSystem::InitSpritePackerHook = [&] { calls.push_back(PlayerSystem::IsInitGameData ? "atlas-late" : "atlas"); };
    PlayerSystem::InitAdsHook = [&] { calls.push_back(PlayerSystem::Stage == 1 ? "ads" : "ads-early"); };
    PlayerSystem::InitGameData();
    PlayerSystem::InitGameData();
    // The hooks hold a reference to the local list, so they are taken off before it goes out of
    // scope; a later InitGameData could otherwise write into a dead vector.
    PlayerSystem::InitSpritePackerHook = nullptr;
    PlayerSystem::InitAdsHook = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"atlas", "ads"}));
}

TEST_F(PlayerSystemTest, BrokenTablesDoNotStopTheStartUp) {
    SetTable("PlayerReference", "[{\"ID\": 1,");  // no hero, and nothing after it loads
    PlayerSystem::InitGameData();
    EXPECT_TRUE(PlayerSystem::IsInitGameData);
    // Loading stops at the first broken table, so this later one has no rows, while a default that
    // needs no table, such as stage 1, is still set.
    EXPECT_TRUE(Conf::SkinPriceReference.Empty());
    EXPECT_EQ(PlayerSystem::Stage, 1);
    EXPECT_EQ(PlayerSystem::PlayerName, "");
    EXPECT_TRUE(eng::Log::Contains("Json/PlayerReference"));
    EXPECT_TRUE(eng::Log::Contains("no hero row"));
    // the guard keeps the run from loading again
    eng::TextAssets::ClearRegistered();
    PlayerSystem::InitGameData();
    EXPECT_TRUE(Conf::PlayerReference.Empty());
}

TEST(RandomMums, NeverDrawsTheFirstRowAndStopsWhenCandidatesRunOut) {
    std::vector<DailyMissionReference> rows(10);
    // The ids run down from 10 to 1, which tells a rule about the first position apart from a rule
    // about the id 1.
    for (int i = 0; i < 10; ++i) rows[static_cast<size_t>(i)].ID = 10 - i;  // first row is ID 10
    std::vector<const DailyMissionReference*> missions;
    for (const auto& r : rows) missions.push_back(&r);
    std::set<int> seen;
    // Fixed seeds make the 300 draws repeatable, so the count of ids seen does not vary between
    // runs.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        eng::Random::Seed(seed);
        const std::vector<int> ids = Global::RandomMums(missions, 3);
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 10), 0);
        seen.insert(ids.begin(), ids.end());
    }
    EXPECT_EQ(seen.size(), 9u) << "every other mission is drawn sometimes";

    missions.resize(3);  // only two can be drawn
    // Three rows less the first leave two candidates, so a request for three must end with two ids
    // instead of repeating one or looping on.
    EXPECT_EQ(Global::RandomMums(missions, 3).size(), 2u);
    EXPECT_TRUE(Global::RandomMums({}, 3).empty());
}

}  // namespace
