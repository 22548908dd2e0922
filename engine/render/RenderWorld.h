#pragma once
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

/// One thing to draw for a camera, in drawing order.
struct DrawItem {
    Renderer* renderer = nullptr;             // mesh, skinned, sprite, line or trail renderer
    const ParticleSystem* particles = nullptr;  // or a particle system
    const Material* material = nullptr;
    int materialIndex = 0;
    int queue = RenderQueue::Geometry;
    int sortingOrder = 0;
    float distance = 0;  // from the camera, for back-to-front sorting of transparent items
    Matrix4 model{1.0f};
};

/// What a frame draws, for the backend: cameras in depth order and, per camera, the visible
/// renderers sorted by queue (opaque front to back, transparent back to front).
/// Also steps particle systems and trails once a frame, deterministically.
class RenderWorld : public Subsystem {
public:
    static RenderWorld& Get() { return Runtime::Get().System<RenderWorld>(); }
    void Update(float dt) override;

    /// Enabled cameras on active objects, lowest depth first.
    std::vector<Camera*> Cameras() const { return Camera::allCameras(); }
    std::vector<Light*> Lights() const { return Light::allLights(); }
    /// The items camera `cam` draws, in order. Skips objects on layers outside its culling mask.
    std::vector<DrawItem> Collect(const Camera& cam) const;
    /// Every drawable renderer in the scene (hierarchy order), regardless of camera.
    std::vector<Renderer*> AllRenderers() const;

    // particle systems and trails register while enabled
    void Add(ParticleSystem* ps);
    void Remove(ParticleSystem* ps);
    void Add(TrailRenderer* tr);
    void Remove(TrailRenderer* tr);
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }

private:
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
};

/// Registers the render components for data files (engine start-up).
void RegisterRenderTypes();

}  // namespace eng
