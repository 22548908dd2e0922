/*
 * Checks poses through a parent and child, then the rotation, rounding, colour and sine helpers.
 * The pose tests need a TestProcess because they create objects; the pure math tests run without
 * one. Expected values are worked out by hand or recomputed with the standard library and glm.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

TEST(Transform, WorldAndLocalPoseThroughAHierarchy) {
    TestProcess proc;
    GameObject* p = GameObject::Create("P");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetEulerAngles({0, 90, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("C", p->transform());
    c->transform()->SetLocalPosition({0, 0, 1});
    // The parent's scale makes the offset (0, 0, 2), its quarter turn about Y makes that (2, 0,
    // 0), and its position brings it to x = 12.
    EXPECT_TRUE(math::Approximately(c->transform()->position(), Vector3{12, 0, 0}));
    c->transform()->SetPosition({10, 5, 0});
    // The inverse path: 5 above the parent in the world, divided by its scale of 2.
    EXPECT_TRUE(math::Approximately(c->transform()->localPosition(), Vector3{0, 2.5f, 0}));
    // re-parenting keeps the world pose
    c->transform()->SetParent(nullptr, true);
    EXPECT_TRUE(math::Approximately(c->transform()->position(), Vector3{10, 5, 0}));
    // The child had no turn of its own, so the 90 degrees it keeps are those it got from its
    // former parent.
    EXPECT_NEAR(c->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST(Transform, EulerAnglesZxyRoundTripInto0To360) {
    struct Case { Vector3 in, out; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{30, 45, 60}, {30, 45, 60}},   {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},    {{0, 0, 370}, {0, 0, 10}},      {{10, 200, 300}, {10, 200, 300}},
    };
    for (const auto& c : cases) {
        // Angles go to a quaternion and back, and come out within one turn: -10 becomes 350 and
        // 370 becomes 10.
        Vector3 e = math::EulerAngles(math::Euler(c.in));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.out[i], 1e-2f) << "axis " << i << " of " << c.in.x << "," << c.in.y << "," << c.in.z;
    }
    // Z first, then X, then Y: a forward vector turned by (x=90) then y=90 points along -Y... check one order
    Quaternion q = math::Euler(0, 90, 0);
    EXPECT_TRUE(math::Approximately(q * Vector3{0, 0, 1}, Vector3{1, 0, 0}));
}

TEST(Transform, LookAtAndRotateTowards) {
    TestProcess proc;
    GameObject* a = GameObject::Create("A");
    a->transform()->LookAt(Vector3{0, 0, -5});
    EXPECT_TRUE(math::Approximately(a->transform()->forward(), Vector3{0, 0, -1}));
    Quaternion from = math::Euler(0, 0, 0), to = math::Euler(0, 90, 0);
    EXPECT_NEAR(math::Angle(math::RotateTowards(from, to, 30), from), 30.0f, 1e-2f);
    // The step is larger than the 90 degrees between the two, so it must stop at the target and
    // not overshoot.
    EXPECT_NEAR(math::Angle(math::RotateTowards(from, to, 300), to), 0.0f, 1e-2f);
}

TEST(MathHelpers, RoundingColoursAndApproximateEquality) {
    // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
    const std::pair<double, int> rounds[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.6, 3}, {-0.4, 0}};
    for (auto [v, r] : rounds) EXPECT_EQ(math::RoundToInt(v), r) << v;
    auto c = Color::FromHtml("#ff8000");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->r, 1.0f);
    EXPECT_NEAR(c->g, 128 / 255.0f, 1e-6);
    // The leading # is required and each digit must be hexadecimal; otherwise the result is empty.
    EXPECT_FALSE(Color::FromHtml("ff8000"));
    EXPECT_FALSE(Color::FromHtml("#ff80zz"));
    EXPECT_EQ(c->ToHtml(), "#FF8000");
    EXPECT_TRUE(math::Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.000001f}));
    EXPECT_FALSE(math::Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.001f}));
}

TEST(MathHelpers, SinesOfDegreesAreExactAtRightAnglesAndCloseEverywhere) {
    // the right angles come out exact, whatever the turn count
    struct Case { float deg, s, c; };
    const Case exact[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {-90, -1, 0}, {720, 0, 1}, {-450, -1, 0}};
    for (const Case& k : exact) {
        // Starts from 2, which no sine or cosine can be, so an output left unwritten fails the
        // check.
        float s = 2, c = 2;
        math::SinCosDegrees(k.deg, s, c);
        EXPECT_EQ(s, k.s) << k.deg;
        EXPECT_EQ(c, k.c) << k.deg;
    }
    // The odd step visits about 5400 angles, few of them whole degrees, over several turns in both
    // directions.
    for (float deg = -1000.0f; deg <= 1000.0f; deg += 0.37f) {
        float s, c;
        math::SinCosDegrees(deg, s, c);
        const double r = static_cast<double>(deg) * 3.14159265358979323846 / 180.0;
        EXPECT_NEAR(s, std::sin(r), 3e-7) << deg;
        EXPECT_NEAR(c, std::cos(r), 3e-7) << deg;
    }
    float s, c;
    // NaN must come out in both results and not be folded into some angle.
    math::SinCosDegrees(std::nanf(""), s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
    // a rotation from the sines is the turns about z, x and y in that order
    for (Vector3 e : {Vector3{30, 45, 60}, Vector3{-170, 400, 5}, Vector3{90, 90, 90}}) {
        // A quaternion product applies its rightmost factor first, so Z stands last here.
        const Quaternion want = glm::angleAxis(glm::radians(e.y), Vector3{0, 1, 0}) *
                                glm::angleAxis(glm::radians(e.x), Vector3{1, 0, 0}) *
                                glm::angleAxis(glm::radians(e.z), Vector3{0, 0, 1});
        const Quaternion got = math::Euler(e);
        // Compares the components themselves, so a negated quaternion fails even though it
        // describes the same rotation.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << e.x << "," << e.y << "," << e.z;
    }
}
