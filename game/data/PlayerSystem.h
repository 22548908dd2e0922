#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefList.h"
#include "engine/math/Math.h"
#include "engine/util/Clock.h"
#include "engine/util/Locale.h"
#include "game/data/ConfigRecords.h"
#include "game/data/Define.h"
#include "game/data/PlayerSystemState.h"

/// The game's one global state holder: the saved profile (a static working copy plus a getter and
/// a setter per stored value; setters write through at once), the start-up that creates, migrates
/// and loads it, the per-battle flags, the event hub and the registry of the battle's fighters.
class PlayerSystem {
    static inline PlayerSystemState state_;

public:
    // ---- saved profile: the working copy, filled once per run by InitGameData ----
    static inline int& WeaponID = state_.profile.WeaponID;
    static inline int& Stage = state_.profile.Stage;
    static inline int& GrillExp = state_.profile.GrillExp;
    static inline bool& IsHaveBarbecue = state_.profile.IsHaveBarbecue;
    static inline int& BarbecueGold = state_.profile.BarbecueGold;
    static inline int& Gold = state_.profile.Gold;
    static inline int& BowFragment = state_.profile.BowFragment;
    static inline int& SwordFragment = state_.profile.SwordFragment;
    static inline int& Diamond = state_.profile.Diamond;
    static inline int& Meat = state_.profile.Meat;
    static inline int& GrillStageLevel = state_.profile.GrillStageLevel;
    static inline eng::DateTime& LastBarbecueTime = state_.profile.LastBarbecueTime;
    static inline bool& IsSpeedUp = state_.profile.IsSpeedUp;
    static inline std::string& PlayerName = state_.profile.PlayerName;
    static inline int& EnergyLevel = state_.profile.EnergyLevel;
    /// The damage level, which is also every weapon's upgrade level; stored as "DamageLevel".
    static inline int& Damage = state_.profile.Damage;
    static inline int& OfflineLevel = state_.profile.OfflineLevel;
    static inline eng::DateTime& ApplicationQuitTime = state_.profile.ApplicationQuitTime;
    static inline int& SelectSkin = state_.profile.SelectSkin;
    static inline bool& IsAudio = state_.profile.IsAudio;
    static inline bool& IsVibrate = state_.profile.IsVibrate;
    static inline bool& IsCompleteNoviceGuideStage = state_.profile.IsCompleteNoviceGuideStage;
    static inline bool& IsCompleteNoviceGuideUpgradeWeapon = state_.profile.IsCompleteNoviceGuideUpgradeWeapon;
    static inline bool& IsCompleteNoviceGuideChangeWeapon = state_.profile.IsCompleteNoviceGuideChangeWeapon;
    static inline bool& IsEnterGameLand = state_.profile.IsEnterGameLand;
    static inline bool& IsHaveNewWeaponUnlock = state_.profile.IsHaveNewWeaponUnlock;
    static inline int& DialWeightIndex = state_.profile.DialWeightIndex;
    static inline eng::DateTime& LastRandomDailyMissionsTime = state_.profile.LastRandomDailyMissionsTime;

