#pragma once
// The static state of PlayerSystem, grouped so that a fresh process is one assignment. The names
// are PlayerSystem's own (PlayerSystem::Gold is state_.profile.Gold).
#include <string>
#include <vector>

#include "engine/anim/ClipList.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefList.h"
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

struct PlayerSystemState {
    /// The saved profile's working copy: filled once per run by InitGameData, written through by
    /// the setters.
    struct Profile {
        int WeaponID = 0;
        int Stage = 0;
        int GrillExp = 0;
        bool IsHaveBarbecue = false;
        int BarbecueGold = 0;
        int Gold = 0;
        int BowFragment = 0;
        int SwordFragment = 0;
        int Diamond = 0;
        int Meat = 0;
        int GrillStageLevel = 0;
        eng::DateTime LastBarbecueTime;
        bool IsSpeedUp = false;
        std::string PlayerName;
        int EnergyLevel = 0;
        /// The damage level, which is also every weapon's upgrade level; stored as "DamageLevel".
        int Damage = 0;
        int OfflineLevel = 0;
        eng::DateTime ApplicationQuitTime;
        int SelectSkin = 0;
        bool IsAudio = false;
        bool IsVibrate = false;
        bool IsCompleteNoviceGuideStage = false;
        bool IsCompleteNoviceGuideUpgradeWeapon = false;
        bool IsCompleteNoviceGuideChangeWeapon = false;
        bool IsEnterGameLand = false;
        bool IsHaveNewWeaponUnlock = false;
        int DialWeightIndex = 0;
        eng::DateTime LastRandomDailyMissionsTime;
    };

    /// Developer overrides: the lobby's developer panel loads and edits them; each is stored under
    /// its own name and applies only while IsPlayerConfig is set.
    struct DevConfig {
        bool IsPlayerConfig = false;
        bool IsStageConfig = false;
        int StageConfig = 0;
        bool IsPlayerHpConfig = false;
        int PlayerHpConfig = 0;
        bool IsRobotConfig = false;
        bool IsNormalMonsterHpConfig = false;
        int NormalMonsterHpConfig = 0;
        bool IsWaveConfig = false;
        int WaveConfig = 0;
        bool IsLevelConfig = false;
        int LevelConfig = 0;
        bool IsResourcesConfig = false;
        bool IsPlayerNotResurgenceConfig = false;
        bool IsDinosaurHpConfig = false;
        int DinosaurHpConfig = 0;
        bool IsOneMonsterConfig = false;
        /// The developer tools are on for this run (the apps' `--dev`): the lobby then shows its
        /// developer panel. Not stored.
        bool IsOpenGmTools = false;
        /// The lobby shows its daily-mission and sign-in buttons.
        bool IsHiddenScreensConfig = false;
        /// Every run starts with the novice guide to do again (its three saved flags cleared).
        bool IsNoviceGuideConfig = false;
        /// The battle opens the buff screen before waves 1 and 5.
        bool IsBuffPanelConfig = false;
    };

    /// Start-up flags.
    struct StartUp {
        bool IsFirstInitGameData = false;
        bool IsSecondInitGameData = false;
        bool IsInitGameData = false;
        bool IsInitDataConfig = false;
        bool IsBackToMainScene = false;
    };

    /// Run state, never stored.
    struct RunState {
        eng::RefList<BasePlayer> Players;
        eng::Ref<BasePlayer> Player;
        eng::SystemLanguage Language = eng::SystemLanguage::English;
        Define::ButtonType ButtonType = Define::ButtonType::GameLand;
        int Wave = 0;
        int ResurgenceTime = 0;
        bool IsStartBattle = false;
        bool IsChangeRun = false;
        bool IsRotate = false;
        bool IsUseSwordAttack = false;
        bool IsGameOver = false;
        bool IsAddPower = false;
        /// The buff records taken in this battle (records, not cards: a card is refilled by the next
        /// screen and goes with its scene).
        std::vector<const BuffReference*> SelectBuffItems;
        bool IsCanClickBuffButton = false;
        bool IsSelectBuff = false;
        bool IsShow5WaveBuffPanel = false;
        bool IsShow5WaveBuffPanelComplete = false;
        int UnlockSkinID = 0;
        bool IsCompleteTouchScreenMovePlayer = false;
        bool IsCompleteReleaseScreenAttackMonsters = false;
        bool IsCanNoviceGuideBossAction = false;
        eng::ClipList PlayerAnimationClips;
        eng::ClipList BarbecuePlayerAnimationClips;
        eng::Ref<eng::Image> GoldImage;
        eng::Ref<eng::Camera> UICamera;
        bool IsAngleA = false;
        bool IsDebug = true;
        bool IsSoundOff = false;
        bool IsMusicOff = false;
        float Volume = 1.0f;
        /// The lobby start button's timer; the button's press animation sets it back to 0.
        float PlayButtonTime = 0.0f;
    };

    /// The thirty-four events of the hub.
    struct Events {
        eng::Event<Define::PlayerState> EventChangePlayerState;
        eng::Event<float, int> EventRefreshHp;
        eng::Event<float, int> EventRefreshPower;
        eng::Event<BasePlayer*, float> EventRefreshAddPower;
        eng::Event<> EventRefreshJudgePlayerState;
        eng::Event<> EventRefreshReleaseSkill;
        eng::Event<> EventRefreshReleaseSkillComplete;
        eng::Event<> EventShakeCamera;
        eng::Event<> EventPullCamera;
        eng::Event<BasePlayer*, const SkillReference*, int> EventPlayerAttacked;
        eng::Event<BasePlayer*, const SkillReference*, int> EventPlayerStriked;
        eng::Event<BasePlayer*> EventInitPlayerStriked;
        eng::Event<> EventResurgence;
        eng::Event<> EventRefreshWeapon;
        eng::Event<> EventCollectGold;
        eng::Event<> EventRefreshGold;
        eng::Event<Define::PlayerState> EventRefreshBarbecuePlayerState;
        eng::Event<> EventRefreshWeaponPanel;
        eng::Event<> EventRefreshBarbecueGolds;
        eng::Event<> EventRefreshWeaponsRedPoint;
        eng::Event<int> EventShowWave;
        eng::Event<BuffItem*> EventSelectBuff;
        eng::Event<> EventBuffTakeEffect;
        eng::Event<int> EventRefreshSelectSkin;
        eng::Event<> EventRefreshSkin;
        eng::Event<bool> EventOpenSkinPanel;
        eng::Event<const std::vector<const BuffReference*>&> EventPlayBuffEffects;
        eng::Event<> EventRefreshMainPanel;
        eng::Event<> EventNoviceGuideCompleteStep;
        eng::Event<> EventRefreshNoviceGuideMonsters;
        eng::Event<> EventNoviceGuideClickWeaponsButton;
        eng::Event<> EventNoviceGuideClickUpgradeWeaponButton;
        eng::Event<> EventNoviceGuideClickChangeWeaponButton;
        eng::Event<bool> EventShowMainDail;
    };

    Profile profile;
    DevConfig devConfig;
    StartUp startUp;
    RunState run;
    Events events;
};
