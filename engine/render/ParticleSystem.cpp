/*
 * Spawns, moves and retires particles on the CPU. Play, Emit and Simulate feed the same list:
 * Restart resets the clocks, Step ages what exists and then lets StepEmission call EmitOne for the
 * new ones. The flags playing_, emitting_ and paused_ are shared by these methods: an effect can
 * have stopped emitting and still be playing until its last particle dies. Random values come from
 * the system's own generator, which has to be seeded before the first particle is emitted. While
 * enabled, the system is registered with RenderWorld.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"
#include "engine/util/Random.h"

namespace eng {
namespace {
// Step scales this by gravityModifier and, for systems simulated in local space, turns it into the
// emitter's frame so that it still pulls down in the world.
constexpr Vector3 kGravity{0, -9.81f, 0};
}

// Stores the collider's id, which GetCollider resolves again on each call. Setting slot 2 of an
// empty list grows it to three entries, the first two holding default ids. A null c resets the
// slot but neither shrinks the list nor switches the module off.
void ParticleSystem::TriggerModule::SetCollider(int slot, Component* c) {
    if (slot < 0) return;
    if (colliders.size() <= static_cast<size_t>(slot)) colliders.resize(static_cast<size_t>(slot) + 1);
    colliders[static_cast<size_t>(slot)] = c ? c->Id() : ObjectId{};
    if (c) enabled = true;
}

// Gives null for a slot out of range and for an id that does not resolve to a Component, so
// callers must check.
Component* ParticleSystem::TriggerModule::GetCollider(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= colliders.size()) return nullptr;
    return dynamic_cast<Component*>(Object::Lookup(colliders[static_cast<size_t>(slot)]));
}

// For a 32-bit draw the shift leaves 24 bits, which a float holds exactly, and the divisor is 2 to
// the 24th. The result starts at 0 and stays below 1.
float ParticleSystem::Rand01() { return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f); }
// A range with equal ends consumes no random number, so widening a constant into a range shifts
// the later draws of a seeded effect.
float ParticleSystem::Draw(const MinMaxFloat& v) { return v.min == v.max ? v.min : v.min + (v.max - v.min) * Rand01(); }
Color ParticleSystem::Draw(const MinMaxColor& v) {
    if (v.min == v.max) return v.max;
    return Color::Lerp(v.min, v.max, Rand01());
}

namespace {
// every particle system on `go` and below it, depth first, without building a list
template <class F>
void VisitSystems(GameObject* go, F& fn) {
    // There is no test for active objects here, so systems are visited whether or not they are
    // enabled.
    for (const auto& c : go->components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && ps->gameObject()) fn(ps);
    for (Transform* ch : go->transform()->children()) VisitSystems(ch->gameObject(), fn);
}
}  // namespace

template <class F>
void ParticleSystem::ForFamily(bool withChildren, F&& fn) {
    if (!withChildren) {
        fn(this);
        return;
    }
    VisitSystems(gameObject(), fn);
}

// Resets the clocks, counters and start delay but leaves living particles in place; the callers
// set playing_. The generator is seeded once, so a second run continues the random sequence
// instead of repeating the first.
void ParticleSystem::Restart() {
    if (!seeded_) {
        // an unseeded system draws its seed from the shared generator, so a seeded run repeats
        rng_.seed(randomSeed != 0 ? randomSeed : static_cast<uint32_t>(Random::Engine()()));
        seeded_ = true;
    }
    time_ = 0;
    emitAccumulator_ = 0;
    distanceAccumulator_ = 0;
    delayLeft_ = Draw(startDelay);
    burstCyclesDone_.assign(bursts.size(), 0);
    // Distance emission measures from here, so movement made before the start does not count.
    lastPosition_ = transform()->position();
    emitting_ = true;
    // room for as many as the rate and the bursts keep alive at once, taken now: a playing effect
    // does not grow its list frame after frame until its first particles die
    const float life = std::max(startLifetime.min, startLifetime.max);
    // For rate 10, a lifetime of 5 and one single-cycle burst of 30 this gives 50 + 1 + 30 = 81. A
    // burst that repeats endlessly counts the cycles that fit in one lifetime, plus one.
    double most = static_cast<double>(rateOverTime) * life + 1;
    for (const ParticleBurst& b : bursts)
        most += static_cast<double>(b.count) *
                (b.cycles > 0 ? b.cycles : std::ceil(life / std::max(b.interval, 1e-3f)) + 1.0);
    // The estimate is capped by maxParticles. A sum that is not finite skips the reservation, and
    // the list then grows as particles are added.
    if (std::isfinite(most) && most > 0)
        particles_.reserve(static_cast<size_t>(std::min(most, static_cast<double>(std::max(maxParticles, 0)))));
}

void ParticleSystem::Play(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* ps) {
        // A paused system just resumes, with its clock and particles as they were; one that is
        // already playing is left alone.
        if (ps->paused_) {
            ps->paused_ = false;
            return;
        }
        if (ps->playing_) return;
        ps->Restart();
        ps->playing_ = true;
        // Runs one full duration in steps of 1/30 s before the first frame, about 150 steps for 5
        // s. playing_ must already be set, because Step emits only then.
        if (ps->prewarm && ps->looping) {
            for (float t = 0; t < ps->duration; t += 1.0f / 30.0f) ps->Step(1.0f / 30.0f);
        }
    });
}

// Without clear, the living particles stay in the list and Step goes on ageing them. paused_ is
// reset because Step does nothing while it is set.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForFamily(withChildren, [clear](ParticleSystem* ps) {
        ps->playing_ = false;
        ps->emitting_ = false;
        ps->paused_ = false;
        if (clear) ps->particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* ps) {
        // An idle system is not marked as paused; otherwise the next Play would take the resume
        // path and never start it.
        if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* ps) { ps->particles_.clear(); });
}

// Works without Play, hence the seeding here; a later Restart then keeps that seed. playing_ is
// not changed, and particles beyond maxParticles are dropped.
void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        rng_.seed(randomSeed != 0 ? randomSeed : static_cast<uint32_t>(Random::Engine()()));
        seeded_ = true;
    }
    for (int i = 0; i < count; ++i) EmitOne();
}

// Cuts t into steps of at most 1/60 s: 0.04 becomes two full steps and one of about 0.0067.
// Without restart a paused system stays where it is, since Step returns at once.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForFamily(withChildren, [&](ParticleSystem* ps) {
        if (restart) {
            ps->particles_.clear();
            ps->paused_ = false;
            ps->Restart();
            ps->playing_ = true;
        }
        const float step = 1.0f / 60.0f;
        float left = t;
        // The small limit stops the loop from taking one more step for a rounding remainder.
        while (left > 1e-6f) {
            float dt = std::min(step, left);
            ps->Step(dt);
            left -= dt;
        }
    });
}

// A stopped system counts as alive until its last particle is gone, and a paused one that was
// playing does too.
bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem* ps) { return ps->playing_ || !ps->particles_.empty(); };
    if (!withChildren) return alive(this);
    bool any = false;
    auto check = [&](const ParticleSystem* ps) { any = any || alive(ps); };
    VisitSystems(gameObject(), check);
    return any;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

// Adds one particle, or none when the list is full. Place and direction are worked out in the
// emitter's frame with +Z as forward, then converted if the system simulates in world space. The
// order of the random draws is part of what a seed produces, so moving one changes seeded effects.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 pos{0, 0, 0}, dir{0, 0, 1};
    if (shapeEnabled) {
        const float arc = math::Clamp(shapeArc, 0.0f, 360.0f) * math::Deg2Rad;
        // Thickness 0 keeps particles on the rim and 1 spreads them inwards towards the centre.
        // Radius 2, thickness 0.25 and a draw of 0.5 give 2 * (1 - 0.125) = 1.75.
        const float radius = shapeRadius * (1.0f - math::Clamp01(shapeRadiusThickness) * Rand01());
        switch (shape) {
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                // An even z together with an even angle covers the sphere evenly; two even angles
                // would crowd the poles. The hemisphere folds the lower half up with fabs.
                float z = 2 * Rand01() - 1, th = 2 * math::Pi * Rand01();
                float r = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = {r * std::cos(th), r * std::sin(th), shape == ParticleShape::Hemisphere ? std::fabs(z) : z};
                pos = dir * radius;
                break;
            }
            case ParticleShape::Cone: {
                // from a disc at the base, opening by the cone angle towards the rim
                float th = arc * Rand01();
                // rr is the distance from the axis as a share of shapeRadius. The square root
                // spreads points evenly over the disc's area instead of bunching them in the
                // middle.
                float rr = std::sqrt(Rand01()) * (radius / std::max(shapeRadius, 1e-6f));
                pos = Vector3{std::cos(th), std::sin(th), 0} * (rr * shapeRadius);
                // The tilt grows with the distance from the axis: at angle 25 and rr 0.5 a
                // particle leaves at 12.5 degrees.
                float tilt = math::Clamp(shapeAngle, 0.0f, 90.0f) * math::Deg2Rad * rr;
                dir = {std::sin(tilt) * std::cos(th), std::sin(tilt) * std::sin(th), std::cos(tilt)};
                break;
            }
            case ParticleShape::Box:
                pos = {(Rand01() - 0.5f) * shapeBoxSize.x, (Rand01() - 0.5f) * shapeBoxSize.y, (Rand01() - 0.5f) * shapeBoxSize.z};
                dir = {0, 0, 1};
                break;
            case ParticleShape::Circle: {
                float th = arc * Rand01();
                dir = {std::cos(th), std::sin(th), 0};
                pos = dir * radius;
                break;
            }
            case ParticleShape::Point: break;
        }
    }
    Particle p;
    const float speed = Draw(startSpeed);
    p.position = pos;
    p.velocity = math::Normalized(dir) * speed;
    // World-space particles are converted once at birth and no longer follow the emitter. Local
    // ones stay in its frame and are converted in WorldPosition. The velocity takes the rotation
    // only.
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->rotation() * p.velocity;
    }
    // Keeps the lifetime above zero even when the range contains 0.
    p.startLifetime = std::max(Draw(startLifetime), 1e-4f);
    p.remainingLifetime = p.startLifetime;
    p.startColor = p.color = Draw(startColor);
    p.startSize = p.size = Draw(startSize);
    p.rotation = Draw(startRotation);
    p.seed = rng_();
    particles_.push_back(p);
}

void ParticleSystem::StepEmission(float dt) {
    if (!emitting_) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time left over after the delay still emits: a delay of 0.02 and a step of 0.05 leave
        // 0.03.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    const float dur = std::max(duration, 1e-3f);
    while (dt > 0 && emitting_) {
        // Ends the slice at the end of the cycle. With duration 1, time 0.9 and dt 0.25 a looping
        // system handles 0.1, wraps, and then handles 0.15.
        const float slice = std::min(dt, dur - time_);
        const float t0 = time_, t1 = time_ + slice;
        if (emissionEnabled) {
            // Fractions carry over between steps: rate 50 over 0.03 s adds 1.5, which emits one
            // particle and keeps 0.5. The remainder also survives a loop wrap, so the rate stays
            // even.
            emitAccumulator_ += rateOverTime * slice;
            int n = static_cast<int>(emitAccumulator_);
            emitAccumulator_ -= static_cast<float>(n);
            for (int i = 0; i < n; ++i) EmitOne();
            // bursts may have been set after Play: keep one counter per burst
            if (burstCyclesDone_.size() != bursts.size()) burstCyclesDone_.resize(bursts.size(), 0);
            for (size_t b = 0; b < bursts.size(); ++b) {
                const ParticleBurst& burst = bursts[b];
                // cycles 0 repeats for as long as the cycle lasts
                while (burst.cycles <= 0 || burstCyclesDone_[b] < burst.cycles) {
                    // Time of the next cycle: a burst at 0.5 with interval 0.1 fires at 0.5, 0.6
                    // and 0.7. The test includes t0 and excludes t1, so a time on the border
                    // between two slices fires once. Several cycles may fall in one slice, hence
                    // the loop.
                    float at = burst.time + burstCyclesDone_[b] * std::max(burst.interval, 1e-3f);
                    const bool due = at >= t0 && at < t1;
                    if (!due || at >= dur) break;
                    for (int i = 0; i < burst.count; ++i) EmitOne();
                    ++burstCyclesDone_[b];
                }
            }
        }
        time_ = t1;
        dt -= slice;
        // The tolerance catches a sum that rounding left just short of dur.
        if (time_ >= dur - 1e-6f) {
            if (looping) {
                time_ = 0;
                burstCyclesDone_.assign(bursts.size(), 0);
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Step(float dt) {
    if (paused_ || dt <= 0) return;
    // Everything below, including the start delay and emission, runs on this scaled time.
    dt *= simulationSpeed;

    // age, then move what lives
    const Vector3 gravity = gravityModifier == 0 || simulationSpace == ParticleSimulationSpace::World
                                ? kGravity * gravityModifier
                                : glm::inverse(transform()->rotation()) * (kGravity * gravityModifier);
    // Drag 2 at 1/60 s keeps about 0.967 of the velocity. The floor of 0 makes strong drag stop a
    // particle rather than reverse it.
    const float dragKeep = std::max(0.0f, 1.0f - drag * dt);
    // colour and size change with age only when asked; otherwise they keep what they were born
    // with (and are put back once, the step after a change is switched off)
    const bool recolour = colorOverLifetime || coloured_;
    const bool resize = sizeOverLifetime || sized_;
    coloured_ = colorOverLifetime;
    sized_ = sizeOverLifetime;
    // collectors take the particles that reach them
    std::vector<Vector3>& collectors = collectors_;
    collectors.clear();
    // Slots that no longer resolve, or whose object is inactive, are left out. Only the object's
    // position is used, with trigger.radius as the reach.
    if (trigger.enabled)
        for (size_t i = 0; i < trigger.colliders.size(); ++i)
            if (Component* c = trigger.GetCollider(static_cast<int>(i)); c && c->gameObject()->activeInHierarchy())
                collectors.push_back(c->transform()->position());
    const float r2 = trigger.radius * trigger.radius;
    // one pass: each particle ages and moves, and the ones that die or are collected are left out
    size_t kept = 0;
    // Survivors slide down over the gaps and keep their order: if particle 1 of four dies, 2 and 3
    // move to places 1 and 2 and kept ends at 3.
    for (size_t i = 0, n = particles_.size(); i < n; ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        p.velocity = (p.velocity + gravity * dt) * dragKeep;
        // velocityOverLifetime is added to the movement but not stored in p.velocity, so gravity
        // and drag do not build up on it.
        p.position += (p.velocity + velocityOverLifetime) * dt;
        p.rotation += p.angularVelocity * dt;
        if (recolour || resize) {
            const float t = math::Clamp01(p.normalizedAge());
            if (recolour) {
                p.color = p.startColor;
                if (colorOverLifetime) {
                    // The tint runs from white to endColor and is applied to the birth colour, so
                    // it does not compound from step to step. With an end alpha of 0, half the
                    // lifetime leaves half the alpha.
                    Color k = Color::Lerp(Color::White(), endColor, t);
                    p.color = {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
                }
            }
            // Also starts from the birth size: endSizeScale 0 at a quarter of the lifetime gives
            // 0.75 of it.
            if (resize) p.size = sizeOverLifetime ? p.startSize * math::LerpUnclamped(1.0f, endSizeScale, t) : p.startSize;
        }
        if (!collectors.empty()) {
            // The collectors are world positions, so a local particle must be converted before
            // measuring.
            const Vector3 w = WorldPosition(p);
            bool taken = false;
            for (const Vector3& c : collectors) taken = taken || math::SqrMagnitude(w - c) <= r2;
            if (taken) continue;
        }
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);

    // Emission comes after ageing, so a new particle does not lose lifetime in the step that
    // creates it.
    if (playing_) {
        if (rateOverDistance > 0 && emitting_) {
            const Vector3 now = transform()->position();
            // The fraction carries over as in StepEmission: moving 0.75 at a rate of 2 adds 1.5,
            // emitting one particle and keeping 0.5.
            distanceAccumulator_ += math::Distance(now, lastPosition_) * rateOverDistance;
            lastPosition_ = now;
            int n = static_cast<int>(distanceAccumulator_);
            distanceAccumulator_ -= static_cast<float>(n);
            for (int i = 0; i < n; ++i) EmitOne();
        }
        StepEmission(dt);
        // The effect ends once emission is over and the list is empty. playing_ is cleared before
        // the stop action, so the action is not triggered again by a later step.
        if (!emitting_ && particles_.empty()) {
            playing_ = false;
            if (stopAction == StopAction::Disable) gameObject()->SetActive(false);
            else if (stopAction == StopAction::Destroy) Destroy(gameObject());
        }
    }
}

void ParticleSystem::OnEnable() {
    RenderWorld::Get().Add(this);
    // Plays this system alone; a child system decides by its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // a pooled effect comes back clean
    playing_ = emitting_ = paused_ = false;
    particles_.clear();
    // The runtime or its RenderWorld may already be gone during shutdown, so both are checked
    // rather than fetched through RenderWorld::Get.
    if (Runtime::Exists())
        if (auto* w = Runtime::Get().FindSystem<RenderWorld>()) w->Remove(this);
}

}  // namespace eng
