/*
 * Runs a pooled monster's life from set-up to death. InitMonster clears what the last life left,
 * reads the record and lets FixedUpdate run; each physics step then advances one timer, settles
 * knock-back and death first, and draws a random skill when the cooldown is over. Start methods
 * aim and set flags, a finished turn passes through TurnDone, and Play methods carry the skill on
 * step by step. Hits on the monster and landings of its missiles arrive as MonsterSystem events.
 * Warning circles are matched to missiles by index and volley number.
 */
#include "game/monsters/BaseMonster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/audio/AudioManager.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/heroes/Bleed.h"
#include "game/heroes/Blood.h"
#include "game/monsters/FireballRedCircle.h"
#include "game/monsters/Meteorite.h"
#include "game/monsters/MeteoriteRedCircle.h"
#include "game/monsters/Rectangle.h"
#include "game/monsters/RefreshMonster.h"
#include "game/monsters/Stomp.h"
#include "game/monsters/StompRedCircle.h"
#include "game/monsters/StoneRedCircle.h"
#include "game/monsters/Strike.h"
#include "game/monsters/TurtleShellStrike.h"

namespace {

using MS = Define::MonsterState;

/// A state's trigger: "Is" and the state's name.
constexpr const char* kTriggerNames[] = {
    "IsIdle",   "IsWalk",       "IsPursueTarget", "IsStomp", "IsSummonMeteorites", "IsShootFireballs", "IsStrike",
    "IsDeath",  "IsAttack",     "IsThrowStone",   "IsBackward", "IsFly",          "IsSpitSnowball",   "IsFlySnowball",
};
// The table is indexed by the enum's value, so its order must follow Define::MonsterState; an
// entry added in one place alone would shift the triggers after it.
constexpr int kStateCount = static_cast<int>(std::size(kTriggerNames));

// Registers a reset that empties the event, so handlers added before a statics reset are not
// called after it.
const bool registered = eng::Statics::AddReset([] { BaseMonster::EventSkillUsed = {}; });

eng::Vector3 PositionOf(const eng::Component* c) { return c->transform()->position(); }

// Height is dropped from both points: (0, 5, 0) and (3, 1, 4) are 5 apart.
float GroundDistance(const eng::Vector3& a, const eng::Vector3& b) {
    return glm::distance(eng::Vector3{a.x, 0, a.z}, eng::Vector3{b.x, 0, b.z});
}

}  // namespace

// ------------------------------------------------------------------ arithmetic

int BaseMonster::Damage(const MonsterReference* monster, const SkillReference* skill) {
    // AttackPercent is in thousandths: 1500 with an Attack of 25 gives 37.5, cut to 37. A missing
    // record deals 0.
    if (!monster || !skill) return 0;
    return static_cast<int>(static_cast<float>(skill->AttackPercent) / 1000.0f * static_cast<float>(monster->Attack));
}

// Whole steps, the remainder dropped: a range 7.9 steps long gives 7. The charge adds one step to
// this count for the length of its run.
int BaseMonster::StrikeSteps(double range) {
    return static_cast<int>(range / static_cast<double>(StrikeStep));
}

// SpeedPercent is in thousandths as well: 1500 with a Speed of 4 gives 6 units a second. Without a
// skill or a record the monster stands still.
float BaseMonster::MoveSpeed() const {
    if (!skillReference || !monsterReference) return 0;
    return static_cast<float>(skillReference->SpeedPercent) / 1000.0f * static_cast<float>(monsterReference->Speed);
}

eng::Vector3 BaseMonster::YawForward() const {
    // the charge's own way of reading the facing: theta = (360 - yaw) in radians
    const float theta = (360.0f - transform()->localEulerAngles().y) * 0.017453292f;
    // Theta is 360 minus the yaw, so the minus sign brings the sine back to sin(yaw): a yaw of 90
    // gives theta 270 and the direction (1, 0, 0). The result is a flat vector of length 1, ready
    // to be multiplied by a distance.
    return {-std::sin(theta), 0, std::cos(theta)};
}

// ------------------------------------------------------------------ creation and set-up

void BaseMonster::Create() {
    // InitMonster calls this on every reuse; without the guard the event handlers would be added
    // again with each life.
    if (created_) return;
    created_ = true;
    OnAwake();
    OnRegEvent();
}

// The animator has to be found before the clips can be given callbacks or measured. One assigned
// beforehand is kept.
void BaseMonster::OnAwake() {
    blood = transform()->Find("Blood");
    if (!animator) animator = GetComponent<eng::Animator>();
    if (auto* sphere = GetComponent<eng::SphereCollider>()) sphereRadius = sphere->radius;
    AddAnimationEvents();
    // Turns a callback's place in its clip, a fraction, into seconds for the member it names: 0.4
    // of a 2 second clip stores 0.8. An unknown clip has length 0 and so stores 0.
    for (const ClipCallback& cb : ClipCallbacks())
        if (cb.lead) this->*cb.lead = cb.at * ClipLength(cb.clip);
    FindBody();
}

void BaseMonster::PlaceClipCallbacks(eng::Animator* animator, eng::ClipList& cache,
                                     std::span<const ClipCallback> callbacks) {
    // the callbacks live on the shared clips for the whole run: the first object of a kind places
    // them; a clip that carries one already is left as it is
    if (!animator || eng::ListsAll(cache, animator->GetClips())) return;
    // Remembered before the loop, so the next monster with the same clips returns at the check
    // above.
    eng::Keep(cache, animator->GetClips());
    for (const ClipCallback& cb : callbacks) {
        for (eng::AnimationClip* clip : animator->GetClips())
            if (clip && clip->name == cb.clip) {
                const float at = cb.at * clip->length;
                // HasEvent keeps a callback from being added twice at the same time, which would
                // make it fire twice in one play of the clip.
                if (!clip->HasEvent(cb.method, at)) clip->AddEvent(at, cb.method);
                break;
            }
        animator->Rebind();
    }
}

void BaseMonster::AddAnimationEvents() {
    if (eng::ClipList* cache = ClipCache()) PlaceClipCallbacks(animator.get(), *cache, ClipCallbacks());
}

