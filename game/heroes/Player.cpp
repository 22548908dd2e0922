/*
 * Runs the hunter in battle around playerState and a few flags for death, falls, skills and
 * invincibility. Start reads the table rows and builds the weapon; after that FixedUpdate refills
 * health and power, plays falls and revivals, and attacks the nearest monster. Attack only selects
 * an animation state: arrows and sword damage come from the clip callbacks. The joystick, skills
 * and enemy hits arrive as events, and the PlayerSystem flags IsRotate and IsChangeRun tell the
 * handlers whether a whirlwind or a run is going on.
 */
#include "game/heroes/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "game/audio/AudioManager.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/Bleed.h"
#include "game/heroes/Blood.h"
#include "game/heroes/BowArrow.h"
#include "game/heroes/Buff.h"
#include "game/heroes/ControllCamera.h"
#include "game/heroes/HeldWeapons.h"
#include "game/heroes/HitRules.h"
#include "game/heroes/Joystick.h"
#include "game/heroes/PlayerSkill.h"
#include "game/heroes/Sword.h"
#include "game/monsters/BaseMonster.h"
#include "game/monsters/WhiteCircle.h"
#include "game/services/SDKManager.h"
#include "game/ui/ScreenMarker.h"
#include "game/ui/UIManager.h"

using State = Define::PlayerState;

namespace {

// The order matters: SetAnimatorState finds the nine sword triggers by counting from index 5, so
// they have to stay together and in the order of the state enum.
constexpr const char* kTriggers[] = {
    "IsIdle",          "IsRun",           "IsBowAttack1",    "IsBowAttack2",    "IsBowAttack3",    "IsSwordAttack11",
    "IsSwordAttack12", "IsSwordAttack13", "IsSwordAttack21", "IsSwordAttack22", "IsSwordAttack23", "IsSwordAttack31",
    "IsSwordAttack32", "IsSwordAttack33", "IsBowSkill",      "IsSwordSkill",    "IsDown",          "IsUp",
};

void Play(const char* name) { AudioManager::GetInstance()->SoundPlay(name, false); }
void Vibrate() { SDKManager::GetInstance()->VibrateOnce(Define::VibrateOnceTime); }

bool Between(State s, State lo, State hi) { return s >= lo && s <= hi; }

// Swaps in another height, so that looking at a target on higher or lower ground does not tilt the
// hero.
eng::Vector3 Flat(const eng::Vector3& p, float y) { return {p.x, y, p.z}; }

}  // namespace

void Player::Init(const PlayerReference* reference) { playerReference = reference; }

int Player::Power() const { return playerReference ? playerReference->Power : 0; }

// ------------------------------------------------------------------ creation and start

void Player::OnAwake() {
    BasePlayer::OnAwake();
    if (eng::GameObject* stick = eng::GameObject::Find("Canvas/Joystick")) joystick = stick->GetComponent<Joystick>();
    skillTrans = transform()->Find("Skill");
    if (eng::GameObject* rig = eng::GameObject::Find("Camera")) camera = rig->transform();
    FindBody();
    if (Joystick* j = joystick.get()) j->OnValueChanged.Add(this, &Player::OnJoystickValueChanged);
}

// Each handler added here has its Remove in OnUnregEvent. A new event has to go into both lists,
// or it could still call a destroyed player.
void Player::OnRegEvent() {
    PlayerSystem::EventChangePlayerState.Add(this, &Player::PlayerSystem_EventChangePlayerState);
    PlayerSystem::EventRefreshPower.Add(this, &Player::PlayerSystem_EventRefreshPower);
    PlayerSystem::EventRefreshAddPower.Add(this, &Player::PlayerSystem_EventRefreshAddPower);
    PlayerSystem::EventRefreshJudgePlayerState.Add(this, &Player::PlayerSystem_EventRefreshJudgePlayerState);
    PlayerSystem::EventRefreshReleaseSkill.Add(this, &Player::PlayerSystem_EventRefreshReleaseSkill);
    PlayerSystem::EventRefreshReleaseSkillComplete.Add(this, &Player::PlayerSystem_EventRefreshReleaseSkillComplete);
    PlayerSystem::EventPlayerAttacked.Add(this, &Player::PlayerSystem_EventPlayerAttacked);
    PlayerSystem::EventPlayerStriked.Add(this, &Player::PlayerSystem_EventPlayerStriked);
    PlayerSystem::EventInitPlayerStriked.Add(this, &Player::PlayerSystem_EventInitPlayerStriked);
    PlayerSystem::EventResurgence.Add(this, &Player::PlayerSystem_EventResurgence);
    PlayerSystem::EventBuffTakeEffect.Add(this, &Player::PlayerSystem_EventBuffTakeEffect);
    PlayerSystem::EventPlayBuffEffects.Add(this, &Player::PlayerSystem_EventPlayBuffEffects);
}