    // ---- developer overrides: the lobby's developer panel loads and edits them; each is stored
    // under its own name and applies only while IsPlayerConfig is set ----
    static inline bool& IsPlayerConfig = state_.devConfig.IsPlayerConfig;
    static inline bool& IsStageConfig = state_.devConfig.IsStageConfig;
    static inline int& StageConfig = state_.devConfig.StageConfig;
    static inline bool& IsPlayerHpConfig = state_.devConfig.IsPlayerHpConfig;
    static inline int& PlayerHpConfig = state_.devConfig.PlayerHpConfig;
    static inline bool& IsRobotConfig = state_.devConfig.IsRobotConfig;
    static inline bool& IsNormalMonsterHpConfig = state_.devConfig.IsNormalMonsterHpConfig;
    static inline int& NormalMonsterHpConfig = state_.devConfig.NormalMonsterHpConfig;
    static inline bool& IsWaveConfig = state_.devConfig.IsWaveConfig;
    static inline int& WaveConfig = state_.devConfig.WaveConfig;
    static inline bool& IsLevelConfig = state_.devConfig.IsLevelConfig;
    static inline int& LevelConfig = state_.devConfig.LevelConfig;
    static inline bool& IsResourcesConfig = state_.devConfig.IsResourcesConfig;
    static inline bool& IsPlayerNotResurgenceConfig = state_.devConfig.IsPlayerNotResurgenceConfig;
    static inline bool& IsDinosaurHpConfig = state_.devConfig.IsDinosaurHpConfig;
    static inline int& DinosaurHpConfig = state_.devConfig.DinosaurHpConfig;
    static inline bool& IsOneMonsterConfig = state_.devConfig.IsOneMonsterConfig;
    /// The developer tools are on for this run (`--dev`); not stored.
    static inline bool& IsOpenGmTools = state_.devConfig.IsOpenGmTools;
    /// The lobby shows its daily-mission and sign-in buttons.
    static inline bool& IsHiddenScreensConfig = state_.devConfig.IsHiddenScreensConfig;
    /// Every run starts with the novice guide to do again (applied when the run loads the profile).
    static inline bool& IsNoviceGuideConfig = state_.devConfig.IsNoviceGuideConfig;
    /// The battle opens the buff screen before waves 1 and 5 (it holds the wave clock while open).
    static inline bool& IsBuffPanelConfig = state_.devConfig.IsBuffPanelConfig;

    // ---- start-up flags ----
    static inline bool& IsFirstInitGameData = state_.startUp.IsFirstInitGameData;
    static inline bool& IsSecondInitGameData = state_.startUp.IsSecondInitGameData;
    static inline bool& IsInitGameData = state_.startUp.IsInitGameData;
    static inline bool& IsInitDataConfig = state_.startUp.IsInitDataConfig;
    static inline bool& IsBackToMainScene = state_.startUp.IsBackToMainScene;

    // ---- run state, never stored ----
    /// The fighters of the current battle (robots, then the hero); a destroyed one drops out.
    static inline eng::RefList<BasePlayer>& Players = state_.run.Players;
    /// The hero of the current battle.
    static inline eng::Ref<BasePlayer>& Player = state_.run.Player;
    static inline eng::SystemLanguage& Language = state_.run.Language;
    static inline Define::ButtonType& ButtonType = state_.run.ButtonType;
    static inline int& Wave = state_.run.Wave;
    static inline int& ResurgenceTime = state_.run.ResurgenceTime;
    static inline bool& IsStartBattle = state_.run.IsStartBattle;
    static inline bool& IsChangeRun = state_.run.IsChangeRun;
    static inline bool& IsRotate = state_.run.IsRotate;
    static inline bool& IsUseSwordAttack = state_.run.IsUseSwordAttack;
    static inline bool& IsGameOver = state_.run.IsGameOver;
    static inline bool& IsAddPower = state_.run.IsAddPower;
    /// The buff records taken in this battle, in the order taken.
    static inline std::vector<const BuffReference*>& SelectBuffItems = state_.run.SelectBuffItems;
    static inline bool& IsCanClickBuffButton = state_.run.IsCanClickBuffButton;
    static inline bool& IsSelectBuff = state_.run.IsSelectBuff;
    static inline bool& IsShow5WaveBuffPanel = state_.run.IsShow5WaveBuffPanel;
    static inline bool& IsShow5WaveBuffPanelComplete = state_.run.IsShow5WaveBuffPanelComplete;
    static inline int& UnlockSkinID = state_.run.UnlockSkinID;
    static inline bool& IsCompleteTouchScreenMovePlayer = state_.run.IsCompleteTouchScreenMovePlayer;
    static inline bool& IsCompleteReleaseScreenAttackMonsters = state_.run.IsCompleteReleaseScreenAttackMonsters;
    static inline bool& IsCanNoviceGuideBossAction = state_.run.IsCanNoviceGuideBossAction;
    static inline eng::ClipList& PlayerAnimationClips = state_.run.PlayerAnimationClips;
    static inline eng::ClipList& BarbecuePlayerAnimationClips = state_.run.BarbecuePlayerAnimationClips;
    static inline eng::Ref<eng::Image>& GoldImage = state_.run.GoldImage;
    static inline eng::Ref<eng::Camera>& UICamera = state_.run.UICamera;
    static inline bool& IsAngleA = state_.run.IsAngleA;
    static inline bool& IsDebug = state_.run.IsDebug;
    static inline bool& IsSoundOff = state_.run.IsSoundOff;
    static inline bool& IsMusicOff = state_.run.IsMusicOff;
    static inline float& Volume = state_.run.Volume;
    /// The lobby start button's timer; the button's press animation sets it back to 0.
    static inline float& PlayButtonTime = state_.run.PlayButtonTime;