float BaseMonster::ClipLength(std::string_view clipName) const {
    const eng::Animator* a = animator.get();
    const eng::AnimationClip* clip = a ? a->FindClip(clipName) : nullptr;
    return clip ? clip->length : 0.0f;
}

// bodyMaterials and colors grow together, and a null material is left out of both: Flash relies on
// one index meaning the same material in each. Calls append, so a body may be gathered from
// several renderers.
void BaseMonster::CollectBody(eng::Renderer* renderer, bool texturedFirst) {
    if (!renderer) return;
    std::vector<eng::Material*> own = renderer->materials();
    for (size_t i = 0; i < own.size(); ++i) {
        if (!own[i]) continue;
        bodyMaterials.push_back(own[i]->shared_from_this());
        colors.push_back(own[i]->color());
        if (i == 0 && texturedFirst) textureMaterials.push_back(own[i]->shared_from_this());
    }
}

// These two stay subscribed from Create to OnDestroy, through the time in the pool. They report
// hits on any monster, so the handlers compare the monster passed in with this one.
void BaseMonster::OnRegEvent() {
    MonsterSystem::EventAttacked.Add(this, &BaseMonster::MonsterSystem_EventAttacked);
    MonsterSystem::EventSkillAttacked.Add(this, &BaseMonster::MonsterSystem_EventSkillAttacked);
}

// Also takes off the handlers that the Subscribe methods add. The events hold a pointer to this
// monster, so one left behind would be called on a destroyed object.
void BaseMonster::OnUnregEvent() {
    MonsterSystem::EventAttacked.Remove(this, &BaseMonster::MonsterSystem_EventAttacked);
    MonsterSystem::EventSkillAttacked.Remove(this, &BaseMonster::MonsterSystem_EventSkillAttacked);
    MonsterSystem::EventAttackPlayer.Remove(this, &BaseMonster::MonsterSystem_EventAttackPlayer);
    MonsterSystem::EventMeteoriteRedCircleExpand.Remove(this, &BaseMonster::MonsterSystem_EventMeteoriteRedCircleExpand);
    MonsterSystem::EventMeteoriteRedCircleRestore.Remove(this,
                                                         &BaseMonster::MonsterSystem_EventMeteoriteRedCircleRestore);
    MonsterSystem::EventFireballRedCircleExpand.Remove(this, &BaseMonster::MonsterSystem_EventFireballRedCircleExpand);
    MonsterSystem::EventFireballRedCircleRestore.Remove(this, &BaseMonster::MonsterSystem_EventFireballRedCircleRestore);
    MonsterSystem::EventStoneRedCircleExpand.Remove(this, &BaseMonster::MonsterSystem_EventStoneRedCircleExpand);
    MonsterSystem::EventStoneRedCircleRestore.Remove(this, &BaseMonster::MonsterSystem_EventStoneRedCircleRestore);
}

// Landings reach Land through this event; a monster that throws or summons something needs it for
// its missiles to do damage.
void BaseMonster::SubscribeLandings() {
    MonsterSystem::EventAttackPlayer.Add(this, &BaseMonster::MonsterSystem_EventAttackPlayer);
}
// StartMeteorites raises Expand for each circle it lays, and ForgetVolley raises Restore; the
// handlers added here are what answers them.
void BaseMonster::SubscribeMeteoriteCircles() {
    MonsterSystem::EventMeteoriteRedCircleExpand.Add(this, &BaseMonster::MonsterSystem_EventMeteoriteRedCircleExpand);
    MonsterSystem::EventMeteoriteRedCircleRestore.Add(this, &BaseMonster::MonsterSystem_EventMeteoriteRedCircleRestore);
}
void BaseMonster::SubscribeFireballCircles() {
    MonsterSystem::EventFireballRedCircleExpand.Add(this, &BaseMonster::MonsterSystem_EventFireballRedCircleExpand);
    MonsterSystem::EventFireballRedCircleRestore.Add(this, &BaseMonster::MonsterSystem_EventFireballRedCircleRestore);
}
void BaseMonster::SubscribeStoneCircles() {
    MonsterSystem::EventStoneRedCircleExpand.Add(this, &BaseMonster::MonsterSystem_EventStoneRedCircleExpand);
    MonsterSystem::EventStoneRedCircleRestore.Add(this, &BaseMonster::MonsterSystem_EventStoneRedCircleRestore);
}

void BaseMonster::OnDestroy() { OnUnregEvent(); }

void BaseMonster::ResetLife() {
    // what the last life left running: knock-back, hop and sink, the fade, delayed calls, the flash
    eng::DOTween::Kill(transform());
    // The fade is keyed to this and the knock-back and sink to the transform, so both kills are
    // needed. A sink left running would pull the reused monster under the ground.
    eng::DOTween::Kill(this);
    CancelInvoke();
    StopAllCoroutines();
    // A stopped HitFlash does not reach its Flash(false), so the colours are put back here. Kinds
    // that flash by texture are left out: on a first life texture may still be empty, and the
    // empty one would go onto the body.
    if (!FlashesTexture()) Flash(false);
    // what it left on the field
    ReleaseChargeMarkers();
    ReleaseVolleys();
    ReleaseStompCircle();

    time = Define::MaxTime;
    monsterState = MS::Idle;
    // With isRandomSkill false the first step after set-up draws a skill without waiting; with
    // isStartGame false no step runs until InitMonster has finished.
    isRandomSkill = isCanCountdown = isStartGame = false;
    isPursueTarget = isStrike = isAttack = isShootFireballs = isThrowStone = false;
    isPlayStrikeEffect = isPlayStrike = isStrikeRestore = false;
    isRotateToTargetDirection = isWalk = false;
    pursuitReach = approachReach = 0;
    strikeIndex = strikeSteps = 0;
    targetPosition = {0, 0, 0};
    targetPlayer.Reset();
    player.Reset();
    isAttacked = false;
    direction = {0, 0, 0};
    isPlayedDead = false;
}

