/*
 * Keeps the player's saved profile in step with the key-value store and brings it up at start-up.
 * Values with a working copy live in state_: their getters read the store, their setters write
 * both, and InitGameData copies the store into them once per run. Entries keyed by an id have no
 * working copy and go straight to the store. InitGameData must run before code relies on the
 * working copies: it loads the config tables, creates or replaces the profile, fills the fields,
 * then re-draws the daily missions. GetGrillLevel and DailyReroll read the working copy, not the
 * store.
 */
#include "game/data/PlayerSystem.h"

#include <optional>

#include "engine/core/Statics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/util/Log.h"
#include "game/data/Conf.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"

using eng::DateTime;
using eng::Prefs;

// Both hooks sit outside state_, so Reset leaves them installed. An empty one is skipped by
// InitGameData.
std::function<void()> PlayerSystem::InitSpritePackerHook;
std::function<void()> PlayerSystem::InitAdsHook;

namespace {

// Stands for "long ago": a missing sign-in or mission-draw time read as this date counts as long
// past.
const DateTime kEpoch{1970, 1, 1, 0, 0, 0};

// A missing key reads as 0, so callers cannot tell "never stored" from a stored 0.
int ReadInt(const std::string& key) { return Prefs::GetInt(key, 0); }
void WriteInt(const std::string& key, int v) { Prefs::SetInt(key, v); }
// A bool is true only when the stored integer is exactly 1.
bool ReadBool(const std::string& key) { return Prefs::GetInt(key, 0) == 1; }
void WriteBool(const std::string& key, bool v) { Prefs::SetInt(key, v ? 1 : 0); }

/// A stored date-time, or `fallback` when the key is missing; a text that does not read back
/// (not one the game wrote) is logged and read as `fallback` too.
DateTime ReadDate(const std::string& key, const DateTime& fallback) {
    // Checked first so that a key never written falls back quietly; only a text that fails to
    // parse is logged.
    if (!Prefs::HasKey(key)) return fallback;
    std::string text = Prefs::GetString(key);
    if (std::optional<DateTime> t = DateTime::Parse(text)) return *t;
    BB_LOG_WARN("save data: \"{}\" holds \"{}\", not a date-time; read as {}", key, text, fallback.ToString());
    return fallback;
}
// The text has to be one that DateTime::Parse accepts, or ReadDate falls back on the next read.
void WriteDate(const std::string& key, const DateTime& t) { Prefs::SetString(key, t.ToString()); }

// Id 3 with prefix "Weapon" gives "Weapon3". These texts are the save format, so changing a prefix
// orphans the values stored under it.
std::string Key(const char* prefix, int id) { return prefix + std::to_string(id); }

}  // namespace

// ---- plain accessors ----
#define BB_INT_FIELD(Field, KeyText)                                        \
    int PlayerSystem::Get##Field() { return ReadInt(KeyText); }             \
    void PlayerSystem::Set##Field(int value) {                              \
        Field = value;                                                      \
        WriteInt(KeyText, value);                                           \
    }
// The key is the member's own name turned into text, so renaming a bool member also changes its
// key and loses the stored value. The int macro takes its key separately and does not have this
// tie.
#define BB_BOOL_FIELD(Field)                                                \
    bool PlayerSystem::Get##Field() { return ReadBool(#Field); }            \
    void PlayerSystem::Set##Field(bool value) {                             \
        Field = value;                                                      \
        WriteBool(#Field, value);                                           \
    }

// Assigning to a field directly changes only the working copy; the getter goes on returning the
// stored value until the setter is called.
BB_INT_FIELD(WeaponID, "WeaponID")
BB_INT_FIELD(Stage, "Stage")
BB_INT_FIELD(GrillExp, "GrillExp")
BB_BOOL_FIELD(IsHaveBarbecue)
BB_INT_FIELD(BarbecueGold, "BarbecueGold")
BB_INT_FIELD(Gold, "Gold")
BB_INT_FIELD(BowFragment, "BowFragment")
BB_INT_FIELD(SwordFragment, "SwordFragment")
BB_INT_FIELD(Diamond, "Diamond")
BB_INT_FIELD(Meat, "Meat")
BB_INT_FIELD(GrillStageLevel, "GrillStageLevel")
BB_BOOL_FIELD(IsSpeedUp)
BB_INT_FIELD(EnergyLevel, "EnergyLevel")
BB_INT_FIELD(OfflineLevel, "OfflineLevel")
BB_INT_FIELD(SelectSkin, "SelectSkin")
BB_BOOL_FIELD(IsAudio)
BB_BOOL_FIELD(IsVibrate)
BB_BOOL_FIELD(IsCompleteNoviceGuideStage)
BB_BOOL_FIELD(IsCompleteNoviceGuideUpgradeWeapon)
BB_BOOL_FIELD(IsCompleteNoviceGuideChangeWeapon)
BB_BOOL_FIELD(IsEnterGameLand)
BB_BOOL_FIELD(IsHaveNewWeaponUnlock)
BB_INT_FIELD(DialWeightIndex, "DialWeightIndex")

