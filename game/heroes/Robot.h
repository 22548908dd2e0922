#pragma once
#include "engine/core/Singleton.h"
#include "game/heroes/BasePlayer.h"

/// An AI companion fighting beside the hunter: keeps apart from the other fighters, picks a random
/// monster, runs to it and attacks it with its own weapon, releases its weapon's skill on a random
/// timer once its power is full, and stands up again by itself after dying. The battle controller
/// makes one per robot row once the guide's battle is done. `Instance` is the robot made last.
class Robot : public eng::SceneSingleton<Robot, BasePlayer> {
public:
    /// Its sword skill is spinning it.
    bool isRotate = false;

    /// Stores the robot's record.
    void Init(const PlayerReference* playerReference);

    void JudgePlayerState();
    void ReleaseSkill();
    void ReleaseSkillComplete();
    void RobotRun(eng::Vector2 v);
    void RandomRun(eng::Vector2 v);
    /// The nearest other fighter.
    BasePlayer* RobotMinDistance();
    void SearchMonster();
    void AddPower(float power);
    void OnRefreshReleaseSwordSkillComplete();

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
    void OnSwordAttackStart();
    void OnSwordAttackUse();
    void OnSwordAttackHit();
    void OnSwordAttackComplete();
    void Shooting();

    BB_MESSAGES(Robot, BasePlayer, BB_MSG(Robot, OnStartBattle), BB_MSG(Robot, OnIdle), BB_MSG(Robot, OnUpComplete),
                BB_MSG(Robot, OnRun), BB_MSG(Robot, OnCheckTarget), BB_MSG(Robot, OnBowAttack), BB_MSG(Robot, OnBowSkill),
                BB_MSG(Robot, OnRefreshReleaseBowSkillComplete), BB_MSG(Robot, OnSwordAttack),
                BB_MSG(Robot, OnSwordAttackStart), BB_MSG(Robot, OnSwordAttackUse), BB_MSG(Robot, OnSwordAttackHit),
                BB_MSG(Robot, OnSwordAttackComplete), BB_MSG(Robot, Shooting))
};
