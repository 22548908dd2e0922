#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/ClipList.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/data/Define.h"
#include "game/monsters/Volley.h"
#include "game/pool/ObjectPool.h"

namespace eng {
class Animator;
class AnimationClip;
class Material;
class Renderer;
class Texture;
class Transform;
}  // namespace eng
class BasePlayer;
class FireballRedCircle;
class MeteoriteRedCircle;
class RedCircle;
class Rectangle;
class StompRedCircle;
class StoneRedCircle;
class Strike;
class TurtleShellStrike;

/// What the five monster kinds share: hit points, the record, and the skill machine that runs on
/// every physics step. A monster picks one of the skills its record allows at its current health,
/// uniformly, runs it (turning at 150 degrees a second toward its aim, walking, laying its warning
/// markers, striking from the callbacks in its clips), and picks again when the skill's cycle is
/// over. Hits reach it only through MonsterSystem's events (it acts only when the event names it);
/// its blows reach fighters only through PlayerSystem's. At 0 hit points it leaves
/// MonsterSystem::Monsters in the same step; a small monster then fades, sinks and goes back to its
/// pool (`Restore`), a boss lies where it fell.
///
/// The kinds say what differs: their triggers, their own skills, the order their skills run in,
/// their look and their death.
class BaseMonster : public eng::Component, public IAutoRestoreChecker {
public:
    /// Degrees a second a monster turns toward its aim.
    static constexpr float TurnSpeed = 150.0f;
    /// A charge's warning fills one step of this length (in units) per call, and the run covers them.
    static constexpr float StrikeStep = 0.05f;

    int currentHp = 0;  // never below 0
    int hp = 0;
    /// Child "Blood": where damage numbers rise from.
    eng::Ref<eng::Transform> blood;
    const MonsterReference* monsterReference = nullptr;

    int GetCurrentHp() const { return currentHp; }
    int GetHp() const { return hp; }
    /// The boss form (even MonsterType).
    bool IsBoss() const { return monsterReference && monsterReference->MonsterType % 2 == 0; }
    Define::MonsterState State() const { return monsterState; }
    /// The skill running now (the last one picked).
    const SkillReference* CurrentSkill() const { return skillReference; }

    /// A monster's skill has taken effect: the pursuit or the approach for a blow is under way, the
    /// stomp, the meteorites or the charge has laid its warning, the volley is laid out, the balls fly.
    /// The simulator's and the tests' logs come from it; the game itself does not listen.
    static inline eng::Event<BaseMonster*, const SkillReference*> EventSkillUsed;

    /// A monster blow: the skill's AttackPercent per mille of the record's Attack, in single
    /// precision, truncated.
    static int Damage(const MonsterReference* monster, const SkillReference* skill);
    /// The charge warning's steps for a reach: Range over the single-precision 0.05, truncated (a
    /// Range of 5 gives 99).
    static int StrikeSteps(double range);

    /// A kind's clip callback: the method called at a share of the clip's length, and the lead
    /// time (a field of the monster) set from it.
    struct ClipCallback {
        const char* clip;
        const char* method;
        float at;
        float BaseMonster::* lead = nullptr;
    };
    /// Places callbacks in an animator's clips once per run: when `cache` is still empty it takes
    /// the animator's clips, adds each callback to the first clip of its name and rebinds.
    static void PlaceClipCallbacks(eng::Animator* animator, eng::ClipList& cache,
                                   std::span<const ClipCallback> callbacks);

    // creation: OnAwake finds the children, the animator and the body and places the kind's clip
    // callbacks; OnRegEvent subscribes. Destruction unsubscribes.
    virtual void OnAwake();
    virtual void OnRegEvent();
    virtual void OnUnregEvent();

    void Awake() override { Create(); }
    void OnDestroy() override;
    void FixedUpdate() override;

    // MonsterSystem's events; each acts only for this monster (the hits name it; a landing or a
    // circle event must come from one of its own volleys that it still holds)
    void MonsterSystem_EventAttacked(BaseMonster* monster, BasePlayer* player, int attack, eng::Vector3 position,
                                     Define::BloodType bloodType);
    void MonsterSystem_EventSkillAttacked(BaseMonster* monster, BasePlayer* player, int attack,
                                          Define::BloodType bloodType);
    void MonsterSystem_EventAttackPlayer(int skillType, int index);
    void MonsterSystem_EventMeteoriteRedCircleExpand(int index);
    void MonsterSystem_EventMeteoriteRedCircleRestore(int index);
    void MonsterSystem_EventFireballRedCircleExpand(int index);
    void MonsterSystem_EventFireballRedCircleRestore(int index);
    void MonsterSystem_EventStoneRedCircleExpand(int index);
    void MonsterSystem_EventStoneRedCircleRestore(int index);

    // called by name: from the clips, and as delayed or repeating calls
    void OnAttack();
    void OnStomp();
    void OnSummonMeteorites();
    void SetStrikeEffect();
    void Transparent();
    void Disappear();

