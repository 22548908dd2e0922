/*
 * Covers two separate areas: the points a TrailRenderer leaves behind a moving object, and the
 * ambient colour and light list used for shading. The trail test moves the object and steps one
 * frame at a time, because points are laid during a step and age with simulated time. The lighting
 * tests work on static state, RenderSettings and Light::allLights(), which outlives any single
 * object, so a new TestProcess has to start from the defaults.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/TrailRenderer.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
// Alpha is left out of the comparison; the tolerance absorbs rounding in blended colours.
void ExpectColorNear(const Color& a, const Color& b) {
    EXPECT_NEAR(a.r, b.r, 1e-5f);
    EXPECT_NEAR(a.g, b.g, 1e-5f);
    EXPECT_NEAR(a.b, b.b, 1e-5f);
}
}  // namespace

TEST(RenderTrail, SwitchedOnLaysPointsSwitchedOffFadesOut) {
    TestProcess proc;
    GameObject* sword = GameObject::Create("WeaponTrail");
    auto* trail = sword->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    trail->emitting = false;  // the hero switches it off when the sword is picked up
    for (int i = 0; i < 10; ++i) {
        sword->transform()->Translate({0.1f, 0, 0});
        proc.StepFrames(1);
    }
    EXPECT_EQ(trail->positionCount(), 0);

    trail->emitting = true;  // a swing starts
    for (int i = 0; i < 6; ++i) {
        sword->transform()->Translate({0.1f, 0, 0});
        proc.StepFrames(1);
    }
    // Each of the six frames moved the object by 0.1, enough to earn one point, and none of them
    // has yet reached the 0.2 s age limit.
    EXPECT_EQ(trail->positionCount(), 6);
    EXPECT_TRUE(trail->IsDrawable());
    // The newest point is at the back. The object has made 10 + 6 moves of 0.1, hence 1.6, so the
    // movement made while switched off still counts towards its position.
    EXPECT_NEAR(trail->points().back().position.x, 1.6f, 1e-4f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0), trail->startWidth);
    // The argument is an age in seconds: at 0 the trail has its start width, and at the full
    // `time` it has faded to nothing.
    EXPECT_FLOAT_EQ(trail->ColorAt(trail->time).a, 0);

    // standing still adds nothing
    proc.StepFrames(1);
    EXPECT_EQ(trail->positionCount(), 6);

    trail->emitting = false;  // the swing ends: the tail ages away within `time`
    // Slightly more than the 0.2 s lifetime, so that even the newest point expires.
    proc.StepSeconds(0.25f);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FALSE(trail->IsDrawable());
}

TEST(RenderLighting, AmbientFlatOrThreeColour) {
    TestProcess proc;
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientLight = {0.3f, 0.3f, 0.3f, 1};
    EXPECT_EQ(RenderSettings::AmbientFor({0, 1, 0}), RenderSettings::AmbientFor({0, -1, 0}));

    const Color sky{241 / 255.f, 198 / 255.f, 126 / 255.f}, equator{243 / 255.f, 210 / 255.f, 1}, ground{53 / 255.f, 0, 154 / 255.f};
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = sky;
    RenderSettings::ambientEquatorColor = equator;
    RenderSettings::ambientGroundColor = ground;
    ExpectColorNear(RenderSettings::AmbientFor({0, 1, 0}), sky);
    ExpectColorNear(RenderSettings::AmbientFor({1, 0, 0}), equator);
    // The direction is normalised first, so its y is 1/sqrt(2), about 0.707, and that is the
    // weight of the sky colour against the equator colour.
    ExpectColorNear(RenderSettings::AmbientFor({0, 1, 1}), Color::Lerp(equator, sky, std::sqrt(0.5f)));
    // A vector of length 2 must give exactly the ground colour; without normalising, the blend
    // would run past its end.
    ExpectColorNear(RenderSettings::AmbientFor({0, -2, 0}), ground);

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({90, 0, 0});
    auto* light = sun->AddComponent<Light>();
    EXPECT_EQ(Light::allLights(), (std::vector<Light*>{light}));
    EXPECT_NEAR(light->direction().y, -1.0f, 1e-5f);  // pitched 90 degrees: shining straight down
    // Only lights on active objects are listed, so deactivating the object removes its light
    // without destroying it.
    sun->SetActive(false);
    EXPECT_TRUE(Light::allLights().empty());
}

TEST(RenderLighting, SettingsStartCleanInEachProcess) {
    {
        // The inner scope ends this process before the next one starts, so the second sees the
        // default only if the static setting was reset in between.
        TestProcess proc;
        RenderSettings::ambientMode = AmbientMode::Trilight;
    }
    TestProcess proc;
    EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Flat);
}