void Player::OnUnregEvent() {
    PlayerSystem::EventChangePlayerState.Remove(this, &Player::PlayerSystem_EventChangePlayerState);
    PlayerSystem::EventRefreshPower.Remove(this, &Player::PlayerSystem_EventRefreshPower);
    PlayerSystem::EventRefreshAddPower.Remove(this, &Player::PlayerSystem_EventRefreshAddPower);
    PlayerSystem::EventRefreshJudgePlayerState.Remove(this, &Player::PlayerSystem_EventRefreshJudgePlayerState);
    PlayerSystem::EventRefreshReleaseSkill.Remove(this, &Player::PlayerSystem_EventRefreshReleaseSkill);
    PlayerSystem::EventRefreshReleaseSkillComplete.Remove(this, &Player::PlayerSystem_EventRefreshReleaseSkillComplete);
    PlayerSystem::EventPlayerAttacked.Remove(this, &Player::PlayerSystem_EventPlayerAttacked);
    PlayerSystem::EventPlayerStriked.Remove(this, &Player::PlayerSystem_EventPlayerStriked);
    PlayerSystem::EventInitPlayerStriked.Remove(this, &Player::PlayerSystem_EventInitPlayerStriked);
    PlayerSystem::EventResurgence.Remove(this, &Player::PlayerSystem_EventResurgence);
    PlayerSystem::EventBuffTakeEffect.Remove(this, &Player::PlayerSystem_EventBuffTakeEffect);
    PlayerSystem::EventPlayBuffEffects.Remove(this, &Player::PlayerSystem_EventPlayBuffEffects);
}

void Player::OnBeginDestroy() {
    // The stick was subscribed to in OnAwake, apart from the PlayerSystem events, so it is also
    // released apart from them. The reference is tested because the stick may already be gone.
    if (Joystick* j = joystick.get()) j->OnValueChanged.Remove(this, &Player::OnJoystickValueChanged);
}

void Player::Start() {
    playerState = State::Spawn;
    BuffAttackSpeedTime = 0;
    levelReference = GlobalConfig::GetLevelReference(PlayerSystem::EnergyLevel);
    weaponReference = GlobalConfig::GetWeaponReference(PlayerSystem::WeaponID);
    if (!levelReference) BB_LOG_ERROR("LevelReference: no row for energy level {}", PlayerSystem::EnergyLevel);
    if (!weaponReference) BB_LOG_ERROR("WeaponReference: no row {}; the hero fights with no weapon", PlayerSystem::WeaponID);

    // The configured health counts only when both switches are on and the value is positive.
    // Otherwise the level row's Energy is used. With neither, hp is 0 and FixedUpdate lets the
    // hero die as soon as the battle runs.
    if (PlayerSystem::IsPlayerConfig && PlayerSystem::IsPlayerHpConfig && PlayerSystem::PlayerHpConfig > 0)
        hp = PlayerSystem::PlayerHpConfig;
    else
        hp = levelReference ? levelReference->Energy : 0;
    currentHp = static_cast<float>(hp);
    PlayerSystem::OnRefreshHp(currentHp, hp);

    // Without a weapon row the profile's ID is still used, so the level and grade rows can be
    // looked up all the same.
    const int weaponID = weaponReference ? weaponReference->ID : PlayerSystem::WeaponID;
    const int grade = PlayerSystem::GetWeaponGrade(weaponID);
    weaponLevelReference = GlobalConfig::GetWeaponLevelReference(weaponID, PlayerSystem::GetDamageLevel());
    weaponGradeReference = GlobalConfig::GetWeaponGradeReference(weaponID, grade);
    if (const WeaponGradeReference* g = weaponGradeReference) {
        range = static_cast<float>(g->Range);
        bulletSpeed = g->BulletSpeed;
        skillReference = GlobalConfig::GetSkillReference(g->SkillID);
    }
    // Places the skill point as far ahead of the hero as the skill reaches. The whirlwind effect
    // is later created at this point.
    if (eng::Transform* s = skillTrans.get())
        s->SetLocalPosition({0, 0, skillReference ? static_cast<float>(skillReference->Range) : 0.0f});
    currentPower = 0;

    // the default skin takes the hero row's tint; the collected skins keep their own colours
    const ItemReference* skin = GlobalConfig::GetItemReference(PlayerSystem::SelectSkin);
    if (skin && skin->ComposeCount <= 0 && playerReference) {
        if (auto c = eng::Color::FromHtml(playerReference->Color)) {
            defaultColor = *c;
            if (material) material->SetColor(defaultColor);
        } else {
            BB_LOG_ERROR("PlayerReference {}: Color '{}' is no colour; the body keeps its own", playerReference->ID,
                         playerReference->Color);
        }
    }

    eng::GameObject* nameCanvas = eng::GameObject::Find("NameCanvas");
    eng::Transform* markers = nameCanvas ? nameCanvas->transform() : nullptr;
    if (ScreenMarker* plate = ScreenMarker::Create("Prefabs/UI/Name", "Name", "Name", markers)) {
        plate->Init(nameTrans.get(), PlayerSystem::PlayerName);
        name = plate;
    }
    if (ScreenMarker* marker = ScreenMarker::Create("Prefabs/UI/Arrow", "Arrow", "Arrow", markers))
        marker->Init(arrowTrans.get(), {});

    if (eng::GameObject* ring = eng::InstantiatePath("Prefabs/Models/PlayerCircle", transform())) {
        ring->SetName("PlayerCircle");
        ring->transform()->SetLocalPosition({0, 0.001f, 0});
    }
    MakeWeaponModel();
    speedReference = GlobalConfig::GetLevelReference(PlayerSystem::Damage);
}

