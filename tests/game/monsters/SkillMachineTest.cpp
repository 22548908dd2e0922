// The shared skill machine: picks by health, one uniform pick per cycle, turning, pursuit, the melee
// blow's cone, the bounds of the area blows, and what each kind adds (the golem's hop, the
// snowman's balls, the dinosaur's guide battle).
#include <glm/glm.hpp>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/monsters/MonsterFixture.h"

namespace {
using MS = Define::MonsterState;
using ST = Define::SkillType;
constexpr float kFrame = 1.0f / 60.0f;

float Yaw(const BaseMonster* m) { return m->transform()->localEulerAngles().y; }
}  // namespace

// With no fighter to aim at, a melee pick finds no target and the next step picks again, so the
// picks come one a step.
TEST_F(MonsterTest, SkillListFollowsHealthWithItsLowerBoundOutAndUpperIn) {
    AddSkill(990001, ST::Attack, 1000, 0, 2.0, 1.0);
    AddSkill(990002, ST::Attack, 1000, 0, 2.0, 1.0);
    BaseMonster* m = Spawn(AddMonster(990101, Define::MonsterType::Dinosaur, "50,100,990001/0,50,990002", 100));
    TestFighter* robot = AddFighter({0, 0, 40}, true);
    PlayerSystem::Players.Remove(robot);  // nobody to aim at

    struct Case {
        int hpLeft;
        int skill;
    };
    for (const Case c : {Case{100, 990001}, Case{51, 990001}, Case{50, 990002}, Case{1, 990002}}) {
        Hit(m, robot, m->currentHp - c.hpLeft);
        ASSERT_EQ(m->currentHp, c.hpLeft);
        game.Step(6);
        std::map<int, int> picks;
        for (int i = 0; i < 60; ++i) {
            game.Step(1);
            ++picks[m->CurrentSkill()->SkillID];
        }
        EXPECT_EQ(picks.size(), 1u) << "at " << c.hpLeft << " hit points";
        EXPECT_EQ(picks.begin()->first, c.skill) << "at " << c.hpLeft << " hit points";
    }
}

TEST_F(MonsterTest, EachPickIsUniformOverTheSkillsThatApply) {
    for (int id : {990001, 990002, 990003}) AddSkill(id, ST::Attack, 1000, 0, 2.0, 1.0);
    BaseMonster* m = Spawn(AddMonster(990101, Define::MonsterType::Dinosaur, "0,100,990003/0,100,990001/0,100,990002"));
    // a frame without a physics step repeats the last pick, whichever it was: the shares hold
    std::map<int, int> picks;
    const int frames = 3000;
    for (int i = 0; i < frames; ++i) {
        game.Step(1);
        ++picks[m->CurrentSkill()->SkillID];
    }
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [id, n] : picks) EXPECT_NEAR(static_cast<double>(n) / frames, 1.0 / 3, 0.05) << id;
}

TEST_F(MonsterTest, TurnsAtOneHundredFiftyDegreesASecondThenPursuesToWhereTheHeroStood) {
    TestFighter* hero = AddFighter({8, 0, 0});
    AddSkill(990001, ST::PursueTarget, 0, 1.5, 0, 30.0, 0, 0, 1000);
    BaseMonster* m = Spawn(AddMonster(990101, Define::MonsterType::Dinosaur, "0,100,990001", 100, 10, 3));
    game.StepSeconds(0.3f);
    EXPECT_NEAR(Yaw(m), 45.0f, 4.0f) << "half way round after 0.3 s";
    EXPECT_EQ(m->transform()->position(), (eng::Vector3{0, 0, 0})) << "it does not move while it turns";
    hero->transform()->SetPosition({8, 0, 6});  // the pursuit goes where he stood at the pick
    ASSERT_TRUE(StepUntil([&] { return m->State() == MS::PursueTarget; }, 0.5f));
    EXPECT_NEAR(Now(), 0.6, 3 * kFrame) << "90 degrees take 0.6 s";
    EXPECT_NEAR(Yaw(m), 90.0f, 0.01f);
    ASSERT_TRUE(StepUntil([&] { return m->State() == MS::Idle; }, 4.0f));
    const float d = glm::distance(m->transform()->position(), eng::Vector3{8, 0, 0});
    EXPECT_LE(d, 1.5f);
    EXPECT_GT(d, 1.5f - 3 * 0.02f);
    EXPECT_NEAR(m->transform()->position().z, 0.0f, 1e-3f);
}

TEST_F(MonsterTest, PursuitAtExactlyItsRadiusHasArrived) {
    AddFighter({0, 0, 3});
    AddSkill(990001, ST::PursueTarget, 0, 3.0, 0, 30.0);
    BaseMonster* m = Spawn(AddMonster(990101, Define::MonsterType::Dinosaur, "0,100,990001"));
    ASSERT_TRUE(StepUntil([&] { return m->State() == MS::Idle && m->transform()->localEulerAngles().y < 1; }, 0.5f));
    game.StepSeconds(0.5f);
    EXPECT_EQ(m->transform()->position(), (eng::Vector3{0, 0, 0}));
}

