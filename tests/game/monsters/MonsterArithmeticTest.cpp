// The monsters' arithmetic: damage in single precision, the charge warning's steps and the length
// it marks, the dragon's volley points, the guided projectiles' tilt.
#include <glm/glm.hpp>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/monsters/GuidedProjectile.h"
#include "game/monsters/MonsterFixture.h"

TEST(MonsterArithmetic, DamageIsTruncatedSinglePrecisionInEachOrder) {
    MonsterReference monster;
    SkillReference skill;
    struct Case {
        int attack, attackPercent, blow, snowball;
    };
    // 2100 / 1000 is a little under 2.1 in single precision, so 30 x it truncates to 62; the
    // snowball's 63000 / 1000 is exact
    for (const Case c : {Case{30, 2100, 62, 63}, Case{10, 1500, 15, 15}, Case{8, 1000, 8, 8}, Case{11, 1300, 14, 14},
                         Case{3, 800, 2, 2}, Case{0, 2000, 0, 0}}) {
        monster.Attack = c.attack;
        skill.AttackPercent = c.attackPercent;
        EXPECT_EQ(BaseMonster::Damage(&monster, &skill), c.blow) << c.attack << " x " << c.attackPercent;
        EXPECT_EQ(Snowball::Damage(&monster, &skill), c.snowball) << c.attack << " x " << c.attackPercent;
    }
}

TEST(MonsterArithmetic, ChargeStepsTruncateAgainstTheSinglePrecisionStep) {
    struct Case {
        double range;
        int steps;
    };
    for (const Case c : {Case{5.0, 99}, Case{6.0, 119}, Case{7.0, 139}, Case{0.05, 0}, Case{2.5, 49}, Case{0.0, 0}})
        EXPECT_EQ(BaseMonster::StrikeSteps(c.range), c.steps) << c.range;
}

TEST(MonsterArithmetic, GuidedProjectileTiltsUpByDistanceHeldAtTen) {
    eng::TestProcess proc;
    struct Case {
        float distance, tilt;
    };
    for (const Case c : {Case{1, -4.5f}, Case{2, -9.0f}, Case{10, -10.0f}, Case{40, -10.0f}, Case{0, 0.0f}}) {
        Fireball* f = eng::GameObject::Create("Fireball")->AddComponent<Fireball>();
        f->Init({0, 1, 0}, {0, 1, c.distance}, 10, 0);
        EXPECT_FLOAT_EQ(f->Tilt(), c.tilt) << c.distance;
    }
}

TEST(MonsterArithmetic, DragonVolleyPoints) {
    std::vector<eng::Vector3> points;
    // one fireball: at the hero's feet
    Dragon::VolleyPoints({0, 0, 0}, {3, 0, 4}, 1, points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], (eng::Vector3{3, 0, 4}));

    // the side points turn a share of the hero's own coordinates; the fourth and later share the third's
    Dragon::VolleyPoints({0, 0, 0}, {3, 0, 4}, 5, points);
    ASSERT_EQ(points.size(), 5u);
    const float theta = (360.0f - std::asin(4.0f / 5.0f)) * 0.017453292f;
    for (int i : {1, 2}) {
        const float k = i == 1 ? -0.1f : -0.2f, c = k * 3, e = k * 4;
        EXPECT_NEAR(points[i].x, 3 + c * std::cos(theta) - e * std::sin(theta), 1e-5f) << i;
        EXPECT_NEAR(points[i].z, 4 + c * std::sin(theta) + e * std::cos(theta), 1e-5f) << i;
        EXPECT_EQ(points[i].y, 0.0f);
    }
    EXPECT_EQ(points[3], points[2]);
    EXPECT_EQ(points[4], points[2]);

    // a hero at the origin gets every fireball on one spot
    Dragon::VolleyPoints({5, 0, 5}, {0, 0, 0}, 3, points);
    for (const eng::Vector3& p : points) EXPECT_EQ(p, (eng::Vector3{0, 0, 0}));

    // standing on the dragon's spot, or where the ratio of the distances leaves [-1, 1]: every
    // fireball at the hero, never a point that is not a number
    for (const auto& [dragon, hero] : {std::pair{eng::Vector3{2, 0, 3}, eng::Vector3{2, 0, 3}},
                                       std::pair{eng::Vector3{0, 2, 0}, eng::Vector3{0, 2, 1}}}) {
        Dragon::VolleyPoints(dragon, hero, 3, points);
        for (const eng::Vector3& p : points) {
            EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.z));
            EXPECT_EQ(p, (eng::Vector3{hero.x, 0, hero.z}));
        }
    }
}

class ChargeZoneTest : public MonsterTest, public ::testing::WithParamInterface<double> {};

// The warning strip and its rectangle mark the whole run and no more: from the monster to where it
// stops, whatever the reach.
TEST_P(ChargeZoneTest, MarkedZoneIsExactlyTheRun) {
    const double range = GetParam();
    AddFighter({0, 0, 1});
    AddSkill(990001, Define::SkillType::Strike, 1000, 1.0, range, 30.0, 0, 0, 4000);
    BaseMonster* m = Spawn(AddMonster(990101, Define::MonsterType::Dinosaur, "0,100,990001", 100000));
    ASSERT_TRUE(StepUntil([] { return !Live<Strike>().empty(); }, 1.0f));
    const float run = static_cast<float>(BaseMonster::StrikeSteps(range) + 1) * BaseMonster::StrikeStep;
    for (ChargeMarker* marker : {static_cast<ChargeMarker*>(Live<Strike>().front()),
                                 static_cast<ChargeMarker*>(Live<Rectangle>().front())}) {
        eng::Transform* child = marker->marker.get();
        ASSERT_NE(child, nullptr);
        const eng::Mesh* mesh = child->gameObject()->GetComponent<eng::MeshFilter>()->mesh();
        ASSERT_NE(mesh, nullptr);
        const float length = mesh->bounds().size().z * child->lossyScale().z;
        const float centre = marker->transform()->position().z;  // the monster faces +z from the origin
        EXPECT_NEAR(centre - length / 2, 0.0f, 1e-3f) << range;
        EXPECT_NEAR(centre + length / 2, run, 1e-3f) << range;
    }
    ASSERT_TRUE(StepUntil([&] { return m->State() == Define::MonsterState::Strike; }, 4.0f));
    ASSERT_TRUE(StepUntil([&] { return m->State() == Define::MonsterState::Idle; }, 2.0f));
    EXPECT_NEAR(m->transform()->position().z, run, BaseMonster::StrikeStep) << "the run ends where the mark does";
}

INSTANTIATE_TEST_SUITE_P(Reaches, ChargeZoneTest, ::testing::Values(5.0, 6.0, 7.0));
