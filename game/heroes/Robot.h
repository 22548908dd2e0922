#pragma once
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/heroes/BasePlayer.h"

/// An AI companion fighting beside the hunter: keeps apart from the other fighters, picks a random
/// monster, runs to it and attacks it with its own weapon (one grade below the hunter's), releases
/// its weapon's skill on a random timer once its power is full, takes hits and falls like the
/// hunter, and stands up again by itself 1.5 s after dying, with full health and 5 s in which
/// ordinary blows do not hurt it. The battle controller makes one per robot row once the guide's
/// battle is done. `Instance` is the robot made last.
///
/// Everything is decided in its physics step; the clip callbacks shoot and swing.
class Robot : public eng::SceneSingleton<Robot, BasePlayer> {
public:
    /// Its sword skill is spinning it.
    bool isRotate = false;

    /// A robot has chosen a monster to fight (a new one, once the last one died). The tools' and
    /// tests' logs come from it; the game itself does not listen.
    static inline eng::Event<Robot*, BaseMonster*> EventTargetChosen;

    /// Within this distance of another fighter a robot stops chasing and, the lower ID of the two,
    /// walks away along the line it first saw the other on.
    static constexpr float SeparationDistance = 2.0f;
    /// A fallen or dead robot gets up after this long.
    static constexpr float GetUpTime = 1.5f;

    /// Stores the robot's record.
    void Init(const PlayerReference* playerReference);

    void OnAwake() override;
    void OnRegEvent() override;
    void OnUnregEvent() override;
    /// The robot's start: health, weapon one grade below the profile's, tint, name plate, models.
    void Start() override;
    /// The whole robot: separation and chase, timers, fall and death, regeneration, skill, attack.
    void FixedUpdate() override;

    /// Resets the ten triggers of the robot's controller and sets the one of `state`.
    void SetAnimatorState(Define::PlayerState state) override;

    /// Re-decides after its skill object has ended the skill.
    void JudgePlayerState();
    void ReleaseSkill();
    /// The skill is over: no state, no skill running, no spin.
    void ReleaseSkillComplete();
    /// Runs along `v` (x, z) at its own speed when it can move.
    void RobotRun(eng::Vector2 v);
    /// RobotRun while another fighter stands within SeparationDistance.
    void RandomRun(eng::Vector2 v);
    /// The nearest other fighter (ties keep the earlier in Players); none when it is alone.
    BasePlayer* RobotMinDistance();
    /// Forgets a dead target, picks a random monster when it has none, and runs to it while out of range.
    void SearchMonster();
    /// Robots gain no power from hits.
    void AddPower(float power);
    void OnRefreshReleaseSwordSkillComplete();

    /// The grade a robot fights with: one below the profile's grade of the same weapon, at least 0.
    static int RobotGrade(int profileGrade) { return profileGrade > 0 ? profileGrade - 1 : 0; }
    /// Its nickname as the lobby gave it, in the player's language (the row's name without one).
    std::string NickName() const;

    void PlayerSystem_EventPlayerAttacked(BasePlayer* player, const SkillReference* monsterSkillReference, int attack);
    void PlayerSystem_EventPlayerStriked(BasePlayer* player, const SkillReference* monsterSkillReference, int attack);
    void PlayerSystem_EventInitPlayerStriked(BasePlayer* player);
    void PlayerSystem_EventRefreshAddPower(BasePlayer* player, float addPower);

    // clip callbacks (the hero's clips, shared) and timed calls, by name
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

    BB_MESSAGES(Robot, BasePlayer, BB_MSG(Robot, OnStartBattle), BB_MSG(Robot, OnIdle), BB_MSG(Robot, OnUpComplete),
                BB_MSG(Robot, OnRun), BB_MSG(Robot, OnCheckTarget), BB_MSG(Robot, OnBowAttack), BB_MSG(Robot, OnBowSkill),
                BB_MSG(Robot, OnRefreshReleaseBowSkillComplete), BB_MSG(Robot, OnSwordAttack),
                BB_MSG(Robot, OnSwordAttackStart), BB_MSG(Robot, OnSwordAttackUse), BB_MSG(Robot, OnSwordAttackHit),
                BB_MSG(Robot, OnSwordAttackComplete), BB_MSG(Robot, Shooting))

private:
    /// Alive, standing and not in a skill: what running and the separation step need.
    bool CanMove() const;
    /// The attack state for its weapon and combo step; None for a weapon type without one.
    Define::PlayerState AttackState() const;
    /// Enters the attack state (the bow only when not in it already).
    void Attack();
    void Die();
    void MakeWeaponModel(int grade);
    int Power() const;
    float Energy() const;
    BaseMonster* TargetOf(eng::Transform* target) const;
    /// A uniformly random monster among those still alive; none when all are dying.
    static BaseMonster* RandomLiveMonster();
};