int PlayerSystem::GetDamageLevel() { return ReadInt("DamageLevel"); }
// Written by hand because the field is called Damage while the accessors and the key say
// DamageLevel.
void PlayerSystem::SetDamageLevel(int value) {
    Damage = value;
    WriteInt("DamageLevel", value);
}

std::string PlayerSystem::GetPlayerName() { return Prefs::GetString("PlayerName"); }
void PlayerSystem::SetPlayerName(const std::string& value) {
    PlayerName = value;
    Prefs::SetString("PlayerName", value);
}

// The two written at first start: a missing or unreadable value is not one the game made.
// A grill time of 1970 only finishes the grill; a quit time of now pays no offline gold for it.
DateTime PlayerSystem::GetLastBarbecueTime() { return ReadDate("LastBarbecueTime", kEpoch); }
void PlayerSystem::SetLastBarbecueTime(const DateTime& value) {
    LastBarbecueTime = value;
    WriteDate("LastBarbecueTime", value);
}
// The fallback is the time of the call, so without a stored value two calls can return different
// times.
DateTime PlayerSystem::GetApplicationQuitTime() { return ReadDate("ApplicationQuitTime", eng::Clock::Now()); }
void PlayerSystem::SetApplicationQuitTime(const DateTime& value) {
    ApplicationQuitTime = value;
    WriteDate("ApplicationQuitTime", value);
}
// With no stored time the 1970 fallback makes the last draw look more than a day old, so
// DailyReroll draws at the first load.
DateTime PlayerSystem::GetLastRandomDailyMissionsTime() { return ReadDate("LastRandomDailyMissionsTime", kEpoch); }
void PlayerSystem::SetLastRandomDailyMissionsTime(const DateTime& value) {
    LastRandomDailyMissionsTime = value;
    WriteDate("LastRandomDailyMissionsTime", value);
}

// The two markers' setters write the store only. The stored "IsInitGameData" is loaded into the
// field IsFirstInitGameData; the field IsInitGameData means something else, that this run has
// already loaded the profile.
bool PlayerSystem::GetIsInitGameData() { return ReadBool("IsInitGameData"); }
void PlayerSystem::SetIsInitGameData(bool value) { WriteBool("IsInitGameData", value); }
bool PlayerSystem::GetIsSecondInitGameData() { return ReadBool("IsSecondInitGameData"); }
void PlayerSystem::SetIsSecondInitGameData(bool value) { WriteBool("IsSecondInitGameData", value); }

// InitGameData does not copy these into their fields; where it needs a switch it asks the getter.
BB_BOOL_FIELD(IsPlayerConfig)
BB_BOOL_FIELD(IsStageConfig)
BB_INT_FIELD(StageConfig, "StageConfig")
BB_BOOL_FIELD(IsPlayerHpConfig)
BB_INT_FIELD(PlayerHpConfig, "PlayerHpConfig")
BB_BOOL_FIELD(IsRobotConfig)
BB_BOOL_FIELD(IsNormalMonsterHpConfig)
BB_INT_FIELD(NormalMonsterHpConfig, "NormalMonsterHpConfig")
BB_BOOL_FIELD(IsWaveConfig)
BB_INT_FIELD(WaveConfig, "WaveConfig")
BB_BOOL_FIELD(IsLevelConfig)
BB_INT_FIELD(LevelConfig, "LevelConfig")
BB_BOOL_FIELD(IsResourcesConfig)
BB_BOOL_FIELD(IsPlayerNotResurgenceConfig)
BB_BOOL_FIELD(IsDinosaurHpConfig)
BB_INT_FIELD(DinosaurHpConfig, "DinosaurHpConfig")
BB_BOOL_FIELD(IsOneMonsterConfig)
BB_BOOL_FIELD(IsHiddenScreensConfig)
BB_BOOL_FIELD(IsNoviceGuideConfig)
BB_BOOL_FIELD(IsBuffPanelConfig)