void BaseMonster::InitMonster(const MonsterReference* reference) {
    // Components and materials must be found before ResetLife can put the colours back.
    Create();
    ResetLife();
    monsterReference = reference;
    if (!reference) {
        BB_LOG_ERROR("{}: set up without a monster record; it goes back to its pool", gameObject()->name());
        // isStartGame is still false after ResetLife, so the monster does nothing while it waits
        // to go back.
        Restore = true;
        return;
    }
    // Hit points come before the skill list, which is chosen by HealthPercent.
    currentHp = hp = reference->Hp;
    if (PlayerSystem::IsPlayerConfig && PlayerSystem::IsNormalMonsterHpConfig && PlayerSystem::NormalMonsterHpConfig > 0)
        currentHp = hp = PlayerSystem::NormalMonsterHpConfig;
    ApplyLook();
    GlobalConfig::GetMonsterSkillListByID(reference->ID, HealthPercent(), monsterSkillList);

    // Holds the model and ID joined, so "Wolf" and 12 give Wolf12; anything past 95 characters is
    // cut. SetName is skipped when a reused object already bears the name.
    char name[96];
    std::snprintf(name, sizeof name, "%s%d", reference->Model.c_str(), reference->ID);
    if (gameObject()->name() != name) gameObject()->SetName(name);

    transform()->SetPosition(SpawnPosition());
    if (RefreshMonsterFactory::Instance) RefreshMonsterFactory::Instance->CreateRefreshMonster(transform()->position());
    // The first entry serves until PickSkill draws one. An empty list leaves null, which the
    // countdown and MoveSpeed both allow for.
    skillReference = monsterSkillList.empty() ? nullptr : GlobalConfig::GetSkillReference(monsterSkillList.front().SkillID);
    monsterState = MS::Idle;
    isStartGame = true;
    isPlayedDead = false;
    Restore = false;
}

eng::Vector3 BaseMonster::SpawnPosition() const {
    return {static_cast<float>(monsterReference->X), 0, static_cast<float>(monsterReference->Z)};
}

// 50 of 200 gives 25. The guard avoids dividing by zero while hp is not set.
float BaseMonster::HealthPercent() const {
    return hp > 0 ? static_cast<float>(currentHp) / static_cast<float>(hp) * 100.0f : 0.0f;
}

// The texture is loaded once and kept through later lives, while the materials are given it on
// each call, which also repairs a flash that was cut short.
void BaseMonster::LoadTexture(const char* bossPath, const char* smallPath) {
    if (!texture) texture = eng::SharedFrom(eng::Resources::Load<eng::Texture>(IsBoss() ? bossPath : smallPath));
    for (const auto& m : textureMaterials) m->SetMainTexture(texture);
}

void BaseMonster::ApplyLook() {
    // PlayDead does not fade a boss, so there is no fade to undo for one.
    if (!IsBoss()) MakeOpaque();
}

// Undoes Transparent for the next life: the fade leaves the materials in Fade mode with alpha 0,
// and a reused monster would stay invisible.
void BaseMonster::MakeOpaque() {
    for (const auto& m : bodyMaterials) {
        Global::SetMaterialRenderingMode(m.get(), Define::RenderingMode::Opaque);
        eng::Color c = m->color();
        c.a = 1;
        m->SetColor(c);
    }
}

// ------------------------------------------------------------------ animator

void BaseMonster::ResetTrigger() {
    eng::Animator* a = animator.get();
    if (!a) return;
    // One bit for each state the kind uses: a mask of 0b1010 has bits 1 and 3 set and clears
    // IsWalk and IsStomp.
    const uint32_t mask = Triggers();
    for (int s = 0; s < kStateCount; ++s) {
        if (!(mask & (1u << s))) continue;
        // A death trigger already set is spared unless the kind asks otherwise, so a state change
        // that follows does not cancel it.
        if (static_cast<MS>(s) == MS::Death && !ResetsDeathTrigger()) continue;
        a->ResetTrigger(kTriggerNames[s]);
    }
}

// Sets the trigger alone: monsterState and other pending triggers stay as they are. The step
// methods compare monsterState to see whether a change is due, so use SetAnimatorState when the
// state itself must move on.
void BaseMonster::Trigger(Define::MonsterState state) {
    eng::Animator* a = animator.get();
    if (a && (Triggers() & Bit(state))) a->SetTrigger(kTriggerNames[static_cast<int>(state)]);
}

// Old triggers are cleared first, since one not yet consumed could pull the animator out of the
// new state.
void BaseMonster::SetAnimatorState(Define::MonsterState state) {
    ResetTrigger();
    monsterState = state;
    Trigger(state);
}

// ------------------------------------------------------------------ the physics step

void BaseMonster::FixedUpdate() {
    // The timer stands still while the monster is held, so the cooldown resumes where it stopped.
    if (!isStartGame || Held()) return;
    time += eng::Time::fixedDeltaTime();
    // a monster never tilts
    transform()->SetLocalEulerAngles({0, transform()->localEulerAngles().y, 0});

    // player is whoever hit last. Knock-back comes before the death check, so a hero's killing
    // blow takes two steps: the first throws the body back, the next finds 0 hit points and calls
    // PlayDead.
    const BasePlayer* hitter = player.get();
    if (isAttacked && !IsBoss() && hitter && hitter->playerReference &&
        hitter->playerReference->PlayerType == Define::PlayerType::Player) {
        KnockBack();
        return;
    }
    if (currentHp <= 0) {
        if (!isPlayedDead) PlayDead();
        return;
    }
    // With a SkillTimeCycle of 3, the step that brings time to 3 or more allows the next pick.
    // Having no skill counts as a cooldown that is over.
    if (isCanCountdown && (!skillReference || skillReference->SkillTimeCycle <= time)) {
        time = 0;
        isRandomSkill = false;
    }
    if (isRotateToTargetDirection) PlayRotateToTargetDirection();
    if (!isRandomSkill && currentHp > 0) PickSkill();
    RunSkills();
}

