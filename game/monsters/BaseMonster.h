#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/data/Define.h"
#include "game/pool/ObjectPool.h"

namespace eng {
class Animator;
class Texture;
class Transform;
}  // namespace eng
class BasePlayer;
class FireballRedCircle;
class MeteoriteRedCircle;
class Rectangle;
class StoneRedCircle;
class Strike;
class TurtleShellStrike;

/// What the five monster kinds share: hit points, the record, the skill state machine's fields, the
/// warning markers of the current skill. Hits reach a monster only through MonsterSystem's events
/// (each kind acts only when the event names it); a monster takes itself out of
/// MonsterSystem::Monsters when it dies. A kind's pool takes the object back once `Restore` is set
/// (a small monster after it has faded and sunk; a boss stays where it fell).
///
/// Life: Awake runs OnAwake then OnRegEvent; OnDestroy runs OnUnregEvent.
class BaseMonster : public eng::Component, public IAutoRestoreChecker {
public:
    int currentHp = 0;  // never below 0
    int hp = 0;
    /// Child "Blood": where damage numbers rise from.
    eng::Ref<eng::Transform> blood;
    const MonsterReference* monsterReference = nullptr;

    int GetCurrentHp() const { return currentHp; }
    int GetHp() const { return hp; }
    /// The boss form (even MonsterType).
    bool IsBoss() const { return monsterReference && monsterReference->MonsterType % 2 == 0; }

    virtual void OnAwake();
    virtual void OnRegEvent();
    virtual void OnUnregEvent();

    void Awake() override {
        OnAwake();
        OnRegEvent();
    }
    void OnDestroy() override { OnUnregEvent(); }

    // handlers of MonsterSystem's hit events; each acts only when `monster` is this one
    virtual void MonsterSystem_EventAttacked(BaseMonster* monster, BasePlayer* player, int attack,
                                             eng::Vector3 position, Define::BloodType bloodType);
    virtual void MonsterSystem_EventSkillAttacked(BaseMonster* monster, BasePlayer* player, int attack,
                                                  Define::BloodType bloodType);

    void FixedUpdate() override;

    /// The small form's last steps after death, by name.
    void Transparent();
    void Disappear();

    BB_MESSAGES(BaseMonster, eng::Component, BB_MSG(BaseMonster, Transparent), BB_MSG(BaseMonster, Disappear))

protected:
    eng::Ref<eng::Animator> animator;
    /// Main texture of the current form, kept while the object lives.
    std::shared_ptr<eng::Texture> texture;
    /// The skill clock in seconds.
    float time = Define::MaxTime;
    Define::MonsterState monsterState = Define::MonsterState::Idle;
    std::vector<MonsterSkillReference> monsterSkillList;
    MonsterSkillReference monsterSkillReference;
    const SkillReference* skillReference = nullptr;
    bool isRandomSkill = false;
    bool isCanCountdown = false;
    bool isStartGame = false;
    bool isPursueTarget = false;
    bool isStrike = false;
    bool isAttack = false;
    bool isShootFireballs = false;
    bool isThrowStone = false;
    bool isPlayStrikeEffect = false;
    bool isPlayStrike = false;
    int strikeIndex = 0;
    eng::Ref<Strike> strike;
    eng::Ref<TurtleShellStrike> turtleShellStrike;
    bool isRotateToTargetDirection = false;
    bool isWalk = false;
    eng::Vector3 targetPosition{0, 0, 0};
    std::vector<eng::Vector3> meteoritesPosition;
    std::vector<eng::Ref<MeteoriteRedCircle>> meteoriteRedCircles;
    float meteoritesRedCircleTime = 0;
    std::vector<eng::Vector3> fireballsPosition;
    std::vector<eng::Ref<FireballRedCircle>> fireballRedCircles;
    float fireballsRedCircleTime = 0;
    std::vector<eng::Vector3> stonesPosition;
    std::vector<eng::Ref<StoneRedCircle>> stoneRedCircles;
    float stonesRedCircleTime = 0;
    eng::Ref<BasePlayer> targetPlayer;
    bool isStrikeRestore = false;
    eng::Ref<Rectangle> rectangle;
    bool isPlayedDead = false;
    /// The fighter whose hit arrived last.
    eng::Ref<BasePlayer> player;

    /// The shared part of Init: record, hit points, name, place (X, 0, Z), the spawn flash, Idle.
    void InitCommon(const MonsterReference* reference);
    /// Lowers currentHp (never below 0) and shows the hit; the boss event is the kind's.
    void TakeHit(BasePlayer* attacker, int attack, const eng::Vector3& bleedAt, Define::BloodType bloodType);
    /// Raises the boss bar's event with this monster's values (the turtle family sends its own).
    virtual void RefreshBossHp();
    /// The death step: registry, death position, the small form's fade and sink.
    virtual void PlayDead();
};