// Needs weaponReference and the hand pivots, so it runs after the rows are read. Each model is
// tested on its own, because Put leaves the ones that do not belong to the weapon null.
void Player::MakeWeaponModel() {
    if (!weaponReference) return;
    const int g = PlayerSystem::GetWeaponGrade(weaponReference->ID);
    const HeldWeapons held = HeldWeapons::Put(weaponReference->ID, g, leftHand.get(), rightHand.get(), true);
    if (held.sword) {
        swordMeshRenderer = held.sword->GetComponent<eng::MeshRenderer>();
        Sword* blade = held.sword->GetComponent<Sword>();
        // A sword model may already carry a Sword component. It is added only when missing, and
        // the grade is set in both cases.
        if (!blade) blade = held.sword->AddComponent<Sword>();
        blade->SetWeaponReference(g);
        if (eng::Transform* trail = held.sword->transform()->Find("WeaponTrail")) {
            weaponTrail = trail->gameObject()->GetComponent<eng::TrailRenderer>();
            // The blade's tip, where OnSwordAttackHit reports its hits. A model without a trail
            // leaves it unset, and the monster's own position is used instead.
            endPoint = trail->Find("EndPoint");
        }
        SetWeaponTrail(false);
    }
    if (held.bow) bowMeshRenderer = held.bow->GetComponent<eng::MeshRenderer>();
    if (held.arrow) arrowMeshRenderer = held.arrow->GetComponent<eng::MeshRenderer>();
}

// ------------------------------------------------------------------ states

void Player::SetAnimatorState(State state) {
    const char* trigger = nullptr;
    switch (state) {
        case State::Idle: trigger = "IsIdle"; break;
        case State::Run: trigger = "IsRun"; break;
        case State::BowAttack1: trigger = "IsBowAttack1"; break;
        case State::BowAttack2: trigger = "IsBowAttack2"; break;
        case State::BowAttack3: trigger = "IsBowAttack3"; break;
        case State::BowSkill: trigger = "IsBowSkill"; break;
        case State::SwordSkill: trigger = "IsSwordSkill"; break;
        case State::Down: trigger = "IsDown"; break;
        case State::Up: trigger = "IsUp"; break;
        default:
            // The distance from SwordAttack11 plus 5 is the index in kTriggers: SwordAttack21 lies
            // three further on, so index 8 gives "IsSwordAttack21". A state with no case and
            // outside this range keeps a null trigger.
            if (Between(state, State::SwordAttack11, State::SwordAttack33))
                trigger = kTriggers[static_cast<int>(state) - static_cast<int>(State::SwordAttack11) + 5];
            break;
    }
    SetTrigger(kTriggers, trigger);
    if (state == State::Idle || state == State::Run) {
        SetWeaponTrail(false);
        PlayerSystem::IsUseSwordAttack = false;
    } else if (state == State::Down || state == State::Up) {
        SetWeaponTrail(false);
    }
}

// Combines the attack speed column with the combo step. With the sword, column 1 and step 2 give
// SwordAttack11 + 3 + 2, which is SwordAttack23; the bow has no combo steps and adds only the
// column. A missing weapon row or a value outside 0 to 2 gives None, so the casts never leave the
// attack states.
State Player::AttackState() const {
    if (!weaponReference || BuffAttackSpeedTime < 0 || BuffAttackSpeedTime > 2) return State::None;
    const int column = BuffAttackSpeedTime;
    if (weaponReference->WeaponType == Define::WeaponType::Bow)
        return static_cast<State>(static_cast<int>(State::BowAttack1) + column);
    if (weaponReference->WeaponType == Define::WeaponType::Sword && swordAttackIndex >= 0 && swordAttackIndex <= 2)
        return static_cast<State>(static_cast<int>(State::SwordAttack11) + 3 * column + swordAttackIndex);
    return State::None;
}

