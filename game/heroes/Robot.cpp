/*
 * Drives a computer-controlled fighter from the physics step, which picks a living monster, closes
 * in, attacks, and works out falls, recovery and skill use. Start must have loaded the weapon,
 * grade and skill rows, as range and damage come from them. Hit handlers only lower health and
 * raise flags; the next physics step turns those into a fall or a death. Clip callbacks do the
 * rest: they fire the arrow, deal the swing's damage, and end the get-up. A skill hands control to
 * a RobotSkill object, which gives it back through ReleaseSkillComplete and then JudgePlayerState.
 */
#include "game/heroes/Robot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BowArrow.h"
#include "game/heroes/HeldWeapons.h"
#include "game/heroes/HitRules.h"
#include "game/heroes/RobotSkill.h"
#include "game/monsters/BaseMonster.h"
#include "game/monsters/WhiteCircle.h"
#include "game/ui/ScreenMarker.h"

using State = Define::PlayerState;

namespace {

// SetAnimatorState passes this whole list along with the one trigger it wants, so a trigger name
// added there has to be added here too.
constexpr const char* kTriggers[] = {
    "IsIdle",         "IsRun",      "IsBowAttack",  "IsSwordAttack1", "IsSwordAttack2",
    "IsSwordAttack3", "IsBowSkill", "IsSwordSkill", "IsDown",         "IsUp",
};

// The event is static and outlives each robot, so the registered reset empties it and no listener
// is carried over.
const bool registered = eng::Statics::AddReset([] { Robot::EventTargetChosen = {}; });

// Swaps in another height, so that looking at a higher or lower monster turns the robot without
// tilting it.
eng::Vector3 Flat(const eng::Vector3& p, float y) { return {p.x, y, p.z}; }

/// The unit vector from `from` to `to` across the ground, as the (x, z) of a stick.
eng::Vector2 GroundDirection(const eng::Vector3& from, const eng::Vector3& to) {
    // The ground's z travels in the vector's y. From (0, 0, 0) to (3, 0, 4) the difference is (3,
    // 4), the length 5 and the result (0.6, 0.8).
    const eng::Vector2 d{to.x - from.x, to.z - from.z};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Two points on the same spot would divide by zero; they give (0, 0) instead, which RobotRun
    // takes as no movement.
    return len > 1e-6f ? d / len : eng::Vector2{0, 0};
}

}  // namespace

void Robot::Init(const PlayerReference* reference) { playerReference = reference; }

int Robot::Power() const { return playerReference ? playerReference->Power : 0; }
float Robot::Energy() const { return levelReference ? static_cast<float>(levelReference->Energy) : 0.0f; }

// Gives null for a missing target as well as for an object without a BaseMonster, so callers need
// a single check.
BaseMonster* Robot::TargetOf(eng::Transform* target) const {
    return target ? target->gameObject()->GetComponent<BaseMonster>() : nullptr;
}

// The health test is not covered by isDead: a blow can bring health to 0 before FixedUpdate
// reaches Die, and the chase runs earlier in that same step.
bool Robot::CanMove() const {
    return PlayerSystem::IsStartBattle && !isDead && currentHp > 0 && !isDown && isReleaseSkillComplete;
}

// ------------------------------------------------------------------ creation and start

void Robot::OnAwake() {
    BasePlayer::OnAwake();
    skillTrans = transform()->Find("Skill");
    FindBody();
}

// Each Add here needs its Remove in OnUnregEvent. The hit events are raised for whichever fighter
// was hit, so the handlers compare the player with this robot first.
void Robot::OnRegEvent() {
    PlayerSystem::EventPlayerAttacked.Add(this, &Robot::PlayerSystem_EventPlayerAttacked);
    PlayerSystem::EventPlayerStriked.Add(this, &Robot::PlayerSystem_EventPlayerStriked);
    PlayerSystem::EventInitPlayerStriked.Add(this, &Robot::PlayerSystem_EventInitPlayerStriked);
    PlayerSystem::EventRefreshAddPower.Add(this, &Robot::PlayerSystem_EventRefreshAddPower);
}