#undef BB_INT_FIELD
#undef BB_BOOL_FIELD

// ---- per-id entries ----
bool PlayerSystem::GetWeapon(int weaponID) { return ReadBool(Key("Weapon", weaponID)); }
void PlayerSystem::SetWeapon(int weaponID, bool isHave) { WriteBool(Key("Weapon", weaponID), isHave); }
int PlayerSystem::GetWeaponGrade(int weaponID) { return ReadInt(Key("WeaponGrade", weaponID)); }
void PlayerSystem::SetWeaponGrade(int weaponID, int grade) { WriteInt(Key("WeaponGrade", weaponID), grade); }
int PlayerSystem::GetWeaponFragment(int id) { return ReadInt(Key("WeaponFragment", id)); }
void PlayerSystem::SetWeaponFragment(int id, int count) { WriteInt(Key("WeaponFragment", id), count); }
bool PlayerSystem::GetSkin(int id) { return ReadBool(Key("Skin", id)); }
void PlayerSystem::SetSkin(int id, bool isGetIt) { WriteBool(Key("Skin", id), isGetIt); }
int PlayerSystem::GetSkinFragment(int id) { return ReadInt(Key("SkinFragment", id)); }
void PlayerSystem::SetSkinFragment(int id, int count) { WriteInt(Key("SkinFragment", id), count); }
int PlayerSystem::GetNickName(int playerId) { return ReadInt(Key("NickName", playerId)); }
void PlayerSystem::SetNickName(int playerId, int nickNameId) { WriteInt(Key("NickName", playerId), nickNameId); }
bool PlayerSystem::GetIsGetDailyMissionReward(int id) { return ReadBool(Key("IsGetDailyMissionReward", id)); }
void PlayerSystem::SetIsGetDailyMissionReward(int id, bool value) {
    WriteBool(Key("IsGetDailyMissionReward", id), value);
}
int PlayerSystem::GetSignDays() { return ReadInt("SignDays"); }
void PlayerSystem::SetSignDays(int days) { WriteInt("SignDays", days); }
DateTime PlayerSystem::GetLastSignTime() { return ReadDate("LastSignTime", kEpoch); }
void PlayerSystem::SetLastSignTime(const DateTime& dateTime) { WriteDate("LastSignTime", dateTime); }

// ---- daily missions, sign-in ----
int PlayerSystem::GetDailyMission(int id) { return ReadInt(Key("DailyMission", id)); }
// Adds to the stored count, with a missing one taken as 0: a stored 2 becomes 3. There is no upper
// limit here.
void PlayerSystem::SetDailyMission(int id) { WriteInt(Key("DailyMission", id), GetDailyMission(id) + 1); }
void PlayerSystem::InitDailyMission(int id) { WriteInt(Key("DailyMission", id), 0); }

std::string PlayerSystem::GetDailyMissionIDS() {
    std::string ids = Prefs::GetString("DailyMissionIDs");
    // This getter can write: the default is stored as well as returned, so the store and the
    // caller agree.
    if (ids.empty()) {
        ids = "1,2,3";
        SetDailyMissionIDs(ids);
    }
    return ids;
}
void PlayerSystem::SetDailyMissionIDs(const std::string& ids) { Prefs::SetString("DailyMissionIDs", ids); }

// Compares calendar dates, unlike the 24-hour rule of DailyReroll. A player who has never signed
// in gets the 1970 fallback, hence false.
bool PlayerSystem::GetIsReceivedToday() { return eng::Clock::Now().SameDate(GetLastSignTime()); }

// ---- derived values ----
int PlayerSystem::GetGrillLevel() {
    // At the top of each pass sum holds the NeedExp of the rows before this one, which is the
    // experience needed to enter it. With NeedExp 10, 20, 30 and GrillExp 10, the second pass
    // compares 10 with 10 and gives level 2, and the third compares 30 with 10 and stops.
    // Experience past the table stays at the last row's level. The rows must come in ascending
    // level order.
    int level = 0;
    long long sum = 0;  // a long table of large NeedExp must not wrap
    for (const GrillLevelReference* row : GlobalConfig::GetGrillLevelList()) {
        // Strictly greater, so experience that exactly meets a threshold already counts as the
        // next level.
        if (sum > GrillExp) break;
        sum += row->NeedExp;
        level = row->Level;
    }
    return level;
}