// Returns false only when AttackState finds no attack; asking again for a bow state that already
// plays still counts as success.
bool Player::Attack() {
    const State s = AttackState();
    if (s == State::None) return false;
    // the bow's clip loops while it stays; each sword step is a state of its own, so asking every
    // step moves the combo on as soon as the swing has landed
    const bool bow = weaponReference->WeaponType == Define::WeaponType::Bow;
    if (!bow || playerState != s) ChangeState(s);
    return true;
}

// ------------------------------------------------------------------ touch

void Player::PlayerSystem_EventChangePlayerState(State state) {
    // Requests from outside are dropped in these states, so pressing the stick cannot cut short a
    // skill, a fall or the get-up. Those states end through the player's own callbacks and
    // handlers.
    switch (playerState) {
        case State::Spawn:
        case State::BowSkill:
        case State::SwordSkill:
        case State::Down:
        case State::Stay:
        case State::Up: return;
        default: ChangeState(state);
    }
}

void Player::OnJoystickValueChanged(eng::Vector2 v) {
    if (!PlayerSystem::IsStartBattle || isDead || isDown) return;
    // Steering while arrow rain is under way is only remembered. The flag then holds back the
    // judging of states until OnRefreshReleaseBowSkillComplete clears it.
    if (playerState == State::BowSkill && !isReleaseSkillComplete) {
        isAfterReleaseSkillUseJoystick = true;
        return;
    }
    const float dt = eng::Time::deltaTime();
    // Counted before the test for a centred stick, so holding it without moving also brings the
    // guide forward.
    if (!PlayerSystem::IsCompleteNoviceGuideStage) noviceGuideTouchScreenMovePlayerTime += dt;
    if (v.x == 0 && v.y == 0) return;
    // Both parts are thousandths: a BuffMotility of 500 and a row Speed of 300 add 0.8 to
    // MoveSpeed. The deflection scales the result, so a stick held halfway moves the hero at half
    // speed.
    const float bonus = static_cast<float>(BuffMotility + (speedReference ? speedReference->Speed : 0)) / 1000.0f;
    const float speed = (playerReference ? static_cast<float>(playerReference->MoveSpeed) : 0.0f) + bonus;
    const eng::Vector3 motion{v.x * speed * dt, 0, v.y * speed * dt};
    // The controller does the move where there is one; without it the position is set directly.
    if (eng::CharacterController* body = characterController.get()) body->Move(motion);
    else transform()->SetPosition(transform()->position() + motion);
    if (PlayerSystem::IsRotate) return;  // the whirlwind moves but keeps spinning
    const eng::Vector3 p = transform()->position();
    transform()->LookAt(p + eng::Vector3{v.x, 0, v.y});
    // The stick reports every frame, so Run is requested only when it is not playing yet. A
    // repeated request could start the clip over.
    if (PlayerSystem::IsChangeRun && (playerState == State::Run || playerState == State::BowSkill)) return;
    PlayerSystem::IsChangeRun = true;
    ChangeState(State::Run);
}

// Chooses what the hero does once the stick is let go: Idle without a monster or with the nearest
// one out of range, otherwise an attack. The full distance is compared with range here, a little
// stricter than the test in FixedUpdate.
void Player::PlayerSystem_EventRefreshJudgePlayerState() {
    if (isDead || isDown || !isReleaseSkillComplete || isAfterReleaseSkillUseJoystick) return;
    const eng::Vector3 p = transform()->position();
    BaseMonster* m = MonsterSystem::GetMinRangeMonster(p);
    if (!m) {
        ChangeState(State::Idle);
        return;
    }
    if (m->currentHp <= 0) return;
    if (eng::math::Distance(p, m->transform()->position()) > range) {
        if (playerState == State::Idle || PlayerSystem::IsChangeRun) return;
        ChangeState(State::Idle);
        return;
    }
    Attack();
}

// ------------------------------------------------------------------ physics step