void Robot::OnUnregEvent() {
    PlayerSystem::EventPlayerAttacked.Remove(this, &Robot::PlayerSystem_EventPlayerAttacked);
    PlayerSystem::EventPlayerStriked.Remove(this, &Robot::PlayerSystem_EventPlayerStriked);
    PlayerSystem::EventInitPlayerStriked.Remove(this, &Robot::PlayerSystem_EventInitPlayerStriked);
    PlayerSystem::EventRefreshAddPower.Remove(this, &Robot::PlayerSystem_EventRefreshAddPower);
}

// The nickname row wins; without one the player record's own name is used, and without a record
// the name is empty.
std::string Robot::NickName() const {
    const int id = playerReference ? playerReference->ID : 0;
    if (const NickNameReference* n = GlobalConfig::GetNickNameReference(PlayerSystem::GetNickName(id)))
        return GlobalConfig::Text(n->ChineseNickName, n->EnglishNickName);
    // a battle entered without the lobby's start: nobody has handed out nicknames yet
    if (!playerReference) return {};
    return GlobalConfig::Text(playerReference->ChineseName, playerReference->EnglishName);
}

void Robot::Start() {
    playerState = State::Spawn;
    levelReference = GlobalConfig::GetLevelReference(PlayerSystem::EnergyLevel);
    if (!levelReference) BB_LOG_ERROR("LevelReference: no row for energy level {}", PlayerSystem::EnergyLevel);
    const int weaponID = playerReference ? playerReference->DefaultWeaponID : 0;
    weaponReference = GlobalConfig::GetWeaponReference(weaponID);
    if (!weaponReference) BB_LOG_ERROR("WeaponReference: no row {}; the robot fights with no weapon", weaponID);
    // Health starts full at the level row's Energy. With no row it starts at 0, which FixedUpdate
    // treats as dead.
    hp = levelReference ? levelReference->Energy : 0;
    currentHp = static_cast<float>(hp);

    // Only the grade is lowered: a profile grade of 3 gives the robot 2, and 0 stays 0. The damage
    // level in the next line is the profile's own.
    const int grade = RobotGrade(PlayerSystem::GetWeaponGrade(weaponID));
    weaponLevelReference = GlobalConfig::GetWeaponLevelReference(weaponID, PlayerSystem::GetDamageLevel());
    weaponGradeReference = GlobalConfig::GetWeaponGradeReference(weaponID, grade);
    if (const WeaponGradeReference* g = weaponGradeReference) {
        range = static_cast<float>(g->Range);
        bulletSpeed = g->BulletSpeed;
        skillReference = GlobalConfig::GetSkillReference(g->SkillID);
    }
    // Puts the skill's origin straight ahead of the robot at the skill's Range; ReleaseSkill later
    // reads its world position to place the effect. Without a skill it sits at the robot itself.
    if (eng::Transform* s = skillTrans.get())
        s->SetLocalPosition({0, 0, skillReference ? static_cast<float>(skillReference->Range) : 0.0f});

    // the row's colour, whatever the hunter wears
    if (playerReference) {
        if (auto c = eng::Color::FromHtml(playerReference->Color)) {
            defaultColor = *c;
            if (material) material->SetColor(defaultColor);
        } else {
            BB_LOG_ERROR("PlayerReference {}: Color '{}' is no colour; the robot keeps its own", playerReference->ID,
                         playerReference->Color);
        }
    }
    // Power starts empty, so no skill can come before regeneration has filled it.
    currentPower = 0;

    // The canvas is looked up by name; if the scene has none, the plate is created with a null
    // parent.
    eng::GameObject* nameCanvas = eng::GameObject::Find("NameCanvas");
    if (ScreenMarker* plate =
            ScreenMarker::Create("Prefabs/UI/Name", "Name", "Name", nameCanvas ? nameCanvas->transform() : nullptr)) {
        plate->Init(nameTrans.get(), NickName());
        name = plate;
    }
    MakeWeaponModel(grade);
    gameObject()->SetLayer(Define::Layer::Robot);
}

