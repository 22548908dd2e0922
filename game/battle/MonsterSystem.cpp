/*
 * Implements the monster registry's queries and its reset; the queries read the shared static
 * lists, and Reset, registered at start-up, empties them.
 */
#include "game/battle/MonsterSystem.h"

#include "engine/core/Statics.h"
#include "game/data/RefListQueries.h"
#include "game/monsters/BaseMonster.h"

namespace {
const bool registered = eng::Statics::AddReset(&MonsterSystem::Reset);
}

BaseMonster* MonsterSystem::GetMinRangeMonster(const eng::Vector3& position) { return NearestTo(Monsters, position); }

BaseMonster* MonsterSystem::GetRandomMonster() { return RandomOf(Monsters); }

int MonsterSystem::TurtleShellCurrentHp() {
    int sum = 0;
    // Null entries count as 0; live ones with 30 and 45 give 75.
    for (const auto& e : TurtleShellHp)
        if (e) sum += e->CurrentHp;
    return sum;
}

void MonsterSystem::Reset() {
    (void)registered;
    Monsters.Clear();
    BossDeadPosition = {0, 0, 0};
    // Drops only the list's share of each entry; a shell still holding its pointer can go on
    // writing to it.
    TurtleShellHp.clear();
    TurtleShellTotalHp = 0;
    DinosaurAnimationClips.clear();
    DragonAnimationClips.clear();
    GolemAnimationClips.clear();
    TurtleShellAnimationClips.clear();
    SnowballAnimationClips.clear();
    // Assigning a fresh event drops its old subscribers.
    EventRefreshBossHp = {};
    EventAttacked = {};
    EventSkillAttacked = {};
    EventAttackPlayer = {};
    EventMeteoriteRedCircleExpand = {};
    EventMeteoriteRedCircleRestore = {};
    EventFireballRedCircleExpand = {};
    EventFireballRedCircleRestore = {};
    EventStoneRedCircleExpand = {};
    EventStoneRedCircleRestore = {};
    EventSpitSnowball = {};
}