void Player::FixedUpdate() {
    if (!PlayerSystem::IsStartBattle) return;
    const float dt = eng::Time::fixedDeltaTime();
    KeepOnGround();

    // This clock runs all the time. It means something only after a revival, which sets it to 0
    // together with isInvincible.
    invincibleTime += dt;
    if (isInvincible && Passed(invincibleTime, Define::InvincibleTime)) EndInvincibility();

    time += dt;
    // Gets up about 1.5 seconds after the fall began. The request repeats on each step until
    // OnUpComplete clears isPlayDown. A dead hero stays down until the resurgence event.
    if (Passed(time, 1.5f) && isPlayDown && !isDead) ChangeState(State::Up);

    // a won battle ends the fight: nothing kills the hero after it
    if (currentHp <= 0 && !isDead && !PlayerSystem::IsGameOver) {
        Die();
        return;
    }
    // isDown says that a blow knocked the hero over, isPlayDown that the fall has begun. The pair
    // makes the clip start once, and the reset of `time` begins the wait before getting up.
    if (isDown && !isPlayDown) {
        isPlayDown = true;
        ChangeState(State::Down);
        time = 0;
        return;
    }

    addPowerTime += dt;
    if (Passed(addPowerTime, 0.02f) && !isDead && !isDown && PlayerSystem::IsAddPower) {
        addPowerTime = 0;
        // A refill may overshoot and is cut back on the next tick: with Power 100 and 5 per tick,
        // 98 becomes 103 and then 100. Power won from hits is trimmed the same way.
        if (currentPower < static_cast<float>(Power())) {
            currentPower += playerReference ? static_cast<float>(playerReference->PowerReplySpeed) : 0.0f;
            PlayerSystem::OnRefreshPower(currentPower, Power());
        } else {
            currentPower = static_cast<float>(Power());
        }
    }
    addHpTime += dt;
    // The timer is reset only when health is really added. At full health it runs on, so the first
    // tick after a wound comes at the next step instead of 0.1 seconds later.
    if (Reached(addHpTime, 0.1f) && currentHp < static_cast<float>(hp) && !isDead && !isDown) {
        addHpTime = 0;
        const float reply = playerReference ? static_cast<float>(playerReference->HpReplySpeed) : 0.0f;
        currentHp = std::min(static_cast<float>(hp), currentHp + reply + static_cast<float>(BuffRecover));
        PlayerSystem::OnRefreshHp(currentHp, hp);
    }

    if (!PlayerSystem::IsCompleteNoviceGuideStage && Passed(noviceGuideTouchScreenMovePlayerTime, 2.0f) &&
        !isShowNoviceGuideReleaseScreenAttackMonsters) {
        // Set before the step is reported, so this guide step is announced once per player object.
        isShowNoviceGuideReleaseScreenAttackMonsters = true;
        PlayerSystem::IsCompleteTouchScreenMovePlayer = true;
        PlayerSystem::IsCompleteReleaseScreenAttackMonsters = true;
        PlayerSystem::OnNoviceGuideCompleteStep();
    }

    if (PlayerSystem::IsRotate) {
        // Turns the hero a fixed amount on each physics step. The return skips the search for a
        // target, which would otherwise turn the hero to face a monster.
        transform()->Rotate({0, rotateTime, 0});
        return;
    }
    // While running or in a skill, the hero neither picks a target nor attacks; those states have
    // to end first.
    if (playerState == State::Run || playerState == State::BowSkill || playerState == State::SwordSkill) return;
    Level();
    if (isDown || isDead || !isReleaseSkillComplete) return;

    const eng::Vector3 p = transform()->position();
    BaseMonster* m = MonsterSystem::GetMinRangeMonster(p);
    if (!m) return;
    targetMonster = m->transform();
    const eng::Vector3 mp = m->transform()->position();
    // The distance counts at nine tenths, so a range of 9 reaches a monster 10 away.
    if (m->currentHp > 0 && range >= 0.9f * eng::math::Distance(p, mp)) {
        Attack();
        transform()->LookAt(Flat(mp, p.y));
    } else if (playerState != State::Idle && playerState != State::Run) {
        // Idle is requested only when leaving another state, so the clip is not asked for again on
        // each step.
        ChangeState(State::Idle);
    }
}

void Player::LateUpdate() { ControllCamera::FollowTarget(camera.get(), transform()->position()); }

// ------------------------------------------------------------------ clip callbacks

void Player::OnStartBattle() { PlayerSystem::IsStartBattle = true; }

// The idle clip is already playing when this is called, so only the record is brought into line
// and no trigger is set. A dead or falling hero keeps its state.
void Player::OnIdle() {
    if (!isDead && !isDown) playerState = State::Idle;
}

void Player::OnRun() { Play(Define::Audio::PlayerFootstep); }

// Ends the attack once the target has no health left, so that the looping bow clip does not go on
// against a dead monster.
void Player::OnCheckTarget() {
    if (BaseMonster* m = targetMonster ? targetMonster->gameObject()->GetComponent<BaseMonster>() : nullptr;
        m && m->currentHp <= 0)
        ChangeState(State::Idle);
}

void Player::OnBowAttack() {
    eng::Transform* target = targetMonster.get();
    BaseMonster* m = target ? target->gameObject()->GetComponent<BaseMonster>() : nullptr;
    // The target may have died between the start of the clip and the release, in which case no
    // arrow is made and no sound plays.
    if (!m || m->currentHp <= 0 || !BowArrowFactroy::Instance) return;
    const eng::Vector3 from = rightHand ? rightHand->position() : transform()->position();
    BowArrowFactroy::Instance->CreateBowArrow(this, target, from, playerReference, weaponReference);
    Play(Define::Audio::PlayerBowAttack);
}

void Player::OnSwordAttack() { Play(Define::Audio::PlayerSwordAttack); }