void Robot::MakeWeaponModel(int grade) {
    if (!weaponReference) return;
    const HeldWeapons held = HeldWeapons::Put(weaponReference->ID, grade, leftHand.get(), rightHand.get(), true);
    // A weapon that puts no sword in the hand needs no blade or trail, so weaponTrail and endPoint
    // stay as they were.
    if (!held.sword) return;
    RobotSword* blade = held.sword->GetComponent<RobotSword>();
    // The component is added only when the model does not carry one already, so a sword never gets
    // two.
    if (!blade) blade = held.sword->AddComponent<RobotSword>();
    blade->SetWeaponReference(this, grade);
    if (eng::Transform* trail = held.sword->transform()->Find("WeaponTrail")) {
        weaponTrail = trail->gameObject()->GetComponent<eng::TrailRenderer>();
        // OnSwordAttackHit reports its hits at this point, and falls back to the monster's
        // position when it is absent.
        endPoint = trail->Find("EndPoint");
    }
    SetWeaponTrail(false);
}

// ------------------------------------------------------------------ states

void Robot::SetAnimatorState(State state) {
    // Stays null for a state without a clip of its own, such as None or Spawn, so no trigger is
    // chosen.
    const char* trigger = nullptr;
    switch (state) {
        case State::Idle:
        case State::Run:
            trigger = state == State::Idle ? "IsIdle" : "IsRun";
            SetWeaponTrail(false);
            // RobotSword::Swinging reads this flag, so lowering it here ends the blade's contact
            // effect once the robot stands or runs.
            isUseSwordAttack = false;
            break;
        case State::BowAttack: trigger = "IsBowAttack"; break;
        case State::SwordAttack1: trigger = "IsSwordAttack1"; break;
        case State::SwordAttack2: trigger = "IsSwordAttack2"; break;
        case State::SwordAttack3: trigger = "IsSwordAttack3"; break;
        case State::BowSkill: trigger = "IsBowSkill"; break;
        case State::SwordSkill: trigger = "IsSwordSkill"; break;
        case State::Down:
        case State::Up:
            trigger = state == State::Down ? "IsDown" : "IsUp";
            SetWeaponTrail(false);
            break;
        default: break;
    }
    SetTrigger(kTriggers, trigger);
}

State Robot::AttackState() const {
    const int type = weaponReference ? weaponReference->WeaponType : 0;
    if (type == Define::WeaponType::Bow) return State::BowAttack;
    if (type == Define::WeaponType::Sword) {
        // The order of the array is the order of the combo. The clamp keeps the lookup inside it
        // whatever the index holds.
        constexpr State combo[] = {State::SwordAttack1, State::SwordAttack2, State::SwordAttack3};
        return combo[std::clamp(swordAttackIndex, 0, 2)];
    }
    return State::None;
}

void Robot::Attack() {
    const State s = AttackState();
    if (s == State::None) return;
    // the sword asks every step, which moves on to the next swing as soon as the combo step changes
    if (s == State::BowAttack && playerState == State::BowAttack) return;
    ChangeState(s);
}

// ------------------------------------------------------------------ the physics step

BasePlayer* Robot::RobotMinDistance() {
    const eng::Vector3 p = transform()->position();
    BasePlayer* nearest = nullptr;
    float best = 99999;
    for (BasePlayer* f : PlayerSystem::Players) {
        if (f == this) continue;
        const float d = eng::math::Distance(p, f->transform()->position());
        if (d < best) {
            best = d;
            nearest = f;
        }
    }
    return nearest;
}