    /// What the first load of a run asks of later layers (step 8 loads the sprite atlases, step 11
    /// starts the ad facade). Those layers fill these in, so the profile does not depend on them.
    static std::function<void()> InitSpritePackerHook;
    static std::function<void()> InitAdsHook;

    // ---- accessors: getters read the store, setters write the working copy and the store ----
    static int GetWeaponID();
    static void SetWeaponID(int value);
    static int GetStage();
    static void SetStage(int value);
    static int GetGrillExp();
    static void SetGrillExp(int value);
    static bool GetIsHaveBarbecue();
    static void SetIsHaveBarbecue(bool value);
    static int GetBarbecueGold();
    static void SetBarbecueGold(int value);
    static int GetGold();
    static void SetGold(int value);
    static int GetBowFragment();
    static void SetBowFragment(int value);
    static int GetSwordFragment();
    static void SetSwordFragment(int value);
    static int GetDiamond();
    static void SetDiamond(int value);
    static int GetMeat();
    static void SetMeat(int value);
    static int GetGrillStageLevel();
    static void SetGrillStageLevel(int value);
    static eng::DateTime GetLastBarbecueTime();
    static void SetLastBarbecueTime(const eng::DateTime& value);
    static bool GetIsSpeedUp();
    static void SetIsSpeedUp(bool value);
    static std::string GetPlayerName();
    static void SetPlayerName(const std::string& value);
    static int GetEnergyLevel();
    static void SetEnergyLevel(int value);
    /// Reads the store, not the working copy.
    static int GetDamageLevel();
    static void SetDamageLevel(int value);
    static int GetOfflineLevel();
    static void SetOfflineLevel(int value);
    static eng::DateTime GetApplicationQuitTime();
    static void SetApplicationQuitTime(const eng::DateTime& value);
    static int GetSelectSkin();
    static void SetSelectSkin(int value);
    static bool GetIsAudio();
    static void SetIsAudio(bool value);
    static bool GetIsVibrate();
    static void SetIsVibrate(bool value);
    static bool GetIsCompleteNoviceGuideStage();
    static void SetIsCompleteNoviceGuideStage(bool value);
    static bool GetIsCompleteNoviceGuideUpgradeWeapon();
    static void SetIsCompleteNoviceGuideUpgradeWeapon(bool value);
    static bool GetIsCompleteNoviceGuideChangeWeapon();
    static void SetIsCompleteNoviceGuideChangeWeapon(bool value);
    static bool GetIsEnterGameLand();
    static void SetIsEnterGameLand(bool value);
    static bool GetIsHaveNewWeaponUnlock();
    static void SetIsHaveNewWeaponUnlock(bool value);
    static int GetDialWeightIndex();
    static void SetDialWeightIndex(int value);
    static eng::DateTime GetLastRandomDailyMissionsTime();
    static void SetLastRandomDailyMissionsTime(const eng::DateTime& value);
    /// The start-up markers in the store.
    static bool GetIsInitGameData();
    static void SetIsInitGameData(bool value);
    static bool GetIsSecondInitGameData();
    static void SetIsSecondInitGameData(bool value);