void Player::OnSwordAttackHit() {
    // The combo moves on with each swing, whether it hits or not: 0, 1, 2 and back to 0.
    // FixedUpdate then sees a different attack state and starts the next swing.
    swordAttackIndex = swordAttackIndex + 1 == 3 ? 0 : swordAttackIndex + 1;
    if (!weaponLevelReference || !weaponGradeReference) return;
    const eng::Vector3 p = transform()->position();
    const eng::Vector3 forward = transform()->forward();
    // the cone: 45 degrees either side of the facing, 1.1 times the grade's range
    const float reach = static_cast<float>(weaponGradeReference->Range) * 1.1f;
    const int base = weaponLevelReference->Attack + weaponGradeReference->Attack;
    bool any = false;
    for (BaseMonster* m : MonsterSystem::Monsters) {
        if (!HitRules::InSwingCone(p, forward, m->transform()->position(), reach)) continue;
        // Each monster in the cone gets its own roll, so one swing can be critical for some and
        // normal for others.
        const int roll = HitRules::DrawRoll();
        const bool crit =
            HitRules::IsCritical(BuffCritical, weaponLevelReference->CritRate, weaponGradeReference->CritRate, roll);
        // A critical hit doubles the buff share too: a base of 100 with a share of 20 deals 240.
        const int damage = (base + HitRules::AttackBuffShare(base)) * (crit ? 2 : 1);
        const eng::Vector3 at = endPoint ? endPoint->position() : m->transform()->position();
        MonsterSystem::OnAttacked(m, this, damage, at, crit ? Define::BloodType::Crit : Define::BloodType::Normal);
        // Power is granted for each monster hit, so a swing through three of them earns AddPower
        // three times.
        PlayerSystem::OnRefreshAddPower(this, static_cast<float>(weaponGradeReference->AddPower));
        any = true;
    }
    if (any && weaponReference && weaponReference->WeaponType == Define::WeaponType::Sword) {
        Play(Define::Audio::PlayerSwordHit);
        Vibrate();
    }
}

// ------------------------------------------------------------------ power and skills

void Player::PlayerSystem_EventRefreshPower(float power, int) { currentPower = power; }

void Player::PlayerSystem_EventRefreshAddPower(BasePlayer* player, float addPower) {
    // The event goes out for any fighter, so the one it concerns has to be compared.
    if (player != this) return;
    currentPower += addPower;  // not capped here: the next power tick brings it back to Power
    PlayerSystem::OnRefreshPower(currentPower, Power());
}

// Starts the skill named by the weapon's grade row. The whirlwind sets IsRotate, which makes
// FixedUpdate spin the hero, keeps hits and charges from costing health, and lets the stick move
// the hero without turning it. Arrow rain only changes the state here; its arrows are laid and
// released by the clip callbacks OnBowSkill and Shooting.
void Player::PlayerSystem_EventRefreshReleaseSkill() {
    if (isDead || isPlayDown) return;
    isAfterReleaseSkillUseJoystick = false;
    const int type = skillReference ? skillReference->SkillType : 0;
    if (type == Define::SkillType::Whirlwind) {
        isReleaseSkillComplete = false;
        PlayerSystem::IsRotate = true;
        PlayerSystem::IsChangeRun = false;
        if (playerState != State::SwordSkill) ChangeState(State::SwordSkill);
        const std::string& effect = skillReference->Effect;
        if (eng::GameObject* fx = eng::InstantiatePath("Prefabs/Effects/" + effect)) {
            fx->SetName(effect);
            fx->transform()->SetPosition(skillTrans ? skillTrans->position() : transform()->position());
            PlayerSkill* skill = fx->AddComponent<PlayerSkill>();
            skill->SetWeaponReference(this, weaponReference, weaponGradeReference, skillReference);
            // A following effect is attached after it has been placed, and keeps its world
            // position. Any other effect stays where the skill began while the hero moves on.
            if (skillReference->IsFollow == 1) fx->transform()->SetParent(transform(), true);
        } else {
            BB_LOG_ERROR("no skill effect 'Prefabs/Effects/{}'; the whirlwind has nothing to end it", effect);
        }
        Play(Define::Audio::PlayerSwordSkill);
        Vibrate();
        PlayerSystem::SetDailyMission(Define::DailyMissionType::UseTheSwordSpecialBility5Times);
    } else if (type == Define::SkillType::ArrowRain) {
        if (playerState != State::BowSkill) ChangeState(State::BowSkill);
        Play(Define::Audio::PlayerBowSkill);
        PlayerSystem::SetDailyMission(Define::DailyMissionType::UseTheBowSpecialBility5Times);
    }
    // Empties the power bar. This method does not touch currentPower itself; it takes its value
    // from the refresh event's handler.
    PlayerSystem::OnRefreshPower(0, Power());
}