// Setting the timer to its maximum with the countdown on lets the next step pick again, instead of
// waiting out the cooldown of a skill that did not happen.
void BaseMonster::NoTarget() {
    time = Define::MaxTime;
    isCanCountdown = true;
    Trigger(MS::Idle);
}

void BaseMonster::PickSkill() {
    time = 0;
    isRandomSkill = true;
    isCanCountdown = false;
    // Asked anew at each pick, because the list depends on the health left.
    GlobalConfig::GetMonsterSkillListByID(monsterReference->ID, HealthPercent(), monsterSkillList);
    // a record without a skill at this health cannot pick: it stands and asks again next step
    if (monsterSkillList.empty()) {
        NoTarget();
        return;
    }
    monsterSkillReference = monsterSkillList[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(monsterSkillList.size())))];
    const SkillReference* picked = GlobalConfig::GetSkillReference(monsterSkillReference.SkillID);
    // skillReference is replaced after this check, so an unknown ID leaves the earlier record in
    // place rather than null.
    if (!picked) {
        NoTarget();
        return;
    }
    skillReference = picked;
    if (ClearsTargetAtPick()) targetPlayer.Reset();
    if (HandlesSkill(picked->SkillType)) StartSkill(picked->SkillType);
}

void BaseMonster::StartSkill(int skillType) {
    switch (skillType) {
        case Define::SkillType::PursueTarget: StartPursuit(); break;
        case Define::SkillType::Stomp: StartStomp(); break;
        case Define::SkillType::SummonMeteorites: StartMeteorites(); break;
        case Define::SkillType::Strike: StartCharge(); break;
        case Define::SkillType::Attack: StartAttack(); break;
        default: break;
    }
}

// Called when a turn has ended. Pursuit and attack count as used here; a charge waits, because
// LayChargeWarning calls Used when its warning appears.
void BaseMonster::TurnDone(int skillType) {
    switch (skillType) {
        case Define::SkillType::PursueTarget:
            SetAnimatorState(TurnEndState());
            isPursueTarget = true;
            Used();
            break;
        case Define::SkillType::Attack:
            SetAnimatorState(TurnEndState());
            isAttack = true;
            Used();
            break;
        case Define::SkillType::Strike:
            SetAnimatorState(MS::Idle);
            isStrike = true;
            break;
        default: break;
    }
}

// The position is copied, so a fighter who walks off afterwards does not drag the aim along.
void BaseMonster::AimAt(BasePlayer* fighter) {
    targetPosition = PositionOf(fighter);
    isRotateToTargetDirection = true;
}

bool BaseMonster::AimAtHeroInRange() {
    BasePlayer* hero = PlayerSystem::GetPlayer();
    targetPlayer = hero;
    // A hero at exactly Range is already too far.
    if (!hero || glm::distance(hero->transform()->position(), transform()->position()) >= skillReference->Range) {
        NoTarget();
        return false;
    }
    AimAt(hero);
    Trigger(Define::MonsterState::Walk);
    return true;
}

void BaseMonster::PlayRotateToTargetDirection() {
    eng::Vector3 to = targetPosition - transform()->position();
    to.y = 0;  // a monster turns about the vertical only
    const eng::Quaternion goal = eng::math::LookRotation(to, {0, 1, 0});
    const eng::Quaternion now = transform()->rotation();
    const float step = TurnSpeed * eng::Time::fixedDeltaTime();
    // Within one step of the goal, the goal itself is taken, so the comparison below can succeed.
    // With a TurnSpeed of 100 and a step of 0.02 s the turn is 2 at a time, and a remainder of 1.5
    // is closed at once.
    const eng::Quaternion next = eng::math::Angle(now, goal) <= step ? goal : eng::math::RotateTowards(now, goal, step);
    transform()->SetRotation(next);
    if (!eng::math::Approximately(eng::math::EulerAngles(goal), eng::math::EulerAngles(next))) return;
    // PickSkill switched the countdown off, so a long turn is not cut short by another pick; the
    // cooldown is counted from the end of the turn.
    isCanCountdown = true;
    isRotateToTargetDirection = false;
    time = 0;
    if (skillReference) TurnDone(skillReference->SkillType);
}

void BaseMonster::MoveToTarget(bool planar) {
    eng::Transform* t = transform();
    const eng::Vector3 at = t->position();
    // In planar mode the aim is taken at the monster's own height, which keeps it level on the
    // way.
    const eng::Vector3 aim = planar ? eng::Vector3{targetPosition.x, at.y, targetPosition.z} : targetPosition;
    const float d = planar ? GroundDistance(at, targetPosition) : glm::distance(at, targetPosition);
    t->LookAt(aim);
    // After LookAt the aim lies straight ahead, so a forward shift closes in on it. The cap stops
    // it from overshooting: at speed 4 and 0.02 s the move is 0.08, but 0.05 if that is all that
    // remains.
    t->Translate({0, 0, std::min(eng::Time::fixedDeltaTime() * MoveSpeed(), d)});
}

// ------------------------------------------------------------------ pursuit (203)

void BaseMonster::StartPursuit() {
    BasePlayer* hero = PlayerSystem::GetPlayer();
    targetPlayer = hero;
    if (!hero) {
        NoTarget();
        return;
    }
    // Copied, so a later pick with another Radius does not change where this pursuit stops.
    pursuitReach = static_cast<float>(skillReference->Radius);
    AimAt(hero);  // where the hero stands now; not followed later
    Trigger(MovingState());
}

void BaseMonster::PlayPursueTarget() {
    const eng::Vector3 at = transform()->position();
    const float d = Planar() ? GroundDistance(targetPosition, at) : glm::distance(targetPosition, at);
    if (d <= pursuitReach) {
        SetAnimatorState(MS::Idle);
        isCanCountdown = true;
        isPursueTarget = false;
        return;
    }
    // Set on a change alone; doing it on every step would fire the trigger again and again.
    if (monsterState != PursuitState()) SetAnimatorState(PursuitState());
    MoveToTarget(Planar());
}

// ------------------------------------------------------------------ melee attack (207)

