#include <gtest/gtest.h>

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
    EXPECT_TRUE(math::Approximately(c->transform()->position(), Vector3{12, 0, 0}));
    c->transform()->SetPosition({10, 5, 0});
    EXPECT_TRUE(math::Approximately(c->transform()->localPosition(), Vector3{0, 2.5f, 0}));
    // re-parenting keeps the world pose
    c->transform()->SetParent(nullptr, true);
    EXPECT_TRUE(math::Approximately(c->transform()->position(), Vector3{10, 5, 0}));
    EXPECT_NEAR(c->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST(Transform, EulerAnglesZxyRoundTripInto0To360) {
    struct Case { Vector3 in, out; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},        {{30, 45, 60}, {30, 45, 60}},   {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},    {{0, 0, 370}, {0, 0, 10}},      {{10, 200, 300}, {10, 200, 300}},
    };
    for (const auto& c : cases) {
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
    EXPECT_NEAR(math::Angle(math::RotateTowards(from, to, 300), to), 0.0f, 1e-2f);
}

TEST(MathHelpers, RoundingColoursAndApproximateEquality) {
    const std::pair<double, int> rounds[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.6, 3}, {-0.4, 0}};
    for (auto [v, r] : rounds) EXPECT_EQ(math::RoundToInt(v), r) << v;
    auto c = Color::FromHtml("#ff8000");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->r, 1.0f);
    EXPECT_NEAR(c->g, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(Color::FromHtml("ff8000"));
    EXPECT_FALSE(Color::FromHtml("#ff80zz"));
    EXPECT_EQ(c->ToHtml(), "#FF8000");
    EXPECT_TRUE(math::Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.000001f}));
    EXPECT_FALSE(math::Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.001f}));
}
