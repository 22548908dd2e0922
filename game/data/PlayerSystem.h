#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/util/Clock.h"
#include "engine/util/Locale.h"
#include "game/data/ConfigRecords.h"
#include "game/data/Define.h"

class BasePlayer;
class BuffItem;
namespace eng {
class AnimationClip;
class Camera;
class Image;
}  // namespace eng

/// The game's one global state holder: the saved profile (a static working copy plus a getter and
/// a setter per stored value; setters write through at once), the start-up that creates, migrates
/// and loads it, the per-battle flags, the event hub and the registry of the battle's fighters.
class PlayerSystem {
public:
    // ---- saved profile: the working copy, filled once per run by InitGameData ----
    static int WeaponID;
    static int Stage;
    static int GrillExp;
    static bool IsHaveBarbecue;
    static int BarbecueGold;
    static int Gold;
    static int BowFragment;
    static int SwordFragment;
    static int Diamond;
    static int Meat;
    static int GrillStageLevel;
    static eng::DateTime LastBarbecueTime;
    static bool IsSpeedUp;
    static std::string PlayerName;
    static int EnergyLevel;
    /// The damage level, which is also every weapon's upgrade level; stored as "DamageLevel".
    static int Damage;
    static int OfflineLevel;
    static eng::DateTime ApplicationQuitTime;
    static int SelectSkin;
    static bool IsAudio;
    static bool IsVibrate;
    static bool IsCompleteNoviceGuideStage;
    static bool IsCompleteNoviceGuideUpgradeWeapon;
    static bool IsCompleteNoviceGuideChangeWeapon;
    static bool IsEnterGameLand;
    static bool IsHaveNewWeaponUnlock;
    static int DialWeightIndex;
    static eng::DateTime LastRandomDailyMissionsTime;

    // ---- developer overrides: the lobby's developer panel loads and edits them; each is stored
    // under its own name and applies only while IsPlayerConfig is set ----
    static bool IsPlayerConfig;
    static bool IsStageConfig;
    static int StageConfig;
    static bool IsPlayerHpConfig;
    static int PlayerHpConfig;
    static bool IsRobotConfig;
    static bool IsNormalMonsterHpConfig;
    static int NormalMonsterHpConfig;
    static bool IsWaveConfig;
    static int WaveConfig;
    static bool IsLevelConfig;
    static int LevelConfig;
    static bool IsResourcesConfig;
    static bool IsPlayerNotResurgenceConfig;
    static bool IsDinosaurHpConfig;
    static int DinosaurHpConfig;
    static bool IsOneMonsterConfig;

    // ---- start-up flags ----
    static bool IsFirstInitGameData;
    static bool IsSecondInitGameData;
    static bool IsInitGameData;
    static bool IsInitDataConfig;
    static bool IsBackToMainScene;