// The order of this step carries its rules: chase first, then clocks, death and fall,
// regeneration, and last skill and attack. Each early return cuts off everything after it, so
// moving a block changes which states it still runs in.
void Robot::FixedUpdate() {
    if (!PlayerSystem::IsStartBattle || !playerReference) return;
    const float dt = eng::Time::fixedDeltaTime();
    KeepOnGround();
    const bool monsters = MonsterSystem::Monsters.Count() > 0;

    if (monsters) {
        BasePlayer* other = RobotMinDistance();
        const eng::Vector3 p = transform()->position();
        if (other && eng::math::Distance(p, other->transform()->position()) <= SeparationDistance) {
            // The line is taken once, on the first step the two are close, and kept while they
            // stay close; recomputing it each step would make the walk change course as both move.
            // Parting sets the flag again for the next meeting.
            if (isRandomWalk) {
                const eng::Vector3 o = other->transform()->localPosition();
                RunX = o.x - p.x;
                RunZ = o.z - p.z;
                isRandomWalk = false;
            }
            // Of two close fighters the lower ID walks off and ends its step here, but only when it
            // can move: a fallen or dead one goes on to its get-up (ending here, it would lie beside
            // the other robot for good). The other one keeps after its monster, so a robot passing
            // the hunter does not stop beside it out of reach of its target.
            const int otherID = other->playerReference ? other->playerReference->ID : 0;
            // With IDs 2 and 3, robot 2 walks and robot 3 goes on chasing. The return also skips
            // the clocks and regeneration below, so they stand still for the one walking.
            if (playerReference->ID < otherID && CanMove()) {
                RandomRun(GroundDirection({0, 0, 0}, {RunX, 0, RunZ}));
                return;
            }
            SearchMonster();
        } else {
            isRandomWalk = true;
            RunX = RunZ = 0;
            SearchMonster();
        }
    }
    // After the game is over the chase above still runs, but clocks, falls, regeneration and
    // attacks stop.
    if (PlayerSystem::IsGameOver) return;

    invincibleTime += dt;
    if (Passed(invincibleTime, Define::InvincibleTime)) isInvincible = false;

    // One clock serves both falls: Die and the knock-down below set it to 0, so the get-up delay
    // counts from whichever came last.
    time += dt;
    if (Passed(time, GetUpTime) && (isPlayDown || isDead)) {
        // asked every step until the get-up clip ends
        ChangeState(State::Up);
        // Set back on every step of the get-up, so the invincible time only starts to run once
        // OnUpComplete has cleared the fallen flags.
        invincibleTime = 0;
        isInvincible = true;
    }
    if (currentHp <= 0 && !isDead) Die();
    // isDown is the request made by a blow and isPlayDown marks it as played, so the fall starts
    // once. A blow that also kills passes through Die first and then here.
    if (isDown && !isPlayDown) {
        ChangeState(State::Down);
        isPlayDown = true;
        time = 0;
    }

    if (!isDead && !isDown) {
        const float power = static_cast<float>(Power());
        // The gain is per physics step, not per second. Power may overshoot for one step: with a
        // full value of 100 and a gain of 2, 99 becomes 101 and then 100. The release test uses
        // >=, so it holds throughout.
        currentPower = currentPower < power ? currentPower + static_cast<float>(playerReference->PowerReplySpeed) : power;
        if (currentHp < Energy())
            currentHp = std::min(Energy(), currentHp + static_cast<float>(playerReference->HpReplySpeed));
    }

    // While the whirlwind spins the robot, rotateTime is the angle added around the vertical axis
    // each step. Returning here keeps the attack code from turning it back towards its target.
    if (isRotate) {
        transform()->Rotate({0, rotateTime, 0});
        return;
    }

    if (!monsters) {
        // between waves a standing robot idles; a fallen one goes on with its get-up
        if (playerState != State::SwordSkill && !isDead && !isDown) ChangeState(State::Idle);
        return;
    }
    // The skill states are left by the end-of-skill calls, which set None; until then no attack
    // may replace them.
    if (playerState == State::BowSkill || playerState == State::SwordSkill) return;
    Level();
    if (isDown || isDead) return;

    // The wait is drawn once and runs only while power is full. If 4 is drawn, the first skill
    // comes after a little more than 4 seconds at full power.
    if (currentPower >= static_cast<float>(Power())) {
        if (!isRandomSkillTime) {
            randomSkillTime = static_cast<float>(eng::Random::Range(1, 10));
            skillTime = 0;
            isRandomSkillTime = true;
        }
        // never reset: after the first release every later one follows as soon as the power is full
        skillTime += dt;
        if (skillTime > randomSkillTime) {
            // The power is spent before the release, so the skill costs the full gauge even if
            // ReleaseSkill finds no skill row.
            currentPower = 0;
            ReleaseSkill();
        }
    }
    // A skill released a few lines above has just cleared the first flag; without this test the
    // same step would overwrite its state with an attack.
    if (!isReleaseSkillComplete || !monster) return;

    BaseMonster* m = monster.get();
    // The clip callbacks and JudgePlayerState work from targetMonster, so it has to follow the
    // monster chosen by SearchMonster.
    targetMonster = m->transform();
    const eng::Vector3 p = transform()->position();
    const eng::Vector3 mp = m->transform()->position();
    // Complements the test in SearchMonster: a monster exactly at range is attacked, and one
    // beyond it is run to, so no distance is left without an action.
    if (m->currentHp > 0 && eng::math::Distance(p, mp) <= range) {
        Attack();
        transform()->LookAt(Flat(mp, p.y));
        return;
    }
    // Ends a leftover attack or None state when the target is out of reach. Run is spared because
    // SearchMonster may have started it in this very step.
    if (playerState != State::Idle && playerState != State::Run) ChangeState(State::Idle);
}

