#pragma once
#include <vector>

#include "engine/core/Singleton.h"
#include "game/heroes/BasePlayer.h"

class Joystick;

/// The hunter the user steers: moves under the joystick, attacks the nearest monster on its own when
/// the stick is let go, fires arrows or swings the sword from callbacks in its clips, gains power
/// with its hits, releases its special skill when the HUD asks, takes hits through the hub, can be
/// knocked down, dies and can be revived. The battle controller makes it and lists it in
/// PlayerSystem::Players and PlayerSystem::Player; `Instance` is the live one.
class Player : public eng::SceneSingleton<Player, BasePlayer> {
public:
    /// The joystick of the scene object "Canvas/Joystick".
    eng::Ref<Joystick> joystick;
    /// The follow rig, the scene object "Camera".
    eng::Ref<eng::Transform> camera;
    float addPowerTime = 0;
    float addHpTime = 0;
    bool isAfterReleaseSkillUseJoystick = false;
    /// The level row of the damage level, whose Speed adds to the movement speed.
    const LevelReference* speedReference = nullptr;
    float noviceGuideTouchScreenMovePlayerTime = 0;
    bool isShowNoviceGuideReleaseScreenAttackMonsters = false;

    /// Stores the hero's record.
    void Init(const PlayerReference* playerReference);

    void OnAwake() override;
    void OnRegEvent() override;
    void OnUnregEvent() override;
    void OnBeginDestroy() override;
    /// The hero's start: health, weapon and skill records, tint, name plate and marker, ground
    /// ring, weapon models.
    void Start() override;
    /// The physics step: ground, timers, death, the fall, regeneration, the spin, auto-attack.
    void FixedUpdate() override;
    /// The camera rig follows the hero once everything has moved.
    void LateUpdate() override;

    /// Resets the eighteen triggers of the hero's controller and sets the one of `state`.
    void SetAnimatorState(Define::PlayerState state) override;
    /// The attack state for the weapon, the attack-speed buffs and the combo step; None when the
    /// weapon type or the number of attack-speed buffs has none.
    Define::PlayerState AttackState() const;

    /// The joystick's value, every frame while a finger holds it (each axis in -1..1).
    void OnJoystickValueChanged(eng::Vector2 v);

    // hub handlers, subscribed in this order when created
    void PlayerSystem_EventChangePlayerState(Define::PlayerState state);
    void PlayerSystem_EventRefreshPower(float currentPower, int power);
    void PlayerSystem_EventRefreshAddPower(BasePlayer* player, float addPower);
    void PlayerSystem_EventRefreshJudgePlayerState();
    void PlayerSystem_EventRefreshReleaseSkill();
    void PlayerSystem_EventRefreshReleaseSkillComplete();
    void PlayerSystem_EventPlayerAttacked(BasePlayer* player, const SkillReference* monsterSkillReference, int attack);
    void PlayerSystem_EventPlayerStriked(BasePlayer* player, const SkillReference* monsterSkillReference, int attack);
    void PlayerSystem_EventInitPlayerStriked(BasePlayer* player);
    void PlayerSystem_EventResurgence();
    void PlayerSystem_EventBuffTakeEffect();
    void PlayerSystem_EventPlayBuffEffects(const std::vector<const BuffReference*>& buffs);

    // clip callbacks and timed calls, by name
    void OnStartBattle();
    void OnIdle();
    void OnUpComplete();
    void OnRun();
    void OnCheckTarget();
    void OnBowAttack();
    void OnBowSkill();
    void OnRefreshReleaseBowSkillComplete();
    void OnSwordAttack();
    void OnSwordAttackHit();
    void Shooting();
    void SetPlayerFlicker();
    void SetPlayerRecover();

    BB_MESSAGES(Player, BasePlayer, BB_MSG(Player, OnStartBattle), BB_MSG(Player, OnIdle), BB_MSG(Player, OnUpComplete),
                BB_MSG(Player, OnRun), BB_MSG(Player, OnCheckTarget), BB_MSG(Player, OnBowAttack),
                BB_MSG(Player, OnBowSkill), BB_MSG(Player, OnRefreshReleaseBowSkillComplete),
                BB_MSG(Player, OnSwordAttack), BB_MSG(Player, OnSwordAttackStart), BB_MSG(Player, OnSwordAttackUse),
                BB_MSG(Player, OnSwordAttackHit), BB_MSG(Player, OnSwordAttackComplete), BB_MSG(Player, Shooting),
                BB_MSG(Player, SetPlayerFlicker), BB_MSG(Player, SetPlayerRecover))

private:
    /// Enters the attack state of the attack choice (the bow only when not in it already) and
    /// reports whether there is one.
    bool Attack();
    void Die();
    void EndInvincibility();
    /// The body's blend mode and opacity, and those of the weapons in the hands.
    void SetOpacity(Define::RenderingMode bodyMode, float bodyAlpha, Define::RenderingMode weaponMode, float weaponAlpha);
    void MakeWeaponModel();
    eng::Routine PlayBuffEffects(std::vector<const BuffReference*> buffs);
    int Power() const;
};
