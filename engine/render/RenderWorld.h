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
    uint64_t serial = 0;  // the last tie-break: order of first enabling, then material slot
    Matrix4 model{1.0f};
};

/// What a frame draws, for the backend: cameras in depth order and, per camera, the visible
/// renderers sorted by queue (opaque front to back, transparent back to front).
/// Also steps particle systems and trails once a frame, deterministically.
/// Renderers, particle systems and trails register while enabled, so a frame walks lists
/// instead of the scene, and nothing here allocates once the lists have grown.
class RenderWorld : public Subsystem {
public:
    static RenderWorld& Get() { return Runtime::Get().System<RenderWorld>(); }
    void Update(float dt) override;

    /// Enabled cameras on active objects, lowest depth first (into `out`, reusing its storage).
    static void Cameras(std::vector<Camera*>& out);
    /// Enabled lights on active objects, in creation order.
    static void Lights(std::vector<Light*>& out);
    /// The items camera `cam` draws, in order, into `out` (reusing its storage). Skips objects on
    /// layers outside its culling mask.
    void Collect(const Camera& cam, std::vector<DrawItem>& out) const;
    std::vector<DrawItem> Collect(const Camera& cam) const {
        std::vector<DrawItem> out;
        Collect(cam, out);
        return out;
    }
    /// Every drawable renderer in the scene (hierarchy order), regardless of camera.
    std::vector<Renderer*> AllRenderers() const;
    /// The built-in material at `path` ("Materials/Default" ...), kept here so a frame does not
    /// look it up by name.
    const Material* DefaultMaterial(const char* path);

    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(ParticleSystem* ps);
    void Remove(ParticleSystem* ps);
    void Add(TrailRenderer* tr);
    void Remove(TrailRenderer* tr);
    /// Enabled renderers (in no particular order; DrawItem::serial orders ties).
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }

private:
    std::vector<Renderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    bool stepping_ = false;  // a step that disables its system leaves a hole, filled after the walk
    bool holes_ = false;
    uint64_t nextSerial_ = 0;
    struct Default {
        const char* path;
        std::shared_ptr<const Material> material;
    };
    std::vector<Default> defaults_;
};

/// Registers the render components for data files (engine start-up).
void RegisterRenderTypes();

}  // namespace eng
