/*
 * Runs a shell that charges and attacks, and whose boss form breaks in two on death. Generation 0
 * splits into two shells of generation 1 and those into four of generation 2, which die for good,
 * so a full family is seven shells. PlayDead takes the dying shell out of MonsterSystem::Monsters
 * and Split puts the halves in. Each boss shell writes its hit points into a shared entry, and
 * RefreshBossHp sums the entries for one common bar.
 */
#include "game/monsters/TurtleShell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/data/GlobalConfig.h"
#include "game/monsters/TurtleShellStrike.h"

namespace {
using S = Define::MonsterState;
}

void TurtleShell::Init(const MonsterReference* reference, std::shared_ptr<::TurtleShellHp> entry, int generation,
                       const eng::Vector3& position, int index) {
    // Set ahead of InitMonster because SpawnPosition picks the place from splitTime and
    // splitFrom_.
    splitTime = generation;
    turtleShellHp = std::move(entry);
    splitFrom_ = position;
    const bool boss = reference && reference->MonsterType % 2 == 0;
    // Boss generations 0, 1 and 2 are scaled 3, 2 and 1; an even MonsterType marks a boss.
    const float scale = boss ? static_cast<float>(3 - splitTime) : 1.0f;
    transform()->SetLocalScale({scale, scale, scale});
    InitMonster(reference);
    if (splitTime <= 0 || !reference) return;
    // a half slides out of its parent and waits like any new shell before it acts
    isStartGame = false;
    const float side = index == 1 ? SplitOffset : -SplitOffset;
    eng::DOMove(transform(), {position.x + side, 0, position.z}, Define::TurtleShellSplitTime);
    // The slide lasts one split time, so the half stands still for another half of it before
    // StartGame lets it act.
    Invoke("StartGame", 1.5f * Define::TurtleShellSplitTime);
}

void TurtleShell::StartGame() { isStartGame = true; }

eng::Vector3 TurtleShell::SpawnPosition() const {
    return splitTime <= 0 ? BaseMonster::SpawnPosition() : splitFrom_;
}

uint32_t TurtleShell::Triggers() const {
    return Bit(S::Idle) | Bit(S::Walk) | Bit(S::Strike) | Bit(S::Death) | Bit(S::Attack);
}

eng::ClipList* TurtleShell::ClipCache() { return &MonsterSystem::TurtleShellAnimationClips; }

std::span<const BaseMonster::ClipCallback> TurtleShell::ClipCallbacks() const {
    static const ClipCallback callbacks[] = {{Define::MonsterAnimator::Attack, "OnAttack", 0.6f}};
    return callbacks;
}

void TurtleShell::FindBody() {
    if (eng::Transform* body = transform()->Find("polySurface7"))
        skinnedMeshRenderer = body->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
    CollectBody(skinnedMeshRenderer.get(), true);
}

bool TurtleShell::HandlesSkill(int type) const {
    using T = Define::SkillType;
    return type == T::PursueTarget || type == T::Strike || type == T::Attack;
}

// The flags are tested separately, so more than one may act in the same call, pursuit first.
void TurtleShell::RunSkills() {
    if (isPursueTarget) PlayPursueTarget();
    if (isStrike) PlayCharge();
    if (isAttack) AttackPlayer();
}

void TurtleShell::LayChargeStrip(const eng::Vector3& centre, float yaw, float scale) {
    if (TurtleShellStrikeFactory::Instance)
        turtleShellStrike = TurtleShellStrikeFactory::Instance->CreateTurtleShellStrike(centre, yaw, scale);
}

Define::MonsterState TurtleShell::RunStartState() const { return IsBoss() ? S::Strike : S::Attack; }

void TurtleShell::ApplyLook() {
    LoadTexture(BossTexture, SmallTexture);
    BaseMonster::ApplyLook();
}

void TurtleShell::RefreshBossHp() {
    // Written before the sum, so this shell's latest loss is in it. Small shells carry no entry.
    if (turtleShellHp) turtleShellHp->CurrentHp = currentHp;
    // the bar shows the family: its total less what every shell has lost
    int lost = 0;
    // With a total of 700, one shell down by 100 and another by 30, the bar shows 570. A shell
    // that has split still counts, because the list shares ownership of its entry.
    for (const auto& e : MonsterSystem::TurtleShellHp)
        if (e) lost += e->Hp - e->CurrentHp;
    MonsterSystem::OnRefreshBossHp(monsterReference, static_cast<float>(MonsterSystem::TurtleShellTotalHp - lost),
                                   MonsterSystem::TurtleShellTotalHp);
}

void TurtleShell::PlayDead() {
    isPlayedDead = true;
    ReleaseChargeMarkers();
    // the reward effect starts where the wave's last monster fell, not where the family's first did
    if (MonsterSystem::Monsters.Count() == 1 && MonsterSystem::Monsters.Contains(this))
        MonsterSystem::BossDeadPosition = transform()->position();
    // Must follow the count test above, which expects this shell still listed, and precede Split,
    // which adds the halves.
    MonsterSystem::Monsters.Remove(this);
    if (IsBoss() && splitTime < 2) {
        Split();
        return;
    }
    if (monsterState != S::Death) SetAnimatorState(S::Death);
    // A boss shell of the last generation gets its sound and is not sunk here; a small one fades
    // and sinks.
    if (IsBoss()) AudioManager::GetInstance()->SoundPlay(DeathSound(), false);
    else FadeAndSink();
}

void TurtleShell::Split() {
    // Looked up by the parent's own ID, so each half is a boss again with full hit points; the
    // higher generation makes it smaller and ends the splitting.
    const MonsterReference* child = GlobalConfig::GetMonsterReferenceByMonsterID(monsterReference->ID);
    const int next = splitTime + 1;
    if (child && TurtleShellFactory::Instance) {
        const eng::Vector3 at = transform()->position();
        const eng::Vector3 facing = transform()->localEulerAngles();
        for (int index = 0; index < 2; ++index) {
            auto entry = std::make_shared<::TurtleShellHp>(::TurtleShellHp{child->Hp, child->Hp});
            MonsterSystem::TurtleShellHp.push_back(entry);
            TurtleShell* half = TurtleShellFactory::Instance->CreateTurtleShell(child, entry, next, at, index);
            if (!half) continue;
            half->transform()->SetLocalEulerAngles(facing);
            MonsterSystem::Monsters.Add(half);
        }
    }
    Restore = true;  // it vanishes at the next pool check, with no death animation and no sound
}

TurtleShell* TurtleShellFactory::CreateTurtleShell(const MonsterReference* reference,
                                                   std::shared_ptr<::TurtleShellHp> turtleShellHp, int splitTime,
                                                   const eng::Vector3& position, int index) {
    return Spawn([&](TurtleShell& m) { m.Init(reference, turtleShellHp, splitTime, position, index); },
                 InitOrder::BeforeActivate);
}

// Generation 0 makes SpawnPosition ignore the position given here, and Init returns before the
// index is used.
TurtleShell* SmallTurtleShellFactory::CreateSmallTurtleShell(const MonsterReference* reference) {
    return Spawn([&](TurtleShell& m) { m.Init(reference, nullptr, 0, {0, 0, 0}, -1); }, InitOrder::BeforeActivate);
}