void BaseMonster::StartAttack() {
    BasePlayer* fighter = PlayerSystem::GetRandomPlayer();
    targetPlayer = fighter;
    if (!fighter) {
        NoTarget();
        return;
    }
    approachReach = static_cast<float>(skillReference->Range);
    AimAt(fighter);
    Trigger(MovingState());
}

void BaseMonster::AttackPlayer() {
    const BasePlayer* target = targetPlayer.get();
    // a later pick took the aim away: the approach ends instead of reading a fighter that is not there
    if (!target || !skillReference) {
        isAttack = false;
        return;
    }
    // Measured to the spot that was aimed at, with the reach copied in StartAttack. Whether the
    // blow connects is decided later, in OnAttack.
    if (glm::distance(targetPosition, transform()->position()) >= approachReach) {
        if (monsterState != MovingState()) SetAnimatorState(MovingState());
        MoveToTarget(false);
    } else if (target->currentHp > 0) {
        SetAnimatorState(MS::Attack);
        isCanCountdown = true;
        isAttack = false;
    } else {
        SetAnimatorState(MS::Idle);
    }
}

void BaseMonster::OnAttack() {
    BasePlayer* target = targetPlayer.get();
    if (!target || !skillReference) return;
    const eng::Vector3 at = transform()->position();
    const float d = glm::distance(at, targetPosition);
    const eng::Vector3 v = PositionOf(target) - at;
    const eng::Vector3 forward = transform()->forward();
    // Judged at the moment of the blow: the fighter has to be in front and within
    // MonsterAttackAngle of the facing, so one who has slipped to the side or behind is missed.
    if (glm::dot(v, forward) > 0 && skillReference->Range >= d && eng::math::Angle(forward, v) <= Define::MonsterAttackAngle)
        PlayerSystem::OnPlayerAttacked(target, skillReference, Damage(monsterReference, skillReference));
}

// ------------------------------------------------------------------ stomp (204)

void BaseMonster::StartStomp() {
    const eng::Vector3 at = transform()->position();
    BasePlayer* nearest = PlayerSystem::GetMinRangePlayer(at);
    targetPlayer = nearest;
    // The monster's own scaled body is added to the reach: a Radius of 3, a collider of 0.5 and a
    // scale of 2 give 4.
    const double reach = skillReference->Radius + sphereRadius * transform()->localScale().x;
    if (!nearest || glm::distance(PositionOf(nearest), at) > reach) {
        NoTarget();
        return;
    }
    // A stomp has no turn to start the countdown, so it starts here; PickSkill has already set
    // time to 0.
    isCanCountdown = true;
    // Released before a new one is stored, because overwriting the reference would leave no way to
    // give the old circle back.
    ReleaseStompCircle();
    if (StompRedCircleFactory::Instance)
        stompRedCircle = StompRedCircleFactory::Instance->CreateStompRedCircle(at, static_cast<float>(skillReference->Radius * 2));
    AudioManager::GetInstance()->SoundPlay(Define::Audio::DinosaurRoar, false);
    SetAnimatorState(MS::Stomp);
    OnStompStarted();
    Used();
    OnAreaSkillStarted();
}

void BaseMonster::OnStomp() {
    if (!skillReference) return;
    const eng::Vector3 at = transform()->position();
    // Sized by diameter like the warning circle, so a Radius of 3 asks for 6.
    if (StompFactory::Instance) StompFactory::Instance->CreateStomp(at, static_cast<float>(skillReference->Radius * 2));
    if (IsBoss()) PlayerSystem::OnShakeCamera();
    ReleaseStompCircle();  // the blow has landed where it warned
    AttackPlayers(at);
}

void BaseMonster::ReleaseStompCircle() {
    if (StompRedCircle* c = stompRedCircle.get()) c->CheckRestore();
    stompRedCircle.Reset();
}

// Strikes the fighters closer to the point than Radius at this moment; one exactly on the edge is
// spared.
void BaseMonster::AttackPlayers(const eng::Vector3& point) {
    if (!skillReference) return;
    const int damage = Damage(monsterReference, skillReference);
    for (BasePlayer* fighter : PlayerSystem::Players)
        if (glm::distance(PositionOf(fighter), point) < skillReference->Radius)
            PlayerSystem::OnPlayerAttacked(fighter, skillReference, damage);
}

// ------------------------------------------------------------------ volleys and their circles

bool BaseMonster::FromOwnVolley(int volley) const {
    // The tag tells which monster sent the event and from which volley. ForgetVolley raises the
    // number, so a missile tagged 4 no longer matches once the monster is at 5. An event raised
    // without a tag is refused.
    const VolleyTag* tag = VolleySender::Current();
    return tag && tag->caster == this && tag->volley == volley;
}

template <class Circle>
void BaseMonster::ReleaseCircle(std::vector<eng::Ref<Circle>>& circles, int index) {
    // The slot is emptied below but not erased, because missiles in flight carry indices into this
    // vector. Releasing the same slot again does nothing.
    if (index < 0 || index >= static_cast<int>(circles.size())) return;
    eng::Ref<Circle>& held = circles[static_cast<size_t>(index)];
    if (Circle* c = held.get()) c->CheckRestore();
    held.Reset();  // released: the pool may hand it to another monster now
}

template <class Circle>
void BaseMonster::ForgetVolley(std::vector<eng::Ref<Circle>>& circles, std::vector<eng::Vector3>& points, int& volley,
                               void (*raiseRestore)(int)) {
    // Raised before the number moves on, so the events still pass FromOwnVolley. The handlers
    // empty slots without changing the vector's size, which keeps the loop valid.
    for (int i = 0; i < static_cast<int>(circles.size()); ++i) RaiseFromVolley(volley, [&] { raiseRestore(i); });
    // Catches the circles that no handler released, as when the kind has not subscribed to the
    // restore event.
    for (eng::Ref<Circle>& c : circles)
        if (c) c->CheckRestore();
    // Cleared together with the points, as one index stands for the same missile in both.
    circles.clear();
    points.clear();
    ++volley;  // whatever of it is still in the air lands on nothing
}