    BB_MESSAGES(BaseMonster, eng::Component, BB_MSG(BaseMonster, OnAttack), BB_MSG(BaseMonster, OnStomp),
                BB_MSG(BaseMonster, OnSummonMeteorites), BB_MSG(BaseMonster, SetStrikeEffect),
                BB_MSG(BaseMonster, Transparent), BB_MSG(BaseMonster, Disappear))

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
    /// Where a pursuit stops (its Radius) and an approach strikes from (its Range). They go on
    /// beside later picks with the reach of the skill that started them: a melee row's Radius and a
    /// pursuit row's Range are 0, and read from the new pick they would walk the monster onto the
    /// very spot of the fighter, where neither its blow nor the fighter's can land.
    float pursuitReach = 0;
    float approachReach = 0;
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
    /// A knock-back is pending (small forms).
    bool isAttacked = false;
    /// The knock-back: the forward of the last hitter.
    eng::Vector3 direction{0, 0, 0};

    /// The sphere collider's radius (the stomp's reach adds it, times the scale on x).
    float sphereRadius = 0;
    /// Every body material (the renderers' own copies): the colour flash and the small form's fade.
    std::vector<std::shared_ptr<eng::Material>> bodyMaterials;
    /// Each body material's "_Color" as it was at creation.
    std::vector<eng::Color> colors;
    /// The first material of each body renderer: where the form's texture goes.
    std::vector<std::shared_ptr<eng::Material>> textureMaterials;
    /// Warning steps of the charge being laid out.
    int strikeSteps = 0;
    /// Volley numbers: a landing or circle event of an older one finds nothing to act on.
    int meteoriteVolley = 0;
    int fireballVolley = 0;
    int stoneVolley = 0;
    /// The stomp's warning circle until the blow lands.
    eng::Ref<StompRedCircle> stompRedCircle;

    // ---- what each kind says ----

    /// The states the kind has a trigger for ("Is" and the state's name), as bits of 1 << state.
    virtual uint32_t Triggers() const { return 0; }
    static constexpr uint32_t Bit(Define::MonsterState s) { return 1u << static_cast<int>(s); }
    /// Whether ResetTrigger clears "IsDeath" too (the dinosaur's does).
    virtual bool ResetsDeathTrigger() const { return false; }
    /// The kind's clip cache in MonsterSystem (none for the snowman, whose clips are its relay's).
    virtual eng::ClipList* ClipCache() { return nullptr; }
    virtual std::span<const ClipCallback> ClipCallbacks() const { return {}; }
    /// Collects the body's materials (CollectBody for each body renderer).
    virtual void FindBody() {}
    /// The kind's skill types; a pick of any other starts nothing.
    virtual bool HandlesSkill(int skillType) const { return false; }
    /// Starts a picked skill; the base starts pursuit, stomp, meteorites, charge and melee attack.
    virtual void StartSkill(int skillType);
    /// The turn toward the aim has ended; the base ends it for pursuit, charge and melee attack.
    virtual void TurnDone(int skillType);
    /// The kind's running skills, in its order (after the pick, every step).
    virtual void RunSkills() {}
    /// The novice guide holds the monster (the dinosaur's hold): its step does nothing.
    virtual bool Held() const { return false; }
    /// After a stomp, meteorites or charge has been started at a pick (the dinosaur's guide tip).
    virtual void OnAreaSkillStarted() {}
    /// After the stomp's warning and roar (the golem's hop).
    virtual void OnStompStarted() {}
    /// A charge has its aim (the dinosaur walks while it turns).
    virtual void OnChargeAimed() {}
    /// Lays the kind's charge strip (the dinosaur's fills, the shell's does not).
    virtual void LayChargeStrip(const eng::Vector3& centre, float yaw, float scale) {}
    /// The state the charge's run starts in.
    virtual Define::MonsterState RunStartState() const { return Define::MonsterState::Strike; }
    /// A pick clears the aimed fighter (all kinds but the dragon).
    virtual bool ClearsTargetAtPick() const { return true; }
    /// The state after the turn of a pursuit or melee attack.
    virtual Define::MonsterState TurnEndState() const { return Define::MonsterState::PursueTarget; }
    /// The state while pursuing.
    virtual Define::MonsterState PursuitState() const { return Define::MonsterState::PursueTarget; }
    /// The state while approaching for a blow, and the trigger while turning to move (Walk; the
    /// small dragon flies).
    virtual Define::MonsterState MovingState() const { return Define::MonsterState::Walk; }
    /// Turns and pursues in the ground plane (the golem).
    virtual bool Planar() const { return false; }
    /// Units a second while moving.
    virtual float MoveSpeed() const;
    /// The kind's look for this life; the base gives a small form its opacity back.
    virtual void ApplyLook();
    /// Where a new monster stands: (X, 0, Z) of its record.
    virtual eng::Vector3 SpawnPosition() const;
    /// The hit flash takes the main texture away (dinosaur, snowman) rather than whitening.
    virtual bool FlashesTexture() const { return false; }
    /// The boss form's death sound, or none.
    virtual const char* DeathSound() const { return Define::Audio::DinosaurDeath; }
    /// The death step (once).
    virtual void PlayDead();
    /// The boss bar's values for a hit.
    virtual void RefreshBossHp();
    /// The small form has sunk away.
    virtual void OnSunk();