// isDead keeps FixedUpdate from coming here again while health stays at 0, and the cleared clock
// starts the wait for the get-up. OnUpComplete undoes both.
void Robot::Die() {
    ChangeState(State::Down);
    isDead = true;
    currentPower = 0;
    time = 0;
    // The report names no fighter: the hunter takes it as its own and its gauge empties too.
    PlayerSystem::OnRefreshPower(0, Power());
}

BaseMonster* Robot::RandomLiveMonster() {
    // A monster lies on the field for a while after its death; drawn among all, a corpse would be
    // chosen, dropped at the next step and drawn again, and the robot would stand among the dead.
    int live = 0;
    for (BaseMonster* m : MonsterSystem::Monsters) live += m->currentHp > 0;
    if (live == 0) return nullptr;
    // Picks the n-th living monster. With five monsters, the second and fourth dead, live is 3; a
    // pick of 1 passes the first, skips the second without counting it, and returns the third.
    int pick = eng::Random::Range(0, live);
    for (BaseMonster* m : MonsterSystem::Monsters)
        if (m->currentHp > 0 && pick-- == 0) return m;
    return nullptr;
}

void Robot::SearchMonster() {
    // Dropping the dead target first lets the next lines choose a new one in the same step.
    if (BaseMonster* m = monster.get(); m && m->currentHp <= 0) monster.Reset();
    if (!monster && MonsterSystem::Monsters.Count() > 0) {
        monster = RandomLiveMonster();
        if (monster) EventTargetChosen.Raise(this, monster.get());
    }
    BaseMonster* m = monster.get();
    if (!m) return;
    const eng::Vector3 p = transform()->position();
    const eng::Vector3 mp = m->transform()->position();
    // Reach is measured in full 3D, while the run follows only the ground direction, so a height
    // difference counts towards the range but never lifts the robot.
    if (eng::math::Distance(p, mp) > range) RobotRun(GroundDirection(p, mp));
}

void Robot::RobotRun(eng::Vector2 v) {
    if (!CanMove() || (v.x == 0 && v.y == 0)) return;
    const float speed = playerReference ? static_cast<float>(playerReference->MoveSpeed) : 0.0f;
    const eng::Vector3 dir{v.x, 0, v.y};
    // With direction (0.6, 0.8), speed 5 and a step of 0.02 s, the move is 0.06 along x and 0.08
    // along z.
    const eng::Vector3 motion = dir * speed * eng::Time::deltaTime();
    if (eng::CharacterController* body = characterController.get()) body->Move(motion);
    else transform()->SetPosition(transform()->position() + motion);
    transform()->LookAt(transform()->position() + dir);
    // Asked for only on entering, so a robot already running does not request the run again at
    // every step.
    if (playerState != State::Run) ChangeState(State::Run);
}

void Robot::RandomRun(eng::Vector2 v) {
    const eng::Vector3 p = transform()->position();
    for (BasePlayer* f : PlayerSystem::Players) {
        if (f != this && eng::math::Distance(p, f->transform()->position()) <= SeparationDistance) {
            // One close fighter is enough. Returning at once keeps a robot between two others from
            // moving twice in a step.
            RobotRun(v);
            return;
        }
    }
}