    // developer overrides: setters write the field and the store, getters read the store
    static bool GetIsPlayerConfig();
    static void SetIsPlayerConfig(bool value);
    static bool GetIsStageConfig();
    static void SetIsStageConfig(bool value);
    static int GetStageConfig();
    static void SetStageConfig(int value);
    static bool GetIsPlayerHpConfig();
    static void SetIsPlayerHpConfig(bool value);
    static int GetPlayerHpConfig();
    static void SetPlayerHpConfig(int value);
    static bool GetIsRobotConfig();
    static void SetIsRobotConfig(bool value);
    static bool GetIsNormalMonsterHpConfig();
    static void SetIsNormalMonsterHpConfig(bool value);
    static int GetNormalMonsterHpConfig();
    static void SetNormalMonsterHpConfig(int value);
    static bool GetIsWaveConfig();
    static void SetIsWaveConfig(bool value);
    static int GetWaveConfig();
    static void SetWaveConfig(int value);
    static bool GetIsLevelConfig();
    static void SetIsLevelConfig(bool value);
    static int GetLevelConfig();
    static void SetLevelConfig(int value);
    static bool GetIsResourcesConfig();
    static void SetIsResourcesConfig(bool value);
    static bool GetIsPlayerNotResurgenceConfig();
    static void SetIsPlayerNotResurgenceConfig(bool value);
    static bool GetIsDinosaurHpConfig();
    static void SetIsDinosaurHpConfig(bool value);
    static int GetDinosaurHpConfig();
    static void SetDinosaurHpConfig(int value);
    static bool GetIsOneMonsterConfig();
    static void SetIsOneMonsterConfig(bool value);
    static bool GetIsHiddenScreensConfig();
    static void SetIsHiddenScreensConfig(bool value);
    static bool GetIsNoviceGuideConfig();
    static void SetIsNoviceGuideConfig(bool value);
    static bool GetIsBuffPanelConfig();
    static void SetIsBuffPanelConfig(bool value);

    // per-id entries
    static bool GetWeapon(int weaponID);
    static void SetWeapon(int weaponID, bool isHave);
    static int GetWeaponGrade(int weaponID);
    static void SetWeaponGrade(int weaponID, int grade);
    static int GetWeaponFragment(int id);
    static void SetWeaponFragment(int id, int count);
    static bool GetSkin(int id);
    static void SetSkin(int id, bool isGetIt);
    static int GetSkinFragment(int id);
    static void SetSkinFragment(int id, int count);
    static int GetNickName(int playerId);
    static void SetNickName(int playerId, int nickNameId);
    static bool GetIsGetDailyMissionReward(int id);
    static void SetIsGetDailyMissionReward(int id, bool value);
    static int GetSignDays();
    static void SetSignDays(int days);
    static eng::DateTime GetLastSignTime();
    static void SetLastSignTime(const eng::DateTime& dateTime);

    // ---- operations ----

    /// Start-up: the first call of a run loads the tables and the profile (creating or migrating it)
    /// and re-draws the daily missions after 24 hours; later calls only re-check the markers.
    static void InitGameData();

    static int GetDailyMission(int id);
    /// Adds 1 to the progress of mission `id` (today's or not).
    static void SetDailyMission(int id);
    static void InitDailyMission(int id);
    /// Today's mission ids joined by ","; an empty stored text is replaced by "1,2,3".
    static std::string GetDailyMissionIDS();
    static void SetDailyMissionIDs(const std::string& ids);
    /// True when today's local date is the date of the last sign-in.
    static bool GetIsReceivedToday();

    /// The grill level that GrillExp has reached (0 without grill level rows).
    static int GetGrillLevel();
    /// `exp` minus the NeedExp of every grill level below `level`.
    static int GetGrillCurrentExp(int exp, int level);
    static int GetSkinUnlockCount();
    /// Skins of the skin list not owned yet, in table order.
    static std::vector<int> GetUnlockSkins();
    static int GetUnlockWeaponCount();