// A pursuit or an approach goes on beside a later pick, and keeps its own reach: read from a row
// without one, the monster would walk onto the fighter's spot, where no blow lands either way. The
// later row here (picked once the monster is hurt) is one the kind does not play, so it only takes
// the place of the current skill.
TEST_F(MonsterTest, AMoveGoingOnBesideALaterPickKeepsItsOwnReach) {
    struct Case {
        int kind;
        int moveType;
        double radius, range;
        int laterType;
        float x;
        float stopsAt;
    };
    const Case cases[] = {{Define::MonsterType::Dinosaur, ST::PursueTarget, 1.5, 0, ST::ShootFireballs, -3, 1.5f},
                          {Define::MonsterType::SmallDragon, ST::Attack, 0, 2.0, ST::Stomp, 3, 2.0f}};
    TestFighter* hero = AddFighter({0, 0, 8});
    TestFighter* robot = AddFighter({0, 0, 60}, true);
    PlayerSystem::Players.Remove(robot);  // it hits without knocking back, and nobody aims at it
    std::vector<BaseMonster*> ms;
    int id = 990001;
    for (const Case& c : cases) {
        AddSkill(id, c.moveType, 1000, c.radius, c.range, 0.3);
        AddSkill(id + 1, c.laterType, 1000, 0, 0, 0.3);
        const std::string skills = "50,100," + std::to_string(id) + "/0,50," + std::to_string(id + 1);
        ms.push_back(Spawn(AddMonster(id + 100, c.kind, skills, 100, 10, 3, c.x, 0)));
        id += 2;
    }
    game.StepSeconds(0.5f);
    for (BaseMonster* m : ms) {
        ASSERT_GT(m->transform()->position().z, 0.5f) << "on its way";
        Hit(m, robot, 60);
    }
    game.StepSeconds(0.4f);
    for (size_t i = 0; i < ms.size(); ++i) {
        ASSERT_EQ(ms[i]->CurrentSkill()->SkillType, cases[i].laterType) << cases[i].kind;
    }
    game.StepSeconds(4.0f);
    for (size_t i = 0; i < ms.size(); ++i) {
        const float d = glm::distance(ms[i]->transform()->position(), hero->transform()->position());
        EXPECT_LE(d, cases[i].stopsAt) << cases[i].kind;
        EXPECT_GT(d, cases[i].stopsAt - 3 * 0.05f) << cases[i].kind;
    }
}

// The blow lands if the target is in front, within 25 degrees of the facing, and where it stood at
// the pick is within Range; where it has walked to since does not count against it.
TEST_F(MonsterTest, MeleeBlowNeedsTheConeAndThePickedSpotWithinRange) {
    TestFighter* hero = AddFighter({0, 0, 1.5f});
    AddSkill(990001, ST::Attack, 1000, 0, 2.0, 1.2);
    BaseMonster* m = Spawn(AddMonster(990101, Define::MonsterType::Dinosaur, "0,100,990001", 100000));
    // the skill's cycle is 1.2 s, and the hero stands in reach at each pick: one blow a cycle, 0.32 s in
    ASSERT_TRUE(StepUntil([&] { return m->State() == MS::Attack; }, 2.0f));
    for (const eng::Vector3 movedTo :
         {eng::Vector3{0, 0, 1.5f}, eng::Vector3{0.8f, 0, 6}, eng::Vector3{1.5f, 0, 1.5f}, eng::Vector3{0, 0, -1.5f}}) {
        game.StepSeconds(0.1f);
        hero->transform()->SetPosition(movedTo);
        const size_t before = hero->blows.size();
        game.StepSeconds(0.5f);
        const bool inCone = movedTo.z > 0 && std::atan2(std::fabs(movedTo.x), movedTo.z) <= 25 * eng::math::Deg2Rad;
        EXPECT_EQ(hero->blows.size() - before, inCone ? 1u : 0u) << movedTo.x << "," << movedTo.z;
        hero->transform()->SetPosition({0, 0, 1.5f});  // where the next pick finds him
        game.StepSeconds(0.6f);
    }
}

// A stomp hits strictly inside its Radius: a fighter exactly on the edge is spared.
TEST_F(MonsterTest, StompHitsStrictlyInsideItsRadius) {
    TestFighter* hero = AddFighter({0, 0, 1});
    TestFighter* onEdge = AddFighter({3, 0, 0}, true);
    TestFighter* inside = AddFighter({0, 0, -2.99f}, true);
    AddSkill(990001, ST::Stomp, 1500, 3.0, 0, 30.0);
    Spawn(AddMonster(990101, Define::MonsterType::Dinosaur, "0,100,990001", 1000, 10));
    game.StepSeconds(1.0f);
    EXPECT_EQ(hero->Hits(), 1);
    EXPECT_EQ(inside->Hits(), 1);
    EXPECT_EQ(onEdge->Hits(), 0);
    EXPECT_EQ(hero->blows.front().attack, 15);
}