// RobotSkill calls this after ReleaseSkillComplete, and the order matters, because it does nothing
// while a skill still counts as running.
void Robot::JudgePlayerState() {
    if (isDead || isDown || !isReleaseSkillComplete) return;
    BaseMonster* m = TargetOf(targetMonster.get());
    const eng::Vector3 p = transform()->position();
    // With no earlier target the nearest monster stands in, though it is not stored; the next
    // physics step still makes its own choice.
    if (!m) m = MonsterSystem::GetMinRangeMonster(p);
    if (!m) {
        ChangeState(State::Idle);
        return;
    }
    // For a dead target nothing is decided here; SearchMonster replaces it in the next physics
    // step.
    if (m->currentHp <= 0) return;
    if (eng::math::Distance(p, m->transform()->position()) > range) {
        if (playerState != State::Idle) ChangeState(State::Idle);
        return;
    }
    Attack();
}

// ------------------------------------------------------------------ skills

void Robot::ReleaseSkill() {
    // Without a skill row the robot's state is untouched, so there is nothing to end later.
    const SkillReference* skill = skillReference;
    if (!skill) return;
    const eng::Vector3 at = skillTrans ? skillTrans->position() : transform()->position();
    if (skill->SkillType == Define::SkillType::Whirlwind) {
        // Besides the spin, this flag keeps both hit handlers from taking health for as long as
        // the whirlwind lasts.
        isRotate = true;
        isReleaseSkillComplete = false;
        if (playerState != State::SwordSkill) ChangeState(State::SwordSkill);
    } else if (skill->SkillType == Define::SkillType::ArrowRain) {
        isReleaseSkillComplete = false;
        if (playerState != State::BowSkill) ChangeState(State::BowSkill);
        // The circle is asked for at twice the skill's Radius, so a Radius of 3 passes 6. The
        // handle is kept so the end of the bow skill can give it back.
        if (WhiteCircleFactory::Instance)
            whiteCircle = WhiteCircleFactory::Instance->CreateWhiteCircle(at, static_cast<float>(skill->Radius) * 2,
                                                                          static_cast<float>(skill->SustainTime));
    }
    const std::string& effect = skill->Effect;
    eng::GameObject* fx = eng::InstantiatePath("Prefabs/Effects/" + effect);
    if (!fx) {
        // without its object nothing would end the skill
        BB_LOG_ERROR("no skill effect 'Prefabs/Effects/{}'; the robot's skill ends at once", effect);
        ReleaseSkillComplete();
        return;
    }
    fx->SetName(effect);
    fx->transform()->SetPosition(at);
    // This component's clock is what ends the skill, so it gets the robot together with the rows
    // for duration, interval and damage.
    fx->AddComponent<RobotSkill>()->SetWeaponReference(this, weaponReference, weaponGradeReference, skill);
    // A following effect moves and turns with the robot; any other stays where it was released.
    if (skill->IsFollow == 1) fx->transform()->SetParent(transform(), true);
}

// Leaving the skill state matters as much as the flags: FixedUpdate returns early for as long as
// playerState names a skill.
void Robot::ReleaseSkillComplete() {
    playerState = State::None;
    isReleaseSkillComplete = true;
    isRotate = false;
}

void Robot::AddPower(float) {}
void Robot::OnRefreshReleaseSwordSkillComplete() {}

void Robot::OnBowSkill() {
    // the robot's fan lies to one side of its facing: for three arrows at -20, -15 and -10 degrees
    const int n = weaponGradeReference ? static_cast<int>(weaponGradeReference->Special) : 0;
    LayVolley(-5.0f - 5.0f * static_cast<float>(n), 40.0f);
}

void Robot::Shooting() { ReleaseVolley(); }

// Ends the bow skill from a callback, apart from the RobotSkill clock, and is the place where the
// white circle is given back.
void Robot::OnRefreshReleaseBowSkillComplete() {
    playerState = State::None;
    isReleaseSkillComplete = true;
    if (WhiteCircle* circle = whiteCircle.get()) circle->CheckRestore();
}

// ------------------------------------------------------------------ clip callbacks

void Robot::OnStartBattle() { PlayerSystem::IsStartBattle = true; }

// Only records the state the clip has reached. A fallen or dead robot keeps its own, or a late
// callback would make it count as standing.
void Robot::OnIdle() {
    if (!isDead && !isDown) playerState = State::Idle;
}

void Robot::OnRun() {}

// Stops the attack when its target has died in the middle of the clip.
void Robot::OnCheckTarget() {
    if (BaseMonster* m = TargetOf(targetMonster.get()); m && m->currentHp <= 0) ChangeState(State::Idle);
}