    // ---- run state, never stored ----
    static std::vector<BasePlayer*> Players;
    static BasePlayer* Player;
    static eng::SystemLanguage Language;
    static Define::ButtonType ButtonType;
    static int Wave;
    static int ResurgenceTime;
    static bool IsStartBattle;
    static bool IsChangeRun;
    static bool IsRotate;
    static bool IsUseSwordAttack;
    static bool IsGameOver;
    static bool IsAddPower;
    static std::vector<BuffItem*> SelectBuffItems;
    static bool IsCanClickBuffButton;
    static bool IsSelectBuff;
    static bool IsShow5WaveBuffPanel;
    static bool IsShow5WaveBuffPanelComplete;
    static int UnlockSkinID;
    static bool IsCompleteTouchScreenMovePlayer;
    static bool IsCompleteReleaseScreenAttackMonsters;
    static bool IsCanNoviceGuideBossAction;
    static std::vector<eng::AnimationClip*> PlayerAnimationClips;
    static std::vector<eng::AnimationClip*> BarbecuePlayerAnimationClips;
    static eng::Ref<eng::Image> GoldImage;
    static eng::Ref<eng::Camera> UICamera;
    static bool IsAngleA;
    static bool IsDebug;
    static bool IsSoundOff;
    static bool IsMusicOff;
    static float Volume;
    /// The lobby start button's timer; the button's press animation sets it back to 0.
    static float PlayButtonTime;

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
    static eng::Event<Define::PlayerState> EventChangePlayerState;
    static eng::Event<float, int> EventRefreshHp;
    static eng::Event<float, int> EventRefreshPower;
    static eng::Event<BasePlayer*, float> EventRefreshAddPower;
    static eng::Event<> EventRefreshJudgePlayerState;
    static eng::Event<> EventRefreshReleaseSkill;
    static eng::Event<> EventRefreshReleaseSkillComplete;
    static eng::Event<> EventShakeCamera;
    static eng::Event<> EventPullCamera;
    static eng::Event<BasePlayer*, const SkillReference*, int> EventPlayerAttacked;
    static eng::Event<BasePlayer*, const SkillReference*, int> EventPlayerStriked;
    static eng::Event<BasePlayer*> EventInitPlayerStriked;
    static eng::Event<> EventResurgence;
    static eng::Event<> EventRefreshWeapon;
    static eng::Event<> EventCollectGold;
    static eng::Event<> EventRefreshGold;
    static eng::Event<Define::PlayerState> EventRefreshBarbecuePlayerState;
    static eng::Event<> EventRefreshWeaponPanel;
    static eng::Event<> EventRefreshBarbecueGolds;
    static eng::Event<> EventRefreshWeaponsRedPoint;
    static eng::Event<int> EventShowWave;
    static eng::Event<BuffItem*> EventSelectBuff;
    static eng::Event<> EventBuffTakeEffect;
    static eng::Event<int> EventRefreshSelectSkin;
    static eng::Event<> EventRefreshSkin;
    static eng::Event<bool> EventOpenSkinPanel;
    static eng::Event<const std::vector<BuffItem*>&> EventPlayBuffEffects;
    static eng::Event<> EventRefreshMainPanel;
    static eng::Event<> EventNoviceGuideCompleteStep;
    static eng::Event<> EventRefreshNoviceGuideMonsters;
    static eng::Event<> EventNoviceGuideClickWeaponsButton;
    static eng::Event<> EventNoviceGuideClickUpgradeWeaponButton;
    static eng::Event<> EventNoviceGuideClickChangeWeaponButton;
    static eng::Event<bool> EventShowMainDail;

    static void OnChangePlayerState(Define::PlayerState playerState) { EventChangePlayerState.Raise(playerState); }
    static void OnRefreshHp(float currentHp, int hp) { EventRefreshHp.Raise(currentHp, hp); }
    static void OnRefreshPower(float currentPower, int power) { EventRefreshPower.Raise(currentPower, power); }
    static void OnRefreshAddPower(BasePlayer* player, float addPower) { EventRefreshAddPower.Raise(player, addPower); }
    static void OnRefreshJudgePlayerState() { EventRefreshJudgePlayerState.Raise(); }
    static void OnRefreshReleaseSkill() { EventRefreshReleaseSkill.Raise(); }
    static void OnRefreshReleaseSkillComplete() { EventRefreshReleaseSkillComplete.Raise(); }
    static void OnShakeCamera() { EventShakeCamera.Raise(); }
    static void OnPullCamera() { EventPullCamera.Raise(); }
    static void OnPlayerAttacked(BasePlayer* player, const SkillReference* skillReference, int attack) {
        EventPlayerAttacked.Raise(player, skillReference, attack);
    }
    static void OnPlayerStriked(BasePlayer* player, const SkillReference* skillReference, int attack) {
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
    static void OnPlayBuffEffects(const std::vector<BuffItem*>& buffItems) { EventPlayBuffEffects.Raise(buffItems); }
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

    /// Back to the state of a process that has not used the class yet (tests).
    static void Reset();
    /// Every event back to no listeners.
    static void ClearEvents();

private:
    static void WriteFirstStartValues();
    static void WriteDefaultPlayerName();
    static void DailyReroll();
};
