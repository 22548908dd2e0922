// Taking hits and dying: knock-back of small forms, the boss bar, the camera pull, the daily kill
// count, leaving the registry, the small form's fade and sink back to its pool, the boss's corpse.
#include <glm/glm.hpp>

#include "game/monsters/MonsterFixture.h"

namespace {
using MS = Define::MonsterState;
using ST = Define::SkillType;
}  // namespace

// One row of the table: the kind of monster, who hits it and how, and the distance it should be
// pushed. `moved` is read on x because the test turns both hitters to face +x.
struct KnockCase {
    const char* name;
    int monsterType;
    bool byRobot, skill;
    float moved;  // along the hitter's forward
};
class KnockBackTest : public MonsterTest, public ::testing::WithParamInterface<KnockCase> {};

// Both hitters stand at z = -5 but face +x, so the two possible directions of a push can be told
// apart: one along the hitter's forward shows on x, one straight away from the hitter would show
// on z, which must stay 0.
TEST_P(KnockBackTest, OnlyTheHeroesPlainHitsPushASmallMonster) {
    const KnockCase c = GetParam();
    TestFighter* hero = AddFighter({0, 0, -5});
    TestFighter* robot = AddFighter({5, 0, -5}, true);
    for (TestFighter* f : {hero, robot}) f->transform()->SetLocalEulerAngles({0, 90, 0});  // facing +x
    AddSkill(990001, 999, 0, 0, 0, 30.0);  // a skill no kind handles: it stands still
    BaseMonster* m = Spawn(AddMonster(990101, c.monsterType, "0,100,990001", 1000));
    game.Step(3);
    TestFighter* by = c.byRobot ? robot : hero;
    if (c.skill) MonsterSystem::OnSkillAttacked(m, by, 10, Define::BloodType::Normal);
    else Hit(m, by, 10);
    // 18 frames, enough for the whole push of 2 units to be over before the position is read.
    game.StepSeconds(0.3f);
    EXPECT_NEAR(m->transform()->position().x, c.moved, 1e-3f) << c.name;
    EXPECT_NEAR(m->transform()->position().z, 0.0f, 1e-3f) << c.name;
    // The damage is the same in every row, 1000 - 10 = 990: a hit that does not push still takes
    // its hit points.
    EXPECT_EQ(m->currentHp, 990) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Hitters, KnockBackTest,
    ::testing::Values(KnockCase{"small by the hero", Define::MonsterType::SmallDinosaur, false, false, 2.0f},
                      KnockCase{"small by a robot", Define::MonsterType::SmallDinosaur, true, false, 0.0f},
                      KnockCase{"small by the hero's skill", Define::MonsterType::SmallGolem, false, true, 0.0f},
                      KnockCase{"boss by the hero", Define::MonsterType::Dinosaur, false, false, 0.0f}),
    [](const auto& info) {
        // A gtest parameter name may hold only letters, digits and underscores, so "small by the
        // hero's skill" becomes "small_by_the_hero_s_skill". The names must also stay distinct
        // after this replacement.
        std::string n = info.param.name;
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// No frame is stepped between the hits. The first push would go along +x and the second along +z;
// ending at (0, 0, 2) and not (2, 0, 2) shows that the later push replaces the earlier one instead
// of adding to it.
TEST_F(MonsterTest, TwoHitsInOneStepPushAlongTheLaterOneTwoUnits) {
    TestFighter* hero = AddFighter({0, 0, -5});
    AddSkill(990001, 999, 0, 0, 0, 30.0);
    BaseMonster* m = Spawn(AddMonster(990101, Define::MonsterType::SmallDinosaur, "0,100,990001", 1000));
    game.Step(3);
    hero->transform()->SetLocalEulerAngles({0, 90, 0});
    Hit(m, hero, 1);
    hero->transform()->SetLocalEulerAngles({0, 0, 0});
    Hit(m, hero, 1);
    game.StepSeconds(0.3f);
    EXPECT_NEAR(glm::distance(m->transform()->position(), eng::Vector3{0, 0, 2}), 0.0f, 1e-3f);
}

TEST_F(MonsterTest, HitsShowOnTheBossBarAndPullTheCameraForTheHeroOnly) {
    TestFighter* hero = AddFighter({0, 0, -5});
    TestFighter* robot = AddFighter({5, 0, -5}, true);
    AddSkill(990001, 999, 0, 0, 0, 30.0);
    const MonsterReference* row = AddMonster(990101, Define::MonsterType::Golem, "0,100,990001", 300);
    BaseMonster* boss = Spawn(row);
    std::vector<std::pair<float, int>> bar;
    int pulls = 0;
    MonsterSystem::EventRefreshBossHp.Add(boss, [&](const MonsterReference* r, float current, int hp) {
        EXPECT_EQ(r, row);
        bar.emplace_back(current, hp);
    });
    PlayerSystem::EventPullCamera.Add(boss, [&] { ++pulls; });
    Hit(boss, hero, 100);
    MonsterSystem::OnSkillAttacked(boss, robot, 250, Define::BloodType::Crit);
    // The first hit leaves 300 - 100 = 200; the second would leave 200 - 250 = -50 and is reported
    // as 0. The second number of each pair is the full 300 both times.
    EXPECT_EQ((std::vector<std::pair<float, int>>{{200.0f, 300}, {0.0f, 300}}), bar) << "never below 0";
    EXPECT_EQ(pulls, 1);
    EXPECT_EQ(Out("BleedObjectPool"), 2) << "every hit bleeds";
}

TEST_F(MonsterTest, DailyKillCountsTheKillingHitOnlyAndOnlyTheHeroes) {
    TestFighter* hero = AddFighter({0, 0, -5});
    TestFighter* robot = AddFighter({5, 0, -5}, true);
    AddSkill(990001, 999, 0, 0, 0, 30.0);
    // Kills are counted as a difference from this value, so the test does not depend on the
    // counter starting at zero.
    const int before = PlayerSystem::GetDailyMission(Define::DailyMissionType::Kill5Monsters);
    auto kills = [&] { return PlayerSystem::GetDailyMission(Define::DailyMissionType::Kill5Monsters) - before; };

    BaseMonster* small = Spawn(AddMonster(990101, Define::MonsterType::SmallDinosaur, "0,100,990001", 20));
    // 20 - 15 leaves 5, so nothing counts yet; the next 15 takes the hit points through zero and
    // is the one that counts. No frame is stepped in this test, so the count has to change inside
    // the hit call itself.
    Hit(small, hero, 15);
    EXPECT_EQ(kills(), 0);
    Hit(small, hero, 15);
    EXPECT_EQ(kills(), 1);
    Hit(small, hero, 15);  // blows on the corpse
    Hit(small, hero, 15);
    EXPECT_EQ(kills(), 1);

    BaseMonster* byRobot = Spawn(AddMonster(990102, Define::MonsterType::SmallDinosaur, "0,100,990001", 20));
    Hit(byRobot, robot, 50);
    BaseMonster* boss = Spawn(AddMonster(990103, Define::MonsterType::Dinosaur, "0,100,990001", 20));
    Hit(boss, hero, 50);
    EXPECT_EQ(kills(), 1) << "a robot's kill and a boss do not count";
}

// A dying monster leaves the registry in the step that sees its hit points gone and marks where it
// fell; a small one fades, sinks and is back in its pool 2 s later; a boss lies where it fell.
TEST_F(MonsterTest, DeathLeavesTheRegistryAtOnceThenTheSmallSinksAndTheBossStays) {
    TestFighter* hero = AddFighter({0, 0, -5});
    AddSkill(990001, 999, 0, 0, 0, 30.0);
    BaseMonster* small = Spawn(AddMonster(990101, Define::MonsterType::SmallDragon, "0,100,990001", 10, 10, 3, 2, 3));
    BaseMonster* boss = Spawn(AddMonster(990102, Define::MonsterType::Dragon, "0,100,990001", 10, 10, 3, -4, 6));
    game.Step(3);
    MonsterSystem::OnSkillAttacked(small, hero, 10, Define::BloodType::Normal);
    EXPECT_TRUE(MonsterSystem::Monsters.Contains(small)) << "until its next physics step";
    // The hit only lowers the hit points; the monster's own step then notices and takes it out of
    // the list, here within 6 frames.
    ASSERT_TRUE(StepUntil([&] { return !MonsterSystem::Monsters.Contains(small); }, 0.1f));
    EXPECT_EQ(MonsterSystem::BossDeadPosition, (eng::Vector3{2, 0, 3}));
    EXPECT_EQ(small->State(), MS::Death);
    // Asked from the very spot where the small one fell, the search still answers with the boss, 6
    // units or more away, so a dying monster is no longer a target.
    EXPECT_EQ(MonsterSystem::GetMinRangeMonster({2, 0, 3}), boss);

    MonsterSystem::OnSkillAttacked(boss, hero, 10, Define::BloodType::Normal);
    game.Step(3);
    EXPECT_EQ(MonsterSystem::BossDeadPosition, (eng::Vector3{-4, 0, 6})) << "whichever died last";
    EXPECT_TRUE(MonsterSystem::Monsters.Empty());

    // With the 3 frames above, this is about 1.35 s after the small one left the registry, still
    // inside its 2 s; the 0.8 s further down brings it to about 2.15 s, just past them.
    game.StepSeconds(1.3f);
    EXPECT_TRUE(small->gameObject()->activeSelf());
    EXPECT_LT(small->transform()->position().y, 0.0f) << "sinking";
    game.StepSeconds(0.8f);
    EXPECT_FALSE(small->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_TRUE(boss->gameObject()->activeSelf());
    EXPECT_EQ(boss->State(), MS::Death);
    EXPECT_EQ(boss->transform()->position(), (eng::Vector3{-4, 0, 6}));
}

TEST_F(MonsterTest, HitInterruptsASmallMonstersSkillButNotABosses) {
    TestFighter* robot = AddFighter({0, 0, 1}, true);
    // The reach of 2 covers both monsters, 1 and 0.5 units from the robot, so they can strike from
    // where they stand. The 30 s cycle leaves no time for a second attack that would spoil the
    // count of blows.
    AddSkill(990001, ST::Attack, 1000, 0, 2.0, 30.0);
    BaseMonster* small = Spawn(AddMonster(990101, Define::MonsterType::SmallDinosaur, "0,100,990001", 1000));
    BaseMonster* boss = Spawn(AddMonster(990102, Define::MonsterType::Dinosaur, "0,100,990001", 1000, 10, 3, 0, 0.5f));
    ASSERT_TRUE(StepUntil([&] { return small->State() == MS::Attack && boss->State() == MS::Attack; }, 1.0f));
    Hit(small, robot, 1);
    Hit(boss, robot, 1);
    // Read before any frame is stepped: the hit itself puts the small one back to idle. With 1000
    // hit points neither monster is near death, so only the interruption can make the difference.
    EXPECT_EQ(small->State(), MS::Idle);
    EXPECT_EQ(boss->State(), MS::Attack);
    game.StepSeconds(0.6f);
    EXPECT_EQ(robot->Hits(), 1) << "only the boss's blow landed";
}