void Robot::OnBowAttack() {
    eng::Transform* target = targetMonster.get();
    BaseMonster* m = TargetOf(target);
    // The target is checked again because it can die between the start of the attack and the
    // moment the arrow leaves.
    if (!m || m->currentHp <= 0 || !BowArrowFactroy::Instance) return;
    const eng::Vector3 from = rightHand ? rightHand->position() : transform()->position();
    BowArrowFactroy::Instance->CreateBowArrow(this, target, from, playerReference, weaponReference);
}

void Robot::OnSwordAttack() {}

void Robot::OnSwordAttackHit() {
    // Goes 0, 1, 2 and back to 0 at every swing, whether or not it hits. Attack reads the new
    // index in the next physics step and so starts the following swing.
    swordAttackIndex = swordAttackIndex + 1 == 3 ? 0 : swordAttackIndex + 1;
    if (!weaponLevelReference || !weaponGradeReference) return;
    const eng::Vector3 p = transform()->position();
    const eng::Vector3 forward = transform()->forward();
    const float reach = static_cast<float>(weaponGradeReference->Range);  // no allowance beyond the grade's range
    const int base = weaponLevelReference->Attack + weaponGradeReference->Attack;
    // One swing can hit several monsters, and each draws its own critical roll. With level attack
    // 30 and grade attack 20, a normal hit deals 50 and a critical one 100.
    for (BaseMonster* m : MonsterSystem::Monsters) {
        if (!HitRules::InSwingCone(p, forward, m->transform()->position(), reach)) continue;
        const bool crit = HitRules::IsRobotCritical(weaponLevelReference->CritRate, weaponGradeReference->CritRate,
                                                    HitRules::DrawRoll());
        const eng::Vector3 at = endPoint ? endPoint->position() : m->transform()->position();
        MonsterSystem::OnAttacked(m, this, base * (crit ? 2 : 1), at,
                                  crit ? Define::BloodType::Crit : Define::BloodType::Normal);
    }
}

// Ends both kinds of fall. Only a dead robot gets its health refilled; one that was just knocked
// down rises with what it had left.
void Robot::OnUpComplete() {
    if (isDead) {
        isDead = false;
        currentHp = Energy();
    }
    if (isPlayDown) {
        isDown = false;
        isPlayDown = false;
    }
    // None makes the next physics step decide afresh between chasing, attacking and idling.
    playerState = State::None;
    // Up was asked for every step while the clip played; left set, it would play again from Idle
    if (eng::Animator* a = animator.get()) a->ResetTrigger("IsUp");
}

// ------------------------------------------------------------------ hits

void Robot::PlayerSystem_EventPlayerAttacked(BasePlayer* player, const SkillReference* skill, int attack) {
    // An invincible robot ignores the blow entirely, without even the flash; a spinning or fallen
    // one still flashes but loses nothing.
    if (player != this || isInvincible) return;
    if (!isRotate && !isDead && !isPlayDown && currentHp >= 0) {
        // Health stops at 0, and this handler starts no fall: FixedUpdate sees the 0 or the isDown
        // flag and acts on it.
        currentHp = std::max(0.0f, currentHp - static_cast<float>(attack));
        isDown = skill && skill->IsKnockDown == 1;
    }
    FlashBody();
}

void Robot::PlayerSystem_EventPlayerStriked(BasePlayer* player, const SkillReference* skill, int attack) {
    if (player != this) return;
    // a charge lands through invincibility, once per charge
    if (!isStriked && !isDead && !isRotate && !isDown) {
        // Stays up until PlayerSystem_EventInitPlayerStriked clears it, so further contacts of the
        // same charge only flash the body.
        isStriked = true;
        if (currentHp >= 0) {
            currentHp = std::max(0.0f, currentHp - static_cast<float>(attack));
            isDown = skill && skill->IsKnockDown == 1;
        }
    }
    FlashBody();
}

void Robot::PlayerSystem_EventInitPlayerStriked(BasePlayer* player) {
    if (player == this) isStriked = false;
}

void Robot::PlayerSystem_EventRefreshAddPower(BasePlayer*, float) {}
