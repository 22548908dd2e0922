// The monster registry's target queries over the monsters of a battle, alive and dying.
#include <set>

#include "engine/core/GameObject.h"
#include "game/battle/MonsterSystem.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/TestFighters.h"

using namespace eng;

namespace {

using MonsterSystemTest = BattleTest;

TEST_F(MonsterSystemTest, TheNearestMonsterWinsAndAnEarlierOneKeepsATie) {
    EXPECT_EQ(MonsterSystem::GetMinRangeMonster({0, 0, 0}), nullptr);
    EXPECT_EQ(MonsterSystem::GetRandomMonster(), nullptr);
    ASSERT_TRUE(EnterBattle("1"));
    ASSERT_TRUE(StepUntil([] { return MonsterSystem::Monsters.Count() == 3; }, 300));
    // wave 1 of stage 1: (-6, 9.5), (0, 6.5), (6, 9.5); the outer two are equally far from x = 0
    BaseMonster* left = MonsterSystem::Monsters[0];
    BaseMonster* middle = MonsterSystem::Monsters[1];
    BaseMonster* right = MonsterSystem::Monsters[2];
    EXPECT_EQ(MonsterSystem::GetMinRangeMonster({0, 0, 0}), middle);
    EXPECT_EQ(MonsterSystem::GetMinRangeMonster({0, 0, 30}), left);
    EXPECT_EQ(MonsterSystem::GetMinRangeMonster({5, 0, 9}), right);

    std::set<BaseMonster*> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(MonsterSystem::GetRandomMonster());
    EXPECT_EQ(drawn.size(), 3u);

    // from the step its death is processed it is no target, while it still sinks away
    MonsterSystem::OnAttacked(middle, nullptr, 1000, middle->transform()->position(), Define::BloodType::Normal);
    game.Step(2);
    EXPECT_TRUE(middle->gameObject()->activeSelf());
    EXPECT_EQ(MonsterSystem::Monsters.Count(), 2);
    EXPECT_EQ(MonsterSystem::GetMinRangeMonster({0, 0, 0}), left);
    EXPECT_EQ(MonsterSystem::BossDeadPosition, middle->transform()->position());
}

}  // namespace