void BaseMonster::ReleaseVolleys() {
    ForgetVolley(meteoriteRedCircles, meteoritesPosition, meteoriteVolley, &MonsterSystem::OnMeteoriteRedCircleRestore);
    ForgetVolley(fireballRedCircles, fireballsPosition, fireballVolley, &MonsterSystem::OnFireballRedCircleRestore);
    ForgetVolley(stoneRedCircles, stonesPosition, stoneVolley, &MonsterSystem::OnStoneRedCircleRestore);
}

// The sender is checked as well as the index: index 0 of another monster's volley would otherwise
// expand a circle of this one.
void BaseMonster::MonsterSystem_EventMeteoriteRedCircleExpand(int index) {
    if (!FromOwnVolley(meteoriteVolley) || index < 0 || index >= static_cast<int>(meteoriteRedCircles.size())) return;
    if (MeteoriteRedCircle* c = meteoriteRedCircles[static_cast<size_t>(index)].get()) c->RedCircleExpand(meteoritesRedCircleTime);
}
void BaseMonster::MonsterSystem_EventMeteoriteRedCircleRestore(int index) {
    if (FromOwnVolley(meteoriteVolley)) ReleaseCircle(meteoriteRedCircles, index);
}
void BaseMonster::MonsterSystem_EventFireballRedCircleExpand(int index) {
    if (!FromOwnVolley(fireballVolley) || index < 0 || index >= static_cast<int>(fireballRedCircles.size())) return;
    if (FireballRedCircle* c = fireballRedCircles[static_cast<size_t>(index)].get()) c->RedCircleExpand(fireballsRedCircleTime);
}
void BaseMonster::MonsterSystem_EventFireballRedCircleRestore(int index) {
    if (FromOwnVolley(fireballVolley)) ReleaseCircle(fireballRedCircles, index);
}
void BaseMonster::MonsterSystem_EventStoneRedCircleExpand(int index) {
    if (!FromOwnVolley(stoneVolley) || index < 0 || index >= static_cast<int>(stoneRedCircles.size())) return;
    if (StoneRedCircle* c = stoneRedCircles[static_cast<size_t>(index)].get()) c->RedCircleExpand(stonesRedCircleTime);
}
void BaseMonster::MonsterSystem_EventStoneRedCircleRestore(int index) {
    if (FromOwnVolley(stoneVolley)) ReleaseCircle(stoneRedCircles, index);
}

template <class Circle>
bool BaseMonster::Land(std::vector<eng::Ref<Circle>>& circles, const std::vector<eng::Vector3>& points, int volley,
                       int index) {
    // only a landing of a volley this monster still holds, onto a circle it still holds
    if (!FromOwnVolley(volley) || index < 0 || index >= static_cast<int>(circles.size()) ||
        !circles[static_cast<size_t>(index)])
        return false;
    // Emptying the slot makes a second landing with this index fail the check above, so one
    // missile does its damage once. points must be as long as circles, as its index is not checked
    // separately.
    ReleaseCircle(circles, index);
    AttackPlayers(points[static_cast<size_t>(index)]);
    return true;
}

// The skill type decides which circles the index refers to, since each kind of missile is numbered
// from 0 on its own.
void BaseMonster::MonsterSystem_EventAttackPlayer(int skillType, int index) {
    switch (skillType) {
        case Define::SkillType::SummonMeteorites: Land(meteoriteRedCircles, meteoritesPosition, meteoriteVolley, index); break;
        case Define::SkillType::ShootFireballs: Land(fireballRedCircles, fireballsPosition, fireballVolley, index); break;
        case Define::SkillType::ThrowStone: Land(stoneRedCircles, stonesPosition, stoneVolley, index); break;
        default: break;
    }
}

// ------------------------------------------------------------------ meteorites (205)

void BaseMonster::StartMeteorites() {
    SetAnimatorState(MS::SummonMeteorites);
    isCanCountdown = true;
    // the last volley's circles go with it, even when its clip was cut short and it never fell
    ForgetVolley(meteoriteRedCircles, meteoritesPosition, meteoriteVolley, &MonsterSystem::OnMeteoriteRedCircleRestore);
    const eng::Vector3 at = transform()->position();
    const BasePlayer* hero = PlayerSystem::GetPlayer();
    const float range = static_cast<float>(skillReference->Range);
    for (int i = 0; i < skillReference->Count; ++i) {
        eng::Vector3 point;
        // The first point is where the hero stands now. The others, and the first as well when
        // there is no hero, are random in a square around the monster: at x 10 with a Range of 5,
        // x lies between 5 and 15.
        if (i == 0 && hero) {
            const eng::Vector3 h = PositionOf(hero);
            point = {h.x, 0, h.z};
        } else {
            const float x = eng::Random::Range(at.x - range, at.x + range);
            const float z = eng::Random::Range(at.z - range, at.z + range);
            point = {x, 0, z};
        }
        MeteoriteRedCircle* circle =
            MeteoriteRedCircleFactory::Instance
                ? MeteoriteRedCircleFactory::Instance->CreateMeteoriteRedCircle(
                      static_cast<float>(skillReference->IntervalTime), point, static_cast<float>(skillReference->Radius * 2))
                : nullptr;
        // The circle must be stored before Expand is raised, because the handler looks it up by i.
        // ForgetVolley has emptied the vectors, so the count starts at 0 again.
        LayCircle(meteoriteRedCircles, meteoritesPosition, circle, point);
        RaiseFromVolley(meteoriteVolley, [i] { MonsterSystem::OnMeteoriteRedCircleExpand(i); });
    }
    Used();
    OnAreaSkillStarted();
}

void BaseMonster::OnSummonMeteorites() { CreateMeteorites(); }

void BaseMonster::CreateMeteorites() {
    if (!MeteoriteFactory::Instance) return;
    // Works from the points stored when the circles were laid, so the meteorites fall where they
    // were announced. If the volley has been forgotten since, the list is empty and nothing falls.
    for (int i = 0; i < static_cast<int>(meteoritesPosition.size()); ++i) {
        const eng::Vector3 point = meteoritesPosition[static_cast<size_t>(i)];
        Meteorite* m = MeteoriteFactory::Instance->CreateMeteorite(point + eng::Vector3{2, 4, 0}, point, i);
        // Without the tag FromOwnVolley would refuse the landing, and the meteorite would do no
        // damage.
        if (m) m->owner = Tag(meteoriteVolley);
    }
}

