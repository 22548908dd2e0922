#include "game/monsters/TurtleShell.h"

#include "engine/core/Transform.h"
#include "game/data/GlobalConfig.h"

// The shell's own skills arrive with the monsters; until then it stands, takes hits, dies and splits.

void TurtleShell::Init(const MonsterReference* reference, std::shared_ptr<::TurtleShellHp> entry, int generation,
                       const eng::Vector3& position, int index) {
    splitTime = generation;
    turtleShellHp = std::move(entry);
    const bool boss = reference && reference->MonsterType == Define::MonsterType::TurtleShell;
    const float scale = boss ? static_cast<float>(3 - splitTime) : 1.0f;
    transform()->SetLocalScale({scale, scale, scale});
    InitCommon(reference);
    if (splitTime > 0) transform()->SetPosition({position.x + (index == 1 ? 2.0f : -2.0f), 0, position.z});
}

void TurtleShell::StartGame() { isStartGame = true; }

void TurtleShell::RefreshBossHp() {
    if (turtleShellHp) turtleShellHp->CurrentHp = currentHp;
    int lost = 0;
    for (const auto& e : MonsterSystem::TurtleShellHp)
        if (e) lost += e->Hp - e->CurrentHp;
    MonsterSystem::OnRefreshBossHp(monsterReference, static_cast<float>(MonsterSystem::TurtleShellTotalHp - lost),
                                   MonsterSystem::TurtleShellTotalHp);
}

void TurtleShell::PlayDead() {
    if (!IsBoss() || splitTime >= 2) {
        // the last of a family is the family's death position only when nothing else is left
        const bool last = MonsterSystem::Monsters.Count() == 1 && MonsterSystem::Monsters.Contains(this);
        const eng::Vector3 before = MonsterSystem::BossDeadPosition;
        BaseMonster::PlayDead();
        if (!last) MonsterSystem::BossDeadPosition = before;
        return;
    }
    isPlayedDead = true;
    if (MonsterSystem::Monsters.Count() == 1 && MonsterSystem::Monsters.Contains(this))
        MonsterSystem::BossDeadPosition = transform()->position();
    MonsterSystem::Monsters.Remove(this);
    const MonsterReference* child = GlobalConfig::GetMonsterReferenceByMonsterID(monsterReference->ID);
    const int next = splitTime + 1;
    if (child && TurtleShellFactory::Instance)
        for (int index = 0; index < 2; ++index) {
            auto entry = std::make_shared<::TurtleShellHp>(::TurtleShellHp{child->Hp, child->Hp});
            MonsterSystem::TurtleShellHp.push_back(entry);
            TurtleShell* half =
                TurtleShellFactory::Instance->CreateTurtleShell(child, entry, next, transform()->position(), index);
            half->transform()->SetLocalEulerAngles(transform()->localEulerAngles());
            MonsterSystem::Monsters.Add(half);
        }
    Restore = true;
}

TurtleShell* TurtleShellFactory::CreateTurtleShell(const MonsterReference* reference,
                                                   std::shared_ptr<::TurtleShellHp> turtleShellHp, int splitTime,
                                                   const eng::Vector3& position, int index) {
    return Spawn([&](TurtleShell& m) { m.Init(reference, turtleShellHp, splitTime, position, index); },
                 InitOrder::BeforeActivate);
}

TurtleShell* SmallTurtleShellFactory::CreateSmallTurtleShell(const MonsterReference* reference) {
    return Spawn([&](TurtleShell& m) { m.Init(reference, nullptr, 0, {0, 0, 0}, -1); }, InitOrder::BeforeActivate);
}