int PlayerSystem::GetGrillCurrentExp(int exp, int level) {
    // Takes off what the lower levels used up: with NeedExp 10 and 20 for levels 1 and 2, exp 35
    // at level 3 leaves 5. Level 1 or below returns exp unchanged, and a level without a row
    // subtracts nothing.
    long long current = exp;
    for (int l = 1; l < level; ++l)
        if (const GrillLevelReference* row = GlobalConfig::GetGrillLevelReference(l)) current -= row->NeedExp;
    return static_cast<int>(current);
}

int PlayerSystem::GetSkinUnlockCount() {
    int n = 0;
    for (const ItemReference* skin : GlobalConfig::GetSkinList())
        if (GetSkin(skin->ID)) ++n;
    return n;
}

// The complement of GetSkinUnlockCount: that one counts the owned skins of the list, this one
// returns the ids of the rest.
std::vector<int> PlayerSystem::GetUnlockSkins() {
    std::vector<int> ids;
    for (const ItemReference* skin : GlobalConfig::GetSkinList())
        if (!GetSkin(skin->ID)) ids.push_back(skin->ID);
    return ids;
}

int PlayerSystem::GetUnlockWeaponCount() {
    int n = 0;
    for (const WeaponReference* w : GlobalConfig::GetWeaponList())
        if (GetWeapon(w->ID)) ++n;
    return n;
}

// ---- start-up ----
void PlayerSystem::WriteFirstStartValues() {
    // Needs the config tables, which InitGameData loads beforehand. Without a hero row no weapon
    // is written and the stored WeaponID stays missing, which reads as 0.
    if (const PlayerReference* hero = GlobalConfig::GetPlayerReference()) {
        SetWeaponID(hero->DefaultWeaponID);
        SetWeapon(hero->DefaultWeaponID, true);
    } else {
        BB_LOG_ERROR("PlayerReference: no hero row (PlayerType 1); the new profile has no weapon");
    }
    SetStage(1);
    SetGrillStageLevel(1);
    SetLastBarbecueTime(kEpoch);
    SetEnergyLevel(1);
    SetDamageLevel(1);
    SetOfflineLevel(1);
    SetApplicationQuitTime(eng::Clock::Now());
    if (const ItemReference* skin = GlobalConfig::GetDefaultSkinReference()) {
        SetSkin(skin->ID, true);
        SetSelectSkin(skin->ID);
    } else {
        BB_LOG_ERROR("ItemReference: no default skin (ItemType 7, ComposeCount 0); the new profile wears none");
    }
    SetIsAudio(true);
    SetIsVibrate(true);
    // A new profile starts with the three guide steps marked as done; InitGameData clears them
    // only when the developer switches ask for it.
    SetIsCompleteNoviceGuideStage(true);
    SetIsCompleteNoviceGuideUpgradeWeapon(true);
    SetIsCompleteNoviceGuideChangeWeapon(true);
}

void PlayerSystem::WriteDefaultPlayerName() {
    const PlayerReference* hero = GlobalConfig::GetPlayerReference();
    // Without a hero row the name is stored as an empty text.
    SetPlayerName(hero ? GlobalConfig::Text(hero->ChineseName, hero->EnglishName) : std::string());
}

void PlayerSystem::DailyReroll() {
    // Taken once, so the time tested and the time recorded at the end are the same.
    const DateTime now = eng::Clock::Now();
    // Whole days, truncated: 24 hours since the last draw, not a change of calendar day.
    const long long days = (now.ToSeconds() - LastRandomDailyMissionsTime.ToSeconds()) / 86400;
    // 86399 seconds give 0 days and no draw, 90000 give 1 and a draw. A clock set back gives 0 or
    // less, so nothing is drawn until it catches up.
    if (days < 1) return;
    const auto missions = GlobalConfig::GetDailyMissionList();
    // Clears progress and claimed rewards for the whole mission list, not just the ids about to be
    // drawn, so a mission drawn again later starts from zero.
    for (const DailyMissionReference* m : missions) {
        InitDailyMission(m->ID);
        SetIsGetDailyMissionReward(m->ID, false);
    }
    std::string ids;
    for (int id : Global::RandomMums(missions, 3)) {
        // The comma goes before every id but the first: 4, 9 and 2 become "4,9,2", the format of
        // the default text in GetDailyMissionIDS.
        if (!ids.empty()) ids += ",";
        ids += std::to_string(id);
    }
    SetDailyMissionIDs(ids);
    // Recorded after the ids are stored; the next 24 hours count from this draw.
    SetLastRandomDailyMissionsTime(now);
}