// ------------------------------------------------------------------ charge (206)

void BaseMonster::StartCharge() {
    BasePlayer* fighter =
        PlayerSystem::GetWithinRangeRandomPlayer(transform()->position(), static_cast<float>(skillReference->Range));
    targetPlayer = fighter;
    if (!fighter) {
        NoTarget();
        OnAreaSkillStarted();
        return;
    }
    AimAt(fighter);
    InitPlayerStriked();
    OnChargeAimed();
    OnAreaSkillStarted();
}

void BaseMonster::InitPlayerStriked() {
    for (BasePlayer* fighter : PlayerSystem::Players) PlayerSystem::OnInitPlayerStriked(fighter);
}

// The flags make two phases: the first call lays the warning, the following ones wait until
// SetStrikeEffect sets isPlayStrike, and from then on each call moves the run on.
void BaseMonster::PlayCharge() {
    if (!isPlayStrikeEffect) LayChargeWarning();
    if (isPlayStrike) PlayStrike();
}

void BaseMonster::LayChargeWarning() {
    // Also cancels a fill timer that is still repeating, so two timers do not count strikeIndex up
    // at once.
    ReleaseChargeMarkers();
    isStrikeRestore = false;
    isPlayStrikeEffect = true;
    strikeIndex = 0;
    strikeSteps = StrikeSteps(skillReference->Range);
    // the marked zone is the run itself: from the monster to where the run ends
    const float run = static_cast<float>(strikeSteps + 1) * StrikeStep;
    const eng::Vector3 at = transform()->position();
    // Ten steps make a run of eleven, so the strip's centre lies five and a half steps ahead of
    // the monster.
    const eng::Vector3 mid = at + YawForward() * (run / 2);
    const eng::Vector3 centre{mid.x, 0.04f, mid.z};
    const float yaw = transform()->localEulerAngles().y;
    const float scale = run / ChargeMarker::Length;
    LayChargeStrip(centre, yaw, scale);
    if (RectangleFactory::Instance) rectangle = RectangleFactory::Instance->CreateRectangle(centre, yaw, scale);
    // The first tick comes without delay, so ten steps are filled in nine intervals.
    InvokeRepeating("SetStrikeEffect", 0, Define::StrikeEffectIntervalTime);
    Used();
}

void BaseMonster::SetStrikeEffect() {
    ++strikeIndex;
    // Tick 3 of 10 fills 0.3 of the strip. A range shorter than one step leaves nothing to divide
    // by and shows as full.
    if (Strike* s = strike.get()) s->SetFill(strikeSteps > 0 ? static_cast<float>(strikeIndex) / static_cast<float>(strikeSteps) : 1.0f);
    if (strikeIndex < strikeSteps) return;
    isPlayStrike = true;
    // With at least one step, strikeIndex now equals strikeSteps, so the run ends at the far edge
    // of the marked strip.
    const eng::Vector3 end = transform()->position() + YawForward() * (static_cast<float>(strikeIndex + 1) * StrikeStep);
    targetPosition = {end.x, 0, end.z};
    SetAnimatorState(RunStartState());
    CancelInvoke("SetStrikeEffect");
}

void BaseMonster::PlayStrike() {
    // Anything nearer than one step counts as arrived.
    if (glm::distance(targetPosition, transform()->position()) < StrikeStep) {
        SetAnimatorState(MS::Idle);
        targetPosition = transform()->position();
        // All three flags must go: a leftover isPlayStrikeEffect would make the next charge skip
        // its warning.
        isStrike = isPlayStrikeEffect = isPlayStrike = false;
        isCanCountdown = true;
        time = 0;
        return;
    }
    if (monsterState != MS::Strike) SetAnimatorState(MS::Strike);
    MoveToTarget(false);
    // Gives the markers back once, on the run's first moving step; LayChargeWarning clears the
    // flag for the next charge.
    if (!isStrikeRestore) {
        isStrikeRestore = true;
        ReleaseChargeMarkers();
    }
    CheckPlayersStriked();
}

// Runs on each moving step, so a fighter who stays within Radius can be reported several times in
// one charge. Here the edge itself counts as a hit.
void BaseMonster::CheckPlayersStriked() {
    if (!skillReference) return;
    const int damage = Damage(monsterReference, skillReference);
    const eng::Vector3 at = transform()->position();
    for (BasePlayer* fighter : PlayerSystem::Players)
        if (glm::distance(PositionOf(fighter), at) <= skillReference->Radius)
            PlayerSystem::OnPlayerStriked(fighter, skillReference, damage);
}

// Empty references are passed over, so this may be called with no charge under way. The timer goes
// with the markers; left running after death, it would put the corpse into its running state.
void BaseMonster::ReleaseChargeMarkers() {
    CancelInvoke("SetStrikeEffect");
    if (Strike* s = strike.get()) s->CheckRestore();
    if (TurtleShellStrike* s = turtleShellStrike.get()) s->CheckRestore();
    if (Rectangle* r = rectangle.get()) r->CheckRestore();
    strike.Reset();
    turtleShellStrike.Reset();
    rectangle.Reset();
}

// ------------------------------------------------------------------ hits

void BaseMonster::MonsterSystem_EventAttacked(BaseMonster* monster, BasePlayer* attacker, int attack,
                                              eng::Vector3 position, Define::BloodType bloodType) {
    if (monster != this) return;
    TakeHit(attacker, attack, position, bloodType, true);
}

void BaseMonster::MonsterSystem_EventSkillAttacked(BaseMonster* monster, BasePlayer* attacker, int attack,
                                                   Define::BloodType bloodType) {
    if (monster != this) return;
    // This event brings no contact point, so the bleeding is placed 3 above the monster's origin.
    TakeHit(attacker, attack, transform()->position() + eng::Vector3{0, 3, 0}, bloodType, false);
}

