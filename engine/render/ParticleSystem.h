#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

enum class ParticleShape { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3, Circle = 4, Point = 5 };
enum class ParticleSimulationSpace { Local = 0, World = 1 };
enum class ParticleRenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3, Mesh = 4 };

/// A value drawn between two constants (equal ends = a constant).
struct MinMaxFloat {
    float min = 0, max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float v) : min(v), max(v) {}
    MinMaxFloat(float a, float b) : min(a), max(b) {}
    bool operator==(const MinMaxFloat&) const = default;
};
/// A colour drawn between two colours (equal ends = a constant).
struct MinMaxColor {
    Color min = Color::White(), max = Color::White();
    MinMaxColor() = default;
    MinMaxColor(Color c) : min(c), max(c) {}
    MinMaxColor(Color a, Color b) : min(a), max(b) {}
    bool operator==(const MinMaxColor&) const = default;
    Color color() const { return max; }
};

/// A burst: `count` particles at `time` seconds into each cycle, repeated `cycles` times every `interval`.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    bool operator==(const ParticleBurst&) const = default;
};

/// One live particle, as the renderer reads it.
struct Particle {
    Vector3 position{0, 0, 0};  // in the system's simulation space
    Vector3 velocity{0, 0, 0};
    Color startColor = Color::White();
    Color color = Color::White();  // start colour times the colour over lifetime
    float startSize = 1;
    float size = 1;                // start size times the size over lifetime
    float rotation = 0;            // degrees around the view axis
    float angularVelocity = 0;
    float startLifetime = 1;
    float remainingLifetime = 1;
    uint32_t seed = 0;
    float age() const { return startLifetime - remainingLifetime; }
    float normalizedAge() const { return startLifetime > 0 ? age() / startLifetime : 1.0f; }
};

/// Particles emitted from a shape, at a rate or in bursts, each with a lifetime, start colour,
/// speed and size, pulled by gravity. The render system steps every playing system once a frame,
/// with its own seeded generator, so a run is repeatable. Play/Stop/Clear act on child systems too
/// unless asked not to.
class ParticleSystem : public Component {
public:
    // main module
    float duration = 5.0f;
    bool looping = true;
    bool prewarm = false;
    MinMaxFloat startDelay{0};
    MinMaxFloat startLifetime{5};
    MinMaxFloat startSpeed{5};
    MinMaxFloat startSize{1};
    MinMaxFloat startRotation{0};  // degrees
    MinMaxColor startColor{Color::White()};
    float gravityModifier = 0;
    float simulationSpeed = 1;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    /// What happens when the system has finished and its particles are gone.
    enum class StopAction { None = 0, Disable = 1, Destroy = 2 } stopAction = StopAction::None;

    // emission
    bool emissionEnabled = true;
    float rateOverTime = 10;
    float rateOverDistance = 0;
    std::vector<ParticleBurst> bursts;

    // shape
    bool shapeEnabled = true;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;    // cone half angle, degrees
    float shapeRadius = 1;
    float shapeRadiusThickness = 1;  // 0 = emit from the surface only, 1 = from the whole volume
    Vector3 shapeBoxSize{1, 1, 1};
    float shapeArc = 360;

    // over lifetime: a fade to `endColor` and a scale to `endSizeScale` (linear)
    bool colorOverLifetime = false;
    Color endColor = Color::Clear();
    bool sizeOverLifetime = false;
    float endSizeScale = 0;
    Vector3 velocityOverLifetime{0, 0, 0};  // a constant drift added to every particle's own velocity
    float drag = 0;                          // fraction of speed lost per second

    // renderer
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;  // Mesh render mode
    int sortingOrder = 0;
    float lengthScale = 2;       // Stretch mode

    /// The random seed; 0 draws one from the shared generator when the system first plays.
    uint32_t randomSeed = 0;

    /// Particles die when they come within `radius` of one of these objects (a collector).
    struct TriggerModule {
        bool enabled = false;
        float radius = 0.5f;
        std::vector<ObjectId> colliders;  // components (usually colliders) whose objects collect
        void SetCollider(int slot, Component* c);
        Component* GetCollider(int slot) const;
        int colliderCount() const { return static_cast<int>(colliders.size()); }
    } trigger;

    // control
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Emits `count` particles now (whether playing or not).
    void Emit(int count);
    /// Advances by `t` seconds (restarting first when asked), as if it had played that long.
    void Simulate(float t, bool withChildren = true, bool restart = true);

    /// From Play() until Stop(), or until a non-looping system has finished and its particles are gone.
    bool isPlaying() const { return playing_; }
    /// Playing, not paused, and inside its emission time.
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Particle positions in world space (the renderer's view of Local simulation).
    Vector3 WorldPosition(const Particle& p) const;

    /// One simulation step of `dt` seconds (the render system calls this once a frame).
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Restart();
    void EmitOne();
    void StepEmission(float dt);
    float Draw(const MinMaxFloat& v);
    Color Draw(const MinMaxColor& v);
    float Rand01();

    std::vector<Particle> particles_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0;          // seconds into the current cycle
    float delayLeft_ = 0;
    float emitAccumulator_ = 0;
    float distanceAccumulator_ = 0;
    Vector3 lastPosition_{0, 0, 0};
    std::vector<int> burstCyclesDone_;
    std::vector<Vector3> collectors_;  // kept warm for Step
    bool coloured_ = false;  // the last step changed colours (or sizes) with age
    bool sized_ = false;
    friend class RenderWorld;
    uint64_t drawSerial_ = 0;
    std::mt19937 rng_;  // last: five kilobytes the frame's flags should not sit behind
    /// Calls fn on this system, and with `withChildren` on every system below it (inactive ones too).
    template <class F>
    void ForFamily(bool withChildren, F&& fn);
};

}  // namespace eng
