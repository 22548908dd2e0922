#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace eng {

class Camera;
class MeshFilter;

/// What a renderer draws, known from its construction, so the draw list needs no type tests.
enum class RendererKind : uint8_t { Other, Mesh, Sprite, Line, Trail };

/// Something drawn with materials. Renderers share their materials until the game asks for
/// material()/materials(): the first such call gives this renderer its own copies (so a tint or
/// a fade touches one monster only); sharedMaterial() edits what everyone using it sees.
class Renderer : public Component {
public:
    Renderer() = default;
    ~Renderer() override;

    RendererKind kind() const { return kind_; }

    Material* sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    void SetSharedMaterial(Material* m) { SetSharedMaterial(SharedFrom(m)); }
    /// This renderer's own copy of its first material (made on the first call).
    Material* material();
    /// Same as SetSharedMaterial: the renderer then uses `m` as given.
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);
    /// Own copies of all materials (made on the first call; later calls return the same copies).
    std::vector<Material*> materials();
    int materialCount() const { return static_cast<int>(materials_.size()); }
    /// Whether slot `i` holds a copy made for this renderer.
    bool HasInstancedMaterial(int i = 0) const;

    bool castShadows = true;
    bool receiveShadows = true;
    /// Draw a soft round shadow on the ground under the object instead of a cast shadow.
    bool blobShadow = false;
    /// Within a render queue, higher orders draw later (sprites, effects).
    int sortingOrder = 0;

    /// World-space box of what is drawn.
    virtual Bounds bounds() const;
    /// The render queue this renderer sorts in (its first material's).
    int renderQueue() const;
    /// Enabled, on an active object, with something to draw.
    virtual bool IsDrawable() const { return isActiveAndEnabled(); }
    /// What slot `i` is drawn with: its material, or the kind's built-in one when it has none.
    const Material* DrawMaterial(int i = 0) const;
    /// The built-in material used when a slot is empty ("Materials/Default", "Materials/Sprite" ...).
    virtual const char* defaultMaterialPath() const { return "Materials/Default"; }

    /// Enabled renderers on active objects are listed with the render world; a subclass that
    /// overrides these calls them too.
    void OnEnable() override;
    void OnDisable() override;
    /// Order of first enabling: the draw list's last tie-break, so equal items keep one order.
    uint64_t drawSerial() const { return drawSerial_; }

protected:
    explicit Renderer(RendererKind kind) : kind_(kind) {}
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;

private:
    friend class RenderWorld;
    RendererKind kind_ = RendererKind::Other;
    int worldIndex_ = -1;  // slot in the render world's list
    uint64_t drawSerial_ = 0;
};

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    Mesh* mesh() const { return sharedMesh.get(); }
    void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); }
    /// Tells a mesh renderer added before it where its mesh is now.
    void Awake() override;
};

/// Draws the object's MeshFilter mesh, sub-mesh i with material i (extra materials reuse the last).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}
    Bounds bounds() const override;
    bool IsDrawable() const override;
    Mesh* mesh() const;
    void OnEnable() override;
    /// The filter is looked up again at the next mesh() (a filter was added or replaced).
    void ForgetFilter() { filterKnown_ = false; }

protected:
    /// A mesh the renderer carries itself, used when the object has no filter with a mesh.
    virtual Mesh* ownMesh() const { return nullptr; }

private:
    // looked up once, not on every frame's draw list
    mutable Ref<MeshFilter> filter_;
    mutable bool filterKnown_ = false;
};

/// A mesh renderer on a puppet part: our skinned models are rigid nodes moved by animation,
/// so this is a MeshRenderer the game can look up by its own type. It may carry the mesh itself.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    std::shared_ptr<Mesh> sharedMesh;  // used when the object has no MeshFilter

protected:
    Mesh* ownMesh() const override { return sharedMesh.get(); }
};

/// A world-space sprite: a quad of the sprite's world size around its pivot, facing -Z.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    /// Draw size when set (x, y > 0), else the sprite's own world size.
    Vector2 size{0, 0};

    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    Vector2 drawSize() const;
    Bounds bounds() const override;
    bool IsDrawable() const override;
    const char* defaultMaterialPath() const override { return "Materials/Sprite"; }
};

/// A strip through world points (or local ones), facing the camera.
class LineRenderer : public Renderer {
public:
    LineRenderer() : Renderer(RendererKind::Line) {}
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
    void SetPosition(int i, const Vector3& p);
    Vector3 GetPosition(int i) const;
    /// The points in world space.
    std::vector<Vector3> WorldPositions() const;
    /// Point i in world space.
    Vector3 WorldPosition(int i) const;
    Bounds bounds() const override;
    bool IsDrawable() const override;
    const char* defaultMaterialPath() const override { return "Materials/Particle"; }
};

}  // namespace eng