void BaseMonster::TakeHit(BasePlayer* attacker, int attack, const eng::Vector3& bleedAt, Define::BloodType bloodType,
                          bool knocks) {
    player = attacker;
    // Taken before the subtraction, because the knock-back and the kill count both ask whether
    // this hit found the monster alive. With 5 left, a hit of 20 gives 0 and counts as the kill;
    // the next one does not.
    const bool wasAlive = currentHp > 0;
    currentHp = std::max(0, currentHp - attack);
    // blows on a monster already at 0 do not knock it back again: a corpse hit every step would
    // never reach its death and the wave would never end
    if (knocks && !IsBoss() && !isPlayedDead && wasAlive) {
        // The push itself is left to FixedUpdate; here the attacker's facing is stored as its
        // direction.
        isAttacked = true;
        direction = attacker ? attacker->transform()->forward() : eng::Vector3{0, 0, 0};
        SetAnimatorState(MS::Idle);
    }
    const bool byHero =
        attacker && attacker->playerReference && attacker->playerReference->PlayerType == Define::PlayerType::Player;
    if (byHero) {
        if (BloodFactory::Instance) BloodFactory::Instance->CreateBlood(blood.get(), attack, bloodType);
        PlayerSystem::OnPullCamera();
    }
    if (BleedFactory::Instance) BleedFactory::Instance->CreateBleed(bleedAt);
    if (IsBoss()) RefreshBossHp();
    // the kill counts once: for the hit that took the last hit points, not for blows on the corpse
    if (!IsBoss() && byHero && wasAlive && currentHp <= 0) PlayerSystem::SetDailyMission(Define::DailyMissionType::Kill5Monsters);
    ChangeMeshColor();
}

void BaseMonster::RefreshBossHp() {
    MonsterSystem::OnRefreshBossHp(monsterReference, static_cast<float>(currentHp), hp);
}

void BaseMonster::ChangeMeshColor() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(HitFlash());
}

eng::Routine BaseMonster::HitFlash() {
    Flash(true);
    co_await eng::WaitForSeconds{Define::MonsterAttcdedColorTime};
    Flash(false);
}

void BaseMonster::Flash(bool on) {
    // Some kinds flash by losing their main texture, the others by turning white. Switching off
    // puts back the loaded texture or the colours recorded in CollectBody.
    if (FlashesTexture()) {
        for (const auto& m : textureMaterials) m->SetMainTexture(on ? nullptr : texture);
        return;
    }
    for (size_t i = 0; i < bodyMaterials.size() && i < colors.size(); ++i)
        bodyMaterials[i]->SetColor(on ? eng::Color::White() : colors[i]);
}

void BaseMonster::KnockBack() {
    isAttacked = false;
    Trigger(MS::Idle);
    // A forward vector has length 1, so the push is 2 units: from x 5 along (1, 0, 0) to x 7.
    // TakeHit stores a new direction with each knock, so the doubling does not build up.
    direction *= 2.0f;
    const eng::Vector3 at = transform()->position();
    eng::DOMove(transform(), {at.x + direction.x, at.y, at.z + direction.z}, Define::MonsterRepelTime);
}

// ------------------------------------------------------------------ death

void BaseMonster::PlayDead() {
    isPlayedDead = true;
    ReleaseChargeMarkers();
    if (monsterState != MS::Death) SetAnimatorState(MS::Death);
    // Besides giving the circles back, this moves the volley numbers on, so missiles still in the
    // air do no damage after the death.
    ReleaseVolleys();
    ReleaseStompCircle();
    // Written for every monster that dies, boss or not, so it holds the latest death.
    MonsterSystem::BossDeadPosition = transform()->position();
    MonsterSystem::Monsters.Remove(this);
    if (IsBoss()) {
        if (const char* sound = DeathSound()) AudioManager::GetInstance()->SoundPlay(sound, false);
    } else {
        FadeAndSink();
    }
}

// The fade runs from 0.5 s to 1 s after death and the sink from 1 s to 2 s, after which OnSunk
// sets Restore. The methods are given by name, so the strings must follow a rename.
void BaseMonster::FadeAndSink() {
    Invoke("Transparent", 0.5f);
    Invoke("Disappear", 1.0f);
}

void BaseMonster::Transparent() {
    for (const auto& m : bodyMaterials) Global::SetMaterialRenderingMode(m.get(), Define::RenderingMode::Fade);
    fadeFrom_.clear();
    // Each material fades from its own alpha: one at 0.8 stands at 0.4 halfway, so the parts keep
    // their proportions until all reach 0.
    for (const auto& m : bodyMaterials) fadeFrom_.push_back(m->color().a);
    // one tween for the whole body: the alpha of every material goes to 0, colours kept
    eng::DOTween::Virtual(1.0f, 0.0f, 0.5f, [this](float k) {
        for (size_t i = 0; i < bodyMaterials.size() && i < fadeFrom_.size(); ++i) {
            eng::Color c = bodyMaterials[i]->color();
            c.a = fadeFrom_[i] * k;
            bodyMaterials[i]->SetColor(c);
        }
    }).SetTarget(this);
}

void BaseMonster::Disappear() {
    const eng::Vector3 at = transform()->position();
    eng::DOMove(transform(), {at.x, -2.5f, at.z}, 1.0f).OnComplete([this] { OnSunk(); });
}

// Marks the monster as done with this life; InitMonster clears the flag on reuse.
void BaseMonster::OnSunk() { Restore = true; }

// the kinds' volleys forget their circles through the same template
template void BaseMonster::ForgetVolley<FireballRedCircle>(std::vector<eng::Ref<FireballRedCircle>>&,
                                                           std::vector<eng::Vector3>&, int&, void (*)(int));
// The template's body is in this .cpp, so other source files can link only to versions
// instantiated here. A new circle type used from elsewhere needs a line of its own.
template void BaseMonster::ForgetVolley<StoneRedCircle>(std::vector<eng::Ref<StoneRedCircle>>&,
                                                        std::vector<eng::Vector3>&, int&, void (*)(int));