    // ---- events ----
    static inline eng::Event<Define::PlayerState>& EventChangePlayerState = state_.events.EventChangePlayerState;
    static inline eng::Event<float, int>& EventRefreshHp = state_.events.EventRefreshHp;
    static inline eng::Event<float, int>& EventRefreshPower = state_.events.EventRefreshPower;
    static inline eng::Event<BasePlayer*, float>& EventRefreshAddPower = state_.events.EventRefreshAddPower;
    static inline eng::Event<>& EventRefreshJudgePlayerState = state_.events.EventRefreshJudgePlayerState;
    static inline eng::Event<>& EventRefreshReleaseSkill = state_.events.EventRefreshReleaseSkill;
    static inline eng::Event<>& EventRefreshReleaseSkillComplete = state_.events.EventRefreshReleaseSkillComplete;
    static inline eng::Event<>& EventShakeCamera = state_.events.EventShakeCamera;
    static inline eng::Event<>& EventPullCamera = state_.events.EventPullCamera;
    static inline eng::Event<BasePlayer*, const SkillReference*, int>& EventPlayerAttacked = state_.events.EventPlayerAttacked;
    static inline eng::Event<BasePlayer*, const SkillReference*, int>& EventPlayerStriked = state_.events.EventPlayerStriked;
    static inline eng::Event<BasePlayer*>& EventInitPlayerStriked = state_.events.EventInitPlayerStriked;
    static inline eng::Event<>& EventResurgence = state_.events.EventResurgence;
    static inline eng::Event<>& EventRefreshWeapon = state_.events.EventRefreshWeapon;
    static inline eng::Event<>& EventCollectGold = state_.events.EventCollectGold;
    static inline eng::Event<>& EventRefreshGold = state_.events.EventRefreshGold;
    static inline eng::Event<Define::PlayerState>& EventRefreshBarbecuePlayerState = state_.events.EventRefreshBarbecuePlayerState;
    static inline eng::Event<>& EventRefreshWeaponPanel = state_.events.EventRefreshWeaponPanel;
    static inline eng::Event<>& EventRefreshBarbecueGolds = state_.events.EventRefreshBarbecueGolds;
    static inline eng::Event<>& EventRefreshWeaponsRedPoint = state_.events.EventRefreshWeaponsRedPoint;
    static inline eng::Event<int>& EventShowWave = state_.events.EventShowWave;
    static inline eng::Event<BuffItem*>& EventSelectBuff = state_.events.EventSelectBuff;
    static inline eng::Event<>& EventBuffTakeEffect = state_.events.EventBuffTakeEffect;
    static inline eng::Event<int>& EventRefreshSelectSkin = state_.events.EventRefreshSelectSkin;
    static inline eng::Event<>& EventRefreshSkin = state_.events.EventRefreshSkin;
    static inline eng::Event<bool>& EventOpenSkinPanel = state_.events.EventOpenSkinPanel;
    static inline eng::Event<const std::vector<const BuffReference*>&>& EventPlayBuffEffects = state_.events.EventPlayBuffEffects;
    static inline eng::Event<>& EventRefreshMainPanel = state_.events.EventRefreshMainPanel;
    static inline eng::Event<>& EventNoviceGuideCompleteStep = state_.events.EventNoviceGuideCompleteStep;
    static inline eng::Event<>& EventRefreshNoviceGuideMonsters = state_.events.EventRefreshNoviceGuideMonsters;
    static inline eng::Event<>& EventNoviceGuideClickWeaponsButton = state_.events.EventNoviceGuideClickWeaponsButton;
    static inline eng::Event<>& EventNoviceGuideClickUpgradeWeaponButton = state_.events.EventNoviceGuideClickUpgradeWeaponButton;
    static inline eng::Event<>& EventNoviceGuideClickChangeWeaponButton = state_.events.EventNoviceGuideClickChangeWeaponButton;
    static inline eng::Event<bool>& EventShowMainDail = state_.events.EventShowMainDail;

