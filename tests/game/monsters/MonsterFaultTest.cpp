// The sound forms of the described faults: each test sets up the case that went wrong.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "game/monsters/MonsterFixture.h"

namespace {
using MS = Define::MonsterState;
using ST = Define::SkillType;
}  // namespace

// A melee approach still walking when the next pick (meteorites, which aim at no fighter) clears
// the aim: the approach ends instead of reading a fighter that is not there.
TEST_F(MonsterTest, ApproachEndsWhenALaterPickClearsItsAim) {
    TestFighter* hero = AddFighter({0, 0, 12});
    AddSkill(990001, ST::Attack, 1000, 0, 2.0, 0.3, 0, 0, 200);  // slow: still far when its cycle ends
    AddSkill(990002, ST::SummonMeteorites, 1000, 1.0, 3.0, 30.0, 1, 0.6);
    BaseMonster* m = Spawn(AddMonster(990101, Define::MonsterType::Dinosaur, "50,100,990001/0,50,990002", 100));
    ASSERT_TRUE(StepUntil([&] { return m->State() == MS::Walk; }, 1.0f)) << "approaching";
    Hit(m, hero, 50);  // half health: the next pick is the meteorites
    ASSERT_TRUE(StepUntil([&] { return m->State() == MS::SummonMeteorites; }, 1.0f));
    const eng::Vector3 at = m->transform()->position();
    hero->transform()->SetPosition(at + eng::Vector3{0, 0, 1});  // within reach, were it still approaching
    game.StepSeconds(3.0f);
    EXPECT_NEAR(glm::distance(m->transform()->position(), at), 0.0f, 1e-3f) << "the approach ended";
    EXPECT_NE(m->State(), MS::Attack);
}

// A small monster killed in the middle of its charge warning comes back from its pool as a new one:
// it lays a new warning before it runs, and it does run.
TEST_F(MonsterTest, ReusedMonsterChargesLikeANewOne) {
    TestFighter* hero = AddFighter({0, 0, 3});
    AddSkill(990001, ST::Strike, 1000, 1.5, 5.0, 30.0, 0, 0, 4000);
    const MonsterReference* row = AddMonster(990101, Define::MonsterType::SmallDinosaur, "0,100,990001", 10);
    BaseMonster* first = Spawn(row);
    ASSERT_TRUE(StepUntil([] { return MonsterTest::Out("StrikeObjectPool") == 1; }, 1.0f));
    game.StepSeconds(0.5f);  // half way through the warning
    MonsterSystem::OnSkillAttacked(first, hero, 10, Define::BloodType::Normal);
    game.Step(3);
    EXPECT_EQ(Markers(), 0) << "its warning went with it";
    ASSERT_TRUE(StepUntil([&] { return !first->gameObject()->activeSelf(); }, 3.0f));

    // the pool hands its idle copies out in turn: the ones before it first, standing aside
    AddSkill(990002, 999, 0, 0, 0, 30.0);
    const MonsterReference* aside = AddMonster(990102, Define::MonsterType::SmallDinosaur, "0,100,990002", 10, 10, 3, -8, -8);
    for (int i = PoolNamed("SmallDinosaurObjectPool")->IdleCount(); i > 1; --i) Spawn(aside);
    BaseMonster* again = Spawn(row);
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->transform()->position(), (eng::Vector3{0, 0, 0}));
    bool warned = false;
    ASSERT_TRUE(StepUntil([&] {
        warned = warned || Out("StrikeObjectPool") == 1;
        return hero->Strikes() > 0;
    }, 4.0f)) << "it charges";
    EXPECT_TRUE(warned) << "with a warning first";
}

// Two dinosaurs' volleys of one meteorite each, the second a little later: the first landing is
// the first dinosaur's alone; the other's circle stays until its own meteorite falls.
TEST_F(MonsterTest, OnlyTheCasterActsOnALanding) {
    TestFighter* hero = AddFighter({0, 0, 0});
    AddSkill(990001, ST::SummonMeteorites, 1000, 1.0, 3.0, 30.0, 1, 0.6);
    const MonsterReference* row = AddMonster(990101, Define::MonsterType::Dinosaur, "0,100,990001", 100, 10, 3, 0, 4);
    Spawn(row);
    game.StepSeconds(0.4f);
    Spawn(AddMonster(990102, Define::MonsterType::Dinosaur, "0,100,990001", 100, 10, 3, 4, 0));
    ASSERT_TRUE(StepUntil([&] { return hero->Hits() == 1; }, 2.0f));
    game.Step(2);  // the pools' next check
    EXPECT_EQ(Out("MeteoriteRedCircleObjectPool"), 1) << "the later volley's circle stays";
    EXPECT_EQ(hero->Hits(), 1) << "one landing, one blow";
    ASSERT_TRUE(StepUntil([&] { return hero->Hits() == 2; }, 1.0f));
    game.Step(2);
    EXPECT_EQ(Out("MeteoriteRedCircleObjectPool"), 0);
}