void PlayerSystem::InitGameData() {
    IsBackToMainScene = true;
    // True here means the store already held a profile, not that this is the first start.
    IsFirstInitGameData = GetIsInitGameData();
    // The tables come before any profile work because the first-start values are looked up in
    // them.
    if (!IsInitDataConfig) {
        // Set first: a broken table is not retried in this run.
        IsInitDataConfig = true;
        Conf::InitConfSettings();
    }
    Language = eng::Locale::Language();

    // Writes both markers, so the older-format check below does not wipe the profile just made.
    if (!IsFirstInitGameData) {
        IsFirstInitGameData = true;
        SetIsInitGameData(true);
        IsSecondInitGameData = true;
        SetIsSecondInitGameData(true);
        WriteFirstStartValues();
        WriteDefaultPlayerName();
    }

    // A store from before the second marker existed starts over, once.
    IsSecondInitGameData = GetIsSecondInitGameData();
    if (!IsSecondInitGameData) {
        BB_LOG_INFO("save data predates the current format; starting a new profile");
        // Clears the whole store, developer switches included, which is why both markers have to
        // be written again straight after.
        Prefs::DeleteAll();
        SetIsInitGameData(true);
        SetIsSecondInitGameData(true);
        IsFirstInitGameData = true;
        IsSecondInitGameData = true;
        WriteFirstStartValues();
        WriteDefaultPlayerName();
    }

    // Tests the field, not the stored marker of the same name. Later calls in a run end here, so
    // the working copy is not read again.
    if (IsInitGameData) return;

    if (InitSpritePackerHook) InitSpritePackerHook();
    IsInitGameData = true;

    // Fills the fields directly, without the setters, so loading writes nothing back. A new stored
    // field needs a line here too, or it keeps its initial value after a restart.
    WeaponID = GetWeaponID();
    Stage = GetStage();
    GrillExp = GetGrillExp();
    IsHaveBarbecue = GetIsHaveBarbecue();
    BarbecueGold = GetBarbecueGold();
    Gold = GetGold();
    BowFragment = GetBowFragment();
    SwordFragment = GetSwordFragment();
    Diamond = GetDiamond();
    Meat = GetMeat();
    GrillStageLevel = GetGrillStageLevel();
    LastBarbecueTime = GetLastBarbecueTime();
    IsSpeedUp = GetIsSpeedUp();
    PlayerName = GetPlayerName();
    EnergyLevel = GetEnergyLevel();
    Damage = GetDamageLevel();
    OfflineLevel = GetOfflineLevel();
    ApplicationQuitTime = GetApplicationQuitTime();
    SelectSkin = GetSelectSkin();
    IsAudio = GetIsAudio();
    IsVibrate = GetIsVibrate();
    IsCompleteNoviceGuideStage = GetIsCompleteNoviceGuideStage();
    IsCompleteNoviceGuideUpgradeWeapon = GetIsCompleteNoviceGuideUpgradeWeapon();
    IsCompleteNoviceGuideChangeWeapon = GetIsCompleteNoviceGuideChangeWeapon();
    IsEnterGameLand = GetIsEnterGameLand();
    IsHaveNewWeaponUnlock = GetIsHaveNewWeaponUnlock();
    DialWeightIndex = GetDialWeightIndex();
    LastRandomDailyMissionsTime = GetLastRandomDailyMissionsTime();
    // a developer replaying the guide: the store's developer switches, as the lobby keeps them
    if (GetIsPlayerConfig() && GetIsNoviceGuideConfig()) {
        // The setters replace the values just loaded and the stored ones together, so fields and
        // getters agree.
        SetIsCompleteNoviceGuideStage(false);
        SetIsCompleteNoviceGuideUpgradeWeapon(false);
        SetIsCompleteNoviceGuideChangeWeapon(false);
    }

    // Has to follow the load: it measures from the LastRandomDailyMissionsTime field, not from the
    // store.
    DailyReroll();

    // Runs last, with the profile loaded and the missions up to date.
    if (InitAdsHook) InitAdsHook();
}

// Assigns into the existing object, so the class's public references into state_ stay valid. The
// store is untouched, and the next InitGameData loads the profile from it again.
void PlayerSystem::Reset() { state_ = PlayerSystemState{}; }

namespace {
// The variable exists for its initialiser, which registers Reset during static initialisation
// without any explicit call.
const bool registered = eng::Statics::AddReset(&PlayerSystem::Reset);
}  // namespace