// The stomp's reach is its Radius and the body: the sphere collider's radius times the scale on x
// (the boss dinosaur: 3 + 0.75 x 2 = 4.5).
TEST_F(MonsterTest, StompIsDroppedWhenTheNearestFighterIsOutOfReach) {
    TestFighter* hero = AddFighter({0, 0, 4.6f});
    AddSkill(990001, ST::Stomp, 1500, 3.0, 0, 30.0);
    BaseMonster* m = Spawn(AddMonster(990101, Define::MonsterType::Dinosaur, "0,100,990001", 1000, 10));
    game.StepSeconds(0.5f);
    EXPECT_EQ(Out("StompRedCircleObjectPool"), 0);
    EXPECT_NE(m->State(), MS::Stomp);
    hero->transform()->SetPosition({0, 0, 4.4f});
    game.StepSeconds(0.2f);
    EXPECT_EQ(Out("StompRedCircleObjectPool"), 1) << "within reach it stomps (the fighter is outside the blow)";
    EXPECT_EQ(m->State(), MS::Stomp);
    game.StepSeconds(1.0f);
    EXPECT_EQ(hero->Hits(), 0);
}

TEST_F(MonsterTest, GolemHopsHalfAUnitDuringItsStomp) {
    AddFighter({0, 0, 1});
    AddSkill(990001, ST::Stomp, 1000, 3.0, 0, 30.0);
    BaseMonster* m = Spawn(AddMonster(990101, Define::MonsterType::Golem, "0,100,990001"));
    float top = 0;
    for (int i = 0; i < 50; ++i) {
        game.Step(1);
        top = std::max(top, m->transform()->position().y);
    }
    EXPECT_NEAR(top, Golem::HopHeight, 0.02f);
    game.StepSeconds(0.5f);
    EXPECT_NEAR(m->transform()->position().y, 0.0f, 1e-4f) << "down again after 1 s";
}

struct SpitCase {
    int monsterType;
    float height, scale;
};
class SnowmanSpitTest : public MonsterTest, public ::testing::WithParamInterface<SpitCase> {};

// The spit fan leaves from the snowman's body, one ball each IntervalTime, 5 degrees apart around
// the line to the hero; the balls hit the hero and pass through a robot.
TEST_P(SnowmanSpitTest, FanLeavesTheBodyAndHitsTheHeroOnly) {
    const SpitCase c = GetParam();
    TestFighter* hero = AddFighter({0, 0, 6});
    TestFighter* robot = AddFighter({0, 0, 3}, true);
    AddSkill(990001, ST::SpitSnowball, 1000, 0, 9.0, 30.0, 3, 0.2, 8000, 3.0);
    Spawn(AddMonster(990101, c.monsterType, "0,100,990001", 1000, 12));
    std::vector<Snowball*> seen;
    std::vector<eng::Vector3> starts, scales;
    std::vector<double> times;
    std::vector<eng::Vector3> ways(3);
    for (int i = 0; i < 120; ++i) {
        game.Step(1);
        for (size_t k = 0; k < seen.size(); ++k)
            if (ways[k] == eng::Vector3{0} && seen[k]->transform()->position() != starts[k])
                ways[k] = seen[k]->transform()->position() - starts[k];
        for (Snowball* s : Live<Snowball>())
            if (std::find(seen.begin(), seen.end(), s) == seen.end()) {
                seen.push_back(s);
                starts.push_back(s->transform()->position());
                scales.push_back(s->transform()->localScale());
                times.push_back(Now());
            }
    }
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(starts[i].y, c.height, 0.2f) << i;  // it has flown one frame when first seen
        EXPECT_NEAR(scales[i].x, c.scale, 1e-5f) << i;
        if (i > 0) {
            EXPECT_NEAR(times[i] - times[i - 1], 0.2, 2 * kFrame) << i;
        }
        // (i - 1) x 5 degrees about the vertical from the line to the hero (+z)
        const float degrees = std::atan2(ways[i].x, ways[i].z) * eng::math::Rad2Deg;
        EXPECT_NEAR(degrees, (static_cast<float>(i) - 1) * Snowman::FanStep, 0.5f) << i;
    }
    game.StepSeconds(1.0f);
    EXPECT_EQ(robot->Hits(), 0) << "robots are never hit";
    EXPECT_EQ(hero->Hits(), 3) << "5 degrees either side still reaches him 6 units away";
    EXPECT_EQ(hero->blows.front().attack, 12);
}

INSTANTIATE_TEST_SUITE_P(BothForms, SnowmanSpitTest,
                         ::testing::Values(SpitCase{Define::MonsterType::SmallSnowman, 0.8f, 0.6f},
                                           SpitCase{Define::MonsterType::Snowman, 1.2f, 1.0f}));