void Player::PlayerSystem_EventRefreshReleaseSkillComplete() {
    isReleaseSkillComplete = true;
    if (WhiteCircle* circle = whiteCircle.get()) circle->CheckRestore();
    if (PlayerSystem::IsRotate) {
        AudioManager::GetInstance()->SoundStop(Define::Audio::PlayerSwordSkill);
        PlayerSystem::IsRotate = false;
        isAfterReleaseSkillUseJoystick = false;
        PlayerSystem::IsChangeRun = false;
        // Left at SwordSkill, the state would make FixedUpdate return early on each step and the
        // hero would not attack again. None lets the next step choose.
        playerState = State::None;
    }
}

void Player::OnBowSkill() {
    // fanned out 5 degrees apart around the facing
    const int n = weaponGradeReference ? static_cast<int>(weaponGradeReference->Special) : 0;
    // Whole-number halves place the fan. Five arrows give the limits -10 and 15, four give -5 and
    // 15; for one arrow or more the span is 5 degrees times the count. Without a grade row n is 0.
    LayVolley(-5.0f * static_cast<float>((n - 1) / 2), 5.0f * static_cast<float>(n / 2) + 5.0f);
}

void Player::Shooting() { ReleaseVolley(); }

void Player::OnRefreshReleaseBowSkillComplete() {
    isAfterReleaseSkillUseJoystick = false;
    isReleaseSkillComplete = true;
    PlayerSystem::IsChangeRun = false;
    // Leaves BowSkill for the same reason the whirlwind leaves SwordSkill: FixedUpdate picks no
    // target during a skill state.
    playerState = State::None;
}

// ------------------------------------------------------------------ hits, falls, death, revive

void Player::PlayerSystem_EventPlayerAttacked(BasePlayer* player, const SkillReference* skill, int attack) {
    if (isInvincible || player != this) return;
    if (!PlayerSystem::IsRotate && !isDead && !isDown && currentHp >= 0 && !PlayerSystem::IsGameOver) {
        // Health stops at 0: a blow of 50 against 30 leaves 0, and the next FixedUpdate turns that
        // into Die.
        currentHp = std::max(0.0f, currentHp - static_cast<float>(attack));
        if (playerReference && playerReference->PlayerType == Define::PlayerType::Player)
            PlayerSystem::OnRefreshHp(currentHp, hp);
        if (BloodFactory::Instance) BloodFactory::Instance->CreateBlood(blood.get(), attack, Define::BloodType::Player);
        if (BleedFactory::Instance) BleedFactory::Instance->CreateBleed(transform()->position());
        Vibrate();
        isDown = skill && skill->IsKnockDown == 1;
    }
    // The flash also plays when the blow cost nothing, for example during the whirlwind. Only
    // invincibility or another fighter's hit returns before it.
    FlashBody();
}

void Player::PlayerSystem_EventPlayerStriked(BasePlayer* player, const SkillReference* skill, int attack) {
    if (player != this) return;
    // a charge lands through invincibility, once per charge
    if (!isStriked && !PlayerSystem::IsRotate && !isDead && !isPlayDown && !PlayerSystem::IsGameOver) {
        // Stays set until EventInitPlayerStriked arrives for this player, so further contacts of
        // the same charge cost no health.
        isStriked = true;
        if (currentHp >= 0) {
            currentHp = std::max(0.0f, currentHp - static_cast<float>(attack));
            if (playerReference && playerReference->PlayerType == Define::PlayerType::Player)
                PlayerSystem::OnRefreshHp(currentHp, hp);
            isDown = skill && skill->IsKnockDown == 1;
        }
    }
    FlashBody();
}

void Player::PlayerSystem_EventInitPlayerStriked(BasePlayer* player) {
    if (player == this) isStriked = false;
}

// Sets the state and the animation directly. isDead then keeps FixedUpdate from running this
// again, from refilling health or power, and from getting the hero up by itself. The panel is
// shown only while ResurgenceTime is not above 0.
void Player::Die() {
    playerState = State::Down;
    isDead = true;
    SetAnimatorState(State::Down);
    currentPower = 0;
    time = 0;
    PlayerSystem::OnRefreshPower(0, Power());
    if (PlayerSystem::ResurgenceTime <= 0) UIManager::ShowPanel("ResurgencePanel");
}

void Player::PlayerSystem_EventResurgence() {
    isInvincible = true;
    invincibleTime = 0;
    // The two repeating calls share a period of 0.4 seconds and lie 0.2 apart, so the hero is
    // hidden for 0.2 seconds and then shown at 0.6 alpha for 0.2, until EndInvincibility stops
    // both.
    InvokeRepeating("SetPlayerFlicker", 0, 0.4f);
    InvokeRepeating("SetPlayerRecover", 0.2f, 0.4f);
    ChangeState(State::Up);
}

