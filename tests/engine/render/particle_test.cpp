/*
 * Exercises ParticleSystem in a headless process by advancing simulated time and then reading the
 * particle count, the play state and the particles themselves. Each test constructs a TestProcess
 * before it creates objects, and nothing emits or moves between explicit steps, apart from Emit,
 * which adds particles at once. Systems either play by themselves on activation, or are halted
 * with Stop(true, true) and fed through Emit, so that the exact number and age of the particles is
 * known. Expected counts follow from burst size, rate and lifetime, so changing one of those
 * settings usually means recalculating the assertions.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Random.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
// An empty component is enough: the trigger test only needs something to attach to an object,
// whose position then marks the collection point.
struct Collector : Component {};

/// A one-second, non-looping hit burst, as pooled effects use.
ParticleSystem* MakeBurst(GameObject* go, int count, float lifetime) {
    go->SetActive(false);  // set up before it plays on activation
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    // The cycle is shorter than the lifetimes the tests pass in (1 and 2 seconds), so the
    // particles outlive emission and the two can be told apart.
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    // The first two values are the time within the cycle and the particle count, so the whole
    // burst is due at the very start.
    ps->bursts = {ParticleBurst{0, count, 1, 0.01f}};
    ps->startLifetime = lifetime;
    ps->startSpeed = MinMaxFloat(2, 4);
    ps->shape = ParticleShape::Sphere;
    go->SetActive(true);
    return ps;
}
}  // namespace

TEST(RenderParticles, BurstCountAndLifetime) {
    TestProcess proc;
    GameObject* go = GameObject::Create("Bleed");
    ParticleSystem* ps = MakeBurst(go, 30, 1.0f);
    EXPECT_TRUE(ps->isPlaying());  // played on activation
    proc.StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 30);
    // One frame plus 0.9 s stays below the 1.0 s lifetime; the further 0.2 s below takes the total
    // past 1.1 s, when all 30 have expired.
    proc.StepSeconds(0.9f);
    EXPECT_EQ(ps->particleCount(), 30);  // all still alive just before their lifetime
    // The 0.5 s cycle is long over by now, so a non-looping system counts as playing for as long
    // as its particles live.
    EXPECT_TRUE(ps->isPlaying());
    proc.StepSeconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    // a replay bursts again (pooled effects are played on every use)
    ps->Play();
    proc.StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 30);
    // a burst is once per cycle, not once per frame
    proc.StepFrames(10);
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST(RenderParticles, RateEmitsOverTimeAndLoops) {
    TestProcess proc;
    GameObject* go = GameObject::Create("Dust");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = 20;
    ps->duration = 1;
    ps->looping = true;
    // Longer than the 2.5 s this test simulates, so no particle expires and the count equals the
    // total emitted so far.
    ps->startLifetime = 10;
    proc.StepSeconds(1.0f);
    // 20 per second for one second gives 20; the tolerance of one allows for a particle falling
    // just before or after the last frame.
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    proc.StepSeconds(1.0f);
    EXPECT_NEAR(ps->particleCount(), 40, 1);  // the loop keeps going
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // Taken from the system and not written as 40, because the count above is only known to within
    // one.
    const int left = ps->particleCount();
    proc.StepSeconds(0.5f);
    EXPECT_EQ(ps->particleCount(), left);  // stopping ends emission, the live ones play out
    // The second argument also removes the live particles, which the plain Stop() above left in
    // place. It empties the system for the cap check that follows.
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->maxParticles = 5;
    // Emit works on a stopped system but still respects maxParticles: of the 50 requested, only 5
    // are created.
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST(RenderParticles, StartValuesGravityAndRepeatableRuns) {
    // Each call builds and tears down its own process, so two runs share no random state and
    // differ only by the seed. The positions are returned for comparison after one frame.
    auto run = [](uint32_t seed) {
        TestProcess::Options o;
        o.seed = seed;
        TestProcess proc(o);
        GameObject* go = GameObject::Create("Sparks");
        go->transform()->SetPosition({1, 2, 3});
        ParticleSystem* ps = MakeBurst(go, 8, 2.0f);
        ps->simulationSpace = ParticleSimulationSpace::World;
        ps->startColor = Color{0.0196f, 0.784f, 0.0196f, 1};
        ps->startSize = 0.3f;
        proc.StepFrames(1);
        std::vector<Vector3> pos;
        for (const Particle& p : ps->particles()) {
            EXPECT_EQ(p.color, (Color{0.0196f, 0.784f, 0.0196f, 1}));
            EXPECT_FLOAT_EQ(p.size, 0.3f);
            const float speed = math::Magnitude(p.velocity);
            // The limits are the 2 to 4 start speed set in MakeBurst, with a little slack for
            // rounding when the length is computed back from the velocity vector.
            EXPECT_GE(speed, 2 - 1e-4f);
            EXPECT_LE(speed, 4 + 1e-4f);
            pos.push_back(p.position);
        }
        return pos;
    };
    // Covers the order as well as the values, since the vectors are compared element by element.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));

    TestProcess proc;
    GameObject* go = GameObject::Create("Drop");
    auto* ps = go->AddComponent<ParticleSystem>();
    // The system began playing when it was added to the active object. Halting and clearing it
    // guarantees that index 0 below is the particle from Emit(1).
    ps->Stop(true, true);
    ps->shapeEnabled = false;
    // With no start speed and no shape, gravity is the only thing that moves the particle.
    ps->startSpeed = 0;
    ps->startLifetime = 5;
    ps->gravityModifier = 1;
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->Emit(1);
    proc.StepSeconds(1.0f);
    // about g/2 after one second (a frame-stepped fall is slightly off the exact curve)
    EXPECT_NEAR(ps->particles()[0].position.y, -0.5f * 9.81f, 0.1f);
}

TEST(RenderParticles, PlayAndStopReachChildrenUnlessAskedNot) {
    TestProcess proc;
    // playOnAwake is off on all three systems, so each state change below comes from an explicit
    // call. The two-number startLifetime becomes a range from 0.5 to 1.0.
    TextAssets::Register("Prefabs/Effects/Coin", R"({"name": "PlayerCollectCoin", "components": [
        {"type": "ParticleSystem", "playOnAwake": false, "looping": false, "duration": 1, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 5}], "startLifetime": [0.5, 1.0], "startColor": "#ffd000", "shape": "Cone"}],
      "children": [
        {"name": "Dust", "components": [{"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 10}]},
        {"name": "Glow", "components": [{"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 10}]}]})");
    GameObject* fx = InstantiatePath("Prefabs/Effects/Coin");
    ASSERT_NE(fx, nullptr);
    auto* root = fx->GetComponent<ParticleSystem>();
    auto* dust = fx->transform()->Find("Dust")->gameObject()->GetComponent<ParticleSystem>();
    auto* glow = fx->transform()->Find("Glow")->gameObject()->GetComponent<ParticleSystem>();
    EXPECT_EQ(root->startColor.color(), *Color::FromHtml("#ffd000"));
    EXPECT_FLOAT_EQ(root->startLifetime.min, 0.5f);
    EXPECT_EQ(root->shape, ParticleShape::Cone);
    EXPECT_FALSE(root->isPlaying());

    // Dust is played on its own to show that starting one child does not affect its sibling.
    dust->Play(false);
    EXPECT_TRUE(dust->isPlaying());
    EXPECT_FALSE(glow->isPlaying());
    // Without an argument the call includes the children, so Glow starts as well, and Dust, which
    // is already playing, stays on.
    root->Play();
    EXPECT_TRUE(root->isPlaying() && dust->isPlaying() && glow->isPlaying());
    proc.StepFrames(1);
    // Even the shortest lifetime of 0.5 s outlasts one frame, so the full burst of 5 is still
    // there.
    EXPECT_EQ(root->particleCount(), 5);
    root->Stop(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(glow->isPlaying());
    // The root is already stopped, yet the call must still pass through it to the children.
    root->Stop();
    EXPECT_FALSE(glow->isPlaying());
    EXPECT_TRUE(root->IsAlive());  // the particles already out are still flying
    root->Clear();
    EXPECT_FALSE(root->IsAlive());

    // a deactivated effect comes back from the pool empty
    root->Play();
    proc.StepFrames(1);
    // Deactivating does the work of Stop and Clear together; otherwise a reused effect would show
    // leftovers from its previous use.
    fx->SetActive(false);
    EXPECT_EQ(root->particleCount(), 0);
    EXPECT_TRUE(root->isStopped());
}

TEST(RenderParticles, CollectorTakesParticlesThatReachIt) {
    TestProcess proc;
    GameObject* collector = GameObject::Create("Collect");
    collector->transform()->SetPosition({0, 0, 2});
    GameObject* go = GameObject::Create("Gold");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Stop(true, true);
    ps->shapeEnabled = false;  // straight along +Z
    // At 4 units per second the particles are at z = 1 after 0.25 s, short of the collector's
    // reach, which begins at 2 - 0.3 = 1.7. After 0.6 s they would be at 2.4, so they have met it
    // on the way.
    ps->startSpeed = 4;
    // Far longer than the 0.6 s simulated, so a drop to zero can only come from the collector and
    // not from old age.
    ps->startLifetime = 5;
    ps->trigger.SetCollider(0, collector->AddComponent<Collector>());
    ps->trigger.radius = 0.3f;
    ps->Emit(3);
    proc.StepSeconds(0.25f);
    EXPECT_EQ(ps->particleCount(), 3);
    proc.StepSeconds(0.35f);
    EXPECT_EQ(ps->particleCount(), 0);
    // The trigger keeps its slot after the component is destroyed, and reading the slot must give
    // null instead of the old pointer.
    DestroyImmediate(collector);
    EXPECT_EQ(ps->trigger.GetCollider(0), nullptr);  // a gone collector is ignored
}

TEST(RenderParticles, BurstsSetAfterPlayOnAwakeStillFire) {
    // code that adds the system to an active object and then sets its bursts
    TestProcess proc;
    GameObject* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->rateOverTime = 0;
    ps->bursts = {ParticleBurst{0, 12, 1, 0.01f}, ParticleBurst{0.05f, 3, 1, 0.01f}};
    proc.StepSeconds(0.1f);
    // 12 at time 0 plus 3 at 0.05 s, both within the 0.1 s stepped. The bursts have to be read
    // while stepping, because the system was already playing when they were assigned.
    EXPECT_EQ(ps->particleCount(), 15);
}