// A circle released at its landing goes back to the pool and serves the next volley of another
// monster; the first monster's death must not take it away from that one.
TEST_F(MonsterTest, ReleasedCircleIsForgottenByItsFirstOwner) {
    TestFighter* hero = AddFighter({0, 0, 0});
    AddSkill(990001, ST::SummonMeteorites, 1000, 1.0, 3.0, 30.0, 1, 0.6);
    BaseMonster* a = Spawn(AddMonster(990101, Define::MonsterType::Dinosaur, "0,100,990001", 100, 10, 3, 0, 4));
    ASSERT_TRUE(StepUntil([&] { return hero->Hits() == 1; }, 2.0f));
    game.Step(2);
    ASSERT_EQ(Out("MeteoriteRedCircleObjectPool"), 0);
    Spawn(AddMonster(990102, Define::MonsterType::Dinosaur, "0,100,990001", 100, 10, 3, 4, 0));
    game.Step(3);
    ASSERT_EQ(Out("MeteoriteRedCircleObjectPool"), 1);
    MonsterSystem::OnSkillAttacked(a, hero, 100, Define::BloodType::Normal);
    game.Step(3);
    EXPECT_EQ(Out("MeteoriteRedCircleObjectPool"), 1) << "the other dinosaur's circle is still out";
}

// A hit that cuts a volley's clip before its fireballs leave leaves the circles on the ground; the
// next volley takes them away, and so does death.
TEST_F(MonsterTest, CutVolleysCirclesGoWithTheNextVolleyAndWithDeath) {
    TestFighter* hero = AddFighter({0, 0, 6});
    TestFighter* robot = AddFighter({6, 0, 0}, true);
    AddSkill(990001, ST::ShootFireballs, 1000, 1.0, 14.0, 1.0, 3, 0.6, 10000);
    BaseMonster* m = Spawn(AddMonster(990101, Define::MonsterType::SmallDragon, "0,100,990001", 100));
    ASSERT_TRUE(StepUntil([] { return MonsterTest::Out("FireballRedCircleObjectPool") == 3; }, 1.0f));
    Hit(m, robot, 1);  // the clip is cut: no fireball leaves
    int most = 0;
    for (int i = 0; i < 90; ++i) {
        game.Step(1);
        most = std::max(most, Out("FireballRedCircleObjectPool"));
        if (i == 30) Hit(m, robot, 1);  // and the next one's too, once it has begun
    }
    EXPECT_EQ(Out("FireballObjectPool"), 0);
    EXPECT_EQ(most, 3) << "never the old circles beside the new";
    EXPECT_EQ(hero->Hits(), 0);
    MonsterSystem::OnSkillAttacked(m, robot, 100, Define::BloodType::Normal);
    game.Step(3);
    EXPECT_EQ(Out("FireballRedCircleObjectPool"), 0);
}

// A circle reused while its old growth was still running starts from nothing again.
TEST_F(MonsterTest, ReusedCircleGrowsAfresh) {
    MeteoriteRedCircle* c = MeteoriteRedCircleFactory::Instance->CreateMeteoriteRedCircle(2.0f, {0, 0, 0}, 1.0f);
    c->RedCircleExpand(0);
    game.StepSeconds(0.5f);
    ASSERT_GT(c->changeRedCircle->localScale().x, 0.3f);
    c->CheckRestore();
    game.Step(2);
    for (int i = PoolNamed("MeteoriteRedCircleObjectPool")->IdleCount(); i > 1; --i)
        MeteoriteRedCircleFactory::Instance->CreateMeteoriteRedCircle(2.0f, {5, 0, 5}, 1.0f);
    MeteoriteRedCircle* again = MeteoriteRedCircleFactory::Instance->CreateMeteoriteRedCircle(2.0f, {1, 0, 1}, 1.0f);
    ASSERT_EQ(again, c);
    game.Step(3);
    EXPECT_EQ(again->changeRedCircle->localScale().x, 0.0f) << "it grows only when its monster says so";
    EXPECT_EQ(again->transform()->localScale().x, 1.2f);
}

// A snowman still standing when its scene goes stops listening for its spit.
TEST_F(MonsterTest, SnowmanStopsListeningWhenDestroyed) {
    AddFighter({0, 0, 20});
    AddSkill(990001, 999, 0, 0, 0, 30.0);
    BaseMonster* boss = Spawn(AddMonster(990101, Define::MonsterType::Snowman, "0,100,990001"));
    BaseMonster* small = Spawn(AddMonster(990102, Define::MonsterType::SmallSnowman, "0,100,990001"));
    game.Step(2);
    EXPECT_EQ(MonsterSystem::EventSpitSnowball.Count(), 2u);
    eng::Destroy(boss->gameObject());
    eng::Destroy(small->gameObject());
    game.Step(2);
    EXPECT_EQ(MonsterSystem::EventSpitSnowball.Count(), 0u);
    MonsterSystem::OnSpitSnowball(nullptr);
}