void Player::OnUpComplete() {
    if (isDead) {
        isDead = false;
        // Health must be full again before the next physics step, or FixedUpdate would find it at
        // 0 with isDead cleared and kill the hero once more.
        currentHp = static_cast<float>(hp);
        PlayerSystem::OnRefreshHp(currentHp, hp);
        // a blow that knocked the hero down as it killed it left it falling; it is revived standing
        isDown = false;
    }
    if (isPlayDown) {
        isDown = false;
        isPlayDown = false;
    }
    playerState = State::None;
    // Up asked for every step until now leaves its trigger waiting while Up plays; left set, it
    // would play the get-up again as soon as the clip hands over to Idle.
    if (eng::Animator* a = animator.get()) a->ResetTrigger("IsUp");
}

void Player::SetOpacity(Define::RenderingMode bodyMode, float bodyAlpha, Define::RenderingMode weaponMode,
                        float weaponAlpha) {
    if (eng::Material* m = material.get()) {
        Global::SetMaterialRenderingMode(m, bodyMode);
        eng::Color c = m->color();
        c.a = bodyAlpha;
        m->SetColor(c);
    }
    // Only the weapon in use has renderers; the other references are empty and skipped. Each
    // material of a renderer is changed, since a model can have several.
    for (eng::MeshRenderer* r : {bowMeshRenderer.get(), arrowMeshRenderer.get(), swordMeshRenderer.get()}) {
        if (!r) continue;
        for (eng::Material* m : r->materials()) {
            Global::SetMaterialRenderingMode(m, weaponMode);
            eng::Color c = m->color();
            c.a = weaponAlpha;
            m->SetColor(c);
        }
    }
}

void Player::SetPlayerFlicker() {
    SetOpacity(Define::RenderingMode::Transparent, 0, Define::RenderingMode::Transparent, 0);
}

void Player::SetPlayerRecover() {
    SetOpacity(Define::RenderingMode::Opaque, 0.6f, Define::RenderingMode::Transparent, 0.6f);
}

void Player::EndInvincibility() {
    isInvincible = false;
    // Both repeats are cancelled before the opacity is restored; a later call would otherwise fade
    // the hero again.
    CancelInvoke("SetPlayerFlicker");
    CancelInvoke("SetPlayerRecover");
    SetOpacity(Define::RenderingMode::Opaque, 1, Define::RenderingMode::Opaque, 1);
}

// ------------------------------------------------------------------ buffs

void Player::PlayerSystem_EventBuffTakeEffect() {
    // The list holds all chosen buffs, so the column is counted again from 0. The other values are
    // assigned rather than added: a repeated event changes nothing, and of two buffs of one type
    // the later one counts.
    BuffAttackSpeedTime = 0;
    for (const BuffReference* r : PlayerSystem::SelectBuffItems) {
        if (!r) continue;
        switch (r->BuffType) {
            // a third one keeps the fastest column: past it there is no attack at all
            case Define::BuffType::AttackSpeed: BuffAttackSpeedTime = std::min(BuffAttackSpeedTime + 1, 2); break;
            case Define::BuffType::Critical: BuffCritical = static_cast<float>(r->BuffValue); break;
            case Define::BuffType::Motility: BuffMotility = r->BuffValue; break;
            case Define::BuffType::Recover: {
                const LevelReference* level = GlobalConfig::GetLevelReference(PlayerSystem::EnergyLevel);
                // A share of the level's Energy in thousandths: a BuffValue of 20 with Energy 500
                // adds 10 health to each recovery tick.
                BuffRecover = eng::math::RoundToInt(r->BuffValue / 1000.0 * (level ? level->Energy : 0));
                break;
            }
            default: break;  // Attack is read at every hit
        }
    }
}

void Player::PlayerSystem_EventPlayBuffEffects(const std::vector<const BuffReference*>& buffs) {
    StartCoroutine(PlayBuffEffects(buffs));
}

// Takes the list by value because the coroutine goes on after the event's caller has returned,
// when a reference could be left dangling.
eng::Routine Player::PlayBuffEffects(std::vector<const BuffReference*> buffs) {
    const eng::Prefab* effect = eng::Resources::Load<eng::Prefab>("Prefabs/Effects/GetBuff");
    for (const BuffReference* buff : buffs) {
        if (effect) {
            eng::GameObject* fx = eng::Instantiate(effect);
            fx->SetName("BuffEffect");
            fx->transform()->SetPosition(transform()->position());
        }
        if (BuffFactory::Instance && buff) BuffFactory::Instance->CreateBuff(nameTrans.get(), buff);
        Play(Define::Audio::SelectBuff);
        co_await eng::WaitForSeconds{0.7f};
    }
    // Set after the last wait: three buffs take about 2.1 seconds, and an empty list sets it at
    // once.
    PlayerSystem::IsShow5WaveBuffPanelComplete = true;
}