    // ---- the shared machine ----

    /// The creation steps, once, even when the factory sets the object up before it first wakes.
    void Create();
    /// The set-up of every life, in order: every per-life field as a new object has it, the
    /// record, hit points, look, skill list, name, place, the spawn flash, the first skill, Idle.
    void InitMonster(const MonsterReference* reference);
    /// Puts every per-life field back to a new object's values, releasing whatever the last life
    /// still held on the field.
    void ResetLife();
    /// Hit points left, in percent of the full ones, as the skill list reads them.
    float HealthPercent() const;
    /// The form's texture (loaded on the first set-up, kept), put on the body.
    void LoadTexture(const char* bossPath, const char* smallPath);
    /// Every body material back to opaque with alpha 1 (a small form undoing its death fade).
    void MakeOpaque();
    /// Adds a body renderer's materials (its own copies) and their colours; `textured`: its first
    /// material takes the form's texture.
    void CollectBody(eng::Renderer* renderer, bool textured);
    void SubscribeLandings();
    void SubscribeMeteoriteCircles();
    void SubscribeFireballCircles();
    void SubscribeStoneCircles();

    void SetAnimatorState(Define::MonsterState state);
    void ResetTrigger();
    /// Sets the state's trigger alone (the kind's, if it has one), as a pick does while turning.
    void Trigger(Define::MonsterState state);
    /// Raises EventSkillUsed for the current skill.
    void Used() { EventSkillUsed.Raise(this, skillReference); }
    /// No fighter to aim at: the clock ends the skill at once, and the next step picks again.
    void NoTarget();
    void PickSkill();
    /// Turns toward where `fighter` stands now.
    void AimAt(BasePlayer* fighter);
    /// A shot at the hero: it becomes the target and the monster turns to it, walking, when it
    /// stands within the skill's range; otherwise the no-target rule. Whether it aims.
    bool AimAtHeroInRange();
    void PlayRotateToTargetDirection();
    /// One step toward targetPosition at MoveSpeed (in the ground plane when `planar`).
    void MoveToTarget(bool planar);
    void StartPursuit();
    void PlayPursueTarget();
    void StartAttack();
    void AttackPlayer();
    void StartStomp();
    void ReleaseStompCircle();
    void StartMeteorites();
    void CreateMeteorites();
    void StartCharge();
    void InitPlayerStriked();
    /// The charge's step while it runs: the warning first, then the run.
    void PlayCharge();
    void LayChargeWarning();
    void PlayStrike();
    void CheckPlayersStriked();
    /// Releases the charge's strips and rectangle and stops its warning.
    void ReleaseChargeMarkers();
    /// Every fighter strictly nearer than Radius to `point` is hit with the current skill.
    void AttackPlayers(const eng::Vector3& point);
    void TakeHit(BasePlayer* attacker, int attack, const eng::Vector3& bleedAt, Define::BloodType bloodType,
                 bool knocks);
    void ChangeMeshColor();
    eng::Routine HitFlash();
    void Flash(bool on);
    void KnockBack();
    /// The small form's end: fade after 0.5 s, sink after 1 s.
    void FadeAndSink();
    void AddAnimationEvents();
    /// The length of one of the animator's clips (0 when it has none of that name).
    float ClipLength(std::string_view clipName) const;
    /// Forward of the monster's yaw, as the charge measures it.
    eng::Vector3 YawForward() const;

    /// The tag this monster's circles and projectiles of a volley carry.
    VolleyTag Tag(int volley) { return {this, volley}; }
    /// Raises a circle event as the caster of volley `volley`.
    template <class Raise>
    void RaiseFromVolley(int volley, Raise&& raise) {
        const VolleyTag tag = Tag(volley);
        VolleySender from(tag);
        raise();
    }
    /// The handlers' test: the event being raised comes from this monster's volley `volley`.
    bool FromOwnVolley(int volley) const;
    /// Releases every warning circle of every volley and forgets the volleys.
    void ReleaseVolleys();
    /// Releases a volley's circles (raising their restore events as its caster), forgets its
    /// points and numbers the next volley anew.
    template <class Circle>
    void ForgetVolley(std::vector<eng::Ref<Circle>>& circles, std::vector<eng::Vector3>& points, int& volley,
                      void (*raiseRestore)(int));
    /// A circle of a new volley and its impact point, at the same index.
    template <class Circle>
    static void LayCircle(std::vector<eng::Ref<Circle>>& circles, std::vector<eng::Vector3>& points, Circle* circle,
                          const eng::Vector3& point) {
        circles.emplace_back(circle);
        points.push_back(point);
    }
    /// Circle i of a list, released and forgotten.
    template <class Circle>
    static void ReleaseCircle(std::vector<eng::Ref<Circle>>& circles, int index);
    /// A landing of projectile `index`: circle `index` released and the area hit at its point.
    template <class Circle>
    bool Land(std::vector<eng::Ref<Circle>>& circles, const std::vector<eng::Vector3>& points, int volley, int index);

private:
    bool created_ = false;
    std::vector<float> fadeFrom_;
};