    static void OnChangePlayerState(Define::PlayerState playerState) { EventChangePlayerState.Raise(playerState); }
    static void OnRefreshHp(float currentHp, int hp) { EventRefreshHp.Raise(currentHp, hp); }
    static void OnRefreshPower(float currentPower, int power) { EventRefreshPower.Raise(currentPower, power); }
    static void OnRefreshAddPower(BasePlayer* player, float addPower) { EventRefreshAddPower.Raise(player, addPower); }
    static void OnRefreshJudgePlayerState() { EventRefreshJudgePlayerState.Raise(); }
    static void OnRefreshReleaseSkill() { EventRefreshReleaseSkill.Raise(); }
    static void OnRefreshReleaseSkillComplete() { EventRefreshReleaseSkillComplete.Raise(); }
    static void OnShakeCamera() { EventShakeCamera.Raise(); }
    static void OnPullCamera() { EventPullCamera.Raise(); }
    /// Monsters' hits on the fighters. Once a battle is won (IsGameOver) a blow still on its way
    /// reaches nobody, so a won battle always gets to its settlement.
    static void OnPlayerAttacked(BasePlayer* player, const SkillReference* skillReference, int attack) {
        if (IsGameOver) return;
        EventPlayerAttacked.Raise(player, skillReference, attack);
    }
    static void OnPlayerStriked(BasePlayer* player, const SkillReference* skillReference, int attack) {
        if (IsGameOver) return;
        EventPlayerStriked.Raise(player, skillReference, attack);
    }
    static void OnInitPlayerStriked(BasePlayer* player) { EventInitPlayerStriked.Raise(player); }
    static void OnResurgence() { EventResurgence.Raise(); }
    static void OnRefreshWeapon() { EventRefreshWeapon.Raise(); }
    static void OnCollectGold() { EventCollectGold.Raise(); }
    static void OnRefreshGold() { EventRefreshGold.Raise(); }
    static void OnRefreshBarbecuePlayersState(Define::PlayerState playerState) {
        EventRefreshBarbecuePlayerState.Raise(playerState);
    }
    static void OnRefreshWeaponPanel() { EventRefreshWeaponPanel.Raise(); }
    static void OnRefreshBarbecueGolds() { EventRefreshBarbecueGolds.Raise(); }
    static void OnRefreshWeaponsRedPoint() { EventRefreshWeaponsRedPoint.Raise(); }
    static void OnShowWave(int wave) { EventShowWave.Raise(wave); }
    static void OnSelectBuff(BuffItem* buffItem) { EventSelectBuff.Raise(buffItem); }
    static void OnBuffTakeEffect() { EventBuffTakeEffect.Raise(); }
    static void OnRefreshSelectSkin(int skinID) { EventRefreshSelectSkin.Raise(skinID); }
    static void OnRefreshSkin() { EventRefreshSkin.Raise(); }
    static void OnOpenSkinPanel(bool isOpen) { EventOpenSkinPanel.Raise(isOpen); }
    static void OnPlayBuffEffects(const std::vector<const BuffReference*>& buffs) { EventPlayBuffEffects.Raise(buffs); }
    static void OnRefreshMainPanel() { EventRefreshMainPanel.Raise(); }
    static void OnNoviceGuideCompleteStep() { EventNoviceGuideCompleteStep.Raise(); }
    static void OnRefreshNoviceGuideMonsters() { EventRefreshNoviceGuideMonsters.Raise(); }
    static void OnNoviceGuideClickWeaponsButton() { EventNoviceGuideClickWeaponsButton.Raise(); }
    static void OnNoviceGuideClickUpgradeWeaponButton() { EventNoviceGuideClickUpgradeWeaponButton.Raise(); }
    static void OnNoviceGuideClickChangeWeaponButton() { EventNoviceGuideClickChangeWeaponButton.Raise(); }
    static void OnShowMainDail(bool isShow) { EventShowMainDail.Raise(isShow); }

    // ---- fighter registry: targets for the monsters ----

    /// The hero of the current battle.
    static BasePlayer* GetPlayer();
    /// The fighter nearest to a point; ties go to the earlier one in Players. Dead fighters count.
    static BasePlayer* GetMinRangePlayer(const eng::Vector3& position);
    /// Any fighter, dead or alive; nullptr when there are none.
    static BasePlayer* GetRandomPlayer();
    /// A random fighter within `range` (inclusive); during the guide's battle always the hero.
    static BasePlayer* GetWithinRangeRandomPlayer(const eng::Vector3& position, float range);

    /// Back to the state of a process that has not used the class yet (registered with eng::Statics).
    static void Reset();
    /// Every event back to no listeners.
    static void ClearEvents();

private:
    static void WriteFirstStartValues();
    static void WriteDefaultPlayerName();
    static void DailyReroll();
};
